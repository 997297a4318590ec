// cards.cpp -- the upgrade cards: shown at their thresholds, collected by
// walking onto them.
#include "play.h"

#include "../render/render.h"

#include <cstdlib>

namespace {

void showCard(int card) {
    const UpgradeCard& c = UpgradeCards[card];
    CardState& live = CardStates[card];
    const bool earned = c.NeedsSunMilestone ? SunMilestone == 1 : KillNumber >= c.ShowKills;
    if (live.Taken != 0 || !earned || PeaClass != c.FromClass) {
        return;
    }
    if (c.KeepsPosition) {
        live.X = c.X;
        live.Y = c.Y;
    }
    drawAlpha(ImgCard[card], c.X, c.Y);
    live.Shown = 1;
}

// Each with the class the collections before it left.
void collectCard(const UpgradeCard& c) {
    CardState& live = stateOf(c);
    if (live.Shown != 1 || (c.CollectNeedsFromClass && PeaClass != c.FromClass)) {
        return;
    }
    const int32_t x = c.KeepsPosition ? live.X : c.X;
    const int32_t y = c.KeepsPosition ? live.Y : c.Y;
    // Corner to corner, 30 px inclusive on both axes.
    if (std::llabs(int64_t{ShooterX} - x) > CardReach ||
        std::llabs(int64_t{ShooterY} - y) > CardReach) {
        return;
    }
    live.Taken = 1;
    live.Shown = 0;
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
