// files.h -- the system's own file calls that the settings, the preferences
// and the saves are built from: the bounded read of a small file, a new
// temporary beside a target, a rename over a file, the flushes that make them
// durable.
//
// Kept apart from kit.h and from the backends: the settings reader links
// with these alone (the asset generator reads the shipped settings too), and
// the headless tests save through the real files. Names are UTF-8 on every
// system, and every error is an errno number (ENOSPC, EACCES ...), as the
// players' messages and the save's step plan expect.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A file opened by kitCreateTemporary, until kitCloseFile.
struct KitFile {
    intptr_t Handle = -1;
};

// Reads the whole of path into *content when it is a regular file of at most
// largest bytes, opened for reading (and for writing too with forWriting, so
// a file the game cannot write back is refused as it would be on saving).
// Named pipes, devices and folders are refused before they are opened for
// real, so none can block the game or feed it without end, and again by the
// opened file in case one was swapped in. False, with *content empty, for
// those, for a missing or unopenable file, one that grows past largest while
// it is read, and a read error.
bool kitReadSmallFile(const char* path, bool forWriting, int64_t largest, std::string* content);

// Creates a new file, never one that exists, named pattern with its trailing
// X's replaced by letters and digits, with the permissions any new file of
// the player's would have. 0 with *name and *file set, or the error number.
int kitCreateTemporary(const std::string& pattern, std::string* name, KitFile* file);

// Writes all of text, riding out short writes; 0 or the error number.
int kitWriteFile(KitFile file, const char* text, size_t size);

// Flushes the file's data to the disk; 0 or the error number.
int kitFlushFile(KitFile file);

// Closes the file, which some file systems take to report a full disk; 0 or
// the error number. The file is closed either way.
int kitCloseFile(KitFile file);

// Renames from over to, replacing it atomically; 0 or the error number. On
// Windows the call returns once the new name is on the disk.
int kitReplaceFile(const std::string& from, const std::string& to);

// Removes a file; 0 or the error number.
int kitRemoveFile(const std::string& path);

// Makes the renames and removals in folder ("" for the current one) durable
// where the system needs a call for it. Some file systems refuse to flush a
// folder; nothing better can be done then, so nothing is reported.
void kitFlushFolder(const std::string& folder);

// Whether the error number means the disk, or the player's share of it, is full.
bool kitIsDiskFull(int error);
