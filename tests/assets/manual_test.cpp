// The manual the almanac opens and the desktop icons: the page is where the
// almanac looks for it, links only to files of the game folder that exist
// (and to its own sections), and holds a row for every entry of the game's
// tables; every icon is a square PNG of its folder's size. Runs in the game
// folder, where the build wrote the manual.
#include "../files.h"
#include "kit/headless.h"
#include "shell/shell.h"
#include "world/tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// The address the almanac's question opens on Yes.
std::string almanacAddress() {
    headlessReset();
    kitCreateWindow(1000, 700);
    headlessPushAnswer(true);
    try {
        runAlmanac();
    } catch (const KitScriptEnded&) {
        // The first page waits for the player: the question is over by then.
    }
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

TEST(Manual, TheAlmanacOpensItAndItsLinksLeadToFilesThatExist) {
    const std::string address = almanacAddress();
    ASSERT_EQ(address, "manual/index.html");
    ASSERT_TRUE(fs::is_regular_file(address));
    const std::string page = readFile(address);

    std::set<std::string> ids;
    const std::regex id(R"re(\bid="([^"]*)")re");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), id); it != std::sregex_iterator();
         ++it) {
        ids.insert((*it)[1]);
    }
    const fs::path gameFolder = fs::canonical(".");
    const std::regex link(R"re(\b(?:src|href)="([^"]*)")re");
    int links = 0;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), link);
         it != std::sregex_iterator(); ++it, ++links) {
        const std::string target = (*it)[1];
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

TEST(Manual, HoldsEveryRowOfTheGamesTables) {
    const std::string page = readFile("manual/index.html");
    EXPECT_EQ(count(page, "<tr class=\"stage\">"), static_cast<size_t>(StageStepCount));
    EXPECT_EQ(count(page, "<tr class=\"zombie\">"), static_cast<size_t>(ZombieKindCount));
    EXPECT_EQ(count(page, "<tr class=\"shooter\">"), static_cast<size_t>(ShooterClassCount));
    EXPECT_EQ(count(page, "<tr class=\"pea\">"), static_cast<size_t>(PeaKindCount));
    EXPECT_EQ(count(page, "<tr class=\"card\">"), static_cast<size_t>(UpgradeCardCount));
    // Each kind shows its own picture, and the stages their own kill counts
    // in the table's order.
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
