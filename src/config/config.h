// config.h -- the game's files of numbers: value files, settings, progress.
//
// Every persistent number lives in a small text file in the working
// directory, found by its line number: "Config.ini" holds the tuning values,
// one per fixed line, and five "User_*.ini" files hold the saved progress, one
// value each. The routines here are the only ones that touch those files.
#pragma once

#include "../world/texts.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Value files

// readLine gives one of these texts in place of a line's text. They start
// with "Error" so that no number can be read out of them.
inline constexpr const char* LineNumberErrorText = "Error 1: 行数错误，不能为0或负数。";
inline constexpr const char* FileMissingErrorText = "Error 2: 文件不存在。";
inline constexpr const char* LineBeyondEndErrorText = "Error 3: 行数超出文件长度。";

// The number of lines of a file: a last line without a line end counts, an
// empty file has none. 0 when the file cannot be opened for reading.
int32_t countLines(const char* path);

// What readLine found: the line, or which of the three cases its error text
// stands for. A file's own line may read exactly like an error text, so
// callers that must tell the cases apart ask for this instead of comparing.
enum class LineFound { Line, BadLineNumber, Unopenable, BeyondEnd };

// The text of line `line` (numbered from 1) without its line end; CR LF reads
// like LF. The file must open for reading and writing (it is never written
// through that handle): a read-only file fails like a missing one. The
// checks, in order: line 0 or below gives the Error 1 text (even for a
// missing file), a failed open the Error 2 text, a line past the end the
// Error 3 text. *found, when given, says which it was.
std::string readLine(const char* path, int32_t line, LineFound* found = nullptr);

// The decimal integer at the start of text: leading white space, an optional
// sign, digits; whatever follows is ignored, so a line may carry a note. False
// when no digit follows or the number leaves the 32-bit range; *value is then
// untouched.
bool convertLineToInt(const std::string& text, int32_t* value);

// readLine followed by convertLineToInt. A failed read or conversion gives 0
// and sets *ok to false, so callers can tell it from a real 0; a success sets
// *ok to true.
int32_t readLineInt(const char* path, int32_t line, bool* ok = nullptr);

// Replaces the whole content of the file with the value in decimal, without a
// line end. The value goes to a fresh temporary file in the same folder that
// is flushed to disk and then renamed over the target, so a crash or power
// cut leaves either the old or the new value, never a torn file. False when
// anything failed; the old content (or the absence of a file) is then kept and
// no temporary file is left behind.
bool writeValueFile(const char* path, int32_t value);

// Value files are a few dozen short lines. A file larger than this, or one
// that is not a regular file at all (a folder, a named pipe, a link to a
// device), reads as a file that cannot be opened: the game neither waits on
// it nor reads it without end.
inline constexpr int64_t LargestValueFile = 64 * 1024;

// Why a value file that exists or not could not be opened, in words for the
// player: "不存在", "是一个文件夹，不是文件", "太大（超过 64 KiB）" ...
std::string describeUnopenable(const char* path);

// The same in two steps, for a message told later: the reason as it is
// written (a key of the text catalogue), then its words in the player's
// language.
const char* unopenableReason(const char* path);
std::string sayUnopenable(const char* reason);

// A line's text made fit to be quoted in a message to the player: invalid
// UTF-8 and control characters become '?', and a long text is cut short.
std::string quoteLineText(const std::string& text);

// ---------------------------------------------------------------------------
// Messages for the player about files that could not be used. Each is printed
// on stderr when it is recorded and kept in its list until the shell shows it;
// its words are put together then, in the language the player chose by then.

void recordProblem(std::vector<LaterText>& list, LaterText message);
// The list's messages, oldest first, in the player's language; the list is
// emptied.
std::vector<std::string> takeProblems(std::vector<LaterText>& list);

// ---------------------------------------------------------------------------
// Settings ("Config.ini")

// The start-up read, run during static initialisation before any window
// exists: lines 2..11, 21..26 and 31..33 into the settings globals and the six
// live values (Life, Sun, the three caps, KillNumber). A line that is missing,
// not a number, or outside what the game can run with takes the value of the
// shipped file, and a message for the player (naming the file, line, setting
// and the value used) is recorded and printed on stderr; a missing file gives
// one message for all. ShooterStep and the table fill are left to the caller.
void readSettings();

// Called by the developer mode after the player edited the file: the same
// lines and rules as readSettings except line 21, so KillNumber keeps its
// value; then ShooterStep follows the new ShooterStepSetting. The window and
// placed zombies keep what they have.
void reloadSettings();

// The messages recorded by readSettings and reloadSettings since the last
// call, oldest first; the list is emptied. The shell shows them once the
// window is open. Safe to call during static initialisation.
std::vector<std::string> takeSettingsProblems();

// Called by the main menu's developer region: a hint, the settings file
// opened for the player to edit, then the reload; whatever the reload found
// wrong is shown in a notice. Returns to the menu.
void runDeveloperMode();

// ---------------------------------------------------------------------------
// Progress ("User_KillNumber.ini", "User_Sun.ini", "User_PeaClass.ini",
// "User_CherryBomb.ini", "User_Life.ini")

// Called at every game start, before its load prompt: fills the five Saved*
// values. A file that cannot be read, holds no number, or holds a Life below
// 1 or a Sun below 0 (a game with either is lost at the end of its first
// pass, so loading one would only end it without a word) has
// no saved value: its Saved* value is 0 and the load prompt does not take it
// over; so without a readable "User_KillNumber.ini" nothing is offered. Files
// are only read, never repaired or removed. A save the player made but cannot
// be read back (a file present but unusable, or one file missing while others
// exist) is recorded as a message naming the file, also printed on stderr;
// the game start shows them with takeProgressProblems before it asks whether
// to load. A first run without any progress file records none. While a save
// journal is still waiting to be completed (see recoverProgressSave), its
// values are the saved ones.
void loadProgress();

// Called by the game start when the player accepts the load prompt: Sun,
// KillNumber, CherryBombCount and Life take their saved values, and PeaClass
// takes its saved value when that is 1, 2 or 3. A value that the last
// loadProgress could not read is not taken over: the live value stays.
void takeOverSavedProgress();

// The messages recorded by loadProgress since the last call; the list is
// emptied.
std::vector<std::string> takeProgressProblems();

// Writes the live Sun, KillNumber, PeaClass, CherryBombCount and Life as one
// set. All five new contents are written and flushed first; then the journal
// "User_Progress.journal", naming the five new values, is put in place (the
// moment the new set counts as saved); then the five files are replaced and
// the journal is removed. A kill or power cut at any instant thus leaves the
// old set, or a journal that recoverProgressSave completes at the next start.
// True on success; false with a message for the player in *failure (which
// file, and why) when the save did not happen: the old set is then whole and
// no temporary file is left, unless the message says the save will be
// completed at the next start.
bool saveProgress(std::string* failure);

// Called once at start-up, before anything reads the progress files: a save
// that was interrupted after its journal was in place is completed, and the
// temporary files an interrupted save left behind are removed. What cannot be
// completed is recorded for takeProgressProblems.
void recoverProgressSave();

// Called by the main menu's save region, and the way to quit from it, and by
// the window's close button: asks whether to save; on No ends the process
// with code 0; on Yes saves and, when all went well, confirms and ends the
// process with code 0. A failed save is named in a notice and the routine
// returns with the world untouched, so the player can free space and save
// again: to the menu, or, after the close button, to wherever the game was.
void saveAndQuit();

// ---------------------------------------------------------------------------
// Player preferences ("Preferences.ini")
//
// What a player chooses for themselves (the language, later the keys) is kept
// apart from Config.ini, whose lines are the game's tuning and are found by
// number. The file is plain "key=value" lines; lines that start with '#' or
// ';' and empty lines are notes. It is rewritten whole and atomically, so it
// never holds half of a choice.

inline constexpr const char* PreferencesPath = "Preferences.ini";

// One key of the file. Read stores a value into the world and is false when
// the value is not one the key takes (the world is then left as it was).
// Write gives the value to store, or false when the key is to be left out of
// the file because it follows its default (the desktop's language, say).
struct PreferenceEntry {
    const char* Key;
    bool (*Read)(const std::string& value);
    bool (*Write)(std::string* value);
};

// Every key the file may hold, in the order they are written.
const std::vector<PreferenceEntry>& preferenceEntries();

// Reads the file into the world. A missing file is no problem: every key
// keeps its default. An unknown key, a line without '=', a value a key does
// not take and a key given twice (the first one counts) are each recorded as
// a problem naming the file and the line, and change nothing else; a file
// that cannot be read at all (a folder, too large) is one problem.
void readPreferences();

// Writes every key's value to the file, replacing it atomically. False, with
// the reason in *failure, when it could not be written; the old file is then
// kept as it was.
bool writePreferences(std::string* failure);

// The messages recorded by readPreferences since the last call, oldest first;
// the list is emptied.
std::vector<std::string> takePreferencesProblems();

// ---------------------------------------------------------------------------
// The file steps a save is made of (creating a temporary, writing, flushing,
// closing, renaming, removing, flushing a folder) are counted here, so that
// the crash-safety tests can interrupt a save at any one of them. The game
// itself never sets a plan.

struct FileStepPlan {
    static constexpr int EndedExitCode = 86;
    int32_t Taken = 0;       // steps taken since the counter was last set to 0
    int32_t FailAt = 0;      // the step (counted from 1) to interrupt; 0 for none
    int Error = EIO;         // the error number that step fails with
    bool EndProcess = false; // instead of failing, the process ends there, as if killed
    // When set, each step adds what it is about to do ("write temporary of
    // User_Sun.ini", "rename temporary of User_Sun.ini to User_Sun.ini",
    // "flush folder .", ...), so a test can check their order.
    std::vector<std::string>* Trail = nullptr;
};
extern FileStepPlan FileSteps;
