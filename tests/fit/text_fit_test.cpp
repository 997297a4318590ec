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
#include "shell/shell.h"
#include "world/layout.h"
#include "world/tables.h"
#include "world/texts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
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
    {TitleLanguageTextAt, TitleLanguageRoomRight + 1, "the title's language button, in the sky"},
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

// Every key a player can bind, by the game's own rule: whatever bindKey takes.
std::vector<int> bindableKeys() {
    std::vector<int> keys;
    for (int code = 1; code <= KitPadRight; ++code) {
        resetKeyBindings();
        if (bindKey(Action::FireVolley, code).Outcome != BindOutcome::Refused &&
            std::find(keys.begin(), keys.end(),
                      ActionKeys[static_cast<int>(Action::FireVolley)][0]) == keys.end()) {
            keys.push_back(ActionKeys[static_cast<int>(Action::FireVolley)][0]);
        }
    }
    resetKeyBindings();
    return keys;
}

// The text the log has last at a place, "" for none.
std::string textAt(const std::vector<Drawn>& texts, Point at) {
    std::string last;
    for (const Drawn& text : texts) {
        if (text.X == at.X && text.Y == at.Y) {
            last = text.Text;
        }
    }
    return last;
}

// The almanac's and the pause's hints name the bound key, whichever it is:
// each fits its tile in every language (not only where the Chinese does,
// since a long key name overflows there as well), and every key is told by a
// name, never by "?".
TEST_F(TextFitTest, TheHintsNameEveryBindableKeyWithinTheirTiles) {
    const GameFont font;
    ASSERT_TRUE(font.ready()) << "no font for \"" << GameFontPattern << "\"";
    const std::vector<int> keys = bindableKeys();
    ASSERT_GT(keys.size(), 40u);
    const struct {
        Action For;
        Point At;
        const char* Pattern;
    } hints[] = {{Action::OpenAlmanac, AlmanacHintTextAt, "图鉴 %s"},
                 {Action::PauseGame, PauseHintTextAt, "暂停 %s"}};
    for (int language = 0; language < LanguageCount; ++language) {
        PlayerLanguage = static_cast<Language>(language);
        for (const int key : keys) {
            for (const auto& hint : hints) {
                ActionKeys[static_cast<int>(hint.For)][0] = key;
            }
            headlessClearLog();
            drawHud();
            const std::vector<Drawn> texts = drawnTexts();
            for (const auto& hint : hints) {
                const std::string text = textAt(texts, hint.At);
                const Room* room = roomAt(hint.At.X, hint.At.Y);
                ASSERT_NE(room, nullptr);
                const int width = font.width(text);
                EXPECT_LE(width, room->RightLimit - room->At.X)
                    << "\"" << text << "\" (key " << keyName(key) << ") in " << room->What;
                if (key != '?') {
                    EXPECT_NE(text, sayf(hint.Pattern, {"?"})) << "key code " << key;
                }
            }
        }
    }
    resetKeyBindings();
    PlayerLanguage = Language::Chinese;
}

// The options screen's rows: the texts its code writes over the painted
// panel at run time, each with the room to the next thing on its line.
struct Column {
    int32_t X;
    int32_t RightLimit;
    const char* What;
};
constexpr Column OptionsColumns[] = {
    {OptionsLevelTextX, OptionsControlX1, "a level's value, right of its bar"},
    {OptionsValueTextX, OptionsPadTextX, "a row's value or an action's keys, left of the pad's"},
    {OptionsPadTextX, OptionsControlX1, "the pad's button, at the row's end"},
    {OptionsMessageAt.X, OptionsControlX1, "the message line, under the rows"},
};

// One pass of the options screen after the keys, in the language: the texts
// of its last frame.
std::vector<Drawn> optionsTexts(Language language, const std::vector<int>& keys) {
    PlayerLanguage = language;
    for (const int key : keys) {
        headlessPushKeyMessage(key);
    }
    headlessClearLog();
    EXPECT_EQ(runUntilStopped([] { runOptionsScreen(); }), -1);
    // Only the last frame: the screen draws each row again in every frame.
    std::vector<Drawn> texts = drawnTexts();
    const auto last = std::find_if(texts.rbegin(), texts.rend(), [](const Drawn& text) {
        return text.X == OptionsLevelTextX && text.Y == optionsRowRegion(0).Y0 + OptionsRowTextDy;
    });
    return last == texts.rend() ? texts : std::vector<Drawn>(std::prev(last.base()), texts.end());
}

// The row of the first action on the screen (after the two levels, the
// fullscreen and the language), and the keys that take the focus to a row.
constexpr int FirstActionRow = 4;
// A key code with no name, which a binding refuses.
constexpr int NamelessKey = 0x1F0;
std::vector<int> downTo(int row) {
    return std::vector<int>(static_cast<size_t>(row), KitKeyDown);
}

// What the options screen writes at run time fits where it writes it, in
// every language: every level, both choices, every action with every
// bindable key and with its defaults, the pad's buttons, the line asking for
// a key, and the lines that answer a binding (cancelled, refused, swapped
// with the widest key names, bound, restored).
TEST_F(TextFitTest, TheOptionsScreensValuesFitTheirPlaces) {
    const GameFont font;
    ASSERT_TRUE(font.ready()) << "no font for \"" << GameFontPattern << "\"";
    const std::vector<int> keys = bindableKeys();
    bool used[std::size(OptionsColumns)] = {};
    const auto check = [&](const std::vector<Drawn>& texts, const std::string& after) {
        for (const Drawn& text : texts) {
            const auto column = std::find_if(std::begin(OptionsColumns), std::end(OptionsColumns),
                                             [&](const Column& c) { return c.X == text.X; });
            ASSERT_NE(column, std::end(OptionsColumns))
                << "\"" << text.Text << "\" is drawn at x " << text.X << ", a place with no room";
            const int width = font.width(text.Text);
            EXPECT_LE(width, column->RightLimit - column->X)
                << "\"" << text.Text << "\", " << column->What << " (" << after << ")";
            used[column - std::begin(OptionsColumns)] = true;
        }
    };
    for (int language = 0; language < LanguageCount; ++language) {
        const Language speaks = static_cast<Language>(language);
        SCOPED_TRACE(languageCode(speaks));
        for (int level = 0; level <= FullVolume; level += VolumeStep) {
            PlayerMusicVolume = PlayerEffectsVolume = level;
            for (const bool fullscreen : {false, true}) {
                PlayerFullscreen = fullscreen ? 1 : 0;
                check(optionsTexts(speaks, {}), "level " + std::to_string(level));
            }
        }
        PlayerFullscreen = 0;
        // Every key on every action's row (a different key on each row).
        for (size_t k = 0; k < keys.size(); ++k) {
            for (int a = 1; a < ActionCount; ++a) {
                ActionKeys[a][0] = keys[(k + static_cast<size_t>(a)) % keys.size()];
                ActionKeys[a][1] = 0;
            }
            check(optionsTexts(speaks, {}), "the key " + keyName(keys[k]));
        }
        resetKeyBindings();
        check(optionsTexts(speaks, {}), "the default keys");

        // The widest two key names in this language, for the answers.
        std::vector<int> widest = keys;
        std::sort(widest.begin(), widest.end(),
                  [&](int a, int b) { return font.width(keyLabel(a)) > font.width(keyLabel(b)); });
        for (int row = FirstActionRow; row < FirstActionRow + ActionCount - 1; ++row) {
            const std::vector<int> toRow = downTo(row);
            const auto then = [&](std::vector<int> more) {
                std::vector<int> steps = toRow;
                steps.push_back(KitKeyEnter);
                steps.insert(steps.end(), more.begin(), more.end());
                return steps;
            };
            resetKeyBindings();
            check(optionsTexts(speaks, then({})), "waiting for a key");
            resetKeyBindings();
            check(optionsTexts(speaks, then({KitKeyEscape})), "cancelled");
            resetKeyBindings();
            check(optionsTexts(speaks, then({KitPadA})), "a pad button refused");
            resetKeyBindings();
            check(optionsTexts(speaks, then({NamelessKey})), "a nameless key refused");
            // Swapped with every other action, each holding a wide key.
            const int self = row - FirstActionRow + 1;
            const auto unbindAll = [] {
                for (auto& held : ActionKeys) {
                    held[0] = held[1] = 0;
                }
            };
            for (int other = 1; other < ActionCount; ++other) {
                if (other == self) {
                    continue;
                }
                unbindAll();
                ActionKeys[self][0] = widest[0];
                ActionKeys[other][0] = widest[1];
                check(optionsTexts(speaks, then({widest[1]})), "a swap");
            }
            unbindAll();
            check(optionsTexts(speaks, then({widest[0]})), "bound");
        }
        resetKeyBindings();
        std::vector<int> restore = downTo(FirstActionRow + ActionCount - 1);
        restore.push_back(KitKeyEnter);
        check(optionsTexts(speaks, restore), "restored");
    }
    for (const Column& column : OptionsColumns) {
        EXPECT_TRUE(used[&column - OptionsColumns]) << column.What << " has no text drawn any more";
    }
    resetKeyBindings();
    PlayerLanguage = Language::Chinese;
}

} // namespace
