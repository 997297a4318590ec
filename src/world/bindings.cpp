// bindings.cpp -- which key does which action, and the keys' names.
#include "tables.h"
#include "world.h"

#include <algorithm>
#include <cctype>

int32_t ActionKeys[ActionCount][KeysPerAction];

void resetKeyBindings() {
    for (const ActionRow& row : ActionRows) {
        for (int k = 0; k < KeysPerAction; ++k) {
            ActionKeys[static_cast<int>(row.What)][k] = row.DefaultKeys[k];
        }
    }
}

namespace {

int foldCase(int code) {
    return code >= 'A' && code <= 'Z' ? code - 'A' + 'a' : code;
}

} // namespace

Action actionOfKey(int code) {
    if (code == 0) {
        return Action::NoAction;
    }
    const int key = foldCase(code);
    for (const ActionRow& row : ActionRows) {
        if (row.What == Action::NoAction) {
            continue;
        }
        for (int k = 0; k < KeysPerAction; ++k) {
            if (ActionKeys[static_cast<int>(row.What)][k] == key) {
                return row.What;
            }
        }
        if (row.PadButton == code) {
            return row.What;
        }
    }
    return Action::NoAction;
}

std::string keyName(int code) {
    for (const KeyName& named : NamedKeys) {
        if (named.Code == code) {
            return named.Name;
        }
    }
    const int key = foldCase(code);
    if (key >= 'a' && key <= 'z') {
        return std::string(1, static_cast<char>(key - 'a' + 'A'));
    }
    // Digits and punctuation stand for themselves.
    if (key > ' ' && key < 127) {
        return std::string(1, static_cast<char>(key));
    }
    return "";
}

int keyOfName(const std::string& name) {
    for (const KeyName& named : NamedKeys) {
        if (name.size() == std::string(named.Name).size() &&
            std::equal(name.begin(), name.end(), named.Name, [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            })) {
            return named.Code;
        }
    }
    if (name.size() == 1 && name[0] > ' ' && name[0] < 127) {
        return foldCase(name[0]);
    }
    return 0;
}
