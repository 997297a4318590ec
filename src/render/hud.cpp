// hud.cpp -- the texts of the top strip.
//
// The number texts keep their spaces: they widen the opaque boxes behind the
// numbers. Buffers are sized for UTF-8, in which the Chinese words take three
// bytes a character, so every 32-bit value fits.
#include "render.h"

#include "../world/world.h"

#include <cstdio>

namespace {

constexpr uint32_t HudBlack = 0x000000;
constexpr uint32_t SunCountBack = 0xD3EB9C; // (211, 235, 156)
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t LabelBack = 0x8B4513; // (139, 69, 19)

constexpr int HudBufferSize = 64;

struct PeaKindRow {
    int Cost;
    const char* Name;
    const KitImage* Icon;
    int IconX;
    bool Slows; // the ice pea also shows "减速"
    const char* Damage;
};

const PeaKindRow PeaKindRows[] = {
    {.Cost = 1,
     .Name = "普通豌豆",
     .Icon = &ImgPea,
     .IconX = 135,
     .Slows = false,
     .Damage = "伤害 20"},
    {.Cost = 2,
     .Name = "寒冰豌豆",
     .Icon = &ImgIcePea,
     .IconX = 135,
     .Slows = true,
     .Damage = "伤害 20"},
    {.Cost = 3,
     .Name = "火焰豌豆",
     .Icon = &ImgFirePea0,
     .IconX = 120,
     .Slows = false,
     .Damage = "伤害 50"},
};

} // namespace

void drawHud() {
    char hudBufferA[HudBufferSize];
    char hudBufferB[HudBufferSize];

    // Drawn before any colour is set: it takes the previous frame's label
    // colours, or the window's initial white on black in the first HUD.
    std::snprintf(hudBufferA, sizeof hudBufferA, " 剩余 %d 个 ", CherryBombCount);
    kitDrawText(315, 70, hudBufferA);

    std::snprintf(hudBufferB, sizeof hudBufferB, " %d ", Sun);
    kitSetTextColor(HudBlack);
    kitSetBackColor(SunCountBack);
    kitDrawText(30, 75, hudBufferB);

    kitSetTextColor(White);
    kitSetBackColor(LabelBack);
    kitDrawText(125, 10, "豌豆类型          参数");
    kitDrawText(820, 70, "图鉴 M");

    if (PeaKind >= 0 && PeaKind <= 2) {
        const PeaKindRow& row = PeaKindRows[PeaKind];
        std::snprintf(hudBufferA, sizeof hudBufferA, " 消耗阳光 %d  ", row.Cost);
        kitDrawText(118, 70, row.Name);
        drawAlpha(*row.Icon, row.IconX, 35);
        kitDrawText(220, 30, row.Damage);
        if (row.Slows) {
            kitDrawText(230, 50, "减速");
        }
        kitDrawText(200, 70, hudBufferA);
    }

    std::snprintf(hudBufferB, sizeof hudBufferB, " 击杀 %d  ", KillNumber);
    kitDrawText(415, 10, "击杀僵尸");
    kitDrawText(415, 40, hudBufferB);

    std::snprintf(hudBufferB, sizeof hudBufferB, " %d ", Life);
    kitDrawText(530, 20, "生命");
    kitDrawText(535, 40, hudBufferB);

    kitDrawText(920, 70, "暂停 E");
}
