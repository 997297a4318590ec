// main_menu.cpp -- the main menu's four regions.
//
// Each pass draws the background first and shows it only after the next
// message has been handled, so a pass that leaves for a game shows nothing
// more of the menu.
#include "shell.h"

#include "../config/config.h"
#include "../render/render.h"

void runMainMenu() {
    bool startArmed = false, saveArmed = false, almanacArmed = false, developerArmed = false;
    kitBeginBatch();
    for (;;) {
        kitCopyImage(ImgMainPage, 0, 0);
        const InputMessage message = kitWaitMessage();
        if (message.Kind == MessageMouseMove) {
            startArmed = MenuStartRegion.contains(message.X, message.Y);
            saveArmed = MenuSaveRegion.contains(message.X, message.Y);
            almanacArmed = MenuAlmanacRegion.contains(message.X, message.Y);
            developerArmed = MenuDeveloperRegion.contains(message.X, message.Y);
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
        }
        kitFlushBatch();
    }
}
