// page.cpp -- what other programs do for the desktop game, done by the page:
// the game folder, the browser's languages, the manual in a new tab, the
// settings editor over the page, the screenshot as a download, the notices of
// F9 and F12, a restart (a reload) and the end (a screen that offers to play
// again, since a page cannot close itself).
#include "web_internal.h"

#include "../common/common.h"
#include "../common/window_backend.h"

#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Where the page keeps the game folder (in IndexedDB) and where the
// read-only pictures, sounds, manual and shipped settings come with the page
// (in memory only): web/pre.js says why.
constexpr const char* GameFolder = "/game";
constexpr const char* PackFolder = "/pack";
constexpr const char* ReadOnlyParts[] = {"RESOURCE", "manual"};
constexpr const char* ShippedSettings = "Config.ini";

bool Restarting = false;

EM_JS(void, webShowNotice, (const char* text), { TolvanePage.showNotice(UTF8ToString(text)); });

EM_JS(void, webOpenAddress, (const char* address), {
    const target = UTF8ToString(address);
    // A file of the game folder is one of the page's own files (the manual
    // is served beside the page): opened by its address relative to it.
    window.open(target, '_blank', 'noopener');
});

EM_JS(void, webOpenEditor, (const char* path), { TolvanePage.openEditor(UTF8ToString(path)); });

EM_JS(int, webEditorDone, (), { return TolvanePage.editorDone() ? 1 : 0; });

EM_JS(void, webShowEnd, (int restart), { TolvanePage.showEnd(!!restart); });

EM_JS(char*, webLocales, (), {
    const text = TolvanePage.locales();
    const size = lengthBytesUTF8(text) + 1;
    const at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
});

EM_JS(void, webDownload, (const char* path, const char* name), {
    const bytes = FS.readFile(UTF8ToString(path));
    TolvanePage.download(bytes, UTF8ToString(name), 'image/png');
});

EM_JS(void, webSetWord, (const char* id, const char* text),
      { TolvanePage.setWord(UTF8ToString(id), UTF8ToString(text)); });

// clang-format off
EM_ASYNC_JS(void, webPause, (int ms), {
    await TolvanePage.sleep(ms);
});
// clang-format on

// Copies a shipped file into the game folder when the folder has none: the
// settings are the player's own from then on, as on the desktop.
void copyOnce(const std::string& from, const std::string& to) {
    std::error_code error;
    if (std::filesystem::exists(to, error) || !std::filesystem::is_regular_file(from, error)) {
        return;
    }
    std::filesystem::copy_file(from, to, error);
    if (error) {
        std::fprintf(stderr,
                     "Tolvane-Ultimate: cannot copy the shipped %s into the game folder: %s\n",
                     to.c_str(), error.message().c_str());
    }
}

} // namespace

namespace kit::web {

// The page's own words (its buttons and notes, web/page.js), in the game's
// language: again whenever the player changes it.
void sayPageWords() {
    static const char* said = nullptr;
    const char* probe = kit::say("再玩一次");
    if (probe == said) {
        return;
    }
    said = probe;
    const char* const words[][2] = {
        {"fullscreen", kit::say("全屏 (F11)")},
        {"export", kit::say("导出存档")},
        {"import", kit::say("导入存档")},
        {"edit", kit::say("编辑设置")},
        {"save", kit::say("保存")},
        {"cancel", kit::say("取消")},
        {"ended", kit::say("游戏已退出。")},
        {"again", kit::say("再玩一次")},
        {"failed", kit::say("游戏出错停止了。请重新载入页面。")},
        {"import-failed", kit::say("导入失败：")},
        {"import-empty", kit::say("压缩包里没有游戏的文件。")},
        {"import-confirm", kit::say("导入会替换现在的存档和设置，然后重新开始游戏。继续吗？")},
    };
    for (const auto& word : words) {
        webSetWord(word[0], word[1]);
    }
}

} // namespace kit::web

void kitEnterGameFolder() {
    // The file system of a page starts with a umask that leaves new files
    // unreadable after a reload.
    umask(022);
    std::error_code error;
    std::filesystem::current_path(GameFolder, error);
    if (error) {
        std::fprintf(stderr, "Tolvane-Ultimate: cannot enter the game folder %s: %s\n", GameFolder,
                     error.message().c_str());
        return;
    }
    for (const char* part : ReadOnlyParts) {
        const std::string from = std::string(PackFolder) + "/" + part;
        if (!std::filesystem::is_symlink(part, error) &&
            std::filesystem::is_directory(from, error)) {
            std::filesystem::create_directory_symlink(from, part, error);
        }
    }
    copyOnce(std::string(PackFolder) + "/" + ShippedSettings, ShippedSettings);
}

std::vector<std::string> kitPreferredLocales() {
    std::vector<std::string> names;
    char* text = webLocales();
    std::string all = text != nullptr ? text : "";
    std::free(text);
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) {
            end = all.size();
        }
        if (end > start) {
            names.push_back(all.substr(start, end - start));
        }
        start = end + 1;
    }
    return names;
}

// A new game in a page is the page loaded again: the game's own end follows
// at once (kitExit), and the reload happens there.
void kitRestart() {
    Restarting = true;
}

void kitOpenAddress(const char* address) {
    if (address == nullptr || address[0] == '\0') {
        return;
    }
    webOpenAddress(address);
}

// The editor is the page's, over the game; the game waits (answering
// nothing else) until the player saves or cancels, and reads the settings
// again as on the desktop. A save is in IndexedDB before this returns.
void kitEditFile(const char* path) {
    if (path == nullptr || path[0] == '\0') {
        return;
    }
    kit::enterDialog();
    webOpenEditor(path);
    while (webEditorDone() == 0) {
        kit::pump();
        webPause(kit::web::SoundFeedMs);
    }
    kit::dropQueuedInput();
    kit::leaveDialog();
}

namespace kit::web {

void downloadScreenshot() {
    std::string why;
    const std::string name = "Tolvane-Ultimate_" + [] {
        std::tm local{};
        char text[32] = "";
        if (kit::localCalendar(kitCalendarSeconds(), local)) {
            std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
        }
        return std::string(text);
    }() + ".png";
    const std::string path = "/tmp/" + name;
    unlink(path.c_str());
    if (!kit::writeOpaquePng(kitWindow(), path, why)) {
        std::fprintf(stderr, "Tolvane-Ultimate: no screenshot saved: %s\n", why.c_str());
        kit::showOverlay(kit::sayf("截图失败：%s", why));
        return;
    }
    webDownload(path.c_str(), name.c_str());
    unlink(path.c_str());
    kit::showOverlay(kit::sayf("截图已下载：%s", name));
}

} // namespace kit::web

namespace kit::backend {

// The end of the game in a page: nothing to release that the page does not
// keep anyway; the page offers to play again (or loads the game again for a
// restart), and the game's thread stays asleep for good, so that nothing of
// the game runs after its end.
void shutDown() {
    webShowEnd(Restarting ? 1 : 0);
    for (;;) {
        emscripten_sleep(60 * 60 * 1000);
    }
}

} // namespace kit::backend

void kit::showOverlay(const std::string& text) {
    webShowNotice(text.c_str());
}
