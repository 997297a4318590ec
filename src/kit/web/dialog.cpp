// dialog.cpp -- questions and notices in the page: the kit's drawn dialog
// (kit/common/drawn_dialog), in the game's look inside the window picture,
// with the page's texts and the player's input while it is up.
#include "web_internal.h"

#include "../common/common.h"
#include "../common/drawn_dialog.h"
#include "../common/window_backend.h"

#include <string>
#include <vector>

namespace kit::backend {

bool waitDialogInput(kit::DialogInput& input, int timeoutMs) {
    // The music goes on under a question: the output is fed while it waits.
    kit::web::pumpSound();
    if (kit::web::takeDialogInput(input)) {
        return true;
    }
    kit::web::waitForPageEvent(timeoutMs < 0 ? kit::web::IdleWaitMs : timeoutMs);
    kit::web::pumpSound();
    return kit::web::takeDialogInput(input);
}

int dialogTextWidth(const std::string& utf8) {
    return kit::web::textWidth(utf8, kit::web::TextPixels);
}

int dialogLineHeight() {
    return kit::web::lineHeight(kit::web::TextPixels);
}

KitImage renderDialogMark(const char* utf8, uint32_t rgb) {
    return kit::web::renderBlended(utf8 != nullptr ? utf8 : "", rgb, kit::web::IconPixels);
}

} // namespace kit::backend

bool kitAsk(const char* caption, const char* text, KitIcon icon) {
    const std::vector<kit::DialogButton> buttons = {{kit::say("是"), true, false},
                                                    {kit::say("否"), false, true}};
    return kit::runDialog(caption != nullptr ? caption : "", text != nullptr ? text : "", icon,
                          buttons) == 0;
}

void kitNotice(const char* caption, const char* text) {
    const std::vector<kit::DialogButton> buttons = {{kit::say("确定"), true, true}};
    kit::runDialog(caption != nullptr ? caption : "", text != nullptr ? text : "", KitIcon::Warning,
                   buttons);
}
