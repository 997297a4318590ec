// progress_files.h -- the five progress files and the save journal (inside
// src/config only): shared by the load and the save.
#pragma once

#include "world/texts.h"
#include "world/world.h"

#include <cstdint>
#include <string>
#include <vector>

struct ProgressFile {
    const char* Path;
    const char* Label; // what the value is, as the player reads it
    int32_t* Live;     // what a save writes
    int32_t* Saved;    // what a load fills
};

constexpr int ProgressFileCount = 5;

// The order of the load.
constexpr ProgressFile ProgressFiles[ProgressFileCount] = {
    {.Path = "User_KillNumber.ini",
     .Label = sayLater("击杀数"),
     .Live = &KillNumber,
     .Saved = &SavedKillNumber},
    {.Path = "User_Sun.ini", .Label = sayLater("阳光"), .Live = &Sun, .Saved = &SavedSun},
    {.Path = "User_PeaClass.ini",
     .Label = sayLater("射手等级"),
     .Live = &PeaClass,
     .Saved = &SavedPeaClass},
    {.Path = "User_CherryBomb.ini",
     .Label = sayLater("樱桃炸弹数"),
     .Live = &CherryBombCount,
     .Saved = &SavedCherryBombCount},
    {.Path = "User_Life.ini", .Label = sayLater("生命"), .Live = &Life, .Saved = &SavedLife},
};

// Indices into ProgressFiles in the order a save writes them: Sun first, as
// the game always has.
constexpr int SaveOrder[ProgressFileCount] = {1, 0, 2, 3, 4};

// The journal of a save in progress: present from the moment a new set counts
// as saved until all five files hold it.
constexpr const char* JournalPath = "User_Progress.journal";

// The journal's whole text for these values (indexed like ProgressFiles): a
// heading, one "FILE VALUE" line per file in save order, and an end line, so
// that a journal cut short or changed by hand never reads as whole.
std::string journalText(const int32_t (&values)[ProgressFileCount]);

// True when the journal exists; then *whole tells whether it reads back as
// exactly what journalText would write, and on that *values holds its values.
bool readJournal(bool* whole, int32_t (&values)[ProgressFileCount]);

// The messages for the player about the progress files, from the load and
// from the recovery at start-up; handed out by takeProgressProblems.
std::vector<LaterText>& progressProblems();
