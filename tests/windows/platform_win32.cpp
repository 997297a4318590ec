// platform_win32.cpp -- platform.h on Windows.
#include "platform.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

// How a TestChild hands its order to the program it starts, and how that
// program says it has started.
constexpr const char* OrderVariable = "TOLVANE_TEST_CHILD_ORDER";
constexpr const wchar_t* StartedEvent = L"Tolvane-Ultimate-test-child-started";

} // namespace

// A null zone becomes an empty value, and _putenv_s removes a variable given an empty value, so
// _tzset then falls back to the system's own zone.
void setTimeZone(const char* zone) {
    _putenv_s("TZ", zone != nullptr ? zone : "");
    _tzset();
}

// Creating a symbolic link can need a privilege on Windows. Without it the folder is copied, and
// later changes to target do not show through link. The copy throws if it fails too.
void linkFolder(const std::filesystem::path& target, const std::filesystem::path& link) {
    std::error_code error;
    std::filesystem::create_directory_symlink(target, link, error);
    if (error) {
        std::filesystem::copy(target, link, std::filesystem::copy_options::recursive);
    }
}

bool makeNamedPipe(const char* /*path*/) {
    return false;
}

bool makeSymbolicLink(const char* /*target*/, const char* /*path*/) {
    return false;
}

bool oddFilesCanBeMade() {
    return false;
}

bool readOnlyFoldersHold() {
    return false;
}

// Append mode leaves the contents of an existing file alone, but a missing file is created by the
// probe.
bool readOnlyHolds(const char* path) {
    std::ofstream probe(path, std::ios::app);
    return !probe.is_open();
}

std::optional<std::filesystem::perms> newFilePermissions() {
    return std::nullopt;
}

bool runUnprivileged(const std::function<bool()>& check) {
    // A read-only file stops its owner too.
    return check();
}

bool childrenFork() {
    return false;
}

bool runInChild(const std::function<bool()>& /*check*/, bool /*unprivileged*/) {
    return false;
}

bool limitFileSize(int64_t /*bytes*/) {
    return false;
}

void watchdog(unsigned /*seconds*/) {}

bool framesHashAsInTheGoldens() {
    return false;
}

bool wavesPlayAsMusic() {
    return true;
}

// The order travels in the environment, which the child inherits, so it must be set before
// CreateProcessW. The work argument goes unused: the child passes its own to takeChildOrder().
TestChild::TestChild(const std::string& order, const char* childTest,
                     int (* /*work*/)(const std::string& order)) {
    _putenv_s(OrderVariable, order.c_str());
    // The child runs the one test it is named, whichever shard of the tests
    // this program runs (GoogleTest has read its shard already).
    _putenv_s("GTEST_TOTAL_SHARDS", "");
    _putenv_s("GTEST_SHARD_INDEX", "");
    // Made before the child exists, so that the child can open it by name. Manual reset keeps it
    // signalled, so a late waitStarted() still returns at once.
    HANDLE started = CreateEventW(nullptr, TRUE, FALSE, StartedEvent);
    started_ = reinterpret_cast<intptr_t>(started);
    wchar_t self[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::string filter = childTest;
    std::wstring line = std::wstring(L"\"") + self +
                        L"\" --gtest_also_run_disabled_tests --gtest_filter=" +
                        std::wstring(filter.begin(), filter.end());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    // CreateProcessW may write into the command line, hence the mutable line.data().
    if (CreateProcessW(self, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &child)) {
        CloseHandle(child.hThread);
        process_ = reinterpret_cast<intptr_t>(child.hProcess);
    }
    // Cleared once the child has its copy, or takeChildOrder() in this process would find the
    // order too.
    _putenv_s(OrderVariable, "");
}

TestChild::~TestChild() {
    wait();
    if (started_ != 0) {
        CloseHandle(reinterpret_cast<HANDLE>(started_));
    }
}

void TestChild::waitStarted() {
    if (started_ != 0 && process_ != -1) {
        HANDLE both[2] = {reinterpret_cast<HANDLE>(started_), reinterpret_cast<HANDLE>(process_)};
        // Either handle ends the wait, so a child that dies early does not cost the full 30
        // seconds. Returning is no proof that it started.
        WaitForMultipleObjects(2, both, FALSE, 30000);
    }
}

// Blocks until the child ends. The handle is given up here, so a second call returns -1.
int TestChild::wait() {
    DWORD code = static_cast<DWORD>(-1);
    if (process_ != -1) {
        const auto process = reinterpret_cast<HANDLE>(process_);
        WaitForSingleObject(process, INFINITE);
        GetExitCodeProcess(process, &code);
        CloseHandle(process);
        process_ = -1;
    }
    return static_cast<int>(code);
}

void TestChild::kill() {
    if (process_ != -1) {
        TerminateProcess(reinterpret_cast<HANDLE>(process_), 137);
    }
    // Termination is asynchronous, so the end is awaited before the handle is closed.
    wait();
}

void takeChildOrder(int (*work)(const std::string& order)) {
    const char* order = std::getenv(OrderVariable);
    if (order == nullptr || order[0] == '\0') {
        return;
    }
    // Signalled before the work begins, so the parent can act while it runs.
    if (HANDLE started = OpenEventW(EVENT_MODIFY_STATE, FALSE, StartedEvent)) {
        SetEvent(started);
        CloseHandle(started);
    }
    const int code = work(order);
    // _Exit skips destructors, exit handlers and stream flushing, so buffered output is written
    // out first.
    std::fflush(nullptr);
    std::_Exit(code);
}
