// Every screen by keys and by a pad: which button the focus reaches, what
// pressing it does, and the focus ring that only a key brings up.
#include "support.h"

#include "render/render.h"
#include "world/world.h"

#include <string>
#include <vector>

namespace {

// Where a screen's run ended: "returned" when the routine returned, "exit N"
// when the process would end, or what the script ran out at ("wait message",
// "ask CAPTION|TEXT").
template <typename Routine> std::string outcome(Routine routine) {
    try {
        routine();
        return "returned";
    } catch (const KitExited& exited) {
        return "exit " + std::to_string(exited.Code);
    } catch (const KitScriptEnded& ended) {
        return ended.Where;
    }
}

void pushKeys(const std::vector<int>& keys) {
    for (int key : keys) {
        headlessPushKeyMessage(key);
    }
}

std::string keysText(const std::vector<int>& keys) {
    std::string text;
    for (int key : keys) {
        text += keyName(key).empty() ? std::to_string(key) + " " : keyName(key) + " ";
    }
    return text;
}

// The gold of the focus ring, three pixels wide and seven outside a region.
bool ringAround(const Region& region) {
    const KitImage& window = kitWindow();
    const int x = region.X0 - 6;
    const int y = region.Y0 - 6;
    return window.Pixels[static_cast<size_t>(y * window.Width + x)] == 0xFFD34Au;
}

const std::string AlmanacQuestion = "ask 游戏提示|是否打开游戏说明书，以获取更多相关信息";

using TitleKeysTest = GameTest;

TEST_F(TitleKeysTest, StartKeysLeaveOthersRedraw) {
    struct Case {
        int Key;
        bool Leaves;
    };
    const Case cases[] = {{KitKeyEnter, true}, {' ', true},           {KitPadA, true},
                          {KitPadStart, true}, {KitKeyEscape, false}, {'x', false},
                          {KitKeyDown, false}, {KitPadB, false}};
    for (const Case& c : cases) {
        freshKit();
        headlessPushKeyMessage(c.Key);
        EXPECT_EQ(outcome(runTitleScreen) == "returned", c.Leaves) << keysText({c.Key});
    }
}

// The menu's picture and the pause panel stand in as plain opaque pictures,
// which cover the ring of the frame before as the real ones do.
class OpaqueScreensTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        savedTitle_ = ImgStart;
        savedMenu_ = ImgMainPage;
        savedPanel_ = ImgPauseBG;
        ImgStart = plain(1000, 700);
        ImgMainPage = plain(1000, 700);
        ImgPauseBG = plain(376, 250);
    }
    void TearDown() override {
        ImgStart = savedTitle_;
        ImgMainPage = savedMenu_;
        ImgPauseBG = savedPanel_;
    }
    static KitImage plain(int width, int height) {
        KitImage image;
        image.Width = width;
        image.Height = height;
        image.Pixels.assign(static_cast<size_t>(width) * height, 0xFF406080u);
        kitFindSpans(image);
        return image;
    }
    KitImage savedTitle_, savedMenu_, savedPanel_;
};

bool noRingAnywhere() {
    for (uint32_t word : kitWindow().Pixels) {
        if (word == 0xFFD34Au) {
            return false;
        }
    }
    return true;
}

using TitleFocusTest = OpaqueScreensTest;

// The focus starts on the start area; Up or Left reach the language button,
// Down or Right go back, and pressing the button switches the language at
// once without leaving the title. Start leaves wherever the focus stands.
TEST_F(TitleFocusTest, LanguageButtonByKeys) {
    struct Case {
        std::vector<int> Keys;
        bool Leaves;
        bool Switched;
    };
    const Case cases[] = {
        {{KitKeyEnter}, true, false},
        {{KitKeyUp, KitKeyEnter}, false, true},
        {{KitKeyLeft, ' '}, false, true},
        {{KitPadUp, KitPadA}, false, true},
        {{'a', KitKeyEnter}, false, true},
        {{KitKeyUp, KitKeyEnter, KitKeyEnter}, false, false},
        {{KitKeyUp, KitKeyEscape, KitPadB, KitKeyEnter}, false, true},
        {{KitKeyUp, KitKeyDown, KitKeyEnter}, true, false},
        {{KitPadLeft, KitPadRight, KitPadA}, true, false},
        {{KitKeyUp, KitKeyEnter, KitPadStart}, true, true},
        {{KitKeyUp, KitKeyUp, KitKeyLeft}, false, false},
    };
    for (const Case& c : cases) {
        freshKit();
        resetWorld();
        const Language before = PlayerLanguage;
        pushKeys(c.Keys);
        EXPECT_EQ(outcome(runTitleScreen) == "returned", c.Leaves) << keysText(c.Keys);
        EXPECT_EQ(PlayerLanguage != before, c.Switched) << keysText(c.Keys);
    }
}

// The ring shows from the first key on and goes with the first mouse move;
// the focus stays where it was for the next key.
TEST_F(TitleFocusTest, RingComesWithKeysAndGoesWithTheMouse) {
    headlessSetFlushBudget(0);
    EXPECT_EQ(outcome(runTitleScreen), "flush");
    EXPECT_TRUE(noRingAnywhere());

    freshKit();
    headlessPushKeyMessage(KitKeyUp);
    headlessSetFlushBudget(1);
    EXPECT_EQ(outcome(runTitleScreen), "flush");
    EXPECT_TRUE(ringAround(titleLanguageRegion()));
    EXPECT_FALSE(ringAround(TitleStartArea));

    freshKit();
    headlessPushKeyMessage(KitKeyUp);
    headlessPushMessage(MessageMouseMove, 500, 300);
    headlessSetFlushBudget(2);
    EXPECT_EQ(outcome(runTitleScreen), "flush");
    EXPECT_TRUE(noRingAnywhere());

    freshKit();
    headlessPushKeyMessage(KitKeyUp);
    headlessPushMessage(MessageMouseMove, 500, 300);
    headlessPushKeyMessage(KitKeyDown);
    headlessSetFlushBudget(3);
    EXPECT_EQ(outcome(runTitleScreen), "flush");
    EXPECT_TRUE(ringAround(TitleStartArea));
}

using MenuKeysTest = OpaqueScreensTest;

// The focus starts on the start button; Down reaches the row of small buttons
// (developer mode, almanac, save and quit, left to right), Up goes back.
TEST_F(MenuKeysTest, FocusOrderAndActivation) {
    struct Case {
        std::vector<int> Keys;
        std::string Outcome;
    };
    // Each of the small buttons asks its question first.
    const std::string save = "ask 游戏提示|是否存档";
    const std::string developer = "ask 游戏提示|调试方法";
    const Case cases[] = {
        {{KitKeyEnter}, "returned"},
        {{' '}, "returned"},
        {{KitPadA}, "returned"},
        {{KitKeyEscape, KitPadB, KitKeyEnter}, "returned"},
        {{KitKeyDown, KitKeyRight, KitKeyEnter}, AlmanacQuestion},
        {{KitKeyDown, KitKeyEnter}, developer},
        {{KitKeyDown, KitKeyRight, KitKeyRight, KitKeyEnter}, save},
        {{KitKeyDown, KitKeyRight, KitKeyRight, KitKeyRight, KitKeyDown, KitKeyEnter}, save},
        // Up from the save button reaches the options above it, Up again the start.
        {{KitKeyDown, KitKeyRight, KitKeyRight, KitKeyUp, KitKeyUp, KitKeyEnter}, "returned"},
        {{'o', KitKeyEscape, KitKeyEnter}, "returned"},
        {{KitKeyDown, KitKeyRight, KitKeyLeft, KitKeyLeft, KitKeyRight, KitKeyEnter},
         AlmanacQuestion},
        {{'s', 'd', KitKeyEnter}, AlmanacQuestion},
        {{KitPadDown, KitPadRight, KitPadA}, AlmanacQuestion},
        {{KitKeyLeft, KitKeyUp, KitKeyRight, KitKeyEnter}, "returned"},
    };
    for (const Case& c : cases) {
        freshKit();
        pushKeys(c.Keys);
        EXPECT_TRUE(outcome(runMainMenu).starts_with(c.Outcome)) << keysText(c.Keys);
    }
}

// The ring shows from the first key on and goes with the first mouse move,
// which leaves the menu as a mouse player sees it; the focus stays where it
// was for the next key.
TEST_F(MenuKeysTest, RingComesWithKeysAndGoesWithTheMouse) {
    headlessPushKeyMessage(KitKeyDown);
    headlessSetFlushBudget(0);
    EXPECT_EQ(outcome(runMainMenu), "flush");
    EXPECT_TRUE(ringAround(MenuDeveloperRegion));
    EXPECT_FALSE(ringAround(MenuStartRegion));

    freshKit();
    headlessPushKeyMessage(KitKeyDown);
    headlessPushMessage(MessageMouseMove, 10, 10);
    headlessSetFlushBudget(1);
    EXPECT_EQ(outcome(runMainMenu), "flush");
    EXPECT_FALSE(ringAround(MenuDeveloperRegion));
    for (uint32_t word : kitWindow().Pixels) {
        ASSERT_NE(word, 0xFFD34Au);
    }

    freshKit();
    headlessPushKeyMessage(KitKeyDown);
    headlessPushMessage(MessageMouseMove, 10, 10);
    headlessPushKeyMessage(KitKeyRight);
    headlessSetFlushBudget(2);
    EXPECT_EQ(outcome(runMainMenu), "flush");
    EXPECT_TRUE(ringAround(MenuAlmanacRegion));
}

using PauseKeysTest = OpaqueScreensTest;

TEST_F(PauseKeysTest, ContinueFirstThenTheMenu) {
    struct Case {
        std::vector<int> Keys;
        const char* Result; // "continue", "menu" or "paused"
    };
    const Case cases[] = {
        {{KitKeyEnter}, "continue"},
        {{KitKeyEscape}, "continue"},
        {{KitPadB}, "continue"},
        {{KitPadStart}, "continue"},
        {{'e'}, "continue"},
        {{KitKeyRight, KitKeyEnter}, "menu"},
        {{KitPadRight, KitPadA}, "menu"},
        // Down reaches the options under the two; left by Esc, the game is
        // still paused.
        {{KitKeyDown, ' ', KitKeyEscape}, "paused"},
        {{KitKeyDown, KitKeyUp, KitKeyRight, ' '}, "menu"},
        {{'o', KitKeyEscape, KitKeyEnter}, "continue"},
        {{KitKeyRight, KitKeyLeft, KitKeyEnter}, "continue"},
        {{KitKeyRight, KitKeyEscape}, "continue"},
        {{KitKeyRight, 'x'}, "paused"},
    };
    for (const Case& c : cases) {
        freshKit();
        PauseRequested = 1;
        MenuRequested = 0;
        pushKeys(c.Keys);
        const std::string end = outcome(checkPause);
        const std::string result = end != "returned" ? "paused"
                                   : MenuRequested   ? "menu"
                                                     : "continue";
        EXPECT_EQ(result, c.Result) << keysText(c.Keys);
    }
}

TEST_F(PauseKeysTest, RingFollowsTheFocusUntilTheMouseMoves) {
    PauseRequested = 1;
    headlessPushKeyMessage(KitKeyRight);
    headlessSetFlushBudget(1);
    EXPECT_EQ(outcome(checkPause), "flush");
    EXPECT_TRUE(ringAround(PauseMenuRegion));

    freshKit();
    headlessPushKeyMessage(KitKeyRight);
    headlessPushMessage(MessageMouseMove, 10, 10);
    headlessSetFlushBudget(2);
    EXPECT_EQ(outcome(checkPause), "flush");
    EXPECT_FALSE(ringAround(PauseMenuRegion));
    EXPECT_FALSE(ringAround(PauseContinueRegion));
}

using AlmanacKeysTest = GameTest;

// Right, Enter, Space and A turn on, Left turns back (not before the first
// page), Esc and B leave at once, and turning past the last page leaves too.
TEST_F(AlmanacKeysTest, PagesByKeys) {
    struct Case {
        std::vector<int> Keys;
        bool Leaves;
        int Page; // where it stands when it stays open
    };
    const Case cases[] = {
        {{KitKeyRight}, false, 1},
        {{KitKeyEnter, ' ', KitPadA}, false, 3},
        {{KitKeyRight, KitKeyRight, KitKeyLeft}, false, 1},
        {{KitKeyLeft, KitKeyLeft}, false, 0},
        {{KitKeyEscape}, true, 0},
        {{KitKeyRight, KitPadB}, true, 0},
        {{KitKeyRight, KitKeyRight, KitKeyRight, KitKeyRight, KitKeyRight}, true, 0},
        {{KitKeyUp, 'x'}, false, 0},
    };
    for (const Case& c : cases) {
        freshKit();
        headlessPushAnswer(false);
        pushKeys(c.Keys);
        EXPECT_EQ(outcome(runAlmanac) == "returned", c.Leaves) << keysText(c.Keys);
        if (!c.Leaves) {
            EXPECT_EQ(AlmanacPage, c.Page) << keysText(c.Keys);
        }
        EXPECT_EQ(AlmanacDone, 0);
    }
}

} // namespace
