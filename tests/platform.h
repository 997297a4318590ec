// platform.h -- what the tests do that depends on the system, behind one small
// interface: tests/platform_posix.cpp on Linux (and under node for the web
// build), tests/windows/platform_win32.cpp on Windows, chosen by the tests'
// CMake. Where a system lacks a thing, its routine says so and the test
// leaves that case out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// Sets the time zone the C library's local times follow; null for the
// system's own. For the tests of the screenshots' names.
void setTimeZone(const char* zone);

// Makes link show the folder target (the generated RESOURCE tree in a scratch
// folder): a symbolic link, or a copy where making one takes a privilege few
// players' accounts have (Windows; Wine makes none).
void linkFolder(const std::filesystem::path& target, const std::filesystem::path& link);

// Odd files a player's folder may hold in place of a game file: a named pipe,
// a symbolic link (to a device, to nothing, to a file). Whether players can
// make them here (Windows has no named pipes and gives links to few accounts;
// mingw's library makes none); and each made at path, true when it was.
bool oddFilesCanBeMade();
bool makeNamedPipe(const char* path);
bool makeSymbolicLink(const char* target, const char* path);

// Whether a read-only folder keeps its owner from writing into it, which the
// tests of read-only folders need (on Windows a folder's read-only attribute
// does not).
bool readOnlyFoldersHold();

// Whether a read-only file keeps even its owner from writing it. Windows
// does; Wine run as root does not, since its files are the Unix files beneath,
// which root may always write. POSIX systems give up root's rights first
// (runUnprivileged).
bool readOnlyHolds(const char* path);

// The permissions a new file of the player's gets here (0666 less the
// umask), or nothing where files carry no such modes (Windows).
std::optional<std::filesystem::perms> newFilePermissions();

// Runs check as a user without the right to override file permissions when
// the test runs as root (which is what a read-only file or folder means to a
// player; tests run as root in CI); as it is otherwise. True when check
// returned true.
bool runUnprivileged(const std::function<bool()>& check);

// Whether runInChild runs here: a forked child (Windows has no fork).
bool childrenFork();
// Runs check in a forked child, as runUnprivileged does when unprivileged is
// set, so that limits the check sets on its process stay there; false where
// nothing forks.
bool runInChild(const std::function<bool()>& check, bool unprivileged);
// Limits the size of the files this process writes to bytes, a write beyond
// it failing (for a full disk); false where there is no such limit. In a
// child only (runInChild).
bool limitFileSize(int64_t bytes);

// Ends the test program after seconds, so that a test that would hang on a
// regression (a pipe that blocks) fails instead; 0 cancels. Where there is no
// alarm, CTest's timeout stands in.
void watchdog(unsigned seconds);

// Whether a frame's picture hashes here as in the golden replays. The lawn
// is a JPEG, and the Windows decoder and libjpeg differ in the last bits of a
// few pixels.
bool framesHashAsInTheGoldens();

// Whether a wave file opened as music plays: Windows' own decoder plays it,
// as the media control interface does; libmpg123 takes MP3 alone.
bool wavesPlayAsMusic();

// A child process of the test program that does work(order) and ends with
// its result: forked on POSIX systems; on Windows, where nothing forks, the
// test program started again to run only the test childTest, which hands the
// same work to takeChildOrder.
class TestChild {
public:
    TestChild(const std::string& order, const char* childTest,
              int (*work)(const std::string& order));
    ~TestChild();
    TestChild(const TestChild&) = delete;
    TestChild& operator=(const TestChild&) = delete;

    // Returns once the child does its work: a Windows process takes a while
    // to start, and a kill before that would test nothing.
    void waitStarted();
    // The child's exit code (128 + the signal when a signal ended it), or -1
    // when it could not be started.
    int wait();
    // Ends the child at once, as a power cut or a kill would, and waits.
    void kill();

private:
    intptr_t process_ = -1;                 // a pid, or a process handle
    [[maybe_unused]] intptr_t started_ = 0; // Windows: the event the child sets once started
};

// The child's side of a TestChild on Windows: when this program was started
// as one, does work on its order and ends the process with the result;
// returns at once otherwise (and always on POSIX systems, whose children
// are forked).
void takeChildOrder(int (*work)(const std::string& order));
