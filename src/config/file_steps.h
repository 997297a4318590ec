// file_steps.h -- the single file operations that the value files and the
// progress save are built from (inside src/config only).
//
// Every operation that changes something on disk goes through here and takes
// one step of FileSteps, so a test can stop a save at any one of them.
#pragma once

#include <string>

// Reads the whole of a value file into *content when it is a regular file of
// at most LargestValueFile bytes that opens with flags (O_RDONLY or O_RDWR).
// Named pipes, devices and folders are refused before they are opened for
// real, so none can block the game or feed it without end; false for those,
// for a missing or unopenable file and for a read error.
bool readValueFileWhole(const char* path, int flags, std::string* content);

// Writes content into a new temporary file beside target (".NAME.XXXXXX"),
// with the permissions any new file of the player's would have, flushed to
// disk. On success *temporary holds its name and the result is 0; otherwise
// nothing is left behind and the result is the error number.
int writeTemporary(const std::string& target, const std::string& content, std::string* temporary);

// Replaces target's whole content atomically: a temporary beside it, renamed
// over it, then the folder flushed. 0, or the error number with the old
// content (or the absence of a file) kept and no temporary left behind.
int replaceFileWhole(const std::string& target, const std::string& content);

// Renames from over to, replacing it atomically; 0 or the error number.
int renameStep(const std::string& from, const std::string& to);

// Removes a file; 0 or the error number.
int removeStep(const std::string& path);

// Flushes the folder that holds path, which makes its renames and removals
// durable. Some file systems refuse to flush a folder; nothing better can be
// done then, so the result is only the step's own.
void syncFolderStep(const std::string& path);

// True when name is what writeTemporary makes for target: "." + target's
// file name + "." + six letters or digits.
bool isTemporaryOf(const std::string& name, const std::string& target);

// A short reason, for the player, why an operation failed with this error
// number ("磁盘空间不足" ...).
std::string describeError(int error);

// ---- shared by the steps of each system (file_steps_posix.cpp,
// file_steps_win32.cpp), which report errors as errno numbers on both.

// Counts one step and carries out the test plan's fate for it (FileSteps): 0
// to go on, the error number to fail with, or the end of the process, as a
// kill at that instant would leave things. what says what the step is about
// to do, for the plan's trail.
int takeStep(const std::string& what);

// What each step says in the plan's trail, alike on every system: "write
// temporary of User_Sun.ini", "rename temporary of User_Sun.ini to
// User_Sun.ini", "remove User_Progress.journal", "flush folder .".
std::string temporaryTrail(const char* action, const std::string& target);
std::string renameTrail(const std::string& from, const std::string& to);
std::string folderTrail(const std::string& path);

// The folder part of a path with its slash ("saves/"), empty for a bare name.
std::string folderOf(const std::string& path);

// ".NAME.XXXXXX" beside target, the X's for the system to fill in; empty when
// target names no file.
std::string temporaryPattern(const std::string& target);

// Whether the error number means the disk or the player's share of it is full.
bool isDiskFull(int error);
