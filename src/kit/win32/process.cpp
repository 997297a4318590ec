// process.cpp -- other programs (the game's own restart, the browser, the
// editor), the game folder, and what the backend releases as the process
// ends. No command interpreter is ever started: programs are started by their
// own paths.
#include "win32_internal.h"

#include "../common/common.h"

#include <shellapi.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

// An editor that is gone again this soon did not stay for the player: the
// Notepad of newer Windows hands the file to an app of its own and ends.
constexpr auto QuickEditor = std::chrono::seconds(2);

// The running program's path, or "" with the reason in why.
std::wstring ownProgram(std::string& why) {
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0 || length >= path.size()) {
        why = kit::win32::describeError(GetLastError());
        return L"";
    }
    path.resize(length);
    return path;
}

std::wstring absolutePath(const std::wstring& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().wstring();
}

// One argument of a command line, quoted as Windows programs read them back.
std::wstring quoted(const std::wstring& argument) {
    std::wstring text = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        text.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        text += c;
    }
    text.append(2 * backslashes, L'\\');
    return text + L"\"";
}

// Starts program with its arguments, in the working folder; the process's
// handle (to wait for or close), or null with the reason in why.
HANDLE startProgram(const std::wstring& program, const std::wstring& arguments, std::string& why) {
    std::wstring commandLine = quoted(program) + (arguments.empty() ? L"" : L" " + arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &started)) {
        why = kit::win32::describeError(GetLastError());
        return nullptr;
    }
    CloseHandle(started.hThread);
    return started.hProcess;
}

} // namespace

namespace kit::backend {

void shutDown() {
    // Pictures may still be decoding on other threads (an end during the
    // start-up): none is started any more, and every worker is joined.
    kit::abandonLoadingImages();
    kit::win32::closeAudio();
    kit::win32::closeText();
    kit::win32::closePads();
    kit::win32::closeWindow();
    kit::win32::stopLog();
}

} // namespace kit::backend

void kitEnterGameFolder() {
    kit::win32::watchEndRequests();
    std::error_code error;
    std::string why;
    if (!std::filesystem::is_directory("RESOURCE", error)) {
        const std::wstring self = ownProgram(why);
        const std::filesystem::path folder = std::filesystem::path(self).parent_path();
        if (self.empty()) {
            why = "there is no RESOURCE folder here, and the game's own folder cannot be found: " +
                  why;
        } else if (!std::filesystem::is_directory(folder / "RESOURCE", error)) {
            why = "there is no RESOURCE folder here nor in " +
                  kit::win32::narrow(folder.wstring()) +
                  ", where the game is; start it from its game folder";
        } else if (!SetCurrentDirectoryW(folder.c_str())) {
            why = "cannot move into the game's folder " + kit::win32::narrow(folder.wstring()) +
                  ": " + kit::win32::describeError(GetLastError());
        }
    }
    // The log lives in the game folder, so it starts once the game is there.
    kit::win32::startLog();
    if (!why.empty()) {
        std::fprintf(stderr, "Tolvane-Ultimate: %s\n", why.c_str());
    }
}

void kitRestart() {
    std::string why;
    const std::wstring self = ownProgram(why);
    HANDLE started = self.empty() ? nullptr : startProgram(self, L"", why);
    if (started == nullptr) {
        std::fprintf(stderr, "Tolvane-Ultimate: cannot start the game again: %s\n", why.c_str());
        return;
    }
    // The new game goes its own way: this one is about to end.
    CloseHandle(started);
}

void kitOpenAddress(const char* address) {
    if (address == nullptr || address[0] == '\0') {
        return;
    }
    // A file of the game folder goes by its absolute path: a browser that is
    // already running would read a relative one from its own folder.
    std::wstring target = kit::win32::wide(address);
    std::error_code error;
    if (target.find(L"://") == std::wstring::npos &&
        std::filesystem::is_regular_file(target, error)) {
        target = absolutePath(target);
    }
    // The shell opens it with whatever the player chose for its kind, without
    // waiting; nothing is run through a command interpreter.
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(
        kit::win32::gameWindow(), L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result <= 32) {
        std::fprintf(stderr, "Tolvane-Ultimate: cannot open %s (error %lld)\n",
                     kit::win32::narrow(target).c_str(), static_cast<long long>(result));
        kitNotice(kit::say("游戏提示"), kit::sayf("无法打开浏览器。\n请在浏览器中手动打开：\n%s",
                                                  kit::win32::narrow(target))
                                            .c_str());
    }
}

// Notepad by its path in the system folder, with the settings file by its
// absolute path; the game waits for it while its window keeps painting.
void kitEditFile(const char* path) {
    if (path == nullptr || path[0] == '\0') {
        return;
    }
    const std::wstring file = absolutePath(kit::win32::wide(path));
    const std::string where = kit::win32::narrow(file);
    wchar_t system[MAX_PATH] = L"";
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring notepad = (length > 0 && length < MAX_PATH ? std::wstring(system, length)
                                                                  : L"C:\\Windows\\System32") +
                                 L"\\notepad.exe";
    std::string why;
    const auto started = std::chrono::steady_clock::now();
    HANDLE editor = startProgram(notepad, quoted(file), why);
    if (editor == nullptr) {
        std::fprintf(stderr, "Tolvane-Ultimate: cannot start Notepad for %s: %s\n", where.c_str(),
                     why.c_str());
        kitNotice(
            kit::say("游戏提示"),
            kit::sayf(
                "无法打开记事本。\n请用文本编辑器手动修改：\n%s\n保存后，请点“确定”重新读取设置。",
                where)
                .c_str());
        return;
    }
    kit::enterDialog();
    for (;;) {
        const DWORD woke = MsgWaitForMultipleObjects(1, &editor, FALSE, INFINITE, QS_ALLINPUT);
        kit::pump();
        if (woke == WAIT_OBJECT_0 || woke == WAIT_FAILED) {
            break;
        }
    }
    CloseHandle(editor);
    kit::leaveDialog();
    // What the player did in the game window meanwhile was not meant for it.
    kit::dropQueuedInput();
    if (std::chrono::steady_clock::now() - started < QuickEditor) {
        kitNotice(
            kit::say("游戏提示"),
            kit::sayf("设置文件已用记事本打开：\n%s\n修改并保存后，请点“确定”重新读取设置。", where)
                .c_str());
    }
}
