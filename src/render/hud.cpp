// hud.cpp -- the texts of the top strip.
//
// The number texts keep their spaces: they widen the opaque boxes behind the
// numbers.
#include "render.h"

#include "../world/layout.h"
#include "../world/tables.h"
#include "../world/texts.h"
#include "../world/world.h"

#include <cstdio>
#include <string>

namespace {

constexpr uint32_t HudBlack = 0x000000;
constexpr uint32_t SunCountBack = 0xD3EB9C; // (211, 235, 156)
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t LabelBack = 0x8B4513; // (139, 69, 19)

constexpr int HudBufferSize = 64;

void drawText(Point at, const char* utf8) {
    kitDrawText(at.X, at.Y, utf8);
}

} // namespace

void drawHud() {
    // The numbers alone are formatted here; a translated text is a pattern
    // that sayf fills, never a printf format a translation could break.
    char hudBufferB[HudBufferSize];

    // Drawn before any colour is set: it takes the previous frame's label
    // colours, or the window's initial white on black in the first HUD.
    drawText(BombCountTextAt, sayf(" 剩余 %d 个 ", {std::to_string(CherryBombCount)}).c_str());

    std::snprintf(hudBufferB, sizeof hudBufferB, " %d ", Sun);
    kitSetTextColor(HudBlack);
    kitSetBackColor(SunCountBack);
    drawText(SunCountTextAt, hudBufferB);

    kitSetTextColor(White);
    kitSetBackColor(LabelBack);
    drawText(PeaHeadingTextAt, say("豌豆类型          参数"));
    // The keys the player bound, not the defaults: the first of each, named
    // short enough for the hint's tile.
    const std::string almanacHint =
        sayf("图鉴 %s", {shortKeyLabel(ActionKeys[static_cast<int>(Action::OpenAlmanac)][0])});
    drawText(AlmanacHintTextAt, almanacHint.c_str());

    if (PeaKind >= 0 && PeaKind < PeaKindCount) {
        const PeaKindRow& row = PeaKinds[PeaKind];
        drawText(PeaNameTextAt, say(row.Name));
        drawAlpha(*peaPicture(PeaKind, 1, 0), row.HudIconX, PeaIconY);
        drawText(PeaDamageTextAt, sayf("伤害 %d", {std::to_string(row.Damage)}).c_str());
        if (row.SlowsTo != 0.0f) {
            drawText(PeaSlowsTextAt, say("减速"));
        }
        drawText(PeaCostTextAt, sayf(" 消耗阳光 %d  ", {std::to_string(row.Cost)}).c_str());
    }

    drawText(KillsHeadingTextAt, say("击杀僵尸"));
    drawText(KillsTextAt, sayf(" 击杀 %d  ", {std::to_string(KillNumber)}).c_str());

    std::snprintf(hudBufferB, sizeof hudBufferB, " %d ", Life);
    drawText(LifeHeadingTextAt, say("生命"));
    drawText(LifeTextAt, hudBufferB);

    const std::string pauseHint =
        sayf("暂停 %s", {shortKeyLabel(ActionKeys[static_cast<int>(Action::PauseGame)][0])});
    drawText(PauseHintTextAt, pauseHint.c_str());
}
