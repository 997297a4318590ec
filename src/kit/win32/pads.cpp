// pads.cpp -- game pads on Windows through XInput: its four slots are read at
// every pump, and what changed reaches the shared pad state (common/pads.h),
// which tells the pump what to deliver, as SDL's events do on Linux.
//
// XInput is looked up when the window opens rather than linked:
// xinput1_4.dll comes with Windows 8 and later, xinput9_1_0.dll with Vista
// and 7, and a system with neither still runs the game, without pads. Only
// the system folder is searched, so a file of that name put beside the game
// is never loaded in its place.
#include "win32_internal.h"

#include "../common/pads.h"

#include <cstdio>

namespace {

using GetStateFunction = kit::win32::PadStateReader;

GetStateFunction GetState = nullptr;
HMODULE Library = nullptr;

// An empty slot is asked again only this often: asking one is slow (it looks
// for the device anew), too slow for every pass, and a pad plugged in is
// still found within the second.
constexpr int64_t EmptySlotRetryMs = 1000;

struct Slot {
    bool Connected = false;
    DWORD Packet = 0;
    WORD Buttons = 0;
    SHORT StickX = 0;
    SHORT StickY = 0;
    int64_t RetryAtMs = 0;
};

Slot Slots[XUSER_MAX_COUNT];

struct ButtonCode {
    WORD Mask;
    int Code;
};

constexpr ButtonCode ButtonCodes[] = {
    {XINPUT_GAMEPAD_A, KitPadA},
    {XINPUT_GAMEPAD_B, KitPadB},
    {XINPUT_GAMEPAD_X, KitPadX},
    {XINPUT_GAMEPAD_Y, KitPadY},
    {XINPUT_GAMEPAD_BACK, KitPadBack},
    {XINPUT_GAMEPAD_START, KitPadStart},
    {XINPUT_GAMEPAD_DPAD_UP, KitPadUp},
    {XINPUT_GAMEPAD_DPAD_DOWN, KitPadDown},
    {XINPUT_GAMEPAD_DPAD_LEFT, KitPadLeft},
    {XINPUT_GAMEPAD_DPAD_RIGHT, KitPadRight},
};

int64_t nowMs() {
    return static_cast<int64_t>(GetTickCount64());
}

// XInput's stick grows upwards, the shared state's downwards.
int downwards(SHORT y) {
    return y == -32768 ? 32767 : -static_cast<int>(y);
}

// The slot's pad went away: its held buttons and stick go with it.
void lose(int slot, kit::win32::PadNews& news) {
    Slots[slot] = Slot{};
    Slots[slot].RetryAtMs = nowMs() + EmptySlotRetryMs;
    news.LostInUse = kit::pads::unplugged(slot) || news.LostInUse;
}

} // namespace

namespace kit::win32 {

void openPads() {
    if (Library == nullptr) {
        for (const wchar_t* name : {L"xinput1_4.dll", L"xinput9_1_0.dll"}) {
            Library = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
            if (Library != nullptr) {
                break;
            }
        }
    }
    if (Library == nullptr) {
        std::fprintf(stderr, "Tolvane-Ultimate: no XInput on this system; game pads cannot be "
                             "used\n");
        return;
    }
    GetState = reinterpret_cast<GetStateFunction>(
        reinterpret_cast<void*>(GetProcAddress(Library, "XInputGetState")));
}

PadNews pollPads() {
    PadNews news;
    if (GetState == nullptr) {
        return news;
    }
    const int64_t now = nowMs();
    for (int slot = 0; slot < XUSER_MAX_COUNT; ++slot) {
        Slot& known = Slots[slot];
        if (!known.Connected && now < known.RetryAtMs) {
            continue;
        }
        XINPUT_STATE state{};
        if (GetState(static_cast<DWORD>(slot), &state) != ERROR_SUCCESS) {
            if (known.Connected) {
                lose(slot, news);
            } else {
                known.RetryAtMs = now + EmptySlotRetryMs;
            }
            continue;
        }
        if (!known.Connected) {
            known = Slot{};
            known.Connected = true;
            kit::pads::plugged(slot);
        } else if (state.dwPacketNumber == known.Packet) {
            continue;
        }
        known.Packet = state.dwPacketNumber;
        const XINPUT_GAMEPAD& pad = state.Gamepad;
        for (const ButtonCode& button : ButtonCodes) {
            const bool down = (pad.wButtons & button.Mask) != 0;
            if (down == ((known.Buttons & button.Mask) != 0)) {
                continue;
            }
            const int press = kit::pads::button(slot, button.Code, down, now);
            if (press != 0) {
                news.Presses.push_back(press);
            } else if (!down) {
                news.Released = true;
            }
        }
        known.Buttons = pad.wButtons;
        if (pad.sThumbLX != known.StickX || pad.sThumbLY != known.StickY) {
            known.StickX = pad.sThumbLX;
            known.StickY = pad.sThumbLY;
            const int press = kit::pads::stick(slot, pad.sThumbLX, downwards(pad.sThumbLY), now);
            if (press != 0) {
                news.Presses.push_back(press);
            }
        }
    }
    return news;
}

bool padsConnected() {
    return kit::pads::count() > 0;
}

void readPadsWith(PadStateReader reader) {
    closePads();
    GetState = reader;
}

void closePads() {
    for (Slot& slot : Slots) {
        slot = Slot{};
    }
    kit::pads::reset();
    // XInput itself stays loaded until the process ends: it may run threads
    // of its own (Wine's does), and a program that unloaded it under them
    // crashed on its way out.
    GetState = nullptr;
}

} // namespace kit::win32

int kit::backend::padRepeatDue(int& waitMs) {
    return kit::pads::repeatDue(nowMs(), waitMs);
}
