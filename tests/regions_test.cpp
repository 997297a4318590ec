// Every mouse region of the screens in one table: a press counts on each of
// its four edges and corners, and one pixel outside any side does nothing.
// The bounds are written out here rather than read from the layout, so a
// wrong bound there shows.
#include "support.h"

#include "world/world.h"

#include <algorithm>

namespace {

bool logHas(const std::string& prefix, const std::string& part) {
    const std::vector<std::string> lines = headlessLogLines(prefix);
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    });
}

// Runs a screen until it returns (then 100) or the script runs out (-1).
template <typename Screen> int runScreen(Screen screen) {
    return runUntilStopped([&] {
        screen();
        throw KitExited{100};
    });
}

// Each probe clicks at (x, y) on its screen, freshly entered, and tells
// whether the region answered.
bool titleStart(int x, int y) {
    clickAt(x, y);
    return runScreen(runTitleScreen) == 100;
}
bool menuStart(int x, int y) {
    headlessSetFlushBudget(3);
    clickAt(x, y);
    runUntilStopped([] { runMenusAndGames(); });
    return InitialPlacementDone == 1;
}
bool menuSave(int x, int y) {
    clickAt(x, y);
    headlessPushAnswer(false);
    return runUntilStopped([] { runMenusAndGames(); }) == 0;
}
bool menuAlmanac(int x, int y) {
    clickAt(x, y);
    headlessPushAnswer(false);
    runUntilStopped([] { runMenusAndGames(); });
    return logHas("ask ", "是否打开游戏说明书");
}
bool menuDeveloper(int x, int y) {
    clickAt(x, y);
    headlessPushAnswer(true);
    runUntilStopped([] { runMenusAndGames(); });
    return logHas("edit ", "Config.ini");
}
bool pauseContinue(int x, int y) {
    PauseRequested = 1;
    clickAt(x, y);
    return runScreen(checkPause) == 100 && MenuRequested == 0;
}
bool pauseMenu(int x, int y) {
    PauseRequested = 1;
    clickAt(x, y);
    return runScreen(checkPause) == 100 && MenuRequested == 1;
}
bool almanacNext(int x, int y) {
    headlessPushAnswer(false);
    clickAt(x, y);
    runScreen(runAlmanac);
    return AlmanacPage == 1;
}

// The options screen shows each level's number right of its bar.
bool optionsShown() {
    return logHas("text 772 ", "| 100 ");
}
bool titleOptions(int x, int y) {
    clickAt(x, y);
    runScreen(runTitleScreen);
    return optionsShown();
}
bool menuOptions(int x, int y) {
    clickAt(x, y);
    runScreen(runMainMenu);
    return optionsShown();
}
bool pauseOptions(int x, int y) {
    PauseRequested = 1;
    clickAt(x, y);
    runScreen(checkPause);
    return optionsShown() && PauseRequested == 1;
}
// On the options screen itself: a press on Back leaves it, one on Restore
// defaults gives the keys back.
bool optionsBack(int x, int y) {
    clickAt(x, y);
    return runScreen(runOptionsScreen) == 100;
}
bool optionsRestore(int x, int y) {
    ActionKeys[static_cast<int>(Action::FireVolley)][0] = 'k';
    clickAt(x, y);
    runScreen(runOptionsScreen);
    return ActionKeys[static_cast<int>(Action::FireVolley)][0] == 'j';
}

struct RegionCase {
    const char* Name;
    int X0, X1, Y0, Y1; // inclusive
    bool (*Answers)(int x, int y);
};

const RegionCase Regions[] = {
    {"title start area", 305, 683, 614, 672, titleStart},
    {"menu start", 501, 894, 106, 236, menuStart},
    {"menu save", 897, 957, 570, 626, menuSave},
    {"menu almanac", 821, 864, 586, 631, menuAlmanac},
    {"menu developer mode", 693, 798, 521, 610, menuDeveloper},
    {"pause continue", 324, 471, 471, 526, pauseContinue},
    {"pause back to the menu", 517, 650, 473, 526, pauseMenu},
    {"almanac next page", 651, 769, 501, 549, almanacNext},
    {"title options", 705, 835, 618, 668, titleOptions},
    {"menu options", 881, 957, 500, 556, menuOptions},
    {"pause options", 428, 548, 543, 590, pauseOptions},
    {"options back", 510, 690, 604, 648, optionsBack},
    {"options restore defaults", 310, 490, 604, 648, optionsRestore},
};

using RegionTest = GameTest;

TEST_F(RegionTest, BoundsAreInclusive) {
    for (const RegionCase& r : Regions) {
        struct Probe {
            int X, Y;
            bool Inside;
        };
        const Probe probes[] = {
            {r.X0, r.Y0, true},      {r.X1, r.Y0, true},      {r.X0, r.Y1, true},
            {r.X1, r.Y1, true},      {r.X0 - 1, r.Y0, false}, {r.X1 + 1, r.Y1, false},
            {r.X0, r.Y0 - 1, false}, {r.X1, r.Y1 + 1, false},
        };
        for (const Probe& p : probes) {
            headlessReset();
            resetWorld();
            freshKit();
            EXPECT_EQ(r.Answers(p.X, p.Y), p.Inside) << r.Name << " at " << p.X << "," << p.Y;
        }
    }
}

} // namespace
