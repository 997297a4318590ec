// almanac.cpp -- IMG_Almanac: the five pages of the almanac, each in a normal
// and a highlighted state of its next-page button.
#include "game_text.h"
#include "screen_art.h"
#include "word_places.h"

#include "world/tables.h"
#include "world/world.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Composes the almanac's pages as data in the player's language, then draws each one with cairo in
// two button states and saves them as PNGs. The texts take their numbers from the game's tables
// and from the world, so the shipped settings must be read and PlayerLanguage set before a
// language's pages are first asked for. Those pages are written once and then kept, and both the
// drawing and the list of placed words read the same copy. One page replaces its entries with a
// chart of zombie caps against kills. Drawing also measures how far the words reach and hands that
// back to the caller.
constexpr Rgb HeadingInk = rgb(0x5a2d00);
constexpr Rgb BodyInk = rgb(0x3a2a1a);

// The order matters: paintIcon subtracts Shooter0 or Zombie0 to get a class or kind number, so
// each of those runs must stay unbroken and in the order of its table.
enum class Icon {
    Shooter0,
    Shooter1,
    Shooter2,
    Shooter3, // a shooter with its volley
    Zombie0,
    Zombie1,
    Zombie2, // the three kinds
    Cherry,
    BombCards,
    UpgradeCards, // items
    MoveKeys,
    FireKeys,
    ScreenKeys, // keyboard
};

// Both texts are already translated and filled in. Name is drawn on one line without wrapping,
// while Text is wrapped below it.
struct PageEntry {
    Icon Picture;
    std::string Name;
    std::string Text;
};

// Everything drawAlmanacPage needs for one page apart from its number. With StageChart set,
// Entries is not looked at, so it can stay empty.
struct AlmanacPage {
    std::string Title;
    bool StageChart; // the wave page draws its chart in place of entries
    std::vector<PageEntry> Entries;
    std::string Footnote;
    std::string ButtonLabel;
};

// A text of a page in the language being drawn, its placeholders filled.
std::string words(const char* chinese, std::initializer_list<std::string> args = {}) {
    // The pattern is translated before it is filled, so a catalogue holds the sentence with its
    // placeholders and not one entry per number. The arguments come as finished strings even where
    // the pattern says %d.
    return fillPattern(pictureWord(chinese).c_str(), args);
}

// ---------------------------------------------------------------------------
// The numbers the pages quote: the game's tables, and the shipped settings as
// the settings reader left them in the world. Where a sentence says more than
// a number (three rows, a kind released from the start), the table is checked
// here, so a change that would make the words wrong stops the build.

static_assert(ShooterClassCount == 4 && ShooterClasses[3].Rows == 3,
              "the shooter page describes four classes, the last firing up, level and down");
// Class 3 is described by its sun threshold alone and classes 1 and 2 by ShowKills, so a card that
// changed sides would leave its sentence quoting the wrong condition.
static_assert(!cardTo(1).NeedsSunMilestone && !cardTo(2).NeedsSunMilestone &&
                  cardTo(3).NeedsSunMilestone,
              "the shooter page names kill thresholds for two cards and sun for the third");

// This also backs the dereferences of ReleaseKills further down: kinds 1 and 2 are known here to
// have a count, while kind 0 has none and its text quotes none.
static_assert(!ZombieKinds[0].ReleaseKills && ZombieKinds[1].ReleaseKills &&
                  ZombieKinds[2].ReleaseKills && ZombieKinds[2].ShieldFacesRight,
              "the zombie page calls the first kind the commonest and shields the last");

// "生命 100，每帧走 0.5 像素。"
std::string zombieStats(const ZombieKind& kind) {
    // HP and speed come from the kind's state in the world, not from the constant table, so the
    // text follows the settings. The sentence brings its own full stop, which lets callers put it
    // straight in front of further words.
    return words("生命 %d，每帧走 %s 像素。",
                 {number(stateOf(kind).HP), pixelsPerPass(stateOf(kind).Speed)});
}

// Builds one sentence from all pea kinds. The separator goes before each kind but the first, and
// the full stop is added once at the end, so three kinds read "A；B；C。". Slowing and thawing are
// added only for the kinds that do so.
std::string peaPrices() {
    std::string text;
    for (const PeaKindRow& kind : PeaKinds) {
        text += (text.empty() ? "" : words("；")) +
                words("%s %d 阳光，伤害 %d",
                      {pictureWord(kind.Name), number(kind.Cost), number(kind.Damage)}) +
                (kind.SlowsTo > 0 ? words(" 并减速") : "") +
                (kind.Thaws ? words("，还能解冻") : "");
    }
    return text + words("。");
}

// Joins the cards in the same way as peaPrices. A card that waits for sun quotes SunMilestoneSun,
// and the others quote their own ShowKills.
std::string cardThresholds() {
    std::string text;
    for (const UpgradeCard& card : UpgradeCards) {
        // The label is translated on its own before it goes into the sentence; placedWords looks
        // it up the same way, so the page and the list name a card alike.
        const std::string label = pictureWord(upgradeCardLabel(card).c_str());
        text +=
            (text.empty() ? "" : words("；")) +
            (card.NeedsSunMilestone ? words("阳光达到 %d：%s卡", {number(SunMilestoneSun), label})
                                    : words("击杀 %d 只：%s卡", {number(card.ShowKills), label}));
    }
    return text + words("。");
}

// The order is the order of the files: page i is saved under AlmanacPageStems[i] and numbered i +
// 1. A page added, removed or moved here needs the same change in the stems and in
// AlmanacPageCount.
std::vector<AlmanacPage> writePages() {
    const ShooterClass* const shooters = ShooterClasses;
    return {
        {.Title = words("射手图鉴"),
         .StageChart = false,
         .Entries =
             {
                 {Icon::Shooter0, pictureWord(shooters[0].Name),
                  words("开局时的射手。按 J 向面朝的方向发射 %d 颗豌豆。",
                        {number(volleySize(shooters[0]))})},
                 {Icon::Shooter1, pictureWord(shooters[1].Name),
                  words("一次发射 %d 颗豌豆，一前一后。击杀 %d 只僵尸后出现它的升级卡。",
                        {number(volleySize(shooters[1])), number(cardTo(1).ShowKills)})},
                 {Icon::Shooter2, pictureWord(shooters[2].Name),
                  words("一次连发 %d 颗豌豆。成为%s并击杀 %d 只僵尸后出现升级卡。",
                        {number(volleySize(shooters[2])),
                         pictureWord(shooters[cardTo(2).FromClass].Name),
                         number(cardTo(2).ShowKills)})},
                 {Icon::Shooter3, pictureWord(shooters[3].Name),
                  words(
                      "上、中、下三行各 %d 颗，一次 %d 颗豌豆。成为%s并攒够 %d 阳光后出现升级卡。",
                      {number(shooters[3].Columns), number(volleySize(shooters[3])),
                       pictureWord(shooters[cardTo(3).FromClass].Name), number(SunMilestoneSun)})},
             },
         .Footnote = words("一次齐射不论多少颗豌豆，只扣一次阳光。"),
         .ButtonLabel = words("下一页")},
        {.Title = words("僵尸图鉴"),
         .StageChart = false,
         .Entries =
             {
                 {Icon::Zombie0, pictureWord(ZombieKinds[0].DisplayName),
                  words("%s最常见的僵尸，消灭后奖励 %d 阳光。",
                        {zombieStats(ZombieKinds[0]), number(ZombieKinds[0].Reward)})},
                 {Icon::Zombie1, pictureWord(ZombieKinds[1].DisplayName),
                  words("戴着安全帽、穿着反光背心，%s击杀 %d 只僵尸后登场，奖励 %d 阳光。",
                        {zombieStats(ZombieKinds[1]), number(*ZombieKinds[1].ReleaseKills),
                         number(ZombieKinds[1].Reward)})},
                 {Icon::Zombie2, pictureWord(ZombieKinds[2].DisplayName),
                  words("戴着钢盔、举着铁盾，%s击杀 %d 只后登场，奖励 %d "
                        "阳光。向右飞的豌豆伤不了它：绕到它右边，转身向左射击！",
                        {zombieStats(ZombieKinds[2]), number(*ZombieKinds[2].ReleaseKills),
                         number(ZombieKinds[2].Reward)})},
             },
         .Footnote = words(
             "僵尸走到草坪最左边，你会失去一条生命。以上为默认数值，可在 Config.ini 中调整。"),
         .ButtonLabel = words("下一页")},
        {.Title = words("樱桃炸弹与升级卡"),
         .StageChart = false,
         .Entries =
             {
                 {Icon::Cherry, pictureWord("樱桃炸弹"),
                  words("每击杀 %d 只僵尸得到一颗（默认）。按 P 扔到射手面前 %d "
                        "像素处，片刻后爆炸，消灭周围 %d 像素内的所有僵尸，SC 僵尸也逃不掉。",
                        {number(KillsPerCherryBomb), number(CherryBombThrowDistance),
                         number(CherryBombBlastReach)})},
                 {Icon::BombCards, pictureWord("炸弹卡片"),
                  words("顶栏的卡片显示炸弹库存：彩色表示还有炸弹，灰色表示已经用完。")},
                 {Icon::UpgradeCards, pictureWord("升级卡"),
                  words("%s走到卡片上就能拾取，射手立刻升级。", {cardThresholds()})},
             },
         .Footnote = words("被炸掉的僵尸同样计入击杀，也有阳光奖励。"),
         .ButtonLabel = words("下一页")},
        {.Title = words("操作与技巧"),
         .StageChart = false,
         .Entries =
             {
                 {Icon::MoveKeys, pictureWord("W A S D 或方向键：移动"),
                  words("上下左右移动射手；按 A 或 D 时射手转向那一边。")},
                 {Icon::FireKeys, pictureWord("J 发射 · Q 换豌豆"), peaPrices()},
                 {Icon::ScreenKeys, pictureWord("P 炸弹 · E 暂停 · M 图鉴"),
                  words("暂停或翻看图鉴时，草坪上的一切都会停下来等你。")},
             },
         .Footnote = words("阳光不够也能发射，但阳光一旦小于 0，游戏就结束了。"),
         .ButtonLabel = words("下一页")},
        {.Title = words("僵尸来袭：波次"),
         .StageChart = true,
         .Entries = {},
         .Footnote = words("阳光小于 0 或生命耗尽（默认 %d 条）时游戏结束。记得在菜单里存档！",
                           {number(Life)}),
         .ButtonLabel = words("合上图鉴")},
    };
}

// The pages in the language being drawn, written once for each.
const std::vector<AlmanacPage>& almanacPages() {
    // One slot for each language, alive until the program ends. A filled slot is not written
    // again, so references to its pages stay valid, but a later change of a setting no longer
    // reaches the texts.
    static std::vector<AlmanacPage> pages[LanguageCount];
    std::vector<AlmanacPage>& own = pages[static_cast<int>(PlayerLanguage)];
    // Empty stands for not yet written, which works because writePages never returns an empty
    // list. The fill takes no lock, so the pages should be asked for from one thread at a time.
    if (own.empty()) {
        own = writePages();
    }
    return own;
}

// ---------------------------------------------------------------------------
// The wave chart's data, from the stage steps.

// "400、1000 和 1600": the kill counts at which the music changes to a calm
// track and the caps drop for a while.
std::string calmSteps() {
    // The counts are gathered first because the join below must know which one is last.
    std::vector<std::string> kills;
    for (const StageStep& step : StageSteps) {
        if (step.Music == StageMusic::Water || step.Music == StageMusic::Conveyor) {
            kills.push_back(number(step.Kills));
        }
    }
    std::string text;
    // The first number is tested before the last, so a single count gets no joining word. With
    // three, i = 0 adds nothing, i = 1 adds the comma and i = 2, being last, adds the "and". No
    // calm step at all gives an empty string.
    for (size_t i = 0; i < kills.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == kills.size() ? words(" 和 ") : words("、")) + kills[i];
    }
    return text;
}

// Takes the first step with the climax track. A table without one ends the run, as the wave page's
// sentence would have no number to quote; giveUp does not return, so nothing has to follow it.
int32_t climaxKills() {
    for (const StageStep& step : StageSteps) {
        if (step.Music == StageMusic::Climax) {
            return step.Kills;
        }
    }
    giveUp("no stage step starts the climax track, which the wave page names");
}

// A key fills a 34 x 34 box with its corner at (x, y). The path is inset by 1.5 so that the outer
// half of the 2.5 outline, 1.25, still falls inside the box.
void paintKeycap(cairo_t* cr, double x, double y, const char* letter) {
    roundedRect(cr, x + 1.5, y + 1.5, 31, 31, 6);
    shadeOutline(cr, White, rgb(0xd8cfc0), y, y + 34, Ink, 2.5);
    centredLabel(cr, letter, 17, x + 17, y + 16, Ink, White, 1);
}

// Draws a card in a 48 x 60 box of its own units, then scaled. A positive peas shows a shooter
// with that many peas, and 0 shows the cherry bomb instead.
void paintSeedPacket(cairo_t* cr, double x, double y, double scale, bool grey, int peas) {
    // The save and the restore at the end keep the move and the scale from adding up when several
    // packets are drawn in a row.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    roundedRect(cr, 1.5, 1.5, 45, 57, 6);
    shadeOutline(cr, grey ? rgb(0xd0d0d0) : rgb(0xfff2b0), grey ? rgb(0x8a8a8a) : rgb(0xe8b84a), 0,
                 60, Ink, 2.5);
    if (peas > 0) {
        paintShooterFigure(cr, 20, 52, 0.38, true);
        for (int pea = 0; pea < peas; ++pea) {
            // Peas stand 4 apart with a radius of 3.5, so neighbours overlap and each later one
            // lies on top.
            paintPeaBall(cr, 34 + pea * 4.0, 12, 3.5, PeaLight, PeaDark);
        }
    } else {
        paintCherryPair(cr, 24, 34, 0.45);
    }
    // The veil goes on last so that it dulls the picture as well as the card, whose own greys were
    // already chosen above.
    if (grey) {
        roundedRect(cr, 1.5, 1.5, 45, 57, 6);
        setColor(cr, rgb(0x808080), 0.45);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Icons stand in a 150 x 80 box whose top-left corner is (x, y).
void paintIcon(cairo_t* cr, Icon icon, double x, double y) {
    switch (icon) {
    case Icon::Shooter0:
    case Icon::Shooter1:
    case Icon::Shooter2:
    case Icon::Shooter3: {
        paintShooterFigure(cr, x + 30, y + 76, 0.62, true);
        // The distance from Shooter0 is the class number, so Shooter3 gives class 3 and the rows
        // and columns drawn are those of the game's table.
        const ShooterClass& shooter =
            ShooterClasses[static_cast<int>(icon) - static_cast<int>(Icon::Shooter0)];
        // The volley drawn as rows from top to bottom, centred on the barrel.
        for (int row = 0; row < shooter.Rows; ++row) {
            for (int column = 0; column < shooter.Columns; ++column) {
                // Dividing by 2.0 keeps the half for an even number of rows. Three rows get
                // offsets of -22, 0 and 22 around y + 33, and a single row sits exactly on it.
                const double cy = y + 33 + (row - (shooter.Rows - 1) / 2.0) * 22.0;
                paintPeaBall(cr, x + 68 + column * 20.0, cy, 7, PeaLight, PeaDark);
            }
        }
        break;
    }
    case Icon::Zombie0:
    case Icon::Zombie1:
    case Icon::Zombie2: {
        const int kind = static_cast<int>(icon) - static_cast<int>(Icon::Zombie0);
        paintZombieBust(cr, x + 70, y + 44, 0.62, kind);
        break;
    }
    case Icon::Cherry:
        paintCherryPair(cr, x + 70, y + 42, 0.9);
        break;
    case Icon::BombCards:
        // The same card twice, in colour and in grey, matching the two stock states that the
        // entry's text explains.
        paintSeedPacket(cr, x + 30, y + 6, 1.15, false, 0);
        paintSeedPacket(cr, x + 90, y + 6, 1.15, true, 0);
        break;
    case Icon::UpgradeCards:
        for (int card = 0; card < UpgradeCardCount; ++card) {
            // A packet is 48 * 0.95 = 45.6 wide, so a step of 48 leaves a narrow gap. The first
            // card shows two peas and each later one shows one more.
            paintSeedPacket(cr, x + 8 + card * 48.0, y + 8, 0.95, false, 2 + card);
        }
        break;
    case Icon::MoveKeys:
        // Keys are 34 wide and 38 apart, which leaves 4 between them; W shares its x with S so
        // that the block looks like the keyboard.
        paintKeycap(cr, x + 58, y + 4, "W");
        paintKeycap(cr, x + 20, y + 42, "A");
        paintKeycap(cr, x + 58, y + 42, "S");
        paintKeycap(cr, x + 96, y + 42, "D");
        break;
    case Icon::FireKeys:
        paintKeycap(cr, x + 10, y + 4, "J");
        paintKeycap(cr, x + 10, y + 44, "Q");
        // The three balls beside Q are fixed here, while the entry's text loops over PeaKinds. A
        // new kind would appear in the words by itself but needs its own ball here.
        paintPeaBall(cr, x + 66, y + 61, 9, PeaLight, PeaDark);
        paintPeaBall(cr, x + 94, y + 61, 9, rgb(0x9fe3ff), IceBlue);
        paintPeaBall(cr, x + 122, y + 61, 9, FireYellow, Fire);
        for (int pea = 0; pea < 3; ++pea) {
            paintPeaBall(cr, x + 66 + pea * 26.0, y + 21, 7, PeaLight, PeaDark);
        }
        break;
    case Icon::ScreenKeys:
        paintKeycap(cr, x + 8, y + 24, "P");
        paintKeycap(cr, x + 58, y + 24, "E");
        paintKeycap(cr, x + 108, y + 24, "M");
        break;
    }
}

// The wave chart: how many zombies may be on the lawn at once as the kills
// grow, with the music changes marked.
// Returns where its words end below.
double paintStageChart(cairo_t* cr) {
    // The list must not be empty, and its last entry must have the highest kill count, above 0:
    // the horizontal axis is scaled from it, and px divides by that scale.
    const std::vector<StageCaps> caps = stageCaps();
    // Room after the last step, and above the highest cap rounded up to ten.
    const int32_t lastKills = caps.back().Kills;
    int32_t highest = 0;
    for (const StageCaps& point : caps) {
        highest = std::max(highest, point.total());
    }
    const double left = 90, right = 690, top = 146, bottom = 290;
    // These are integer divisions. A highest cap of 23 gives 32 / 10 * 10 + 10 = 40, and 20 gives
    // 29 / 10 * 10 + 10 = 30, so at least 10 stays free above the line. The kill axis gains a
    // tenth of the last count.
    const double maxKills = lastKills + lastKills / 10, maxCap = (highest + 9) / 10 * 10 + 10;
    // px takes 0 kills to left and maxKills to right. py subtracts from bottom because y grows
    // downwards, so a cap of 0 lies on the axis and maxCap at top.
    auto px = [&](double kills) { return left + (right - left) * kills / maxKills; };
    auto py = [&](double cap) { return bottom - (bottom - top) * cap / maxCap; };

    roundedRect(cr, 40, 92, 660, 236, 12);
    setColor(cr, White, 0.55);
    cairo_fill(cr);
    drawText(cr, words("同时在场的僵尸上限"), 15, 54, 98, HeadingInk, Align::Left, true);

    // Filled steps under the cap line.
    cairo_move_to(cr, px(0), bottom);
    for (size_t i = 0; i < caps.size(); ++i) {
        // A cap holds until the next step's kills, so each step is a flat stretch and the jump to
        // the next cap becomes a vertical edge. The last one has no successor and runs on to the
        // end of the axis.
        const double next = i + 1 < caps.size() ? caps[i + 1].Kills : maxKills;
        cairo_line_to(cr, px(caps[i].Kills), py(caps[i].total()));
        cairo_line_to(cr, px(next), py(caps[i].total()));
    }
    // Drops back to the axis so that the closed path encloses the area under the steps, which can
    // then be filled and outlined in one go.
    cairo_line_to(cr, px(maxKills), bottom);
    cairo_close_path(cr);
    shadeOutline(cr, SkinLight, SkinDark, top, bottom, rgb(0x4e6a48), 2);

    // The kill counts marked on the axis: the start and every change of music.
    std::vector<int32_t> ticks = {0};
    for (const StageStep& step : StageSteps) {
        // A step with no track of its own gets neither a line nor a number on the axis.
        if (step.Music == StageMusic::None) {
            continue;
        }
        ticks.push_back(step.Kills);
        cairo_move_to(cr, px(step.Kills) + 0.5, top - 6);
        cairo_line_to(cr, px(step.Kills) + 0.5, bottom);
        setColor(cr, rgb(0x2f6ab0), 0.8);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        drawText(cr, "♪ " + pictureWord(musicName(step.Music)), 13, px(step.Kills), top - 22,
                 rgb(0x2f6ab0), Align::Centre, true);
    }
    // Drawn after the area and the marks, so the axis lies over their lower ends.
    cairo_move_to(cr, left, bottom);
    cairo_line_to(cr, right, bottom);
    setColor(cr, Ink);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (const int32_t kills : ticks) {
        drawText(cr, number(kills), 13, px(kills), bottom + 4, BodyInk, Align::Centre);
    }
    drawText(cr, words("击杀数"), 13, right, bottom + 18, BodyInk, Align::Right);

    // The chart's panel ends at 92 + 236 = 328, so the paragraph starts 12 below it. Adding the
    // height the paragraph used gives the bottom edge that is returned.
    constexpr double ParagraphTop = 340;
    return ParagraphTop +
           drawParagraph(
               cr,
               words("击杀越多，草坪上同时出现的僵尸就越多：击杀 %d 只后%s登场，%d 只后 "
                     "%s登场。击杀 %s 只时僵尸会短暂变少，音乐也随之改变；击杀 %d "
                     "只后进入最终的高潮。",
                     {number(*ZombieKinds[1].ReleaseKills), pictureWord(ZombieKinds[1].DisplayName),
                      number(*ZombieKinds[2].ReleaseKills), pictureWord(ZombieKinds[2].DisplayName),
                      calmSteps(), number(climaxKills())}),
               16, 50, ParagraphTop, 640, BodyInk);
}

} // namespace

// Draws one page at the context's origin and returns how far its words reach, since their length
// changes with the language. The index counts from 0 and is not checked here, so the caller must
// keep it below the number of pages written.
AlmanacPageExtents drawAlmanacPage(cairo_t* cr, int index, bool lit) {
    const auto& page = almanacPages()[index];
    AlmanacPageExtents extents;
    // Pages before this index skip the fill, so on a transparent canvas the corners outside the
    // rounded frame stay transparent.
    if (index >= FirstOpaqueAlmanacPage) {
        // Copied without blending, so even the corners must be solid.
        setColor(cr, WoodDeep);
        cairo_paint(cr);
    }
    roundedRect(cr, 2, 2, AlmanacPageWidth - 4, AlmanacPageHeight - 4, 26);
    shadeOutline(cr, WoodLight, WoodDark, 0, AlmanacPageHeight, Ink, 4);
    roundedRect(cr, 16, 16, AlmanacPageWidth - 32, AlmanacPageHeight - 32, 16);
    shadeOutline(cr, Parchment, ParchmentShade, 16, AlmanacPageHeight - 16, WoodDark, 2.5);

    // Title ribbon.
    roundedRect(cr, 200, 26, 340, 52, 14);
    shadeOutline(cr, ButtonGreen, ButtonGreenShade, 26, 78, Ink, 3);
    paintPlacedLabel(cr, AlmanacTitlePlace, page.Title, White, Ink);

    if (page.StageChart) {
        extents.BodyBottom = paintStageChart(cr);
    } else {
        // Entries flow downwards, each starting where the one before it ended, so a longer
        // translation pushes the later ones down.
        double y = AlmanacEntriesTop;
        for (const PageEntry& entry : page.Entries) {
            paintIcon(cr, entry.Picture, 34, y);
            const double nameWidth =
                drawText(cr, entry.Name, 20, AlmanacEntryX, y + 2, HeadingInk, Align::Left, true);
            // Keeps the widest name of the page. The chart page has no names and leaves this field
            // as it was.
            extents.NamesRight = std::max(extents.NamesRight, AlmanacEntryX + nameWidth);
            const double used = drawParagraph(cr, entry.Text, 15, AlmanacEntryX, y + 30,
                                              AlmanacEntryWidth, BodyInk, 1.15);
            // Overwritten for each entry, so the value that remains is the bottom of the last
            // entry's text.
            extents.BodyBottom = y + 30 + used;
            // A short text still takes 78 so that the icon has room, plus a gap of 4. A text 60
            // high takes 34 + 60 + 4 = 98, and the minimum applies up to a height of 44.
            y += std::max(78.0, 34 + used) + 4;
        }
    }

    // The footnote has a fixed place and does not move with the body. A body that ends below
    // AlmanacFootnoteAt.Y would run into it, which BodyBottom lets a caller find out.
    extents.FootnoteBottom =
        AlmanacFootnoteAt.Y + drawParagraph(cr, page.Footnote, 15, AlmanacFootnoteAt.X,
                                            AlmanacFootnoteAt.Y, AlmanacFootnoteWidth, HeadingInk);
    extents.PageNumberRight =
        AlmanacPageNumberAt.X +
        drawText(cr,
                 words("第 %d 页 / 共 %d 页",
                       {std::to_string(index + 1), std::to_string(AlmanacPageCount)}),
                 13, AlmanacPageNumberAt.X, AlmanacPageNumberAt.Y, WoodDark);
    // The button's style is the only thing that depends on lit, so the two pictures of a page
    // otherwise match and can be swapped without anything else moving.
    paintPlacedButton(cr, AlmanacButtonPlace, page.ButtonLabel, lit ? LitButton : GreenButton);
    return extents;
}

namespace {

// The canvas is not destroyed here because savePng does that after writing; only the drawing
// context is released, before the save. The measured extents are not needed and are dropped.
void paintPage(const std::string& root, int index, bool lit) {
    cairo_surface_t* canvas = newCanvas(AlmanacPageWidth, AlmanacPageHeight);
    cairo_t* cr = cairo_create(canvas);
    drawAlmanacPage(cr, index, lit);
    cairo_destroy(cr);
    // "00" is the normal picture and "01" the one with the lit button.
    savePng(canvas, imagePath(root, AlmanacFolder,
                              std::string(AlmanacPageStems[index]) + (lit ? "01.png" : "00.png")));
}

} // namespace

// Lists the words painted into the pictures, each with its file and place. The fixed rows repeat
// the label and button calls of backgrounds.cpp, so a word added, moved or renamed there needs the
// same change here.
std::vector<PlacedWord> placedWords() {
    std::vector<PlacedWord> placed = {
        {"Start.png", pictureWord(Subtitle), TitleSubtitlePlace},
        {"Start.png", pictureWord(TitleStartLabel), TitleStartPlace},
        {"MainPage.png", pictureWord(Subtitle), MenuSubtitlePlace},
        {"MainPage.png", pictureWord(MenuStartLabel), MenuStartPlace},
        {"MainPage.png", pictureWord(MenuDeveloperLabel), MenuDeveloperPlace},
        {"MainPage.png", pictureWord(MenuAlmanacLabel), MenuAlmanacPlace},
        {"MainPage.png", pictureWord(MenuSaveLabel), MenuSavePlace},
        {"PauseBG.png", pictureWord(PauseHeading), PauseHeadingPlace},
        {"PauseBG.png", pictureWord(PauseLine), PauseLinePlace},
        {"PauseBG.png", pictureWord(PauseContinueLabel), PauseContinuePlace},
        {"PauseBG.png", pictureWord(PauseMenuLabel), PauseMenuPlace},
        {"PauseBG.png", pictureWord(OptionsLabel), PauseOptionsPlace},
        {"Start.png", pictureWord(OptionsLabel), TitleOptionsPlace},
        {"MainPage.png", pictureWord(OptionsLabel), MenuOptionsPlace},
        {"OptionsBG.png", pictureWord(OptionsHeading), OptionsHeadingPlace},
        {"OptionsBG.png", pictureWord(OptionsRestoreLabel), OptionsRestorePlace},
        {"OptionsBG.png", pictureWord(OptionsBackLabel), OptionsBackPlace},
        {"ZombiesWin.png", pictureWord(GameOverHeading), GameOverHeadingPlace},
        {"ZombiesWin.png", pictureWord(GameOverLine), GameOverLinePlace},
    };
    for (int index = 0; index < AlmanacPageCount; ++index) {
        const auto& page = almanacPages()[index];
        // Only the normal picture is listed, as the lit one has the same words in the same places.
        const std::string file = std::string(AlmanacPageStems[index]) + "00.png";
        placed.push_back({file, page.Title, AlmanacTitlePlace});
        placed.push_back({file, page.ButtonLabel, AlmanacButtonPlace});
    }
    for (const UpgradeCard& card : UpgradeCards) {
        placed.push_back({card.File, pictureWord(upgradeCardLabel(card).c_str()), CardLabelPlace});
    }
    for (int row = 0; row < OptionsListedRows; ++row) {
        // The settings' labels come first, then the actions from index 1 on, so entry 0 of
        // ActionLabels is skipped: with S settings, row S shows ActionLabels[1]. paintOptions
        // picks its labels by the same rule, and the two must stay in step. The unsigned
        // subtraction cannot wrap, as it is reached only when row is at least S.
        const char* label = row < static_cast<int>(std::size(OptionsSettingLabels))
                                ? OptionsSettingLabels[row]
                                : ActionLabels[row - std::size(OptionsSettingLabels) + 1];
        placed.push_back({"OptionsBG.png", pictureWord(label), optionsLabelPlace(row)});
    }
    return placed;
}

void makeAlmanacPages(const std::string& root) {
    // Checked before any drawing because drawAlmanacPage and the stems are indexed without a
    // check. A missing page would otherwise be read past the end of the list.
    if (almanacPages().size() != AlmanacPageCount) {
        giveUp("the almanac has %zu pages written and %d named", almanacPages().size(),
               AlmanacPageCount);
    }
    for (int index = 0; index < AlmanacPageCount; ++index) {
        paintPage(root, index, false);
        paintPage(root, index, true);
    }
}
