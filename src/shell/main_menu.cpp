// main_menu.cpp -- the main menu's four regions, by mouse or by keys.
//
// Each pass draws the background first and shows it only after the next
// message has been handled, so a pass that leaves for a game shows nothing
// more of the menu.
#include "shell.h"

#include "../config/config.h"
#include "../render/render.h"

namespace {

enum MenuButton {
    StartButton,
    DeveloperButton,
    AlmanacButton,
    SaveButton,
    OptionsButton,
    MenuButtonCount
};

// Where each arrow takes the focus: from the large start button down to the
// row of small ones below it, along that row, and back up; the options button
// stands above the save button.
struct FocusStop {
    Region Area;
    MenuButton Up, Down, Left, Right;
};

constexpr FocusStop MenuFocus[MenuButtonCount] = {
    {MenuStartRegion, StartButton, DeveloperButton, StartButton, StartButton},
    {MenuDeveloperRegion, StartButton, DeveloperButton, DeveloperButton, AlmanacButton},
    {MenuAlmanacRegion, StartButton, AlmanacButton, DeveloperButton, SaveButton},
    {MenuSaveRegion, OptionsButton, SaveButton, AlmanacButton, SaveButton},
    {MenuOptionsRegion, StartButton, SaveButton, DeveloperButton, OptionsButton},
};

MenuButton moveFocus(MenuButton from, ScreenKey key) {
    switch (key) {
    case ScreenKey::Up:
        return MenuFocus[from].Up;
    case ScreenKey::Down:
        return MenuFocus[from].Down;
    case ScreenKey::Left:
        return MenuFocus[from].Left;
    case ScreenKey::Right:
        return MenuFocus[from].Right;
    default:
        return from;
    }
}

} // namespace

void runMainMenu() {
    bool startArmed = false, saveArmed = false, almanacArmed = false, developerArmed = false;
    bool optionsArmed = false;
    // The focus starts on the start button, unseen until a key is used.
    MenuButton focus = StartButton;
    bool focusShown = false;
    kitBeginBatch();
    for (;;) {
        kitCopyImage(ImgMainPage, 0, 0);
        const InputMessage message = kitWaitMessage();
        const ScreenKey key = screenKeyOf(message.Key);
        if (message.Kind == MessageMouseMove) {
            startArmed = MenuStartRegion.contains(message.X, message.Y);
            saveArmed = MenuSaveRegion.contains(message.X, message.Y);
            almanacArmed = MenuAlmanacRegion.contains(message.X, message.Y);
            developerArmed = MenuDeveloperRegion.contains(message.X, message.Y);
            optionsArmed = MenuOptionsRegion.contains(message.X, message.Y);
            focusShown = false;
        } else if (opensOptions(message.Key)) {
            runOptionsScreen();
            // The language may have changed with it.
            kitCopyImage(ImgMainPage, 0, 0);
        } else if (key == ScreenKey::Activate) {
            focusShown = true;
            if (focus == StartButton) {
                return;
            }
            if (focus == SaveButton) {
                saveAndQuit();
            } else if (focus == AlmanacButton) {
                runAlmanac();
            } else if (focus == OptionsButton) {
                runOptionsScreen();
            } else {
                runDeveloperMode();
            }
            // What the button opened drew over the menu: it comes back whole.
            kitCopyImage(ImgMainPage, 0, 0);
        } else if (key != ScreenKey::None && key != ScreenKey::Back) {
            // Esc goes nowhere: the menu has no screen behind it.
            focus = moveFocus(focus, key);
            focusShown = true;
        } else if (message.Kind == MessageLeftDown) {
            if (startArmed) {
                return; // to the game, without a flush
            }
            // Returns only when the save failed: the menu stays, so the player
            // can save again once the problem is solved.
            if (saveArmed) {
                saveAndQuit();
            }
            // The flag that led to the almanac or the developer mode stays
            // set: a second press without moving opens it again.
            if (almanacArmed) {
                runAlmanac();
            }
            if (developerArmed) {
                runDeveloperMode();
            }
            if (optionsArmed) {
                runOptionsScreen();
                kitCopyImage(ImgMainPage, 0, 0);
            }
        }
        if (focusShown) {
            drawFocusFrame(MenuFocus[focus].Area);
        }
        kitFlushBatch();
    }
}
