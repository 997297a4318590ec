// config_expected_settings.h -- what the tests and the fuzz targets expect of
// each line of Config.ini: its setting, its shipped value and the range a
// playable game needs. Written here on its own, not taken from the game's
// table, so that a change of either shows.
#pragma once

#include "world/world.h"

#include <climits>
#include <cstdint>

struct ExpectedSetting {
    int32_t Line;
    int32_t* Value;
    int32_t Shipped; // what the game's own Config.ini holds
    int32_t Custom;  // a player's different but valid choice
    int32_t Least;   // the range a playable game needs
    int32_t Most;
};

inline constexpr int32_t NoMost = INT32_MAX;

inline const ExpectedSetting ExpectedSettings[] = {
    {2, &WindowHeight, 700, 768, 673, 4096},
    {3, &WindowWidth, 1000, 1024, 958, 4096},
    {4, &RowSpan, 500, 480, 0, 600},
    {5, &FrameDelay, 20, 15, 0, 1000},
    {6, &KillsPerCherryBomb, 30, 25, 1, NoMost},
    {7, &Life, 5, 3, 1, NoMost},
    {8, &Sun, 200, 150, 0, 1000000000},
    {9, &CommonCap, 3, 4, 0, 10000},
    {10, &LuZhangCap, 2, 3, 0, 10000},
    {11, &SCCap, 1, 2, 0, 10000},
    {21, &KillNumber, 0, 7, 0, 1000000000},
    {22, &CommonSpeed, 5, 6, 0, 100},
    {23, &LuZhangSpeed, 4, 5, 0, 100},
    {24, &SCSpeed, 6, 7, 0, 100},
    {25, &ShooterStepSetting, 10, 12, 1, 100},
    {26, &PeaSpeed, 8, 9, 1, 15},
    {31, &CommonHP, 100, 120, 1, NoMost},
    {32, &LuZhangHP, 200, 220, 1, NoMost},
    {33, &SCHP, 300, 320, 1, NoMost},
};
