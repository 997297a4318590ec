// bindings.cpp -- which key does which action, and the keys' names.
#include "tables.h"
#include "world.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

// Holds the live key table and turns key codes into actions, key codes into names and names back
// into codes. Each row is indexed by the action's number, a slot of 0 is empty, and letters are
// kept in lower case, which lookups rely on when they fold the pressed key. resetKeyBindings fills
// the table from ActionRows, bindKey changes one action, and settleKeyBindings removes clashes
// between actions.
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

// Names match in either case: "space", "SPACE" and "Space" are one key.
bool keyOfNameFolded(const std::string& name, const std::string& known) {
    // The size check comes first because std::equal reads as many characters of known as name has.
    // The casts are needed because tolower is undefined for a negative char.
    return name.size() == known.size() &&
           std::equal(name.begin(), name.end(), known.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

Action actionOfKey(int code) {
    // 0 marks an empty slot, so without this test it would match the first action with a spare
    // slot.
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
    // Named keys go first: the space would fail the printable test below and come back as an empty
    // name.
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
        if (keyOfNameFolded(name, named.Name)) {
            return named.Code;
        }
    }
    if (name.size() == 1 && name[0] > ' ' && name[0] < 127) {
        return foldCase(name[0]);
    }
    return 0;
}

bool isKitKeyName(const std::string& name) {
    for (const char* kitKey : KitKeyNames) {
        if (keyOfNameFolded(name, kitKey)) {
            return true;
        }
    }
    return false;
}

// Clears keys shared by two actions and returns one entry for each action put back. With Fire on
// 'w' and Bomb on 'j', Fire clashes with MoveUp and returns to 'j'; the next round finds Bomb on
// 'j' too and returns it to 'p'.
std::vector<KeyClash> settleKeyBindings() {
    std::vector<KeyClash> refused;
    const auto changed = [](int action) {
        for (int k = 0; k < KeysPerAction; ++k) {
            if (ActionKeys[action][k] != ActionRows[action].DefaultKeys[k]) {
                return true;
            }
        }
        return false;
    };
    // Each round gives one changed action back its defaults, so the rounds
    // end: the defaults share no key.
    for (bool again = true; again;) {
        again = false;
        for (int a = 1; a < ActionCount && !again; ++a) {
            for (int b = a + 1; b < ActionCount && !again; ++b) {
                for (int k = 0; k < KeysPerAction && !again; ++k) {
                    const int key = ActionKeys[a][k];
                    if (key == 0 || (ActionKeys[b][0] != key && ActionKeys[b][1] != key)) {
                        continue;
                    }
                    // The action the player changed gives way; of two, the later.
                    const int back = changed(b) ? b : a;
                    const int other = back == a ? b : a;
                    refused.push_back(
                        KeyClash{static_cast<Action>(back), static_cast<Action>(other), key});
                    for (int j = 0; j < KeysPerAction; ++j) {
                        ActionKeys[back][j] = ActionRows[back].DefaultKeys[j];
                    }
                    // A restored default may clash with a pair already passed, so the scan starts
                    // over.
                    again = true;
                }
            }
        }
    }
    return refused;
}

// The key becomes the action's only one. Binding MoveUp to 'j' from the defaults gives Fire 'w'
// and leaves MoveUp with {'j', 0}, dropping the Up arrow.
KeyBinding bindKey(Action action, int code) {
    const int index = static_cast<int>(action);
    const bool padButton = code >= KitPadA && code <= KitPadRight;
    if (index <= 0 || index >= ActionCount || code == 0 || padButton || keyName(code).empty()) {
        return {BindOutcome::Refused, Action::NoAction};
    }
    const int key = foldCase(code);
    KeyBinding done{BindOutcome::Bound, Action::NoAction};
    for (int other = 1; other < ActionCount; ++other) {
        for (int& held : ActionKeys[other]) {
            if (other != index && held == key) {
                // This reads the action's old first key, so the swap must come before that slot is
                // overwritten.
                held = ActionKeys[index][0];
                done = {BindOutcome::Swapped, static_cast<Action>(other)};
            }
        }
    }
    ActionKeys[index][0] = key;
    for (int k = 1; k < KeysPerAction; ++k) {
        ActionKeys[index][k] = 0;
    }
    return done;
}
