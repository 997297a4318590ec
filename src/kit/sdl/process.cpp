// process.cpp -- other programs: the game's own restart, the browser, the
// editor.
#include "sdl_internal.h"

#include "../common/common.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

extern char** environ;

namespace {

// Openers still running, by process id, with what they were asked to open.
std::map<pid_t, std::string> Openers;
// Openers that have ended since, with their wait status.
std::map<pid_t, int> Ended;

// The running program's path, or "" with errno set.
std::string ownProgram() {
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        return "";
    }
    return std::string(self, static_cast<size_t>(length));
}

std::string absolutePath(const char* path) {
    char resolved[PATH_MAX];
    if (realpath(path, resolved) != nullptr) {
        return resolved;
    }
    return path;
}

} // namespace

namespace kit::sdl {

void reapChildren() {
    for (auto it = Openers.begin(); it != Openers.end();) {
        int status = 0;
        const pid_t done = waitpid(it->first, &status, WNOHANG);
        if (done == 0) {
            ++it;
            continue;
        }
        if (done == it->first && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
            std::fprintf(stderr, "Tolvane-Ultimate: xdg-open could not open %s\n",
                         it->second.c_str());
        }
        Ended[it->first] = done == it->first ? status : -1;
        it = Openers.erase(it);
    }
}

pid_t startOpener(const char* target) {
    pid_t child = -1;
    char program[] = "xdg-open";
    std::string argument = target;
    char* argv[] = {program, argument.data(), nullptr};
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    unblockSignalsFor(attributes);
    const int failed = posix_spawnp(&child, program, nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0) {
        std::fprintf(stderr,
                     "Tolvane-Ultimate: cannot start xdg-open for %s: %s (install the "
                     "package xdg-utils)\n",
                     target, std::strerror(failed));
        return -1;
    }
    Openers[child] = target;
    return child;
}

bool childEnded(pid_t child, int& status) {
    const auto found = Ended.find(child);
    if (found == Ended.end()) {
        return false;
    }
    status = found->second;
    return true;
}

} // namespace kit::sdl

void kitRestart() {
    std::string self = ownProgram();
    if (self.empty()) {
        std::fprintf(stderr,
                     "Tolvane-Ultimate: cannot find the game's own program to start it "
                     "again: %s\n",
                     std::strerror(errno));
        return;
    }
    // A session of its own detaches the new game from this one, which is
    // about to end; it starts in the same working directory, so it finds the
    // same settings, saves and pictures.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    kit::sdl::unblockSignalsFor(attributes);
    char* argv[] = {self.data(), nullptr};
    pid_t child = -1;
    const int failed = posix_spawn(&child, self.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0) {
        std::fprintf(stderr, "Tolvane-Ultimate: cannot start %s again: %s\n", self.c_str(),
                     std::strerror(failed));
    }
}

void kitEnterGameFolder() {
    // The first kit call of all, before any thread is started.
    kit::sdl::catchEndSignals();
    std::error_code error;
    if (std::filesystem::is_directory("RESOURCE", error)) {
        return;
    }
    const std::string self = ownProgram();
    if (self.empty()) {
        std::fprintf(stderr,
                     "Tolvane-Ultimate: there is no RESOURCE folder here, and the game's own "
                     "folder cannot be found: %s\n",
                     std::strerror(errno));
        return;
    }
    const std::filesystem::path folder = std::filesystem::path(self).parent_path();
    if (!std::filesystem::is_directory(folder / "RESOURCE", error)) {
        // Nowhere better to go: the missing pictures are named once the
        // window is up, by the paths the game looked for.
        std::fprintf(stderr,
                     "Tolvane-Ultimate: there is no RESOURCE folder here nor in %s, where the "
                     "game is; start it from its game folder\n",
                     folder.c_str());
        return;
    }
    std::filesystem::current_path(folder, error);
    if (error) {
        std::fprintf(stderr, "Tolvane-Ultimate: cannot move into the game's folder %s: %s\n",
                     folder.c_str(), error.message().c_str());
    }
}

void kitOpenAddress(const char* address) {
    if (address == nullptr || address[0] == '\0') {
        return;
    }
    // A file of the game folder goes by its absolute path: a browser that is
    // already running would read a relative one from its own folder.
    std::string target = address;
    std::error_code error;
    if (target.find("://") == std::string::npos &&
        std::filesystem::is_regular_file(target, error)) {
        const std::filesystem::path absolute = std::filesystem::absolute(target, error);
        if (!error) {
            target = absolute.lexically_normal().string();
        }
    }
    if (kit::sdl::startOpener(target.c_str()) < 0) {
        kitNotice(kit::say("游戏提示"),
                  kit::sayf("无法打开浏览器。\n请在浏览器中手动打开：\n%s", target).c_str());
    }
}

// xdg-open returns at once for some editors and only when the editor closes
// for others, and it may also fail a second later when nothing can open the
// file. Neither its return nor the file's time of change tells reliably when
// the player has finished, so the player says so: a notice stays up until
// they confirm, and it turns into a hand-editing hint naming the file if the
// opener fails meanwhile.
void kitEditFile(const char* path) {
    if (path == nullptr || path[0] == '\0') {
        return;
    }
    const std::string where = absolutePath(path);
    const std::string byHand = kit::sayf("没有找到能打开设置文件的编辑器。\n请用文本编辑器手动修改"
                                         "：\n%s\n保存后，请点“确定”重新读取设置。",
                                         where);
    const pid_t opener = kit::sdl::startOpener(path);
    const std::vector<kit::sdl::DialogButton> buttons = {{kit::say("确定"), true, true}};
    if (opener < 0) {
        kit::sdl::runDialog(kit::say("游戏提示"), byHand, KitIcon::Warning, buttons);
        return;
    }
    bool failed = false;
    kit::sdl::runDialog(
        kit::say("游戏提示"),
        kit::sayf("设置文件已用编辑器打开：\n%s\n修改并保存后，请点“确定”重新读取设置。", where),
        KitIcon::Information, buttons, [&](std::string& text) {
            int status = 0;
            if (failed || !kit::sdl::childEnded(opener, status)) {
                return false;
            }
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
                return false;
            }
            failed = true;
            text = byHand;
            return true;
        });
}
