// picture_words_test.cpp -- every word the worded pictures show, in every
// language, measured with the generator's own drawing routines against the
// place the generator paints it at.
#include "word_places.h"

#include "world/texts.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> linesOf(const std::string& label) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = label.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(label.substr(start, end - start));
    }
    lines.push_back(label.substr(start));
    return lines;
}

// The Chinese words must fit too: that shows each place is the room the
// picture really gives its word, not a number made up to let a word pass.
TEST(PictureWordsTest, EveryWordFitsItsPlaceInEveryLanguage) {
    for (int language = 0; language < LanguageCount; ++language) {
        PlayerLanguage = static_cast<Language>(language);
        const std::vector<PlacedWord> placed = placedWords();
        ASSERT_FALSE(placed.empty());
        for (const PlacedWord& word : placed) {
            const std::vector<std::string> lines = linesOf(word.Word);
            const InkSize room = roomFor(word.Place, static_cast<int>(lines.size()));
            for (const std::string& line : lines) {
                const InkSize ink = labelInk(line, word.Place);
                EXPECT_GT(ink.Width, 0) << word.Picture << ": \"" << line << "\" has no ink";
                EXPECT_LE(ink.Width, room.Width)
                    << word.Picture << " (" << languageCode(PlayerLanguage) << "): \"" << line
                    << "\" is " << ink.Width << " pixels wide in a room of " << room.Width;
                EXPECT_LE(ink.Height, room.Height)
                    << word.Picture << " (" << languageCode(PlayerLanguage) << "): \"" << line
                    << "\" is " << ink.Height << " pixels high in a room of " << room.Height;
            }
        }
    }
    PlayerLanguage = Language::Chinese;
}

} // namespace
