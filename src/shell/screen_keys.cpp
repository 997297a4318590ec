// screen_keys.cpp -- what a key or pad button means on the screens.
#include "shell.h"

#include "../world/world.h"

ScreenKey screenKeyOf(int code) {
    switch (code) {
    case KitKeyUp:
    case KitPadUp:
        return ScreenKey::Up;
    case KitKeyDown:
    case KitPadDown:
        return ScreenKey::Down;
    case KitKeyLeft:
    case KitPadLeft:
        return ScreenKey::Left;
    case KitKeyRight:
    case KitPadRight:
        return ScreenKey::Right;
    case KitKeyEnter:
    case ' ':
    case KitPadA:
        return ScreenKey::Activate;
    case KitKeyEscape:
    case KitPadB:
        return ScreenKey::Back;
    default:
        break;
    }
    // The player's own move keys walk the focus too, so a player who moved
    // them off the arrows needs no second set for the menus.
    switch (actionOfKey(code)) {
    case Action::MoveUp:
        return ScreenKey::Up;
    case Action::MoveDown:
        return ScreenKey::Down;
    case Action::MoveLeft:
        return ScreenKey::Left;
    case Action::MoveRight:
        return ScreenKey::Right;
    default:
        return ScreenKey::None;
    }
}

bool opensOptions(int code) {
    return code == 'o' || code == 'O';
}
