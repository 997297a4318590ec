// title_screen.cpp -- the title picture, until its start area is clicked or
// the player presses a key that starts.
#include "shell.h"

#include "../audio/audio.h"
#include "../render/render.h"

void runTitleScreen() {
    startMainTheme();
    bool titleArmed = false;
    kitBeginBatch();
    for (;;) {
        drawAlpha(ImgStart, 0, 0);
        kitFlushBatch();
        const InputMessage message = kitWaitMessage();
        if (message.Kind == MessageMouseMove) {
            titleArmed = TitleStartArea.contains(message.X, message.Y);
        } else if (message.Kind == MessageLeftDown && titleArmed) {
            return;
        } else if (screenKeyOf(message.Key) == ScreenKey::Activate || message.Key == KitPadStart) {
            return;
        }
    }
}
