// almanac.cpp -- the five almanac pages.
//
// Each pass draws the state left by the previous message and only then
// handles the new one: a page change shows at the next message, and the
// almanac closes at the first message after the press that passed page 4.
// The keys turn pages too, and show the new page at once.
#include "shell.h"

#include "../render/render.h"
#include "../world/texts.h"
#include "../world/world.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The almanac's web page: the game's own manual, a page the asset generator
// writes into the game folder with the game's pictures and tables, in
// Chinese, and in each other language in a folder of its code beside it.
const char* const AlmanacWebAddress = "manual/index.html";

// The manual in the player's language; the Chinese page where that page is
// missing (a game folder from an older version, a language without one).
std::string manualAddress() {
    if (PlayerLanguage == Language::Chinese) {
        return AlmanacWebAddress;
    }
    const std::string own = std::string("manual/") + languageCode(PlayerLanguage) + "/index.html";
    std::error_code error;
    return std::filesystem::is_regular_file(own, error) ? own : AlmanacWebAddress;
}

constexpr int LastAlmanacPage = AlmanacPageCount - 1;

void drawAlmanacPage() {
    if (AlmanacPage == LastAlmanacPage + 1) {
        AlmanacDone = 1;
        return;
    }
    if (AlmanacPage < 0 || AlmanacPage > LastAlmanacPage) {
        return;
    }
    if (AlmanacHover) {
        kitCopyImage(ImgAlmanacPageLit[AlmanacPage], AlmanacX, AlmanacY);
    } else if (AlmanacPage < FirstOpaqueAlmanacPage) {
        drawAlpha(ImgAlmanacPage[AlmanacPage], AlmanacPageAt.X, AlmanacPageAt.Y);
    } else {
        kitCopyImage(ImgAlmanacPage[AlmanacPage], AlmanacX, AlmanacY);
    }
}

// Keys turn a page and show it at once, where a click shows it at the next
// message: Right, Enter, Space and A turn on, Left back, Esc and B leave.
void turnByKey(ScreenKey key, const std::vector<uint32_t>& backdrop) {
    if (key == ScreenKey::Back) {
        AlmanacDone = 1;
        return;
    }
    if (key == ScreenKey::Right || key == ScreenKey::Activate) {
        ++AlmanacPage;
    } else if (key == ScreenKey::Left && AlmanacPage > 0 && AlmanacPage <= LastAlmanacPage) {
        --AlmanacPage;
    } else {
        return;
    }
    if (AlmanacPage > LastAlmanacPage) {
        AlmanacDone = 1;
        return;
    }
    if (backdrop.size() == kitWindow().Pixels.size()) {
        kitWindow().Pixels = backdrop;
    }
    drawAlmanacPage();
}

} // namespace

void runAlmanac() {
    // Yes opens the game's own manual, and the question says so.
    if (kitAsk(say("游戏提示"), say("是否打开游戏说明书，以获取更多相关信息"), KitIcon::Question)) {
        kitOpenAddress(manualAddress().c_str());
    }
    AlmanacRequested = 0;
    rewindAlmanac();
    // What the pages lie over, for a page turned back by a key: the blended
    // pages must not show the later page through them.
    const std::vector<uint32_t> backdrop = kitWindow().Pixels;
    for (;;) {
        kitFlushBatch();
        AlmanacMessage = kitWaitMessage();
        kitBeginBatch();
        drawAlmanacPage();
        kitFlushBatch();
        if (AlmanacMessage.Kind == MessageMouseMove) {
            AlmanacHover = AlmanacNextRegion.contains(AlmanacMessage.X, AlmanacMessage.Y);
        } else if (AlmanacMessage.Kind == MessageLeftDown && AlmanacHover) {
            ++AlmanacPage;
        } else {
            turnByKey(screenKeyOf(AlmanacMessage.Key), backdrop);
        }
        kitFlushBatch();
        if (AlmanacDone) {
            break;
        }
    }
    AlmanacDone = 0;
}
