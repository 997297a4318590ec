// key_labels.cpp -- keys and pad buttons as the player reads them, in the
// game's language: the HUD's hints and the options screen name the keys the
// player bound, not the defaults.
#include "render.h"

#include "../world/tables.h"
#include "../world/texts.h"
#include "../world/world.h"

namespace {

struct Label {
    int Code;
    const char* Words;
};

// Keys whose Preferences.ini name is an English word are told in words of the
// game's language; the rest are named as the file names them.
constexpr Label KeyWords[] = {
    {KitKeyUp, sayLater("方向键上")},
    {KitKeyDown, sayLater("方向键下")},
    {KitKeyLeft, sayLater("方向键左")},
    {KitKeyRight, sayLater("方向键右")},
    {' ', sayLater("空格")},
    {KitKeyEnter, sayLater("回车")},
    {KitKeyBackspace, sayLater("退格")},
};

constexpr Label PadWords[] = {
    {KitPadA, "A"},
    {KitPadB, "B"},
    {KitPadX, "X"},
    {KitPadY, "Y"},
    {KitPadBack, "Back"},
    {KitPadStart, "Start"},
    {KitPadUp, sayLater("十字键上")},
    {KitPadDown, sayLater("十字键下")},
    {KitPadLeft, sayLater("十字键左")},
    {KitPadRight, sayLater("十字键右")},
};

} // namespace

// The HUD's hints have a tile's width, about 80 pixels after the word for
// the action: there a key with a long name is told by its short form, as a
// keycap would print it. The arrows are the same in every language; a word is
// translated under a context of its own, apart from the key's full name (in
// Chinese the two are one).
std::string shortKeyLabel(int code) {
    switch (code) {
    case KitKeyUp:
        return "↑";
    case KitKeyDown:
        return "↓";
    case KitKeyLeft:
        return "←";
    case KitKeyRight:
        return "→";
    case ' ':
        return sayAs("short key name", "空格");
    case KitKeyEnter:
        return sayAs("short key name", "回车");
    case KitKeyBackspace:
        return sayAs("short key name", "退格");
    default:
        return keyLabel(code);
    }
}

std::string keyLabel(int code) {
    for (const Label& label : KeyWords) {
        if (label.Code == code) {
            return say(label.Words);
        }
    }
    const std::string name = keyName(code);
    return name.empty() ? "?" : name;
}

std::string actionKeysLabel(Action action) {
    std::string label;
    for (const int key : ActionKeys[static_cast<int>(action)]) {
        if (key != 0) {
            label += (label.empty() ? "" : " / ") + keyLabel(key);
        }
    }
    return label;
}

std::string padButtonLabel(int code) {
    for (const Label& label : PadWords) {
        if (label.Code == code) {
            return code >= KitPadUp ? say(label.Words) : label.Words;
        }
    }
    return "";
}
