// The manual the almanac opens and the desktop icons: each language's page
// is where the almanac looks for it, links only to files of the game folder
// that exist (and to its own sections), holds a row for every entry of the
// game's tables, and its key table says what the game's key handling does;
// every icon is a square PNG of its folder's size. Runs in the game folder,
// where the build wrote the manual.
#include "../files.h"
#include "kit/headless.h"
#include "shell/shell.h"
#include "world/tables.h"
#include "world/texts.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const ChinesePage = "manual/index.html";
const char* const EnglishPage = "manual/en/index.html";

// Each language's page: Chinese in the manual's folder, every other language
// in the folder of its code.
std::string pageOf(Language language) {
    return language == Language::Chinese
               ? ChinesePage
               : std::string("manual/") + languageCode(language) + "/index.html";
}

std::vector<std::string> allPages() {
    std::vector<std::string> pages;
    for (int l = 0; l < LanguageCount; ++l) {
        pages.push_back(pageOf(Language(l)));
    }
    return pages;
}

// The address the almanac's question opens on Yes, in a language.
std::string almanacAddress(Language language) {
    headlessReset();
    kitCreateWindow(1000, 700);
    headlessPushAnswer(true);
    PlayerLanguage = language;
    try {
        runAlmanac();
    } catch (const KitScriptEnded&) {
        // The first page waits for the player: the question is over by then.
    }
    PlayerLanguage = Language::Chinese;
    const std::vector<std::string> opened = headlessLogLines("open-address ");
    headlessReset();
    return opened.size() == 1 ? opened[0].substr(std::string("open-address ").size()) : "";
}

size_t count(const std::string& text, const std::string& what) {
    size_t found = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++found;
    }
    return found;
}

// Every first group of the pattern in the text, in order.
std::vector<std::string> matches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it) {
        found.push_back((*it)[1]);
    }
    return found;
}

TEST(Manual, TheAlmanacOpensThePageOfThePlayersLanguage) {
    EXPECT_EQ(almanacAddress(Language::Chinese), ChinesePage);
    EXPECT_EQ(almanacAddress(Language::English), EnglishPage);
    EXPECT_NE(readFile(ChinesePage).find("<html lang=\"zh-CN\">"), std::string::npos);
    EXPECT_NE(readFile(EnglishPage).find("<html lang=\"en\">"), std::string::npos);

    // A game folder with the Chinese page alone (an older version's) gives
    // the English player the Chinese page rather than nothing.
    const fs::path gameFolder = fs::current_path();
    const fs::path older = fs::temp_directory_path() / "tolvane-manual-older";
    fs::remove_all(older);
    fs::create_directories(older / "manual");
    fs::copy_file(ChinesePage, older / ChinesePage);
    fs::current_path(older);
    const std::string address = almanacAddress(Language::English);
    fs::current_path(gameFolder);
    fs::remove_all(older);
    EXPECT_EQ(address, ChinesePage);
}

TEST(Manual, EveryPageSaysTheGamesLicence) {
    for (const std::string& page : allPages()) {
        const std::string text = readFile(page);
        const size_t footer = text.find("<footer>");
        ASSERT_NE(footer, std::string::npos) << page;
        const std::string said = text.substr(footer, text.find("</footer>") - footer);
        EXPECT_NE(said.find("MIT"), std::string::npos) << page;
        EXPECT_NE(said.find("The Tolvane-Ultimate developers"), std::string::npos) << page;
    }
}

TEST(Manual, EveryPagesLinksLeadToFilesThatExistInTheGameFolder) {
    const fs::path gameFolder = fs::canonical(".");
    for (const std::string& address : allPages()) {
        SCOPED_TRACE(address);
        ASSERT_TRUE(fs::is_regular_file(address));
        const std::string page = readFile(address);
        const std::vector<std::string> found = matches(page, R"re(\bid="([^"]*)")re");
        const std::set<std::string> ids(found.begin(), found.end());
        int links = 0;
        for (const std::string& target : matches(page, R"re(\b(?:src|href)="([^"]*)")re")) {
            ++links;
            if (target.starts_with("#")) {
                EXPECT_TRUE(ids.contains(target.substr(1))) << "no section " << target;
                continue;
            }
            // Relative links only: the page is read from the installed game's
            // folder and from each player's, never from the web.
            EXPECT_EQ(target.find(':'), std::string::npos) << target;
            EXPECT_FALSE(target.starts_with("/")) << target;
            const fs::path file = fs::path(address).parent_path() / target;
            ASSERT_TRUE(fs::is_regular_file(file)) << target << " does not exist";
            const std::string resolved = fs::canonical(file).string();
            EXPECT_TRUE(resolved.starts_with(gameFolder.string() + "/")) << target;
        }
        EXPECT_GT(links, 20);
    }
    // The English page shows the pictures with English words.
    EXPECT_NE(readFile(EnglishPage).find("RESOURCE/lang/en/IMG/IMG_BACKGROUND/MainPage.png"),
              std::string::npos);
    EXPECT_EQ(readFile(ChinesePage).find("RESOURCE/lang/"), std::string::npos);
}

// Where the text first holds Chinese writing (Han characters, CJK
// punctuation, the fullwidth forms), as a byte offset; npos for nowhere.
size_t firstChineseWriting(const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7f >> length);
        for (size_t i = 1; i < length && at + i < text.size(); ++i) {
            c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3f);
        }
        if ((c >= 0x3000 && c <= 0x303f) || (c >= 0x3400 && c <= 0x9fff) ||
            (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef)) {
            return at;
        }
        at += length;
    }
    return std::string::npos;
}

TEST(Manual, EveryPageIsWrittenInItsOwnLanguage) {
    const std::string chinese = languageName(Language::Chinese);
    for (int l = 0; l < LanguageCount; ++l) {
        const Language language = Language(l);
        SCOPED_TRACE(pageOf(language));
        std::string page = readFile(pageOf(language));
        ASSERT_FALSE(page.empty());
        // It links to the page of every other language, named in that
        // language (where the links lead is checked above).
        for (int other = 0; other < LanguageCount; ++other) {
            if (other != l) {
                std::string name = ">";
                name.append(languageName(Language(other))).append("</a>");
                EXPECT_NE(page.find(name), std::string::npos) << name;
            }
        }
        if (language == Language::Chinese) {
            continue;
        }
        // A text the language's catalogue lacks is said in Chinese; so is
        // prose written in the code. Only Chinese's own name may stand on
        // another language's page: the link to its page, the title's
        // language button.
        for (size_t at = page.find(chinese); at != std::string::npos; at = page.find(chinese)) {
            page.erase(at, chinese.size());
        }
        const size_t at = firstChineseWriting(page);
        EXPECT_EQ(at, std::string::npos)
            << "Chinese on the page: …" << page.substr(at < 80 ? 0 : at - 80, 160) << "…";
    }
    // A button's two-line label reads as one phrase: Chinese runs on, a
    // language that spaces its words keeps the space.
    EXPECT_NE(readFile(ChinesePage).find("<b>存档退出</b>"), std::string::npos);
    EXPECT_NE(readFile(EnglishPage).find("<b>Save Quit</b>"), std::string::npos);
}

TEST(Manual, EveryPageHoldsEveryRowOfTheGamesTables) {
    for (int l = 0; l < LanguageCount; ++l) {
        const Language language = Language(l);
        const std::string address = pageOf(language);
        SCOPED_TRACE(address);
        const std::string page = readFile(address);
        EXPECT_EQ(count(page, "<tr class=\"stage\">"), static_cast<size_t>(StageStepCount));
        EXPECT_EQ(count(page, "<tr class=\"zombie\">"), static_cast<size_t>(ZombieKindCount));
        EXPECT_EQ(count(page, "<tr class=\"shooter\">"), static_cast<size_t>(ShooterClassCount));
        EXPECT_EQ(count(page, "<tr class=\"pea\">"), static_cast<size_t>(PeaKindCount));
        EXPECT_EQ(count(page, "<tr class=\"card\">"), static_cast<size_t>(UpgradeCardCount));
        // Each kind shows its own picture, and the stages their own kill
        // counts in the table's order.
        for (const ZombieKind& kind : ZombieKinds) {
            EXPECT_NE(page.find(std::string("IMG/") + kind.Folder + "/" + kind.WalkStem + "0.png"),
                      std::string::npos)
                << kind.Name;
        }
        size_t at = page.find("<tr class=\"stage\">");
        for (const StageStep& step : StageSteps) {
            const std::string kills = "<td>" + std::to_string(step.Kills) + "</td>";
            at = page.find(kills, at);
            ASSERT_NE(at, std::string::npos) << "stage at " << step.Kills << " kills";
        }
        // The names are the game's own, in the page's language.
        for (const ZombieKind& kind : ZombieKinds) {
            EXPECT_NE(page.find(sayIn(language, kind.DisplayName)), std::string::npos) << kind.Name;
        }
    }
}

// The row of the key table that starts with the marker, cut into its cells.
std::vector<std::string> keyTableRow(const std::string& page, const std::string& marker) {
    const size_t start = page.find(marker);
    if (start == std::string::npos || page.find(marker, start + 1) != std::string::npos) {
        return {};
    }
    const std::string row = page.substr(start, page.find("</tr>", start) - start);
    return matches(row, "<td>(.*?)</td>");
}

// What the game does with a key or button the page names; NoAction for
// none, and for a name the page should not have written.
Action actionOfKeyName(const std::string& name) {
    return actionOfKey(keyOfName(name));
}

Action actionOfPadName(const std::string& name) {
    // The names printed on the common pads' buttons, and the D-pad's arrows.
    static const std::map<std::string, int> pad = {
        {"A", KitPadA},       {"B", KitPadB},         {"X", KitPadX},  {"Y", KitPadY},
        {"Back", KitPadBack}, {"Start", KitPadStart}, {"↑", KitPadUp}, {"↓", KitPadDown},
        {"←", KitPadLeft},    {"→", KitPadRight}};
    const auto it = pad.find(name);
    return it == pad.end() ? Action::NoAction : actionOfKey(it->second);
}

TEST(Manual, TheKeyTableSaysWhatTheGamesKeysAndPadButtonsDo) {
    resetKeyBindings();
    for (const std::string& address : allPages()) {
        SCOPED_TRACE(address);
        const std::string page = readFile(address);
        size_t rows = 0;
        for (const ActionRow& action : ActionRows) {
            if (action.What == Action::NoAction) {
                continue;
            }
            SCOPED_TRACE(action.Name);
            const std::vector<std::string> cells = keyTableRow(
                page, "<tr class=\"action\" data-action=\"" + std::string(action.Name) + "\">");
            ASSERT_EQ(cells.size(), 3u) << "no single row of three cells";
            ++rows;
            // Every key the row names does the action, and every default key
            // of the action is named.
            std::set<std::string> named;
            for (const std::string& key : matches(cells[0], "<kbd>([^<]*)</kbd>")) {
                EXPECT_EQ(actionOfKeyName(key), action.What) << key;
                named.insert(key);
            }
            std::set<std::string> defaults;
            for (const int code : action.DefaultKeys) {
                if (code != 0) {
                    defaults.insert(keyName(code));
                }
            }
            EXPECT_EQ(named, defaults);
            const std::vector<std::string> buttons =
                matches(cells[1], "<kbd class=\"pad\">([^<]*)</kbd>");
            ASSERT_EQ(buttons.size(), 1u) << cells[1];
            EXPECT_EQ(actionOfPadName(buttons[0]), action.What) << buttons[0];
        }
        EXPECT_EQ(count(page, "<tr class=\"action\""), rows);

        // The window's own keys, each on its row, none of them a game key.
        for (const char* key : {"F9", "F11", "F12"}) {
            SCOPED_TRACE(key);
            EXPECT_TRUE(isKitKeyName(key));
            const std::vector<std::string> cells =
                keyTableRow(page, "<tr class=\"kitkey\" data-key=\"" + std::string(key) + "\">");
            ASSERT_EQ(cells.size(), 3u);
            EXPECT_EQ(matches(cells[0], "<kbd>([^<]*)</kbd>"), std::vector<std::string>{key});
            EXPECT_EQ(actionOfKeyName(key), Action::NoAction);
        }
        EXPECT_EQ(count(page, "<tr class=\"kitkey\""), std::size(KitKeyNames));

        // The defaults shown for Preferences.ini are lines the file reads
        // back as the game's defaults.
        const std::vector<std::string> block =
            matches(page, R"re(<pre class="bindings">([^<]*)</pre>)re");
        ASSERT_EQ(block.size(), 1u);
        size_t lines = 0;
        for (const std::string& line : matches(block[0], R"re(([^\n]+))re")) {
            ++lines;
            const size_t equals = line.find('=');
            ASSERT_NE(equals, std::string::npos) << line;
            const std::string name = line.substr(0, equals);
            const auto action =
                std::find_if(std::begin(ActionRows), std::end(ActionRows),
                             [&](const ActionRow& row) { return name == row.Name; });
            ASSERT_NE(action, std::end(ActionRows)) << line;
            for (const std::string& key : matches(line.substr(equals + 1), "([^ ]+)")) {
                EXPECT_EQ(actionOfKeyName(key), action->What) << line;
            }
        }
        EXPECT_EQ(lines, rows);
    }
}

TEST(DesktopIcons, EverySizeIsASquareOfItsFolder) {
    const fs::path theme = fs::path(TOLVANE_ICON_DIR) / "hicolor";
    int sizes = 0;
    for (const auto& folder : fs::directory_iterator(theme)) {
        const std::string name = folder.path().filename().string();
        if (name == "scalable") {
            EXPECT_TRUE(fs::is_regular_file(folder.path() / "apps" /
                                            (std::string(TOLVANE_APP_ID) + ".svg")));
            continue;
        }
        const fs::path icon = folder.path() / "apps" / (std::string(TOLVANE_APP_ID) + ".png");
        KitImage picture;
        ASSERT_TRUE(kitLoadImage(picture, icon.c_str(), 0, 0)) << icon;
        EXPECT_EQ(name, std::to_string(picture.Width) + "x" + std::to_string(picture.Height));
        ++sizes;
    }
    // The sizes desktops ask for most: menus, task bars, software centres.
    for (const char* size : {"16x16", "32x32", "48x48", "64x64", "128x128", "256x256"}) {
        EXPECT_TRUE(fs::is_directory(theme / size)) << size;
    }
    EXPECT_GE(sizes, 6);
}

} // namespace
