// The frame of a game and the texts of its top strip.
#include "support.h"

#include "render/render.h"
#include "world/world.h"

#include <algorithm>

namespace {

using FrameTest = GameTest;

std::vector<std::string> texts() {
    return headlessLogLines("text ");
}

bool hasText(const std::string& line) {
    const std::vector<std::string> all = texts();
    return std::find(all.begin(), all.end(), line) != all.end();
}

// The whole strip of the first frame of a process: the bomb count takes the
// window's initial white on black, everything after it the label colours.
TEST_F(FrameTest, FirstHudOfTheProcess) {
    drawFrame();
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "text 315 70 ffffff 000000| 剩余 0 个 ",
                           "text 30 75 000000 d3eb9c| 200 ",
                           "text 125 10 ffffff 8b4513|豌豆类型          参数",
                           "text 820 70 ffffff 8b4513|图鉴 M",
                           "text 118 70 ffffff 8b4513|普通豌豆",
                           "text 220 30 ffffff 8b4513|伤害 20",
                           "text 200 70 ffffff 8b4513| 消耗阳光 1  ",
                           "text 415 10 ffffff 8b4513|击杀僵尸",
                           "text 415 40 ffffff 8b4513| 击杀 0  ",
                           "text 530 20 ffffff 8b4513|生命",
                           "text 535 40 ffffff 8b4513| 5 ",
                           "text 920 70 ffffff 8b4513|暂停 E",
                       }));
    // The frame is shown only after its delay.
    const std::vector<std::string>& log = headlessLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "sleep 20");
    EXPECT_EQ(log.back(), "flush");
}

TEST_F(FrameTest, PeaKindRows) {
    struct Case {
        int32_t Kind;
        const char* Name;
        const char* Cost;
        const char* Damage;
        bool Slows;
    };
    const Case cases[] = {
        {0, "普通豌豆", " 消耗阳光 1  ", "伤害 20", false},
        {1, "寒冰豌豆", " 消耗阳光 2  ", "伤害 20", true},
        {2, "火焰豌豆", " 消耗阳光 3  ", "伤害 50", false},
    };
    for (const Case& c : cases) {
        headlessClearLog();
        PeaKind = c.Kind;
        drawHud();
        EXPECT_TRUE(hasText(std::string("text 118 70 ffffff 8b4513|") + c.Name)) << c.Kind;
        EXPECT_TRUE(hasText(std::string("text 200 70 ffffff 8b4513|") + c.Cost)) << c.Kind;
        EXPECT_TRUE(hasText(std::string("text 220 30 ffffff 8b4513|") + c.Damage)) << c.Kind;
        EXPECT_EQ(hasText("text 230 50 ffffff 8b4513|减速"), c.Slows) << c.Kind;
    }
    headlessClearLog();
    PeaKind = 3;
    drawHud();
    EXPECT_EQ(texts().size(), 9u); // no pea-kind row at all
}

// Extreme values are shown whole, the minus sign included.
TEST_F(FrameTest, NumbersKeepTheirSignsAndDigits) {
    Sun = -2147483647 - 1;
    KillNumber = 2147483647;
    CherryBombCount = -1234567890;
    drawHud();
    drawHud();
    EXPECT_TRUE(hasText("text 30 75 000000 d3eb9c| -2147483648 "));
    EXPECT_TRUE(hasText("text 415 40 ffffff 8b4513| 击杀 2147483647  "));
    EXPECT_TRUE(hasText("text 315 70 ffffff 8b4513| 剩余 -1234567890 个 "));
}

// The bomb card of the strip: grey for an empty (or negative) stock.
TEST_F(FrameTest, CherryBombCardFollowsTheStock) {
    ImgCherryBombGray.Width = ImgCherryBombGray.Height = 1;
    ImgCherryBombGray.Pixels.assign(1, 0xFF0000FFu);
    ImgCherryBombCard.Width = ImgCherryBombCard.Height = 1;
    ImgCherryBombCard.Pixels.assign(1, 0xFFFF0000u);
    const struct {
        int32_t Count;
        uint32_t Pixel;
    } cases[] = {{0, 0x0000FF}, {-1, 0x0000FF}, {1, 0xFF0000}, {7, 0xFF0000}};
    for (const auto& c : cases) {
        CherryBombCount = c.Count;
        drawFrame();
        EXPECT_EQ(kitWindow().Pixels[10 * 1000 + 300], c.Pixel) << c.Count;
    }
    ImgCherryBombGray = KitImage{};
    ImgCherryBombCard = KitImage{};
}

} // namespace
