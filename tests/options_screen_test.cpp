// The options screen on the headless kit: what a key, a pad button or the
// mouse does to the focused row, the preferences file and the mixer's levels;
// the keys it binds, which a game then obeys and the HUD names; and the
// screens it is opened from, which go on as they were when it is left.
#include "support.h"

#include "config/config.h"
#include "play/play.h"
#include "render/render.h"
#include "world/tables.h"
#include "world/world.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// One thing the player does: a key or pad button, or the mouse moved to a
// point and pressed there.
struct Step {
    enum Kind { Key, Click } What;
    int A = 0, B = 0;
};
Step key(int code) {
    return {Step::Key, code, 0};
}
Step click(int x, int y) {
    return {Step::Click, x, y};
}

// The middle of a row's line, and a point on a level's bar at this share.
int rowY(int row) {
    const Region at = optionsRowRegion(row);
    return (at.Y0 + at.Y1) / 2;
}
int barX(int tenths) {
    return OptionsBarX0 + (OptionsBarX1 - OptionsBarX0) * tenths / 10;
}

std::string fileText() {
    std::ifstream in(PreferencesPath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool logHas(const std::string& prefix, const std::string& part) {
    const std::vector<std::string> lines = headlessLogLines(prefix);
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    });
}

// The lines under the rows, as last drawn: the first, and a second drawn
// after it, apart by a line break.
std::string shownMessage() {
    const std::string first =
        "text " + std::to_string(OptionsMessageAt.X) + " " + std::to_string(OptionsMessageAt.Y);
    const std::string second = "text " + std::to_string(OptionsMessageAt.X) + " " +
                               std::to_string(OptionsMessageAt.Y + OptionsMessageLinePitch);
    std::string shown;
    for (const std::string& line : headlessLogLines("text ")) {
        const std::string words = line.substr(line.find('|') + 1);
        if (line.starts_with(first + " ")) {
            shown = words;
        } else if (line.starts_with(second + " ")) {
            shown += "\n" + words;
        }
    }
    return shown;
}

class OptionsScreenTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        linkGameResources();
    }
    // Plays the steps on the options screen; true when it was left.
    static bool play(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            if (step.What == Step::Key) {
                headlessPushKeyMessage(step.A);
            } else {
                clickAt(step.A, step.B);
            }
        }
        return runUntilStopped([] {
                   runOptionsScreen();
                   throw KitExited{100};
               }) == 100;
    }
};

std::vector<Step> repeat(int times, Step step) {
    return std::vector<Step>(times, step);
}

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The focus starts on the music; Up and Down walk the rows, Left and Right
// change the focused one; Esc, B and O leave. Each change is in the file and
// the mixer at once.
TEST_F(OptionsScreenTest, KeysPadAndMouseChangeTheFocusedRow) {
    struct Case {
        const char* What;
        std::vector<Step> Steps;
        bool Left;
        int32_t Music, Effects;
        bool Fullscreen;
        Language Speaks;
        const char* InFile; // "": the file holds no choice
    };
    const int down = KitKeyDown;
    const Case cases[] = {
        {"Left lowers the music by ten",
         {key(KitKeyLeft), key(KitKeyLeft)},
         false,
         80,
         100,
         false,
         Language::Chinese,
         "MusicVolume=80\n"},
        {"no level goes below 0 or above 100",
         repeat(12, key(KitKeyLeft)) + std::vector<Step>{key(KitKeyRight)} +
             repeat(13, key(KitKeyRight)),
         false, 100, 100, false, Language::Chinese, ""},
        {"the effects are the second row",
         {key(down), key(KitKeyLeft), key(KitKeyEscape)},
         true,
         100,
         90,
         false,
         Language::Chinese,
         "EffectsVolume=90\n"},
        {"the player's move keys walk too",
         {key('s'), key('a'), key('a'), key('o')},
         true,
         100,
         80,
         false,
         Language::Chinese,
         "EffectsVolume=80\n"},
        {"Enter on the third row is fullscreen",
         {key(down), key(down), key(KitKeyEnter)},
         false,
         100,
         100,
         true,
         Language::Chinese,
         "Fullscreen=on\n"},
        {"Right on the fourth row is the language",
         {key(down), key(down), key(down), key(KitKeyRight)},
         false,
         100,
         100,
         false,
         Language::English,
         "Language=en\n"},
        {"a pad alone",
         {key(KitPadDown), key(KitPadLeft), key(KitPadUp), key(KitPadLeft), key(KitPadB)},
         true,
         90,
         90,
         false,
         Language::Chinese,
         "MusicVolume=90\n"},
        {"Up above the first row stays on it",
         {key(KitKeyUp), key(KitKeyLeft)},
         false,
         90,
         100,
         false,
         Language::Chinese,
         "MusicVolume=90\n"},
        {"the mouse on a level's buttons",
         {click(OptionsControlX0 + 5, rowY(0)), click(OptionsControlX0 + 5, rowY(0)),
          click(OptionsLevelUpX0 + 5, rowY(0))},
         false,
         90,
         100,
         false,
         Language::Chinese,
         "MusicVolume=90\n"},
        {"the mouse on a bar sets the nearest step",
         {click(barX(3) + 2, rowY(1))},
         false,
         100,
         30,
         false,
         Language::Chinese,
         "EffectsVolume=30\n"},
        {"the mouse on fullscreen and language",
         {click(OptionsControlX0 + 50, rowY(2)), click(OptionsControlX0 + 50, rowY(3))},
         false,
         100,
         100,
         true,
         Language::English,
         "Fullscreen=on\n"},
        {"the Back button",
         {click(OptionsBackRegion.X0, OptionsBackRegion.Y0)},
         true,
         100,
         100,
         false,
         Language::Chinese,
         ""},
        {"Back by keys, past every row", repeat(20, key(down)) + std::vector<Step>{key(' ')}, true,
         100, 100, false, Language::Chinese, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::filesystem::remove(PreferencesPath);
        freshKit();
        resetWorld();
        headlessPushMessage(MessageLeftDown, 0, 0); // unarmed: nothing
        EXPECT_EQ(play(c.Steps), c.Left);
        EXPECT_EQ(PlayerMusicVolume, c.Music);
        EXPECT_EQ(PlayerEffectsVolume, c.Effects);
        EXPECT_EQ(headlessMusicLevel(), c.Music);
        EXPECT_EQ(headlessEffectsLevel(), c.Effects);
        EXPECT_EQ(PlayerFullscreen != 0, c.Fullscreen);
        EXPECT_EQ(headlessFullscreen(), c.Fullscreen);
        EXPECT_EQ(PlayerLanguage, c.Speaks);
        if (*c.InFile == '\0') {
            EXPECT_EQ(fileText().find('='), std::string::npos) << fileText();
        } else {
            EXPECT_NE(fileText().find(c.InFile), std::string::npos) << fileText();
        }
        // A change of the effects is heard at once.
        EXPECT_EQ(!headlessEffect().empty(), c.Effects != 100);
    }
    PlayerLanguage = Language::Chinese;
}

// Choosing an action and pressing a key binds it: the file holds it, a game
// obeys it, the HUD names it in both languages.
TEST_F(OptionsScreenTest, ABoundKeyIsKeptObeyedAndShown) {
    const int fireRow = 4 + static_cast<int>(Action::FireVolley) - 1;
    const int almanacRow = 4 + static_cast<int>(Action::OpenAlmanac) - 1;
    ASSERT_FALSE(play(repeat(fireRow, key(KitKeyDown)) +
                      std::vector<Step>{key(KitKeyEnter), key(' ')} +
                      repeat(almanacRow - fireRow, key(KitKeyDown)) +
                      std::vector<Step>{key(KitKeyEnter), key('K')}));
    EXPECT_NE(fileText().find("Fire=Space\n"), std::string::npos) << fileText();
    EXPECT_NE(fileText().find("Almanac=K\n"), std::string::npos) << fileText();
    EXPECT_EQ(shownMessage(), "“打开图鉴”现在是 K。");

    // A new process reads them back; its game fires on Space, not on J.
    resetKeyBindings();
    readPreferences();
    EXPECT_TRUE(takePreferencesProblems().empty());
    Sun = 100;
    headlessPushKey('j');
    handleKey();
    EXPECT_EQ(PeaCount, 0);
    headlessPushKey(' ');
    handleKey();
    EXPECT_GT(PeaCount, 0);

    for (const auto& [language, hint] :
         {std::pair{Language::Chinese, "|图鉴 K"}, std::pair{Language::English, "|Almanac K"}}) {
        PlayerLanguage = language;
        headlessClearLog();
        drawHud();
        EXPECT_TRUE(logHas("text 820 70 ", hint)) << hint;
        EXPECT_TRUE(
            logHas("text 920 70 ", PlayerLanguage == Language::English ? "|Pause E" : "|暂停 E"));
    }
    PlayerLanguage = Language::Chinese;
}

// A key another action has swaps the two, a key that cannot be kept is
// refused with the reason on the screen, Esc cancels, and Restore defaults
// gives every action its own keys back.
TEST_F(OptionsScreenTest, TakenRefusedCancelledAndRestoredKeys) {
    struct Case {
        const char* What;
        int Row;
        int Code;
        int FireKeys[2];
        int NextPeaKeys[2];
        const char* Message;
    };
    const int fireRow = 4 + static_cast<int>(Action::FireVolley) - 1;
    const Case cases[] = {
        {"a free key", fireRow, 'k', {'k', 0}, {'q', 0}, "“发射豌豆”现在是 K。"},
        {"a capital is the same key", fireRow, 'K', {'k', 0}, {'q', 0}, "“发射豌豆”现在是 K。"},
        {"the next pea kind's key swaps",
         fireRow,
         'q',
         {'q', 0},
         {'j', 0},
         "Q 原是“换豌豆”的键：两者已互换。\n“换豌豆”现在是 J。"},
        {"a pad button is refused",
         fireRow,
         KitPadA,
         {'j', 0},
         {'q', 0},
         "手柄的按钮在这里不能改，按键盘上的键。"},
        {"a key without a name is refused",
         fireRow,
         0x4E2D,
         {'j', 0},
         {'q', 0},
         "这个键不能用，请换一个。"},
        {"Esc cancels", fireRow, KitKeyEscape, {'j', 0}, {'q', 0}, "已取消，按键没有改变。"},
        {"a move's two keys become one", 0 + 4, 'i', {'j', 0}, {'q', 0}, "“向上移动”现在是 I。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        freshKit();
        resetKeyBindings();
        std::filesystem::remove(PreferencesPath);
        EXPECT_FALSE(play(repeat(c.Row, key(KitKeyDown)) +
                          std::vector<Step>{key(KitKeyEnter), key(c.Code)}));
        const int* fire = ActionKeys[static_cast<int>(Action::FireVolley)];
        const int* next = ActionKeys[static_cast<int>(Action::NextPeaKind)];
        EXPECT_EQ(fire[0], c.FireKeys[0]);
        EXPECT_EQ(fire[1], c.FireKeys[1]);
        EXPECT_EQ(next[0], c.NextPeaKeys[0]);
        EXPECT_EQ(next[1], c.NextPeaKeys[1]);
        EXPECT_EQ(shownMessage(), c.Message);
        // What the file holds is what a new process reads: the same keys.
        int before[ActionCount][KeysPerAction];
        std::copy(&ActionKeys[0][0], &ActionKeys[0][0] + ActionCount * KeysPerAction,
                  &before[0][0]);
        resetKeyBindings();
        readPreferences();
        EXPECT_TRUE(takePreferencesProblems().empty());
        EXPECT_TRUE(std::equal(&ActionKeys[0][0], &ActionKeys[0][0] + ActionCount * KeysPerAction,
                               &before[0][0]));
    }

    // Restore defaults, by its button.
    freshKit();
    ASSERT_FALSE(play(repeat(fireRow, key(KitKeyDown)) +
                      std::vector<Step>{key(KitKeyEnter), key('q'),
                                        click(OptionsRestoreRegion.X1, OptionsRestoreRegion.Y1)}));
    EXPECT_EQ(ActionKeys[static_cast<int>(Action::FireVolley)][0], 'j');
    EXPECT_EQ(ActionKeys[static_cast<int>(Action::NextPeaKind)][0], 'q');
    EXPECT_EQ(fileText().find("Fire"), std::string::npos) << fileText();
    EXPECT_EQ(shownMessage(), "所有按键已恢复默认。");
}

// Opened by O or by its button from the title, the menu and the pause
// panel; left, each screen goes on as it was: the window picture the same,
// the pause still paused.
TEST_F(OptionsScreenTest, EachScreenGoesOnAsItWasWhenTheOptionsAreLeft) {
    const auto optionsShown = [] {
        return logHas("text " + std::to_string(OptionsLevelTextX) + " ", "| 100 ");
    };
    struct Case {
        const char* What;
        std::vector<Step> Steps;
    };
    const Case opens[] = {
        {"by O", {key('o')}},
        {"by capital O", {key('O')}},
    };
    for (const Case& c : opens) {
        SCOPED_TRACE(c.What);
        // The pause panel: still paused after the options, Continue then carries on.
        freshKit();
        PauseRequested = 1;
        for (const Step& step : c.Steps) {
            headlessPushKeyMessage(step.A);
        }
        headlessPushKeyMessage(KitKeyEscape);
        EXPECT_EQ(runUntilStopped([] {
                      checkPause();
                      throw KitExited{100};
                  }),
                  -1);
        EXPECT_TRUE(optionsShown());
        EXPECT_EQ(PauseRequested, 1);
        EXPECT_EQ(MenuRequested, 0);

        // The title: left by Esc, Enter then starts as before.
        freshKit();
        headlessPushKeyMessage(c.Steps[0].A);
        headlessPushKeyMessage(KitKeyEscape);
        headlessPushKeyMessage(KitKeyEnter);
        EXPECT_EQ(runUntilStopped([] {
                      runTitleScreen();
                      throw KitExited{100};
                  }),
                  100);
        EXPECT_TRUE(optionsShown());
    }

    // The buttons: the title's, the menu's, the pause panel's.
    const Region buttons[] = {TitleOptionsRegion, MenuOptionsRegion, PauseOptionsRegion};
    for (const Region& button : buttons) {
        freshKit();
        clickAt(button.X0, button.Y0);
        headlessPushKeyMessage(KitKeyEscape);
        if (&button == &buttons[0]) {
            runUntilStopped([] { runTitleScreen(); });
        } else if (&button == &buttons[1]) {
            runUntilStopped([] { runMainMenu(); });
        } else {
            PauseRequested = 1;
            runUntilStopped([] { checkPause(); });
            EXPECT_EQ(PauseRequested, 1);
        }
        EXPECT_TRUE(optionsShown()) << button.X0;
    }

    // The window picture under the panel comes back word for word.
    freshKit();
    KitImage& window = kitWindow();
    for (size_t i = 0; i < window.Pixels.size(); ++i) {
        window.Pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFFu;
    }
    const std::vector<uint32_t> before = window.Pixels;
    ASSERT_TRUE(play({key(KitKeyDown), key(KitKeyLeft), key(KitKeyEscape)}));
    EXPECT_TRUE(window.Pixels == before);
}

} // namespace
