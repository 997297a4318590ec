// dialog.cpp -- questions and notices, drawn inside the game window by the
// shared panel (common/drawn_dialog.cpp) with the game's font through SDL_ttf.
//
// SDL's own message box cannot show Chinese on a plain X11 desktop and takes
// no keyboard focus without a window manager; the panel drawn over the
// dimmed game picture works everywhere the game does.
#include "sdl_internal.h"

#include "../common/common.h"

#include <cstdio>
#include <utility>

namespace {

// The button Esc would choose, or the last.
int cancelOf(const std::vector<kit::DialogButton>& buttons) {
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].Cancel) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(buttons.size()) - 1;
}

// Without a font the panel would be blank: SDL's own message box is the next
// best thing, and standard error the last.
int fallbackDialog(const std::string& caption, const std::string& text,
                   const std::vector<kit::DialogButton>& buttons) {
    std::vector<SDL_MessageBoxButtonData> data;
    for (size_t i = 0; i < buttons.size(); ++i) {
        Uint32 flags = 0;
        if (buttons[i].Default) {
            flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        }
        if (buttons[i].Cancel) {
            flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        }
        data.push_back({flags, static_cast<int>(i), buttons[i].Label.c_str()});
    }
    const SDL_MessageBoxData box{
        SDL_MESSAGEBOX_INFORMATION,    nullptr,     caption.c_str(), text.c_str(),
        static_cast<int>(data.size()), data.data(), nullptr};
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) == 0 && chosen >= 0) {
        return chosen;
    }
    const int cancel = cancelOf(buttons);
    std::fprintf(stderr,
                 "Tolvane-Ultimate: %s: %s\n(no font to show this in the window; taken "
                 "as \"%s\")\n",
                 caption.c_str(), text.c_str(), buttons[cancel].Label.c_str());
    return cancel;
}

// What an event means for a dialog. The kit's own keys and the pads'
// bookkeeping are done here; the dialog sees only what it answers to.
kit::DialogInput dialogInput(const SDL_Event& event) {
    using Kind = kit::DialogInput::Kind;
    kit::DialogInput input;
    switch (event.type) {
    case SDL_QUIT:
        input.What = Kind::Close;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            kit::sdl::showLastFrame();
        }
        break;
    case SDL_MOUSEMOTION:
        input.What = Kind::PointerMove;
        input.X = event.motion.x;
        input.Y = event.motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            input.What = event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp;
            input.X = event.button.x;
            input.Y = event.button.y;
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: {
        kit::sdl::PadNews pad;
        kit::sdl::handlePadEvent(event, pad);
        if (pad.Press != 0) {
            input.What = Kind::Press;
            input.Key = pad.Press;
        }
        break;
    }
    case SDL_KEYDOWN:
        if (kit::sdl::handleKitKey(event.key)) {
            break;
        }
        input.What = Kind::Press;
        input.Repeat = event.key.repeat != 0;
        if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
            input.Key = KitKeyEnter;
        } else if (event.key.keysym.sym == SDLK_ESCAPE) {
            input.Key = KitKeyEscape;
        }
        break;
    default:
        break;
    }
    return input;
}

} // namespace

namespace kit::backend {

bool waitDialogInput(kit::DialogInput& input, int timeoutMs) {
    SDL_Event event;
    // A notice of F9 or F12 must still go away on time.
    const int got = SDL_WaitEventTimeout(&event, kit::sdl::overlayWait(timeoutMs));
    kit::sdl::endIfSignalled();
    kit::sdl::reapChildren();
    kit::sdl::refreshOverlay();
    if (got == 0) {
        return false;
    }
    // A window destroyed from outside has nothing more to say.
    if (windowOpen()) {
        input = dialogInput(event);
    }
    return true;
}

int dialogTextWidth(const std::string& utf8) {
    return kit::sdl::textWidth(utf8, kit::sdl::FontSize::Text);
}

int dialogLineHeight() {
    return kit::sdl::lineHeight(kit::sdl::FontSize::Text);
}

KitImage renderDialogMark(const char* utf8, uint32_t rgb) {
    return kit::sdl::renderBlended(utf8, rgb, kit::sdl::FontSize::Icon);
}

} // namespace kit::backend

namespace kit::sdl {

int runDialog(const std::string& caption, std::string text, KitIcon icon,
              const std::vector<DialogButton>& buttons,
              const std::function<bool(std::string& text)>& poll) {
    // The panel needs the font; SDL's message box stands in without one.
    if (kit::backend::windowOpen() && !kitWindow().Pixels.empty() && !fontReady()) {
        return fallbackDialog(caption, text, buttons);
    }
    return kit::runDialog(caption, std::move(text), icon, buttons, poll);
}

} // namespace kit::sdl

bool kitAsk(const char* caption, const char* text, KitIcon icon) {
    const std::vector<kit::sdl::DialogButton> buttons = {{kit::say("是"), true, false},
                                                         {kit::say("否"), false, true}};
    return kit::sdl::runDialog(caption != nullptr ? caption : "", text != nullptr ? text : "", icon,
                               buttons) == 0;
}

void kitNotice(const char* caption, const char* text) {
    const std::vector<kit::sdl::DialogButton> buttons = {{kit::say("确定"), true, true}};
    kit::sdl::runDialog(caption != nullptr ? caption : "", text != nullptr ? text : "",
                        KitIcon::Warning, buttons);
}
