// options_screen.cpp -- the options: the sound levels, fullscreen, the
// language and the keys of a game, by mouse, by keys or by pad alone.
//
// The panel is a picture of the generator's, with every label and button on
// it; this screen draws only what changes over it: the levels' bars and
// numbers, the values, the line that says what a key press did, and the
// focus ring.
#include "shell.h"

#include "../audio/audio.h"
#include "../config/config.h"
#include "../render/render.h"
#include "../world/tables.h"
#include "../world/texts.h"
#include "../world/world.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The rows in the order the keys walk them: the four settings, the nine
// actions of a game in the order of ActionRows, then the two buttons.
enum OptionsRow : int {
    MusicRow,
    EffectsRow,
    FullscreenRow,
    LanguageRow,
    FirstActionRow,
    RestoreRow = FirstActionRow + ActionCount - 1,
    BackRow,
    OptionsRowCount
};
static_assert(RestoreRow == OptionsListedRows);

// Colours of the values, on the boxes the generator paints in
// OptionsValueBack.
constexpr uint32_t ValueInk = 0x4A2C10;
constexpr uint32_t LevelFill = 0x5BB53A;
constexpr uint32_t LevelEmpty = 0x8A6A46;
constexpr uint32_t MessageInk = 0x7A1F10;
// What the window starts with, as the other screens leave it.
constexpr uint32_t StartTextColor = 0xFFFFFF;
constexpr uint32_t StartBackColor = 0x000000;

Action actionOfRow(int row) {
    return static_cast<Action>(row - FirstActionRow + 1);
}

bool isActionRow(int row) {
    return row >= FirstActionRow && row < RestoreRow;
}

Region regionOfRow(int row) {
    if (row == RestoreRow) {
        return OptionsRestoreRegion;
    }
    if (row == BackRow) {
        return OptionsBackRegion;
    }
    return optionsRowRegion(row);
}

int rowAt(int x, int y) {
    for (int row = 0; row < OptionsRowCount; ++row) {
        if (regionOfRow(row).contains(x, y)) {
            return row;
        }
    }
    return -1;
}

int32_t* levelOfRow(int row) {
    return row == MusicRow     ? &PlayerMusicVolume
           : row == EffectsRow ? &PlayerEffectsVolume
                               : nullptr;
}

struct OptionsState {
    int Focus = MusicRow;
    bool FocusShown = false;
    int Armed = -1; // the row the pointer is over, -1 none
    int ArmedX = 0; // where over it: a level's buttons and bar
    bool Waiting = false;
    std::string Message;
    bool Leave = false;
};

void keepPreferences(OptionsState& state) {
    std::string failure;
    if (!writePreferences(&failure)) {
        state.Message = failure;
    }
}

void setLevel(OptionsState& state, int row, int32_t level) {
    int32_t* value = levelOfRow(row);
    level = std::clamp(level, 0, FullVolume);
    if (value == nullptr || *value == level) {
        return;
    }
    *value = level;
    applySoundLevels();
    if (row == EffectsRow) {
        // Heard at once: the music plays on under the screen, an effect does not.
        playSplat();
    }
    state.Message.clear();
    keepPreferences(state);
}

void switchFullscreen(OptionsState& state) {
    PlayerFullscreen = PlayerFullscreen != 0 ? 0 : 1;
    kitSetFullscreen(PlayerFullscreen != 0);
    state.Message.clear();
    keepPreferences(state);
}

void bind(OptionsState& state, int code) {
    const Action action = actionOfRow(state.Focus);
    state.Waiting = false;
    if (code == KitKeyEscape || code == KitPadB) {
        state.Message = say("已取消，按键没有改变。");
        return;
    }
    const KeyBinding binding = bindKey(action, code);
    const std::string label = say(ActionLabels[static_cast<int>(action)]);
    switch (binding.Outcome) {
    case BindOutcome::Refused:
        state.Message = code >= KitPadA && code <= KitPadRight
                            ? say("手柄的按钮在这里不能改，按键盘上的键。")
                            : say("这个键不能用，请换一个。");
        return;
    case BindOutcome::Swapped: {
        const std::string other = say(ActionLabels[static_cast<int>(binding.Other)]);
        // Two lines: with long names, one would run past the panel.
        state.Message = sayf("%s 原是“%s”的键：两者已互换。", {keyLabel(code), other}) + "\n" +
                        sayf("“%s”现在是 %s。", {other, actionKeysLabel(binding.Other)});
        break;
    }
    case BindOutcome::Bound:
        state.Message = sayf("“%s”现在是 %s。", {label, actionKeysLabel(action)});
        break;
    }
    keepPreferences(state);
}

void restoreDefaults(OptionsState& state) {
    resetKeyBindings();
    state.Message = say("所有按键已恢复默认。");
    keepPreferences(state);
}

// Enter, A or a press on a row: what that row does.
void activate(OptionsState& state, int row) {
    if (row == FullscreenRow) {
        switchFullscreen(state);
    } else if (row == LanguageRow) {
        switchLanguage();
        state.Message.clear();
    } else if (isActionRow(row)) {
        state.Focus = row;
        state.Waiting = true;
        state.Message = sayf("给“%s”按一个键；Esc 取消。",
                             {say(ActionLabels[static_cast<int>(actionOfRow(row))])}) +
                        "\n" + say("F9、F11、F12 是游戏自己的键，不能用。");
    } else if (row == RestoreRow) {
        restoreDefaults(state);
    } else if (row == BackRow) {
        state.Leave = true;
    }
}

// A press on a level's row: a step down, a step up, or the bar where the
// pointer stands, to the nearest step.
void pressLevel(OptionsState& state, int row, int x) {
    const int32_t level = *levelOfRow(row);
    if (x <= OptionsLevelDownX1) {
        setLevel(state, row, level - VolumeStep);
    } else if (x >= OptionsLevelUpX0) {
        setLevel(state, row, level + VolumeStep);
    } else {
        const int steps = FullVolume / VolumeStep;
        const int at = std::clamp(x, OptionsBarX0, OptionsBarX1) - OptionsBarX0;
        const int step =
            (at * steps + (OptionsBarX1 - OptionsBarX0) / 2) / (OptionsBarX1 - OptionsBarX0);
        setLevel(state, row, step * VolumeStep);
    }
}

void handleKey(OptionsState& state, int code) {
    if (state.Waiting) {
        bind(state, code);
        return;
    }
    const ScreenKey key = screenKeyOf(code);
    if (key == ScreenKey::Back || opensOptions(code)) {
        state.Leave = true;
        return;
    }
    if (key == ScreenKey::None) {
        return;
    }
    state.FocusShown = true;
    int32_t* level = levelOfRow(state.Focus);
    switch (key) {
    case ScreenKey::Up:
        state.Focus = std::max(state.Focus - 1, 0);
        break;
    case ScreenKey::Down:
        state.Focus = std::min(state.Focus + 1, OptionsRowCount - 1);
        break;
    case ScreenKey::Left:
    case ScreenKey::Right: {
        const int step = key == ScreenKey::Left ? -VolumeStep : VolumeStep;
        if (level != nullptr) {
            setLevel(state, state.Focus, *level + step);
        } else if (state.Focus == LanguageRow) {
            // The languages are a list: Left goes back through it.
            switchLanguage(key == ScreenKey::Left ? -1 : 1);
            state.Message.clear();
        } else if (state.Focus == FullscreenRow) {
            activate(state, state.Focus);
        } else if (state.Focus == RestoreRow || state.Focus == BackRow) {
            // The two buttons stand side by side.
            state.Focus = key == ScreenKey::Left ? RestoreRow : BackRow;
        }
        break;
    }
    case ScreenKey::Activate:
        activate(state, state.Focus);
        break;
    default:
        break;
    }
}

void drawValue(int x, int y, const std::string& text) {
    kitDrawText(x, y, text.c_str());
}

void drawRows(const OptionsState& state) {
    kitSetTextColor(ValueInk);
    kitSetBackColor(OptionsValueBack);
    for (int row = 0; row < OptionsListedRows; ++row) {
        const Region at = optionsRowRegion(row);
        const int textY = at.Y0 + OptionsRowTextDy;
        if (const int32_t* level = levelOfRow(row)) {
            // The bar: its share of the track lit, the rest dark.
            const int x0 = OptionsBarX0 + 3, x1 = OptionsBarX1 - 3;
            const int lit = x0 + (x1 - x0 + 1) * *level / FullVolume;
            fillRect(x0, at.Y0 + 7, x1, at.Y1 - 7, LevelEmpty);
            if (lit > x0) {
                fillRect(x0, at.Y0 + 7, lit - 1, at.Y1 - 7, LevelFill);
            }
            drawValue(OptionsLevelTextX, textY, " " + std::to_string(*level) + " ");
        } else if (row == FullscreenRow) {
            drawValue(OptionsValueTextX, textY, say(PlayerFullscreen != 0 ? "开启" : "关闭"));
        } else if (row == LanguageRow) {
            drawValue(OptionsValueTextX, textY, languageName(PlayerLanguage));
        } else {
            const Action action = actionOfRow(row);
            const bool waiting = state.Waiting && state.Focus == row;
            drawValue(OptionsValueTextX, textY,
                      waiting ? say("请按一个键……") : actionKeysLabel(action));
            drawValue(
                OptionsPadTextX, textY,
                sayf("手柄：%s", {padButtonLabel(ActionRows[static_cast<int>(action)].PadButton)}));
        }
    }
    const std::string line =
        state.Message.empty() ? say("上下键选择，左右键调整，回车确定，Esc 返回。") : state.Message;
    kitSetTextColor(MessageInk);
    // A message of two lines has them apart by a line break.
    const size_t lineBreak = line.find('\n');
    drawValue(OptionsMessageAt.X, OptionsMessageAt.Y, line.substr(0, lineBreak));
    if (lineBreak != std::string::npos) {
        drawValue(OptionsMessageAt.X, OptionsMessageAt.Y + OptionsMessageLinePitch,
                  line.substr(lineBreak + 1));
    }
    kitSetTextColor(StartTextColor);
    kitSetBackColor(StartBackColor);
}

} // namespace

void applySoundLevels() {
    kitSetSoundLevels(PlayerMusicVolume, PlayerEffectsVolume);
}

void runOptionsScreen() {
    // The pictures may still be loading behind the title.
    finishGraphics();
    // What the screen under the panel showed, to draw the panel over afresh
    // in each pass and to leave behind exactly as it was.
    const std::vector<uint32_t> under = kitWindow().Pixels;
    OptionsState state;
    while (!state.Leave) {
        kitBeginBatch();
        kitWindow().Pixels = under;
        drawAlpha(ImgOptionsBG, OptionsPanelAt.X, OptionsPanelAt.Y);
        drawRows(state);
        if (state.FocusShown || state.Waiting) {
            drawFocusFrame(regionOfRow(state.Focus));
        }
        kitFlushBatch();
        const InputMessage message = kitWaitMessage();
        if (message.Kind == MessageMouseMove) {
            state.Armed = rowAt(message.X, message.Y);
            state.ArmedX = message.X;
            state.FocusShown = false;
        } else if (message.Kind == MessageLeftDown && !state.Waiting && state.Armed >= 0) {
            if (levelOfRow(state.Armed) != nullptr) {
                pressLevel(state, state.Armed, state.ArmedX);
            } else {
                activate(state, state.Armed);
            }
        } else if (message.Key != 0) {
            handleKey(state, message.Key);
        }
    }
    kitWindow().Pixels = under;
}
