// title_screen.cpp -- the title picture, until its start area is clicked or
// the player presses a key that starts, with the button that switches the
// game's language.
#include "shell.h"

#include "../audio/audio.h"
#include "../config/config.h"
#include "../render/render.h"
#include "../world/texts.h"
#include "../world/world.h"

#include <algorithm>
#include <string>

namespace {

constexpr uint32_t LanguageLabelInk = 0xFFFFFF;
constexpr uint32_t LanguageLabelBack = 0x2E7D32; // the title's leaf green
// What the window starts with, and what the first HUD text draws in.
constexpr uint32_t StartTextColor = 0xFFFFFF;
constexpr uint32_t StartBackColor = 0x000000;

} // namespace

// Every language's name in itself, so that a player who reads only one of
// them finds it; the button steps through them in this order.
std::string titleLanguageLabel() {
    std::string label = " ";
    for (int l = 0; l < LanguageCount; ++l) {
        label += (l > 0 ? " / " : "") + languageName(Language(l));
    }
    return label + " ";
}

Region titleLanguageRegion() {
    // The room right of the shipped label, kept for a longer one.
    constexpr int RightPadding = 10;
    Region region = TitleLanguageRegion;
    region.X1 = std::max(region.X1, TitleLanguageTextAt.X +
                                        kitTextWidth(titleLanguageLabel().c_str()) + RightPadding);
    return region;
}

namespace {

void drawLanguageButton() {
    kitSetTextColor(LanguageLabelInk);
    kitSetBackColor(LanguageLabelBack);
    kitDrawText(TitleLanguageTextAt.X, TitleLanguageTextAt.Y, titleLanguageLabel().c_str());
    kitSetTextColor(StartTextColor);
    kitSetBackColor(StartBackColor);
}

} // namespace

void switchLanguage(int step) {
    PlayerLanguage = nextLanguage(PlayerLanguage, step);
    LanguageChosen = 1;
    loadWordedPictures();
    std::string failure;
    if (!writePreferences(&failure)) {
        kitNotice(say("游戏提示"), failure.c_str());
    }
}

namespace {

// The title's three stops for the keys: the start area, where the focus
// starts so that Enter starts at once; the language button above it to the
// left, which Up reaches and Down leaves; the options button right of the
// start area, which Right reaches and Left leaves.
enum TitleStop { StartStop, LanguageStop, OptionsStop };

TitleStop moveTitleFocus(TitleStop from, ScreenKey key) {
    switch (key) {
    case ScreenKey::Up:
        return LanguageStop;
    case ScreenKey::Left:
        return from == OptionsStop ? StartStop : LanguageStop;
    case ScreenKey::Down:
        return from == LanguageStop ? StartStop : from;
    case ScreenKey::Right:
        return from == StartStop ? OptionsStop : StartStop;
    default:
        return from;
    }
}

Region regionOfStop(TitleStop stop) {
    return stop == StartStop      ? TitleStartArea
           : stop == LanguageStop ? titleLanguageRegion()
                                  : TitleOptionsRegion;
}

} // namespace

void runTitleScreen() {
    startMainTheme();
    bool titleArmed = false;
    bool languageArmed = false;
    bool optionsArmed = false;
    // Unseen until a key is used, and unseen again once the mouse moves, so
    // a mouse player's title is the picture and the button alone.
    TitleStop focus = StartStop;
    bool focusShown = false;
    kitBeginBatch();
    for (;;) {
        drawAlpha(ImgStart, 0, 0);
        drawLanguageButton();
        if (focusShown) {
            drawFocusFrame(regionOfStop(focus));
        }
        kitFlushBatch();
        const InputMessage message = kitWaitMessage();
        const ScreenKey key = screenKeyOf(message.Key);
        if (message.Kind == MessageMouseMove) {
            titleArmed = TitleStartArea.contains(message.X, message.Y);
            languageArmed = titleLanguageRegion().contains(message.X, message.Y);
            optionsArmed = TitleOptionsRegion.contains(message.X, message.Y);
            focusShown = false;
        } else if (message.Kind == MessageLeftDown && titleArmed) {
            return;
        } else if (message.Kind == MessageLeftDown && languageArmed) {
            switchLanguage();
        } else if ((message.Kind == MessageLeftDown && optionsArmed) || opensOptions(message.Key) ||
                   (key == ScreenKey::Activate && focus == OptionsStop)) {
            runOptionsScreen();
        } else if (message.Key == KitPadStart ||
                   (key == ScreenKey::Activate && focus == StartStop)) {
            // A pad's Start starts wherever the focus stands.
            return;
        } else if (key == ScreenKey::Activate) {
            switchLanguage();
            focusShown = true;
        } else if (key != ScreenKey::None && key != ScreenKey::Back) {
            focus = moveTitleFocus(focus, key);
            focusShown = true;
        }
    }
}
