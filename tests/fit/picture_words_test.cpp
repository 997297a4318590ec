// picture_words_test.cpp -- every word the worded pictures show, in every
// language, measured with the generator's own drawing routines against the
// place the generator paints it at.
#include "word_places.h"

#include "config/config.h"
#include "world/tables.h"
#include "world/texts.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The almanac quotes the shipped settings; the generator reads them with the
// game's own reader, in their folder, and so does the test.
class PictureWordsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::filesystem::path back = std::filesystem::current_path();
        std::filesystem::current_path(TOLVANE_SHIPPED_SETTINGS_DIR);
        clearWorld();
        readSettings();
        std::filesystem::current_path(back);
    }
};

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
TEST_F(PictureWordsTest, EveryWordFitsItsPlaceInEveryLanguage) {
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

// An almanac page's texts run down the page: the entries' (or the wave
// chart's) must end above the footnote, the footnote above the page number,
// and nothing may reach past the parchment or into the page's button.
TEST_F(PictureWordsTest, EveryAlmanacPageKeepsItsWordsApartInEveryLanguage) {
    cairo_surface_t* canvas = newCanvas(AlmanacPageWidth, AlmanacPageHeight);
    cairo_t* cr = cairo_create(canvas);
    for (int language = 0; language < LanguageCount; ++language) {
        PlayerLanguage = static_cast<Language>(language);
        for (int index = 0; index < AlmanacPageCount; ++index) {
            const AlmanacPageExtents page = drawAlmanacPage(cr, index, false);
            const std::string where = std::string(languageCode(PlayerLanguage)) + " page " +
                                      std::to_string(index + 1) + ": ";
            EXPECT_GT(page.BodyBottom, AlmanacEntriesTop) << where << "no body";
            EXPECT_LE(page.BodyBottom, AlmanacFootnoteAt.Y)
                << where << "the body runs into the footnote";
            EXPECT_LE(page.NamesRight, AlmanacParchmentRight) << where << "a name leaves the page";
            EXPECT_LE(page.FootnoteBottom, AlmanacPageNumberAt.Y)
                << where << "the footnote runs into the page number";
            EXPECT_LE(page.PageNumberRight, AlmanacButtonPlace.Box.X0)
                << where << "the page number runs into the button";
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(canvas);
    PlayerLanguage = Language::Chinese;
}

} // namespace
