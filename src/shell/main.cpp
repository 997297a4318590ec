// main.cpp -- Tolvane-Ultimate.
#include "shell.h"

#include "../config/config.h"
#include "../render/render.h"

// Before main: the game folder, then the settings, the shooter's step and
// the tables' defaults. The settings are read from the working folder, so a
// game started from elsewhere must step into its own folder first. The
// pictures are global objects that start empty, so nothing here depends on
// the order of other files' initialisation.
static const bool WorldStarted = (kitEnterGameFolder(), resetWorld(), true);

int main() {
    (void)WorldStarted;
    // A save cut short last time is made whole before any game reads it.
    recoverProgressSave();
    keepFullscreenChoice();
    applySoundLevels();
    // The title shows while the other pictures load; what the player must
    // be told about the settings and the pictures comes when it is clicked.
    startGraphics();
    // Closing the window is the menu's save region: ask, save on Yes, end. A
    // save that fails is named, and the game goes on where it was.
    kitSetCloseHandler(saveAndQuit);
    runTitleScreen();
    finishGraphics();
    showStartUpProblems();
    runMenusAndGames();
}
