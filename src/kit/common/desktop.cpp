// desktop.cpp -- the keys the kit keeps for itself, the same for every
// backend: F9 turns the sound off and on, F12 saves a screenshot. (F11,
// fullscreen, only means something to a real window.)
#include "common.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

namespace {

bool SoundOn = true;
std::string (*FullscreenWatcher)(bool on) = nullptr;

constexpr const char* ScreenshotFolder = "Screenshots";
constexpr const char* ScreenshotStem = "Tolvane-Ultimate_";
// Names tried for one second before giving up: far more than anyone presses
// F12 in a second, and a bound on the search when every name is refused.
constexpr int ScreenshotAttempts = 100;

// "2024-05-01_20-15-07": sorts by time, and no character that another
// system's file names refuse.
std::string localStamp(int64_t calendarSeconds) {
    std::tm local{};
    if (!kit::localCalendar(calendarSeconds, local)) {
        return std::to_string(calendarSeconds);
    }
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
}

bool hasPicture(const KitImage& picture, const std::string& path, std::string& why) {
    if (picture.Width > 0 && picture.Height > 0 &&
        picture.Pixels.size() == static_cast<size_t>(picture.Width) * picture.Height) {
        return true;
    }
    why = path + ": there is no picture to save";
    return false;
}

} // namespace

void kitWatchFullscreen(std::string (*watcher)(bool on)) {
    FullscreenWatcher = watcher;
}

namespace kit {

void fullscreenSwitched(bool on) {
    if (FullscreenWatcher == nullptr) {
        return;
    }
    if (const std::string failure = FullscreenWatcher(on); !failure.empty()) {
        showOverlay(failure);
    }
}

void rememberSoundOn(bool on) {
    SoundOn = on;
}

bool soundOn() {
    return SoundOn;
}

void pressSoundKey() {
    const bool on = !SoundOn;
    kitSetSoundOn(on);
    showOverlay(on ? say("声音：开（按 F9 关闭）") : say("声音：关（按 F9 打开）"));
}

bool writeOpaquePng(const KitImage& picture, const std::string& path, std::string& why) {
    if (!hasPicture(picture, path, why)) {
        return false;
    }
    return writeNewPng(picture, path, why) == NewFile::Written;
}

std::string saveScreenshot(int64_t calendarSeconds, std::string& why) {
    const KitImage& picture = kitWindow();
    if (!hasPicture(picture, ScreenshotFolder, why)) {
        return "";
    }
    std::error_code error;
    if (!std::filesystem::is_directory(ScreenshotFolder, error)) {
        if (std::filesystem::exists(std::filesystem::symlink_status(ScreenshotFolder, error))) {
            why = std::string(ScreenshotFolder) + ": not a folder";
            return "";
        }
        std::filesystem::create_directory(ScreenshotFolder, error);
        if (error) {
            why = std::string(ScreenshotFolder) + ": " + error.message();
            return "";
        }
    }
    const std::string stem =
        std::string(ScreenshotFolder) + "/" + ScreenshotStem + localStamp(calendarSeconds);
    for (int attempt = 1; attempt <= ScreenshotAttempts; ++attempt) {
        const std::string path =
            stem + (attempt == 1 ? "" : "_" + std::to_string(attempt)) + ".png";
        const NewFile written = writeNewPng(picture, path, why);
        if (written != NewFile::NameTaken) {
            return written == NewFile::Written ? path : "";
        }
    }
    why = stem + ".png: " + std::to_string(ScreenshotAttempts) + " names taken";
    return "";
}

void pressScreenshotKey() {
    std::string why;
    const std::string path = saveScreenshot(kitCalendarSeconds(), why);
    if (path.empty()) {
        std::fprintf(stderr, "Tolvane-Ultimate: no screenshot saved: %s\n", why.c_str());
        showOverlay(sayf("截图失败：%s", why));
        return;
    }
    showOverlay(sayf("截图已保存：%s", path));
}

} // namespace kit
