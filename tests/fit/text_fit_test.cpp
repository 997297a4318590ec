// text_fit_test.cpp -- every text the game draws in its window, in every
// language, measured with the font the game draws it in against the room its
// Chinese original has.
//
// The texts are not listed here: the HUD, the title screen and the sound
// key's notices are drawn on the headless kit, whose log gives each text as
// drawn and where, for every pea kind and for counts from one digit to the
// widest 32-bit value. Each
// place a text is drawn at has its room in the table below; a text drawn
// anywhere else fails, so a new text gets its room before it ships.
#include "../support.h"

#include "kit/common/common.h"
#include "render/render.h"
#include "world/layout.h"
#include "world/tables.h"
#include "world/texts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The font the SDL kit asks fontconfig for first, at the size it draws texts.
constexpr const char* GameFontPattern = "WenQuanYi Micro Hei:lang=zh-cn";
constexpr int GameTextPixels = 16;

// The HUD's buffers were first written for 20 bytes: a translation must never
// need more of them than its Chinese original does.
constexpr size_t FirstHudBufferBytes = 20;

// The strip ends where its last 100-pixel tile does.
constexpr int32_t StripEnd = NarrowTileXs[std::size(NarrowTileXs) - 1] + 100;

// Where each text may reach, from its position: the next thing to its right
// on the same line of the strip (another text, the bomb card, the almanac
// button), or the edge of what it sits in.
struct Room {
    Point At;
    int32_t RightLimit;
    const char* What;
};
constexpr Room Rooms[] = {
    {TitleLanguageTextAt, TitleLanguageRegion.X1 + 1, "the title's language button"},
    {SunCountTextAt, WideTileAt.X, "the sun count, under the sun"},
    {PeaHeadingTextAt, CherryBombCardAt.X, "the pea heading, left of the bomb card"},
    {PeaDamageTextAt, CherryBombCardAt.X, "the damage, left of the bomb card"},
    {PeaSlowsTextAt, CherryBombCardAt.X, "the slowing mark, left of the bomb card"},
    {PeaNameTextAt, PeaCostTextAt.X, "the pea's name, left of its cost"},
    {PeaCostTextAt, BombCountTextAt.X, "the cost, left of the bomb count"},
    {BombCountTextAt, KillsTextAt.X, "the bomb count, under the card, left of the kills"},
    {KillsHeadingTextAt, LifeHeadingTextAt.X, "the kills heading, left of the life heading"},
    {KillsTextAt, LifeTextAt.X, "the kill count, left of the lives"},
    {LifeHeadingTextAt, AlmanacButtonAt.X, "the life heading, left of the almanac button"},
    {LifeTextAt, AlmanacButtonAt.X, "the lives, left of the almanac button"},
    {AlmanacHintTextAt, PauseHintTextAt.X, "the almanac key, left of the pause key"},
    {PauseHintTextAt, StripEnd, "the pause key, at the strip's end"},
};

// The short notices of F9, over the picture, centred in a box of their own
// that must stay inside the smallest window the screens work in; the log
// gives them no place, so they are listed at this one.
constexpr Point OverlayAt{-1, -1};
constexpr int OverlayPadding = 14; // the kit's box, each side of the text
constexpr Room OverlayRoom{OverlayAt, SmallestWindowWidth - 2 * OverlayPadding - 1,
                           "a notice over the picture, in the smallest window"};

const Room* roomAt(int32_t x, int32_t y) {
    if (x == OverlayAt.X && y == OverlayAt.Y) {
        return &OverlayRoom;
    }
    for (const Room& room : Rooms) {
        if (room.At.X == x && room.At.Y == y) {
            return &room;
        }
    }
    return nullptr;
}

class GameFont {
public:
    GameFont() {
        if (TTF_Init() != 0 || FcInit() == FcFalse) {
            return;
        }
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(GameFontPattern));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        FcChar8* file = nullptr;
        int index = 0;
        if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            font_ = TTF_OpenFontIndex(reinterpret_cast<const char*>(file), GameTextPixels, index);
        }
        if (match != nullptr) {
            FcPatternDestroy(match);
        }
    }
    ~GameFont() {
        if (font_ != nullptr) {
            TTF_CloseFont(font_);
        }
        TTF_Quit();
        FcFini();
    }
    bool ready() const { return font_ != nullptr; }
    int width(const std::string& utf8) const {
        int w = 0, h = 0;
        return TTF_SizeUTF8(font_, utf8.c_str(), &w, &h) == 0 ? w : -1;
    }

private:
    TTF_Font* font_ = nullptr;
};

// One text as the log has it.
struct Drawn {
    int32_t X, Y;
    std::string Text;
};

// "text X Y FG BG|TEXT"
std::vector<Drawn> drawnTexts() {
    std::vector<Drawn> texts;
    for (const std::string& line : headlessLogLines("text ")) {
        Drawn drawn{};
        char colours[32] = {};
        if (std::sscanf(line.c_str(), "text %d %d %31[0-9a-f ]|", &drawn.X, &drawn.Y, colours) <
            2) {
            ADD_FAILURE() << "unreadable log line: " << line;
            continue;
        }
        drawn.Text = line.substr(line.find('|') + 1);
        texts.push_back(drawn);
    }
    for (const std::string& line : headlessLogLines("overlay ")) {
        texts.push_back({OverlayAt.X, OverlayAt.Y, line.substr(std::strlen("overlay "))});
    }
    return texts;
}

// The texts one frame's HUD and the title draw in a language, with every
// count at value and the shooter holding the pea kind.
std::vector<Drawn> textsOfAFrame(Language language, int32_t value, int pea) {
    PlayerLanguage = language;
    Sun = KillNumber = Life = CherryBombCount = value;
    PeaKind = pea;
    headlessClearLog();
    drawHud();
    headlessPushMessage(MessageOther, 0, 0);
    headlessSetFlushBudget(1);
    EXPECT_EQ(runUntilStopped([] { runTitleScreen(); }), -1);
    kit::pressSoundKey(); // off, then on again
    kit::pressSoundKey();
    return drawnTexts();
}

using TextFitTest = GameTest;

// Counts from one digit up to the widest 32-bit values, each pea kind: every
// English text is no wider than its room, or no wider than its Chinese
// original where that one already overflows (a count of ten digits), and
// never takes more of a 20-byte buffer than the Chinese does.
TEST_F(TextFitTest, EveryDrawnTextFitsTheRoomOfItsChineseOriginal) {
    const GameFont font;
    ASSERT_TRUE(font.ready()) << "no font for \"" << GameFontPattern << "\"";
    const int32_t values[] = {0, 7, 99, 999, 9999, 99999, 999999, 2147483647, -2147483647 - 1};
    for (int pea = 0; pea < PeaKindCount; ++pea) {
        for (const int32_t value : values) {
            const std::vector<Drawn> chinese = textsOfAFrame(Language::Chinese, value, pea);
            for (int language = 1; language < LanguageCount; ++language) {
                const std::vector<Drawn> other =
                    textsOfAFrame(static_cast<Language>(language), value, pea);
                ASSERT_EQ(other.size(), chinese.size()) << "value " << value << ", pea " << pea;
                for (size_t i = 0; i < other.size(); ++i) {
                    const Drawn& zh = chinese[i];
                    const Drawn& text = other[i];
                    ASSERT_TRUE(text.X == zh.X && text.Y == zh.Y);
                    const Room* room = roomAt(text.X, text.Y);
                    ASSERT_NE(room, nullptr) << "\"" << zh.Text << "\" is drawn at (" << zh.X
                                             << ", " << zh.Y << "), a place with no room";
                    const int roomWidth = room->RightLimit - room->At.X;
                    const int zhWidth = font.width(zh.Text);
                    const int width = font.width(text.Text);
                    EXPECT_TRUE(width <= roomWidth || width <= zhWidth)
                        << "\"" << text.Text << "\" is " << width << " pixels wide; " << room->What
                        << " has " << roomWidth << " (the Chinese \"" << zh.Text << "\" takes "
                        << zhWidth << ")";
                    const size_t bytes = std::strlen(text.Text.c_str()) + 1;
                    const size_t zhBytes = std::strlen(zh.Text.c_str()) + 1;
                    EXPECT_TRUE(bytes <= FirstHudBufferBytes || bytes <= zhBytes)
                        << "\"" << text.Text << "\" needs " << bytes << " bytes, \"" << zh.Text
                        << "\" " << zhBytes;
                }
            }
        }
    }
    // Every room was tried: the HUD draws a text at each place listed.
    for (const Room& room : Rooms) {
        bool used = false;
        for (const Drawn& text : textsOfAFrame(Language::Chinese, 1, 1)) {
            used = used || (text.X == room.At.X && text.Y == room.At.Y);
        }
        EXPECT_TRUE(used) << room.What << " has no text drawn any more";
    }
    PlayerLanguage = Language::Chinese;
}

} // namespace
