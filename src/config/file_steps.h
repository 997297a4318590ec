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
