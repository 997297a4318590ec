// developer_mode.cpp -- the main menu's way to tune the game while it runs:
// edit Config.ini, then read it again.
#include "config.h"
#include "kit/kit.h"

#include <string>

void runDeveloperMode() {
    // The hint only informs; either answer goes on to the editor.
    kitAsk(say("游戏提示"), say("调试方法:\n 只可更改键值，不能更改行数顺序！"),
           KitIcon::Information);
    kitEditFile("Config.ini");
    reloadSettings();

    const std::vector<std::string> problems = takeSettingsProblems();
    if (!problems.empty()) {
        std::string text;
        for (const std::string& problem : problems) {
            text += text.empty() ? "" : "\n";
            text += problem;
        }
        kitNotice(say("游戏提示"), text.c_str());
    }
}
