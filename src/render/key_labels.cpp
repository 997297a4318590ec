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

// The HUD's hints have a tile's width, about 80 pixels after the word for
// the action: there a key with a long name is told by its short form, as a
// keycap would print it. The arrows are the same in every language. A word's
// msgid is its Chinese after the prefix "按键简称|", so that it can be
// translated apart from the full name; Chinese, in which the short and the
// full word are one, drops the prefix.
constexpr const char* ShortFormPrefix = "按键简称|";
constexpr Label ShortKeyWords[] = {
    {KitKeyUp, "↑"},
    {KitKeyDown, "↓"},
    {KitKeyLeft, "←"},
    {KitKeyRight, "→"},
    {' ', sayLater("按键简称|空格")},
    {KitKeyEnter, sayLater("按键简称|回车")},
    {KitKeyBackspace, sayLater("按键简称|退格")},
};

} // namespace

std::string shortKeyLabel(int code) {
    for (const Label& label : ShortKeyWords) {
        if (label.Code == code) {
            const std::string words = say(label.Words);
            const std::string prefix = ShortFormPrefix;
            return words.starts_with(prefix) ? words.substr(prefix.size()) : words;
        }
    }
    return keyLabel(code);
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
