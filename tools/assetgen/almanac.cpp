// almanac.cpp -- IMG_Almanac: the five pages of the almanac, each in a normal
// and a highlighted state of its next-page button.
#include "screen_art.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int PageWidth = 740, PageHeight = 520;
// The game draws every page with its corner here.
constexpr int PageX = 130, PageY = 70;
constexpr Region NextPage = inPicture(AlmanacNextRegion, PageX, PageY);

constexpr Rgb HeadingInk = rgb(0x5a2d00);
constexpr Rgb BodyInk = rgb(0x3a2a1a);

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

struct PageEntry {
    Icon Picture;
    const char* Name;
    const char* Text;
};

struct AlmanacPage {
    const char* Stem; // file name without "00.png" / "01.png"
    const char* Title;
    bool Opaque;     // the game copies pages 2 to 4 without blending
    bool StageChart; // the wave page draws its chart in place of entries
    std::vector<PageEntry> Entries;
    const char* Footnote;
    const char* ButtonLabel;
};

const std::vector<AlmanacPage>& almanacPages() {
    static const std::vector<AlmanacPage> pages = {
        {.Stem = "WF",
         .Title = "射手图鉴",
         .Opaque = false,
         .StageChart = false,
         .Entries =
             {
                 {Icon::Shooter0, "单发射手", "开局时的射手。按 J 向面朝的方向发射 1 颗豌豆。"},
                 {Icon::Shooter1, "双发射手",
                  "一次发射 2 颗豌豆，一前一后。击杀 80 只僵尸后出现它的升级卡。"},
                 {Icon::Shooter2, "机枪射手",
                  "一次连发 4 颗豌豆。成为双发射手并击杀 160 只僵尸后出现升级卡。"},
                 {Icon::Shooter3, "三线射手",
                  "上、中、下三行各 4 颗，一次 12 颗豌豆。成为机枪射手并攒够 5000 "
                  "阳光后出现升级卡。"},
             },
         .Footnote = "一次齐射不论多少颗豌豆，只扣一次阳光。",
         .ButtonLabel = "下一页"},
        {.Stem = "ZB",
         .Title = "僵尸图鉴",
         .Opaque = false,
         .StageChart = false,
         .Entries =
             {
                 {Icon::Zombie0, "普通僵尸",
                  "生命 100，每帧走 0.5 像素。最常见的僵尸，消灭后奖励 7 阳光。"},
                 {Icon::Zombie1, "路障僵尸",
                  "戴着安全帽、穿着反光背心，生命 200，每帧走 0.4 像素。击杀 60 只僵尸后登场，奖励 "
                  "15 阳光。"},
                 {Icon::Zombie2, "SC 僵尸",
                  "戴着钢盔、举着铁盾，生命 300，每帧走 0.6 像素。击杀 120 只后登场，奖励 20 阳光。"
                  "向右飞的豌豆伤不了它：绕到它右边，转身向左射击！"},
             },
         .Footnote =
             "僵尸走到草坪最左边，你会失去一条生命。以上为默认数值，可在 Config.ini 中调整。",
         .ButtonLabel = "下一页"},
        {.Stem = "PT",
         .Title = "樱桃炸弹与升级卡",
         .Opaque = true,
         .StageChart = false,
         .Entries =
             {
                 {Icon::Cherry, "樱桃炸弹",
                  "每击杀 30 只僵尸得到一颗（默认）。按 P 扔到射手面前 200 像素处，片刻后爆炸，"
                  "消灭周围 150 像素内的所有僵尸，SC 僵尸也逃不掉。"},
                 {Icon::BombCards, "炸弹卡片",
                  "顶栏的卡片显示炸弹库存：彩色表示还有炸弹，灰色表示已经用完。"},
                 {Icon::UpgradeCards, "升级卡",
                  "击杀 80 只：双发卡；击杀 160 只：机枪卡；阳光达到 5000：三线卡。"
                  "走到卡片上就能拾取，射手立刻升级。"},
             },
         .Footnote = "被炸掉的僵尸同样计入击杀，也有阳光奖励。",
         .ButtonLabel = "下一页"},
        {.Stem = "WD",
         .Title = "操作与技巧",
         .Opaque = true,
         .StageChart = false,
         .Entries =
             {
                 {Icon::MoveKeys, "W A S D 或方向键：移动",
                  "上下左右移动射手；按 A 或 D 时射手转向那一边。"},
                 {Icon::FireKeys, "J 发射 · Q 换豌豆",
                  "普通豌豆 1 阳光，伤害 20；寒冰豌豆 2 阳光，伤害 20 并减速；"
                  "火焰豌豆 3 阳光，伤害 50，还能解冻。"},
                 {Icon::ScreenKeys, "P 炸弹 · E 暂停 · M 图鉴",
                  "暂停或翻看图鉴时，草坪上的一切都会停下来等你。"},
             },
         .Footnote = "阳光不够也能发射，但阳光一旦小于 0，游戏就结束了。",
         .ButtonLabel = "下一页"},
        {.Stem = "ZZXX",
         .Title = "僵尸来袭：波次",
         .Opaque = true,
         .StageChart = true,
         .Entries = {},
         .Footnote = "阳光小于 0 或生命耗尽（默认 5 条）时游戏结束。记得在菜单里存档！",
         .ButtonLabel = "合上图鉴"},
    };
    return pages;
}

// The caps of the wave stages (common + LuZhang + SC on the lawn at once)
// after each kill threshold, starting from the shipped settings.
struct StagePoint {
    int Kills;
    int Cap;
};
constexpr StagePoint StageCaps[] = {
    {0, 6},     {10, 8},    {20, 13},    {40, 18},    {60, 23},  {70, 26},    {100, 36}, {200, 50},
    {250, 63},  {300, 65},  {400, 6},    {550, 39},   {600, 60}, {650, 60},   {750, 90}, {800, 120},
    {900, 150}, {1000, 30}, {1200, 220}, {1400, 150}, {1600, 6}, {2000, 180},
};
struct MusicMark {
    int Kills;
    const char* Name;
};
constexpr MusicMark MusicMarks[] = {
    {400, "水上"}, {1000, "传送带"}, {1600, "水上"}, {2000, "高潮"}};

void paintKeycap(cairo_t* cr, double x, double y, const char* letter) {
    roundedRect(cr, x + 1.5, y + 1.5, 31, 31, 6);
    shadeOutline(cr, rgb(0xffffff), rgb(0xd8cfc0), y, y + 34, Ink, 2.5);
    centredLabel(cr, letter, 17, x + 17, y + 16, rgb(0x2b1d0e), rgb(0xffffff), 1);
}

void paintSeedPacket(cairo_t* cr, double x, double y, double scale, bool grey, int peas) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    roundedRect(cr, 1.5, 1.5, 45, 57, 6);
    shadeOutline(cr, grey ? rgb(0xd0d0d0) : rgb(0xfff2b0), grey ? rgb(0x8a8a8a) : rgb(0xe8b84a), 0,
                 60, Ink, 2.5);
    if (peas > 0) {
        paintShooterFigure(cr, 20, 52, 0.38, true);
        for (int pea = 0; pea < peas; ++pea) {
            paintPeaBall(cr, 34 + pea * 4.0, 12, 3.5, rgb(0x9be05a), rgb(0x5aa02a));
        }
    } else {
        paintCherryPair(cr, 24, 34, 0.45);
    }
    if (grey) {
        roundedRect(cr, 1.5, 1.5, 45, 57, 6);
        setColor(cr, rgb(0x808080), 0.45);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Icons stand in a 150 x 80 box whose top-left corner is (x, y).
void paintIcon(cairo_t* cr, Icon icon, double x, double y) {
    const Rgb peaLight = rgb(0x9be05a), peaDark = rgb(0x5aa02a);
    switch (icon) {
    case Icon::Shooter0:
    case Icon::Shooter1:
    case Icon::Shooter2:
    case Icon::Shooter3: {
        paintShooterFigure(cr, x + 30, y + 76, 0.62, true);
        const int kind = static_cast<int>(icon) - static_cast<int>(Icon::Shooter0);
        const int columns[] = {1, 2, 4, 4};
        const int rows = kind == 3 ? 3 : 1;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns[kind]; ++column) {
                const double cy = y + 33 + (rows == 3 ? (row - 1) * 22.0 : 0);
                paintPeaBall(cr, x + 68 + column * 20.0, cy, 7, peaLight, peaDark);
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
        paintSeedPacket(cr, x + 30, y + 6, 1.15, false, 0);
        paintSeedPacket(cr, x + 90, y + 6, 1.15, true, 0);
        break;
    case Icon::UpgradeCards:
        for (int card = 0; card < 3; ++card) {
            paintSeedPacket(cr, x + 8 + card * 48.0, y + 8, 0.95, false, 2 + card);
        }
        break;
    case Icon::MoveKeys:
        paintKeycap(cr, x + 58, y + 4, "W");
        paintKeycap(cr, x + 20, y + 42, "A");
        paintKeycap(cr, x + 58, y + 42, "S");
        paintKeycap(cr, x + 96, y + 42, "D");
        break;
    case Icon::FireKeys:
        paintKeycap(cr, x + 10, y + 4, "J");
        paintKeycap(cr, x + 10, y + 44, "Q");
        paintPeaBall(cr, x + 66, y + 61, 9, peaLight, peaDark);
        paintPeaBall(cr, x + 94, y + 61, 9, rgb(0x9fe3ff), rgb(0x4aa8e0));
        paintPeaBall(cr, x + 122, y + 61, 9, rgb(0xffdd55), rgb(0xff7a1a));
        for (int pea = 0; pea < 3; ++pea) {
            paintPeaBall(cr, x + 66 + pea * 26.0, y + 21, 7, peaLight, peaDark);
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
void paintStageChart(cairo_t* cr) {
    const double left = 90, right = 690, top = 146, bottom = 290;
    const double maxKills = 2200, maxCap = 230;
    auto px = [&](double kills) { return left + (right - left) * kills / maxKills; };
    auto py = [&](double cap) { return bottom - (bottom - top) * cap / maxCap; };

    roundedRect(cr, 40, 92, 660, 236, 12);
    setColor(cr, rgb(0xffffff), 0.55);
    cairo_fill(cr);
    drawText(cr, "同时在场的僵尸上限", 15, 54, 98, HeadingInk, Align::Left, true);

    // Filled steps under the cap line.
    cairo_move_to(cr, px(0), bottom);
    for (size_t i = 0; i < std::size(StageCaps); ++i) {
        const double next = i + 1 < std::size(StageCaps) ? StageCaps[i + 1].Kills : maxKills;
        cairo_line_to(cr, px(StageCaps[i].Kills), py(StageCaps[i].Cap));
        cairo_line_to(cr, px(next), py(StageCaps[i].Cap));
    }
    cairo_line_to(cr, px(maxKills), bottom);
    cairo_close_path(cr);
    shadeOutline(cr, rgb(0xa9c19a), rgb(0x6f8a68), top, bottom, rgb(0x4e6a48), 2);

    for (const MusicMark& mark : MusicMarks) {
        cairo_move_to(cr, px(mark.Kills) + 0.5, top - 6);
        cairo_line_to(cr, px(mark.Kills) + 0.5, bottom);
        setColor(cr, rgb(0x2f6ab0), 0.8);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        drawText(cr, std::string("♪ ") + mark.Name, 13, px(mark.Kills), top - 22, rgb(0x2f6ab0),
                 Align::Centre, true);
    }
    cairo_move_to(cr, left, bottom);
    cairo_line_to(cr, right, bottom);
    setColor(cr, Ink);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (const int kills : {0, 400, 1000, 1600, 2000}) {
        drawText(cr, std::to_string(kills), 13, px(kills), bottom + 4, BodyInk, Align::Centre);
    }
    drawText(cr, "击杀数", 13, right, bottom + 18, BodyInk, Align::Right);

    drawParagraph(cr,
                  "击杀越多，草坪上同时出现的僵尸就越多：击杀 60 只后路障僵尸登场，120 只后 SC "
                  "僵尸登场。击杀 400、1000 和 1600 只时僵尸会短暂变少，音乐也随之改变；"
                  "击杀 2000 只后进入最终的高潮。",
                  16, 50, 340, 640, BodyInk);
}

void paintPage(const std::string& root, const AlmanacPage& page, bool lit) {
    cairo_surface_t* canvas = newCanvas(PageWidth, PageHeight);
    cairo_t* cr = cairo_create(canvas);
    if (page.Opaque) {
        // Copied without blending, so even the corners must be solid.
        setColor(cr, rgb(0x6a4020));
        cairo_paint(cr);
    }
    roundedRect(cr, 2, 2, PageWidth - 4, PageHeight - 4, 26);
    shadeOutline(cr, rgb(0xc8904f), rgb(0x8a5a2b), 0, PageHeight, Ink, 4);
    roundedRect(cr, 16, 16, PageWidth - 32, PageHeight - 32, 16);
    shadeOutline(cr, rgb(0xfff8e4), rgb(0xf0ddb0), 16, PageHeight - 16, rgb(0x8a5a2b), 2.5);

    // Title ribbon.
    roundedRect(cr, 200, 26, 340, 52, 14);
    shadeOutline(cr, rgb(0x8fe36a), rgb(0x4fae32), 26, 78, Ink, 3);
    centredLabel(cr, page.Title, 30, PageWidth / 2.0, 52, rgb(0xffffff), Ink, 4);

    if (page.StageChart) {
        paintStageChart(cr);
    } else {
        double y = 92;
        for (const PageEntry& entry : page.Entries) {
            paintIcon(cr, entry.Picture, 34, y);
            drawText(cr, entry.Name, 20, 200, y + 2, HeadingInk, Align::Left, true);
            const double used = drawParagraph(cr, entry.Text, 15, 200, y + 30, 500, BodyInk, 1.15);
            y += std::max(78.0, 34 + used) + 4;
        }
    }

    const int number = static_cast<int>(&page - almanacPages().data()) + 1;
    drawParagraph(cr, page.Footnote, 15, 40, 424, 460, HeadingInk);
    drawText(cr,
             "第 " + std::to_string(number) + " 页 / 共 " + std::to_string(almanacPages().size()) +
                 " 页",
             13, 40, 476, rgb(0x8a5a2b));
    paintButton(cr, NextPage, page.ButtonLabel, 22, lit ? LitButton : GreenButton);
    cairo_destroy(cr);
    savePng(canvas,
            imagePath(root, "IMG_Almanac", std::string(page.Stem) + (lit ? "01.png" : "00.png")));
}

} // namespace

void makeAlmanacPages(const std::string& root) {
    for (const AlmanacPage& page : almanacPages()) {
        paintPage(root, page, false);
        paintPage(root, page, true);
    }
}
