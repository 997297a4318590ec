// dialog.cpp -- questions and notices as the platform's task dialogs, modal
// over the game window: Enter answers Yes, Esc No (a plain message box, the
// fallback where task dialogs are missing, has no answer for Esc). The game
// window keeps painting its last picture under them.
#include "win32_internal.h"

#include <commctrl.h>

#include <cstdio>

namespace {

using TaskDialogFunction = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

// Looked up rather than linked: the common controls 6 come with the manifest,
// and a program linked to a routine the DLL lacks would not start at all.
TaskDialogFunction taskDialog() {
    static TaskDialogFunction found = [] {
        HMODULE controls = LoadLibraryW(L"comctl32.dll");
        return controls != nullptr ? reinterpret_cast<TaskDialogFunction>(reinterpret_cast<void*>(
                                         GetProcAddress(controls, "TaskDialogIndirect")))
                                   : nullptr;
    }();
    return found;
}

// Shows the dialog and returns the button chosen: IDYES, IDNO or IDOK.
int showDialog(const char* caption, const char* text, KitIcon icon, bool question) {
    const std::wstring title = kit::win32::wide(caption != nullptr ? caption : "");
    const std::wstring body = kit::win32::wide(text != nullptr ? text : "");
    const HWND owner = kit::win32::gameWindow();
    kit::pump();
    // Whatever was typed or clicked before the dialog appeared was not an
    // answer to it.
    kit::dropQueuedInput();
    kit::enterDialog();
    int chosen = question ? IDNO : IDOK;
    if (TaskDialogFunction show = taskDialog()) {
        TASKDIALOGCONFIG config{};
        config.cbSize = sizeof config;
        config.hwndParent = owner;
        config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
        config.dwCommonButtons = question ? TDCBF_YES_BUTTON | TDCBF_NO_BUTTON : TDCBF_OK_BUTTON;
        config.nDefaultButton = question ? IDYES : IDOK;
        config.pszWindowTitle = title.c_str();
        config.pszContent = body.c_str();
        if (icon == KitIcon::Question) {
            // Task dialogs have no question icon of their own: the system's.
            config.dwFlags |= TDF_USE_HICON_MAIN;
            config.hMainIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32514)); // IDI_QUESTION
        } else {
            config.pszMainIcon = icon == KitIcon::Warning ? TD_WARNING_ICON : TD_INFORMATION_ICON;
        }
        int button = 0;
        if (SUCCEEDED(show(&config, &button, nullptr, nullptr))) {
            // Esc and the dialog's close button give IDCANCEL: No.
            chosen = button == IDYES || button == IDOK ? button : chosen;
        }
    } else {
        const UINT style =
            (question ? MB_YESNO : MB_OK) | (icon == KitIcon::Question  ? MB_ICONQUESTION
                                             : icon == KitIcon::Warning ? MB_ICONWARNING
                                                                        : MB_ICONINFORMATION);
        const int button = MessageBoxW(owner, body.c_str(), title.c_str(), style | MB_TASKMODAL);
        chosen = button == IDYES || button == IDOK ? button : chosen;
    }
    kit::leaveDialog();
    kit::backend::presentPicture();
    kit::dropQueuedInput();
    return chosen;
}

} // namespace

bool kitAsk(const char* caption, const char* text, KitIcon icon) {
    if (kit::win32::gameWindow() == nullptr) {
        std::fprintf(stderr, "Tolvane-Ultimate: %s: %s\n", caption != nullptr ? caption : "",
                     text != nullptr ? text : "");
    }
    return showDialog(caption, text, icon, true) == IDYES;
}

void kitNotice(const char* caption, const char* text) {
    showDialog(caption, text, KitIcon::Warning, false);
}
