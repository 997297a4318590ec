// preferences.cpp -- fuzz target: the player's preferences file, arbitrary
// bytes.
//
// Whatever the file holds, every message names the file and is valid UTF-8,
// a line that names the language with a usable value is the choice that
// counts, and what the game then writes reads back to the same choices with
// nothing to complain about and nothing left beside the file.
#include "fuzz_support.h"

#include "config/config.h"
#include "world/texts.h"
#include "world/world.h"

#include <optional>
#include <string_view>

namespace {

// The first line whose key is Language, blanks around key and value
// ignored, as a plain reading of the bytes: its value, or nothing.
bool firstLanguageLine(std::string_view content, std::string* value) {
    constexpr std::string_view Blanks = " \t\r";
    auto trim = [&](std::string_view text) {
        const size_t first = text.find_first_not_of(Blanks);
        return first == std::string_view::npos
                   ? std::string_view{}
                   : text.substr(first, text.find_last_not_of(Blanks) - first + 1);
    };
    while (!content.empty()) {
        const size_t end = content.find('\n');
        const std::string_view line = trim(content.substr(0, end));
        content = end == std::string_view::npos ? std::string_view{} : content.substr(end + 1);
        const size_t equals = line.find('=');
        if (line.empty() || line[0] == '#' || line[0] == ';' || equals == std::string_view::npos) {
            continue;
        }
        if (trim(line.substr(0, equals)) == "Language") {
            *value = trim(line.substr(equals + 1));
            return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A larger file is refused as a whole, which the properties below do
    // not describe; the value-file target covers that refusal.
    if (size > static_cast<size_t>(LargestValueFile)) {
        return 0;
    }
    const fuzz::InScratchFolder inScratch;
    fuzz::clearFolder();
    const std::string content(reinterpret_cast<const char*>(data), size);
    writeFile(PreferencesPath, content);

    clearWorld();
    readPreferences();
    for (const std::string& problem : takePreferencesProblems()) {
        fuzz::check(fuzz::validUtf8(problem), "a message is valid UTF-8");
        fuzz::check(problem.rfind(PreferencesPath, 0) == 0, "a message names its file");
    }
    fuzz::quiet();
    std::string language;
    const bool named = firstLanguageLine(content, &language);
    const std::optional<Language> named_language =
        named ? languageOfCode(language) : std::optional<Language>();
    const bool usable = named_language.has_value();
    fuzz::check(LanguageChosen == (usable ? 1 : 0), "a usable first language line is a choice");
    fuzz::check(!usable || PlayerLanguage == *named_language,
                "the choice is the one the line names");

    const Language read = PlayerLanguage;
    const uint8_t chosen = LanguageChosen;
    std::string failure;
    fuzz::check(writePreferences(&failure), "the preferences can be written");
    clearWorld();
    readPreferences();
    fuzz::check(takePreferencesProblems().empty(), "what the game writes reads back clean");
    fuzz::quiet();
    fuzz::check(PlayerLanguage == read && LanguageChosen == chosen,
                "what the game writes reads back the same");
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) {
        ++entries;
    }
    fuzz::check(entries == 1, "the write leaves nothing beside the file");
    return 0;
}
