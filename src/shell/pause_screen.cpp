// pause_screen.cpp -- the pause check of every pass and the pause screen.
#include "shell.h"

#include "../audio/audio.h"
#include "../render/render.h"
#include "../world/world.h"

void checkPause() {
    pauseGameTracks();
    bool continueArmed = false;
    bool menuArmed = false;
    bool optionsArmed = false;
    // The keys' focus: on Continue first, seen only once a key is used;
    // Continue and the menu side by side, the options under them.
    enum PauseStop { ContinueStop, MenuStop, OptionsStop };
    PauseStop focus = ContinueStop;
    bool focusShown = false;
    while (PauseRequested) {
        // Nothing else is drawn: the lawn of the last frame stays around the
        // panel, and each pass blends the panel over it again.
        kitBeginBatch();
        kitSleep(30);
        drawAlpha(ImgPauseBG, PausePanelAt.X, PausePanelAt.Y);
        if (focusShown) {
            drawFocusFrame(focus == MenuStop      ? PauseMenuRegion
                           : focus == OptionsStop ? PauseOptionsRegion
                                                  : PauseContinueRegion);
        }
        kitFlushBatch();
        const InputMessage message = kitWaitMessage();
        const ScreenKey key = screenKeyOf(message.Key);
        bool toMenu = false;
        if (message.Kind == MessageMouseMove) {
            continueArmed = PauseContinueRegion.contains(message.X, message.Y);
            menuArmed = !continueArmed && PauseMenuRegion.contains(message.X, message.Y);
            optionsArmed = PauseOptionsRegion.contains(message.X, message.Y);
            focusShown = false;
        } else if (key == ScreenKey::Back || actionOfKey(message.Key) == Action::PauseGame) {
            // Esc, B, and the key or button that paused, all carry on.
            PauseRequested = 0;
        } else if (opensOptions(message.Key) ||
                   (key == ScreenKey::Activate && focus == OptionsStop)) {
            // The game stays paused under it.
            runOptionsScreen();
        } else if (key == ScreenKey::Activate) {
            toMenu = focus == MenuStop;
            PauseRequested = toMenu ? PauseRequested : 0;
        } else if (key != ScreenKey::None) {
            // Continue on the left, the menu on the right, the options below
            // them; up goes back to Continue.
            focus = key == ScreenKey::Right  ? MenuStop
                    : key == ScreenKey::Down ? OptionsStop
                                             : ContinueStop;
            focusShown = true;
        } else if (message.Kind == MessageLeftDown) {
            if (continueArmed) {
                PauseRequested = 0;
            } else if (menuArmed) {
                toMenu = true;
            } else if (optionsArmed) {
                runOptionsScreen();
            }
        }
        if (toMenu) {
            // The game music is closed, so nothing is resumed: the pass ends
            // here, and the loop at the top goes to the menu.
            closeGameTracks();
            startMainTheme();
            PauseRequested = 0;
            MenuRequested = 1;
            return;
        }
    }
    resumeGameTracks();
}
