// drawn_dialog.h -- questions and notices drawn inside the game window, in
// the game's look, for a window backend that has no dialogs of its own fit
// for the game (SDL on a plain X11 desktop, the page).
//
// The panel, its layout, its drawing into the window picture and its loop
// live in drawn_dialog.cpp; the backend supplies the texts in the game's font
// (the hook renderText of window_backend.h and the three below) and the
// player's input, through the hooks below. A backend that uses this defines
// these hooks in the same file as its kitAsk and kitNotice, which call
// runDialog.
#pragma once

#include "../kit.h"

#include <functional>
#include <string>
#include <vector>

namespace kit {

struct DialogButton {
    std::string Label;
    bool Default; // chosen by Enter and the pad's A
    bool Cancel;  // chosen by Esc, the pad's B and closing the window
};

// Shows a modal dialog over the dimmed game picture and returns the index of
// the button the player chose; the window shows the same picture after it.
// poll, when given, runs about five times a second and may change the text
// (it returns true when it did). Without a window (or a window picture) the
// text goes to standard error and the cancel button is the answer. Called by
// the backend's kitAsk, kitNotice and editor wait.
int runDialog(const std::string& caption, std::string text, KitIcon icon,
              const std::vector<DialogButton>& buttons,
              const std::function<bool(std::string& text)>& poll = {});

// What the player did while a dialog is up, as the backend hands it over.
struct DialogInput {
    enum class Kind {
        // Something the dialog has no use for (the backend has dealt with
        // it: a repaint, the kit's own keys, a pad plugged in).
        Nothing,
        // The pointer moved to, or the left button went down or up at, X, Y
        // (window picture pixels).
        PointerMove,
        PointerDown,
        PointerUp,
        // A key or pad button went down: Key is its code (kit.h); Repeat, a
        // key held down repeating. The dialog answers KitKeyEnter and KitPadA
        // with its default button, KitKeyEscape and KitPadB with its cancel
        // button.
        Press,
        // The player asked to close the window: the dialog takes its cancel
        // button, and the close follows once it is gone.
        Close,
    };
    Kind What = Kind::Nothing;
    int X = 0;
    int Y = 0;
    int Key = 0;
    bool Repeat = false;
};

} // namespace kit

namespace kit::backend {

// Waits for what the player does next in a dialog, up to timeoutMs (-1 for
// ever; the backend may wake earlier for its own reasons, such as a notice
// due to go), and does the backend's chores of the moment meanwhile (a
// signal to end, finished children, the notice). True with input when
// something arrived, false when the time ran out. The window going away
// meanwhile shows in windowOpen. Called by runDialog's loop.
bool waitDialogInput(kit::DialogInput& input, int timeoutMs);

// The width of a text and the height of a line in the game's font, as
// renderText draws them. Called by runDialog's layout.
int dialogTextWidth(const std::string& utf8);
int dialogLineHeight();

// A single mark of a dialog's icon ("?", "i", "!") in a larger size of the
// game's font (about 26 px), in rgb (0xRRGGBB) with its glyph's coverage in
// the alpha channel; empty without a font. Called as the icon is drawn.
KitImage renderDialogMark(const char* utf8, uint32_t rgb);

} // namespace kit::backend
