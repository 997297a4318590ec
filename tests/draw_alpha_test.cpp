// Blending must equal the plain formula for every destination byte, source
// byte and alpha, and must never touch a pixel outside the sprite's window.
#include "support.h"

#include "render/render.h"

#include <cstdint>

namespace {

uint32_t plainBlend(uint32_t d, uint32_t s) {
    const uint32_t a = s >> 24;
    uint32_t out = 0;
    for (int shift : {0, 8, 16}) {
        const uint32_t dc = (d >> shift) & 255, sc = (s >> shift) & 255;
        out |= (dc * (255 - a) / 255 + sc * a / 255) << shift;
    }
    return out;
}

KitImage solidImage(int width, int height, uint32_t word) {
    KitImage image;
    image.Width = width;
    image.Height = height;
    image.Pixels.assign(static_cast<size_t>(width) * height, word);
    return image;
}

class DrawAlphaTest : public ::testing::Test {
protected:
    void SetUp() override { headlessReset(); }
};

// Destination rows and source columns run through every byte value in each
// channel (differently per channel), so each alpha covers every pair.
TEST_F(DrawAlphaTest, EqualsThePlainFormulaForEveryTriple) {
    kitCreateWindow(256, 256);
    KitImage sprite = solidImage(256, 256, 0);
    int mismatches = 0;
    for (uint32_t a = 0; a < 256; ++a) {
        KitImage& window = kitWindow();
        for (uint32_t row = 0; row < 256; ++row) {
            for (uint32_t column = 0; column < 256; ++column) {
                // A set top byte must come out cleared.
                window.Pixels[row * 256 + column] =
                    0xFF000000u | ((row ^ 0xA5u) << 16) | ((255 - row) << 8) | row;
                sprite.Pixels[row * 256 + column] =
                    (a << 24) | ((column ^ 0x5Au) << 16) | ((255 - column) << 8) | column;
            }
        }
        const std::vector<uint32_t> before = window.Pixels;
        drawAlpha(sprite, 0, 0);
        for (size_t i = 0; i < before.size(); ++i) {
            const uint32_t expected = plainBlend(before[i], sprite.Pixels[i]);
            if (window.Pixels[i] != expected && ++mismatches <= 5) {
                ADD_FAILURE() << "alpha " << a << " pixel " << i << ": got " << std::hex
                              << window.Pixels[i] << ", want " << expected;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(DrawAlphaTest, KnownValues) {
    struct Case {
        uint32_t Destination, Source, Expected;
    };
    const Case cases[] = {
        {0x0A0A0A, 0x010A0A0A, 0x090909}, // the same colour over itself loses a step
        {0xFFFFFF, 0x80000000, 0x7F7F7F},   {0x000000, 0x80FFFFFF, 0x808080},
        {0xFF123456, 0x00ABCDEF, 0x123456}, // transparent: colour kept, top byte cleared
        {0x123456, 0xFFABCDEF, 0xABCDEF},   // opaque: exactly the source
    };
    kitCreateWindow(1, 1);
    for (const Case& c : cases) {
        kitWindow().Pixels[0] = c.Destination;
        drawAlpha(solidImage(1, 1, c.Source), 0, 0);
        EXPECT_EQ(kitWindow().Pixels[0], c.Expected)
            << std::hex << c.Destination << " " << c.Source;
    }
}

// Every sprite position that hangs over an edge draws exactly the part inside
// and nothing else: no wrap to the other side, no neighbouring row touched.
TEST_F(DrawAlphaTest, ClipsAtEveryEdge) {
    struct Case {
        int X, Y;
    };
    const Case cases[] = {{-3, 2},  {17, 2}, {5, -4},  {5, 8},  {-3, -4},         {17, 8},
                          {-10, 0}, {20, 0}, {0, -10}, {0, 10}, {-2000000000, 5}, {2000000000, 5}};
    constexpr int W = 20, H = 10, w = 6, h = 5;
    const KitImage sprite = solidImage(w, h, 0xFF00FF00);
    for (const Case& c : cases) {
        kitCreateWindow(W, H);
        std::fill(kitWindow().Pixels.begin(), kitWindow().Pixels.end(), 0xFF0000FFu);
        drawAlpha(sprite, c.X, c.Y);
        for (int py = 0; py < H; ++py) {
            for (int px = 0; px < W; ++px) {
                const bool inside =
                    px >= c.X && px < int64_t{c.X} + w && py >= c.Y && py < int64_t{c.Y} + h;
                EXPECT_EQ(kitWindow().Pixels[py * W + px], inside ? 0x00FF00u : 0xFF0000FFu)
                    << "sprite at " << c.X << "," << c.Y << " pixel " << px << "," << py;
            }
        }
    }
}

TEST_F(DrawAlphaTest, EmptyImageDrawsNothing) {
    kitCreateWindow(4, 4);
    std::fill(kitWindow().Pixels.begin(), kitWindow().Pixels.end(), 0xFF112233u);
    drawAlpha(KitImage{}, 0, 0);
    drawAlpha(solidImage(0, 3, 0xFFFFFFFF), 0, 0);
    drawAlpha(solidImage(3, 0, 0xFFFFFFFF), 0, 0);
    for (uint32_t word : kitWindow().Pixels) {
        EXPECT_EQ(word, 0xFF112233u);
    }
}

} // namespace
