// layout.h -- where things are on the screen: the mouse regions of the
// screens and the fixed positions that several parts of the game share.
//
// Everything here is in window pixels and does not move with the window's
// size: the pictures are scaled to the window, the regions and positions stay
// put. The asset generator includes this file too, so the buttons it paints
// and the places it draws them at cannot drift from where the game looks.
#pragma once

#include <cstdint>

// A fixed mouse region, both bounds inclusive.
struct Region {
    int X0, X1, Y0, Y1;
    constexpr bool contains(int x, int y) const { return x >= X0 && x <= X1 && y >= Y0 && y <= Y1; }
};

// A picture's top-left corner.
struct Point {
    int32_t X, Y;
};

// ---------------------------------------------------------------------------
// Mouse regions

constexpr Region TitleStartArea{305, 683, 614, 672};
// The title's language button, in the sky's top-left corner, which no picture
// of the title fills; its label starts at TitleLanguageTextAt. This is its
// least size, which the two shipped languages' names fill; with more names
// it grows right by their width (titleLanguageRegion), as far as the sky left
// of the sun, TitleLanguageRoomRight.
constexpr Region TitleLanguageRegion{12, 134, 12, 38};
constexpr int32_t TitleLanguageRoomRight = 840;
constexpr Region MenuStartRegion{501, 894, 106, 236};
constexpr Region MenuSaveRegion{897, 957, 570, 626};
constexpr Region MenuAlmanacRegion{821, 864, 586, 631};
constexpr Region MenuDeveloperRegion{693, 798, 521, 610};
constexpr Region PauseContinueRegion{324, 471, 471, 526};
constexpr Region PauseMenuRegion{517, 650, 473, 526};
constexpr Region AlmanacNextRegion{651, 769, 501, 549};
// The options button of each screen that opens the options: on the title's
// lawn right of the start button, on the menu above the save button, and on
// the pause panel under its two buttons (the panel is drawn taller for it).
constexpr Region TitleOptionsRegion{705, 835, 618, 668};
constexpr Region MenuOptionsRegion{881, 957, 500, 556};
constexpr Region PauseOptionsRegion{428, 548, 543, 590};

// The options screen: a panel over the screen it was opened from, one row a
// setting and one an action of a game, then Restore defaults and Back. The
// panel ends inside the smallest window the screens work in.
constexpr int32_t OptionsListedRows = 13; // music, effects, fullscreen, language, nine actions
constexpr int32_t OptionsRowsTop = 86;
constexpr int32_t OptionsRowPitch = 36;
constexpr int32_t OptionsRowHeight = 26;
constexpr int32_t OptionsLabelX0 = 176, OptionsLabelX1 = 430; // the painted labels
constexpr int32_t OptionsControlX0 = 440, OptionsControlX1 = 824;
constexpr Region optionsRowRegion(int32_t row) {
    return {OptionsLabelX0, OptionsControlX1, OptionsRowsTop + row * OptionsRowPitch,
            OptionsRowsTop + row * OptionsRowPitch + OptionsRowHeight - 1};
}
// A level's row: a button a step down, the bar, a button a step up.
constexpr int32_t OptionsLevelDownX1 = 470;
constexpr int32_t OptionsBarX0 = 480, OptionsBarX1 = 720;
constexpr int32_t OptionsLevelUpX0 = 730, OptionsLevelUpX1 = 760;
constexpr Region OptionsRestoreRegion{310, 490, 604, 648};
constexpr Region OptionsBackRegion{510, 690, 604, 648};

// Every region of every screen. The regions do not move with the window, so
// the smallest window that holds them all whole is the smallest one the
// screens work in.
inline constexpr Region ScreenRegions[] = {
    TitleStartArea,      MenuStartRegion,     MenuSaveRegion,     MenuAlmanacRegion,
    MenuDeveloperRegion, PauseContinueRegion, PauseMenuRegion,    AlmanacNextRegion,
    TitleOptionsRegion,  MenuOptionsRegion,   PauseOptionsRegion, OptionsRestoreRegion,
    OptionsBackRegion,
};

constexpr int32_t regionsReach(bool across) {
    int32_t furthest = 0;
    for (const Region& region : ScreenRegions) {
        const int32_t edge = across ? region.X1 : region.Y1;
        furthest = edge > furthest ? edge : furthest;
    }
    return furthest;
}
constexpr int32_t SmallestWindowWidth = regionsReach(true) + 1;
constexpr int32_t SmallestWindowHeight = regionsReach(false) + 1;

// ---------------------------------------------------------------------------
// Screens

constexpr Point PausePanelAt{300, 300};      // PauseBG.png, over the last frame
constexpr Point AlmanacPageAt{130, 70};      // every almanac page
constexpr Point GameOverPictureAt{200, 100}; // ZombiesWin.png, over the last frame
constexpr Point OptionsPanelAt{140, 8};      // OptionsBG.png, over the screen it was opened from
constexpr int32_t OptionsPanelWidth = 720, OptionsPanelHeight = 662;
// The options' texts drawn over the panel: a row's value (a level's number
// right of its bar, the keys, the pad's button) and the lines that say what a
// key press did, one or two between the rows and the buttons.
constexpr int32_t OptionsRowTextDy = 5;
constexpr int32_t OptionsLevelTextX = 772;
constexpr int32_t OptionsValueTextX = 452;
constexpr int32_t OptionsPadTextX = 690;
constexpr Point OptionsMessageAt{176, 552};
constexpr int32_t OptionsMessageLinePitch = 22;
// The boxes the values are drawn in, painted in this colour (0xRRGGBB), so
// the texts' opaque boxes melt into them.
constexpr uint32_t OptionsValueBack = 0xF7EBCB;

// ---------------------------------------------------------------------------
// A game's frame: the top strip above the lawn

constexpr int32_t LawnTop = 100; // the lawn starts below the 100-pixel strip
constexpr Point SunIconAt{0, 0};
constexpr Point WideTileAt{100, 0}; // seedbank.png at 200 x 100
// The seven 100 x 100 tiles that carry the strip to x = 1000, in drawing order.
constexpr int32_t NarrowTileXs[] = {300, 400, 500, 600, 700, 800, 900};
constexpr int32_t NarrowTileY = 0;
constexpr Point AlmanacButtonAt{810, 10};
constexpr Point QuitPictureAt{920, 30};
constexpr Point CherryBombCardAt{300, 10};

// HUD texts and the pea-kind icon
constexpr Point TitleLanguageTextAt{20, 16};
constexpr Point BombCountTextAt{315, 70};
constexpr Point SunCountTextAt{30, 75};
constexpr Point PeaHeadingTextAt{125, 10};
constexpr Point AlmanacHintTextAt{820, 70};
constexpr Point PeaNameTextAt{118, 70};
constexpr int32_t PeaIconY = 35;
constexpr Point PeaDamageTextAt{220, 30};
constexpr Point PeaSlowsTextAt{230, 50};
constexpr Point PeaCostTextAt{200, 70};
constexpr Point KillsHeadingTextAt{415, 10};
constexpr Point KillsTextAt{415, 40};
constexpr Point LifeHeadingTextAt{530, 20};
constexpr Point LifeTextAt{535, 40};
constexpr Point PauseHintTextAt{920, 70};
