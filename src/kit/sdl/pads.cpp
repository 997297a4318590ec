// pads.cpp -- game pads through SDL's game controller API: every pad that is
// plugged in is opened, and its buttons and left stick reach the shared pad
// state (common/pads.h), which tells the event pump what to deliver.
#include "sdl_internal.h"

#include "../common/pads.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// Mappings the player adds for a pad SDL does not know, in the format of the
// community's list, read from the game folder at start.
const char* const MappingsFile = "gamecontrollerdb.txt";

std::vector<SDL_GameController*> Opened;

int padCode(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return KitPadA;
    case SDL_CONTROLLER_BUTTON_B:
        return KitPadB;
    case SDL_CONTROLLER_BUTTON_X:
        return KitPadX;
    case SDL_CONTROLLER_BUTTON_Y:
        return KitPadY;
    case SDL_CONTROLLER_BUTTON_BACK:
        return KitPadBack;
    case SDL_CONTROLLER_BUTTON_START:
        return KitPadStart;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return KitPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return KitPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return KitPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return KitPadRight;
    default:
        return 0;
    }
}

void open(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (pad == nullptr) {
        std::fprintf(stderr, "Tolvane-Ultimate: a game pad could not be opened: %s\n",
                     SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    for (SDL_GameController* known : Opened) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(known)) == id) {
            SDL_GameControllerClose(pad); // opened twice: SDL counts the references
            return;
        }
    }
    Opened.push_back(pad);
    kit::pads::plugged(id);
}

bool close(SDL_JoystickID id) {
    for (size_t i = 0; i < Opened.size(); ++i) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(Opened[i])) == id) {
            SDL_GameControllerClose(Opened[i]);
            Opened.erase(Opened.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    return kit::pads::unplugged(id);
}

int64_t nowMs() {
    return static_cast<int64_t>(SDL_GetTicks64());
}

} // namespace

namespace kit::sdl {

void openPads() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "Tolvane-Ultimate: game pads cannot be used: %s\n", SDL_GetError());
        return;
    }
    std::error_code error;
    if (std::filesystem::exists(MappingsFile, error) &&
        SDL_GameControllerAddMappingsFromFile(MappingsFile) < 0) {
        std::fprintf(stderr,
                     "Tolvane-Ultimate: %s cannot be read, SDL's own pad mappings are used: %s\n",
                     MappingsFile, SDL_GetError());
    }
    // The pads plugged in already arrive as device events at the first pump.
}

bool handlePadEvent(const SDL_Event& event, PadNews& news) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        open(event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        news.LostInUse = close(event.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const int code = padCode(event.cbutton.button);
        if (code != 0) {
            news.Press = kit::pads::button(event.cbutton.which, code,
                                           event.type == SDL_CONTROLLERBUTTONDOWN, nowMs());
        }
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX &&
            event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) {
            return true;
        }
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.caxis.which);
        if (pad == nullptr) {
            return true;
        }
        news.Press = kit::pads::stick(
            event.caxis.which, SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX),
            SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY), nowMs());
        return true;
    }
    default:
        return false;
    }
}

void closePads() {
    for (SDL_GameController* pad : Opened) {
        SDL_GameControllerClose(pad);
    }
    Opened.clear();
    kit::pads::reset();
}

} // namespace kit::sdl

int kit::backend::padRepeatDue(int& waitMs) {
    return kit::pads::repeatDue(nowMs(), waitMs);
}
