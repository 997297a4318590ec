// The pause check of every pass, the pause screen, and the almanac pages.
#include "support.h"

#include "world/world.h"

namespace {

const std::vector<std::string> PauseCommands = {"media pause ksmusic", "media pause gcmusic",
                                                "media pause cgcmusic", "media pause ycmusic"};
const std::vector<std::string> ResumeCommands = {"media play ksmusic repeat",
                                                 "media play gcmusic repeat", "media play cgcmusic",
                                                 "media play ycmusic"};

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

using PauseTest = GameTest;

TEST_F(PauseTest, WithoutARequestOnlyPausesAndResumes) {
    checkPause();
    EXPECT_EQ(headlessLogLines("media "), concat(PauseCommands, ResumeCommands));
    EXPECT_EQ(headlessLogLines("flush").size(), 0u);
}

TEST_F(PauseTest, BackToMenuClosesTheGameMusic) {
    struct Case {
        int X, Y;
        bool ToMenu;
    };
    const Case cases[] = {{517, 473, true}, {651, 500, false}};
    for (const Case& c : cases) {
        freshKit();
        PauseRequested = 1;
        MenuRequested = 0;
        clickAt(c.X, c.Y);
        const int result = runUntilStopped([] {
            checkPause();
            throw KitExited{100};
        });
        EXPECT_EQ(result == 100, c.ToMenu) << c.X << "," << c.Y;
        EXPECT_EQ(MenuRequested == 1, c.ToMenu);
        const std::vector<std::string> toMenu = {"media close ksmusic",
                                                 "media close gcmusic",
                                                 "media close cgcmusic",
                                                 "media close ycmusic",
                                                 "media open RESOURCE/SND/MainTheme.mp3 alias ztq",
                                                 "media play ztq repeat"};
        EXPECT_EQ(headlessLogLines("media "),
                  c.ToMenu ? concat(PauseCommands, toMenu) : PauseCommands)
            << c.X << "," << c.Y;
        EXPECT_EQ(PauseRequested == 0, c.ToMenu);
    }
}

// Each message redraws the panel after a 30 ms pause; a press with nothing
// armed keeps the screen.
TEST_F(PauseTest, RedrawsOncePerMessage) {
    PauseRequested = 1;
    headlessPushMessage(MessageLeftDown, 400, 500);
    headlessPushMessage(MessageOther, 0, 0);
    EXPECT_EQ(runUntilStopped([] { checkPause(); }), -1);
    EXPECT_EQ(headlessLogLines("sleep 30").size(), 3u);
    EXPECT_EQ(headlessLogLines("flush").size(), 3u);
}

class AlmanacTest : public GameTest {
protected:
    void nextPage() { clickAt(700, 520); }
    bool almanacReturned() {
        return runUntilStopped([] {
                   runAlmanac();
                   throw KitExited{100};
               }) == 100;
    }
};

TEST_F(AlmanacTest, OffersTheWebPageFirst) {
    for (bool yes : {true, false}) {
        freshKit();
        headlessPushAnswer(yes);
        EXPECT_FALSE(almanacReturned());
        EXPECT_EQ(headlessLogLines("open-address ").size(), yes ? 1u : 0u);
    }
}

// Five presses pass the five pages; the almanac closes at the first message
// after the last press, and the next entry starts again at page 0.
TEST_F(AlmanacTest, LeafsThroughFivePagesThenCloses) {
    AlmanacRequested = 1;
    headlessPushAnswer(false);
    for (int page = 0; page < 5; ++page) {
        nextPage();
    }
    EXPECT_FALSE(almanacReturned());
    EXPECT_EQ(AlmanacPage, 5);
    EXPECT_EQ(AlmanacRequested, 0);

    freshKit();
    headlessPushAnswer(false);
    for (int page = 0; page < 5; ++page) {
        nextPage();
    }
    headlessPushMessage(MessageOther, 0, 0);
    EXPECT_TRUE(almanacReturned());
    EXPECT_EQ(AlmanacDone, 0);
}

// A second press while still in the region before the closing message counts
// too: the page number passes 5, and the next entry resets it.
TEST_F(AlmanacTest, ExtraPressAfterTheLastPage) {
    headlessPushAnswer(false);
    for (int page = 0; page < 5; ++page) {
        nextPage();
    }
    headlessPushMessage(MessageLeftDown, 0, 0);
    EXPECT_TRUE(almanacReturned());
    EXPECT_EQ(AlmanacPage, 6);
}

} // namespace
