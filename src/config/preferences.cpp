// preferences.cpp -- the player's own choices, "key=value" in Preferences.ini.
#include "config.h"
#include "file_steps.h"
#include "world/tables.h"
#include "world/texts.h"
#include "world/world.h"

#include <fcntl.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

std::vector<LaterText>& preferencesProblems() {
    static std::vector<LaterText> list;
    return list;
}

// The language is written only once the player has picked one, so that a
// player who never did keeps following the desktop when it changes.
bool readLanguage(const std::string& value) {
    const std::optional<Language> language = languageOfCode(value);
    if (!language) {
        return false;
    }
    PlayerLanguage = *language;
    LanguageChosen = 1;
    return true;
}

bool writeLanguage(std::string* value) {
    if (LanguageChosen == 0) {
        return false;
    }
    *value = languageCode(PlayerLanguage);
    return true;
}

// Written only while fullscreen is on, so a file without it is the window.
bool readFullscreen(const std::string& value) {
    if (value == "on") {
        PlayerFullscreen = 1;
    } else if (value == "off") {
        PlayerFullscreen = 0;
    } else {
        return false;
    }
    return true;
}

bool writeFullscreen(std::string* value) {
    if (PlayerFullscreen == 0) {
        return false;
    }
    *value = "on";
    return true;
}

// A level from 0 to 100 in steps of ten, as the options screen sets it;
// written only when it is not full, so a file without it is the game as
// loud as it was made.
bool readVolume(int32_t* volume, const std::string& value) {
    if (value.empty() || value.size() > 3 ||
        value.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const int32_t level = std::stoi(value);
    if (level > FullVolume || level % VolumeStep != 0) {
        return false;
    }
    *volume = level;
    return true;
}

bool writeVolume(int32_t volume, std::string* value) {
    if (volume == FullVolume) {
        return false;
    }
    *value = std::to_string(volume);
    return true;
}

bool readMusicVolume(const std::string& value) {
    return readVolume(&PlayerMusicVolume, value);
}

bool writeMusicVolume(std::string* value) {
    return writeVolume(PlayerMusicVolume, value);
}

bool readEffectsVolume(const std::string& value) {
    return readVolume(&PlayerEffectsVolume, value);
}

bool writeEffectsVolume(std::string* value) {
    return writeVolume(PlayerEffectsVolume, value);
}

// The keys of one action: one or two key names apart by blanks ("H",
// "W Up"). A key the kit keeps for itself is no key of the game's; a key
// bound to two actions is settled once the whole file is read.
bool readBinding(Action action, const std::string& value) {
    int keys[KeysPerAction] = {};
    int count = 0;
    size_t at = 0;
    while ((at = value.find_first_not_of(" \t", at)) != std::string::npos) {
        const size_t end = value.find_first_of(" \t", at);
        const std::string name = value.substr(at, end == std::string::npos ? end : end - at);
        at = end;
        const int key = keyOfName(name);
        if (count == KeysPerAction || key == 0 || isKitKeyName(name)) {
            return false;
        }
        keys[count++] = key;
    }
    if (count == 0) {
        return false;
    }
    for (int k = 0; k < KeysPerAction; ++k) {
        ActionKeys[static_cast<int>(action)][k] = keys[k];
    }
    return true;
}

// Keys still at their defaults are left out, so that a later version's new
// defaults reach the player who never changed them.
bool writeBinding(Action action, std::string* value) {
    const int index = static_cast<int>(action);
    bool changed = false;
    std::string names;
    for (int k = 0; k < KeysPerAction; ++k) {
        changed = changed || ActionKeys[index][k] != ActionRows[index].DefaultKeys[k];
        if (ActionKeys[index][k] != 0) {
            names += (names.empty() ? "" : " ") + keyName(ActionKeys[index][k]);
        }
    }
    if (!changed) {
        return false;
    }
    *value = names;
    return true;
}

template <Action A> bool readKeys(const std::string& value) {
    return readBinding(A, value);
}

template <Action A> bool writeKeys(std::string* value) {
    return writeBinding(A, value);
}

template <Action A> PreferenceEntry keysEntry() {
    return {
        .Key = ActionRows[static_cast<int>(A)].Name, .Read = readKeys<A>, .Write = writeKeys<A>};
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view Blanks = " \t\r";
    const size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// The file is read before the language is settled (it may settle it), so
// each problem is put into words when it is shown.
void recordLineProblem(int32_t line, const char* pattern, const std::string& quoted) {
    const std::string number = std::to_string(line);
    recordProblem(preferencesProblems(), [=] {
        return sayf("%s 第 %d 行：%s", {PreferencesPath, number, sayf(pattern, {quoted})});
    });
}

void recordLineProblem(int32_t line, const char* pattern, const std::string& key,
                       const std::string& value) {
    const std::string number = std::to_string(line);
    recordProblem(preferencesProblems(), [=] {
        return sayf("%s 第 %d 行：%s", {PreferencesPath, number, sayf(pattern, {key, value})});
    });
}

const PreferenceEntry* findEntry(std::string_view key) {
    for (const PreferenceEntry& entry : preferenceEntries()) {
        if (key == entry.Key) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

const std::vector<PreferenceEntry>& preferenceEntries() {
    static const std::vector<PreferenceEntry> entries = {
        {.Key = "Language", .Read = readLanguage, .Write = writeLanguage},
        {.Key = "Fullscreen", .Read = readFullscreen, .Write = writeFullscreen},
        {.Key = "MusicVolume", .Read = readMusicVolume, .Write = writeMusicVolume},
        {.Key = "EffectsVolume", .Read = readEffectsVolume, .Write = writeEffectsVolume},
        keysEntry<Action::MoveUp>(),
        keysEntry<Action::MoveDown>(),
        keysEntry<Action::MoveLeft>(),
        keysEntry<Action::MoveRight>(),
        keysEntry<Action::FireVolley>(),
        keysEntry<Action::NextPeaKind>(),
        keysEntry<Action::ThrowBomb>(),
        keysEntry<Action::PauseGame>(),
        keysEntry<Action::OpenAlmanac>(),
    };
    return entries;
}

void readPreferences() {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(PreferencesPath, error))) {
        return;
    }
    std::string content;
    if (!readValueFileWhole(PreferencesPath, O_RDONLY, &content)) {
        const char* reason = unopenableReason(PreferencesPath);
        recordProblem(preferencesProblems(), [reason] {
            return sayf("%s %s，偏好设置保持默认。", {PreferencesPath, sayUnopenable(reason)});
        });
        return;
    }
    std::vector<const PreferenceEntry*> seen;
    std::string_view rest = content;
    for (int32_t line = 1; !rest.empty(); ++line) {
        const size_t end = rest.find('\n');
        const std::string_view text = trimmed(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (text.empty() || text.front() == '#' || text.front() == ';') {
            continue;
        }
        const size_t equals = text.find('=');
        if (equals == std::string_view::npos) {
            recordLineProblem(line, sayLater("“%s”不是“名称=值”的形式，已忽略。"),
                              quoteLineText(std::string(text)));
            continue;
        }
        const std::string key(trimmed(text.substr(0, equals)));
        const std::string value(trimmed(text.substr(equals + 1)));
        const PreferenceEntry* entry = findEntry(key);
        if (entry == nullptr) {
            recordLineProblem(line, sayLater("不认识的名称“%s”，已忽略。"), quoteLineText(key));
            continue;
        }
        if (std::find(seen.begin(), seen.end(), entry) != seen.end()) {
            recordLineProblem(line, sayLater("“%s”已在前面给出，这一行已忽略。"), key);
            continue;
        }
        seen.push_back(entry);
        if (!entry->Read(value)) {
            recordLineProblem(line, sayLater("“%s”的值“%s”不能用，保持默认。"), key,
                              quoteLineText(value));
        }
    }
    for (const KeyClash& clash : settleKeyBindings()) {
        const std::string key = keyName(clash.Key);
        const std::string keeps = ActionRows[static_cast<int>(clash.Keeps)].Name;
        const std::string refused = ActionRows[static_cast<int>(clash.Refused)].Name;
        recordProblem(preferencesProblems(), [=] {
            return sayf("%s：按键“%s”已给了“%s”，“%s”保持默认。",
                        {PreferencesPath, key, keeps, refused});
        });
    }
}

bool writePreferences(std::string* failure) {
    std::string content = "# Tolvane-Ultimate: the player's own choices, written by the game.\n";
    for (const PreferenceEntry& entry : preferenceEntries()) {
        std::string value;
        if (entry.Write(&value)) {
            content += std::string(entry.Key) + "=" + value + "\n";
        }
    }
    if (const int error = replaceFileWhole(PreferencesPath, content); error != 0) {
        *failure = sayf("%s 保存失败：%s。", {PreferencesPath, describeError(error)});
        return false;
    }
    return true;
}

std::vector<std::string> takePreferencesProblems() {
    return takeProblems(preferencesProblems());
}
