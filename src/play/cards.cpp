// cards.cpp -- the upgrade cards: shown at their thresholds, collected by
// walking onto them.
#include "play.h"

#include "../render/render.h"

#include <cstdlib>

namespace {

void showCard(int card) {
    const UpgradeCard& c = UpgradeCards[card];
    const bool earned = c.NeedsSunMilestone ? SunMilestone == 1 : KillNumber >= c.ShowKills;
    if (*c.Taken != 0 || !earned || PeaClass != c.FromClass) {
        return;
    }
    if (c.PositionX != nullptr) {
        *c.PositionX = c.X;
        *c.PositionY = c.Y;
    }
    drawAlpha(ImgCard[card], c.X, c.Y);
    *c.Shown = 1;
}

// Each with the class the collections before it left.
void collectCard(const UpgradeCard& c) {
    if (*c.Shown != 1 || (c.CollectNeedsFromClass && PeaClass != c.FromClass)) {
        return;
    }
    const int32_t x = c.PositionX != nullptr ? *c.PositionX : c.X;
    const int32_t y = c.PositionY != nullptr ? *c.PositionY : c.Y;
    // Corner to corner, 30 px inclusive on both axes.
    if (std::llabs(int64_t{ShooterX} - x) > CardReach ||
        std::llabs(int64_t{ShooterY} - y) > CardReach) {
        return;
    }
    *c.Taken = 1;
    *c.Shown = 0;
    PeaClass = c.ToClass;
}

} // namespace

void updateCards() {
    // The cards earned by kills, then the sun milestone, then the card it earns.
    for (int card = 0; card < UpgradeCardCount; ++card) {
        if (!UpgradeCards[card].NeedsSunMilestone) {
            showCard(card);
        }
    }
    if (Sun >= SunMilestoneSun) {
        SunMilestone = 1;
    }
    for (int card = 0; card < UpgradeCardCount; ++card) {
        if (UpgradeCards[card].NeedsSunMilestone) {
            showCard(card);
        }
    }
    for (const UpgradeCard& c : UpgradeCards) {
        collectCard(c);
    }
}
