// pause_screen.cpp -- the pause check of every pass and the pause screen.
#include "shell.h"

#include "../audio/audio.h"
#include "../render/render.h"
#include "../world/world.h"

void checkPause() {
    pauseGameTracks();
    bool continueArmed = false;
    bool menuArmed = false;
    while (PauseRequested) {
        // Nothing else is drawn: the lawn of the last frame stays around the
        // panel, and each pass blends the panel over it again.
        kitBeginBatch();
        kitSleep(30);
        drawAlpha(ImgPauseBG, PausePanelAt.X, PausePanelAt.Y);
        kitFlushBatch();
        const InputMessage message = kitWaitMessage();
        if (message.Kind == MessageMouseMove) {
            continueArmed = PauseContinueRegion.contains(message.X, message.Y);
            menuArmed = !continueArmed && PauseMenuRegion.contains(message.X, message.Y);
        } else if (message.Kind == MessageLeftDown) {
            if (continueArmed) {
                PauseRequested = 0;
            } else if (menuArmed) {
                // The game music is closed, so nothing is resumed: the
                // pass ends here, and the loop at the top goes to the menu.
                closeGameTracks();
                startMainTheme();
                PauseRequested = 0;
                MenuRequested = 1;
                return;
            }
        }
    }
    resumeGameTracks();
}
