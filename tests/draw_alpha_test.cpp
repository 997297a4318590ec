// Blending must equal the plain formula for every destination byte, source
// byte and alpha, on every instruction set and through every tail, with or
// without a picture's runs, and must never touch a pixel outside the sprite's
// window.
#include "support.h"

#include "render/blend.h"
#include "render/render.h"

#include <cstdint>
#include <random>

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

const char* pathName(BlendPath path) {
    switch (path) {
    case BlendPath::Scalar:
        return "Scalar";
    case BlendPath::Sse2:
        return "Sse2";
    case BlendPath::Avx2:
        return "Avx2";
    }
    return "?";
}

// Every test runs once on each instruction set this processor has.
class DrawAlphaTest : public ::testing::TestWithParam<BlendPath> {
protected:
    void SetUp() override {
        headlessReset();
        previous_ = blendPath();
        if (!useBlendPath(GetParam())) {
            GTEST_SKIP() << pathName(GetParam()) << " does not run on this processor";
        }
    }
    void TearDown() override {
        useBlendPath(previous_);
        headlessReset();
    }
    BlendPath previous_ = BlendPath::Scalar;
};

// All 65536 pairs of destination and source byte, for each alpha, laid out
// in rows of a few widths, since each width takes its own way through the
// kernels: 256 stays in the whole-vector loops, 13 ends with a vector that
// overlaps the one before, 7 is the short run of two overlapping halves (four
// words and an overlap in SSE2), 3 goes word by word. Each channel sees every
// byte value (the three channels differently), and a set top byte in the
// window must come out cleared.
TEST_P(DrawAlphaTest, EqualsThePlainFormulaForEveryTripleInLoopsAndTails) {
    constexpr int Pairs = 256 * 256;
    const auto destination = [](uint32_t pair) {
        const uint32_t v = pair >> 8;
        return 0xFF000000u | ((v ^ 0xA5u) << 16) | ((255 - v) << 8) | v;
    };
    const auto source = [](uint32_t pair, uint32_t a) {
        const uint32_t v = pair & 255;
        return (a << 24) | ((v ^ 0x5Au) << 16) | ((255 - v) << 8) | v;
    };
    std::vector<uint32_t> expected(Pairs);
    int mismatches = 0;
    for (uint32_t a = 0; a < 256; ++a) {
        for (uint32_t pair = 0; pair < Pairs; ++pair) {
            expected[pair] = plainBlend(destination(pair), source(pair, a));
        }
        for (const int width : {256, 13, 7, 3}) {
            const int height = (Pairs + width - 1) / width;
            kitCreateWindow(width, height);
            KitImage sprite = solidImage(width, height, 0);
            KitImage& window = kitWindow();
            for (uint32_t pair = 0; pair < Pairs; ++pair) {
                window.Pixels[pair] = destination(pair);
                sprite.Pixels[pair] = source(pair, a);
            }
            drawAlpha(sprite, 0, 0);
            for (uint32_t pair = 0; pair < Pairs; ++pair) {
                if (window.Pixels[pair] != expected[pair] && ++mismatches <= 5) {
                    ADD_FAILURE() << "width " << width << " alpha " << a << " pair " << pair
                                  << ": got " << std::hex << window.Pixels[pair] << ", want "
                                  << expected[pair];
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_P(DrawAlphaTest, KnownValues) {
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
        for (const bool runs : {false, true}) {
            kitWindow().Pixels[0] = c.Destination;
            KitImage pixel = solidImage(1, 1, c.Source);
            if (runs) {
                kitFindSpans(pixel);
            }
            drawAlpha(pixel, 0, 0);
            EXPECT_EQ(kitWindow().Pixels[0], c.Expected)
                << std::hex << c.Destination << " " << c.Source << (runs ? " with runs" : "");
        }
    }
}

// Sprites made of runs of alpha 0, 255 and in between, of every length around
// the shortest run that is skipped or copied and the widest block, drawn at
// every column offset (cut by the edges: by runs; wholly inside: by blocks),
// must give what blending each pixel gives.
TEST_P(DrawAlphaTest, RunsGiveTheSameWordsAsBlendingEveryPixel) {
    std::minstd_rand random(12345);
    constexpr int W = 96, H = 6;
    for (int trial = 0; trial < 40; ++trial) {
        const int width = 1 + static_cast<int>(random() % 80);
        KitImage sprite = solidImage(width, 3, 0);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < width;) {
                const int length = 1 + static_cast<int>(random() % 40);
                const auto kind = random() % 3;
                for (int i = 0; i < length && column < width; ++i, ++column) {
                    const auto alpha = static_cast<uint32_t>(kind == 0   ? 0
                                                             : kind == 1 ? 255
                                                                         : random() % 256);
                    sprite.Pixels[row * width + column] =
                        (alpha << 24) | static_cast<uint32_t>(random() & 0xFFFFFFu);
                }
            }
        }
        kitFindSpans(sprite);
        for (int x = -width; x <= W; ++x) {
            kitCreateWindow(W, H);
            std::vector<uint32_t> expected(W * H);
            for (size_t i = 0; i < expected.size(); ++i) {
                kitWindow().Pixels[i] = static_cast<uint32_t>(random()) & 0xFFFFFFu;
                expected[i] = kitWindow().Pixels[i];
            }
            const int y = x % 5 - 1; // also cut at the top and the bottom
            for (int row = 0; row < 3; ++row) {
                for (int column = 0; column < width; ++column) {
                    const int px = x + column, py = y + row;
                    if (px >= 0 && px < W && py >= 0 && py < H) {
                        expected[py * W + px] =
                            plainBlend(expected[py * W + px], sprite.Pixels[row * width + column]);
                    }
                }
            }
            drawAlpha(sprite, x, y);
            ASSERT_EQ(kitWindow().Pixels, expected)
                << "trial " << trial << " width " << width << " at " << x << ", " << y;
        }
    }
}

// Every sprite position that hangs over an edge draws exactly the part inside
// and nothing else: no wrap to the other side, no neighbouring row touched.
TEST_P(DrawAlphaTest, ClipsAtEveryEdge) {
    struct Case {
        int X, Y;
    };
    const Case cases[] = {{-3, 2},  {17, 2}, {5, -4},  {5, 8},  {-3, -4},         {17, 8},
                          {-10, 0}, {20, 0}, {0, -10}, {0, 10}, {-2000000000, 5}, {2000000000, 5}};
    constexpr int W = 20, H = 10, w = 6, h = 5;
    KitImage plain = solidImage(w, h, 0xFF00FF00);
    KitImage withRuns = plain;
    kitFindSpans(withRuns);
    for (const KitImage* sprite : {&plain, &withRuns}) {
        for (const Case& c : cases) {
            kitCreateWindow(W, H);
            std::fill(kitWindow().Pixels.begin(), kitWindow().Pixels.end(), 0xFF0000FFu);
            drawAlpha(*sprite, c.X, c.Y);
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
}

TEST_P(DrawAlphaTest, EmptyImageDrawsNothing) {
    kitCreateWindow(4, 4);
    std::fill(kitWindow().Pixels.begin(), kitWindow().Pixels.end(), 0xFF112233u);
    drawAlpha(KitImage{}, 0, 0);
    drawAlpha(solidImage(0, 3, 0xFFFFFFFF), 0, 0);
    drawAlpha(solidImage(3, 0, 0xFFFFFFFF), 0, 0);
    for (uint32_t word : kitWindow().Pixels) {
        EXPECT_EQ(word, 0xFF112233u);
    }
}

INSTANTIATE_TEST_SUITE_P(EachInstructionSet, DrawAlphaTest,
                         ::testing::Values(BlendPath::Scalar, BlendPath::Sse2, BlendPath::Avx2),
                         [](const ::testing::TestParamInfo<BlendPath>& param) {
                             return std::string(pathName(param.param));
                         });

// The runs of a row: maximal runs of alpha 0 and 255, the short ones merged
// into the mixed runs beside them, together covering the row in order.
TEST(PictureRuns, CoverEachRowWithLongClearAndSolidRuns) {
    const auto row = [](std::initializer_list<std::pair<int, uint32_t>> runs) {
        KitImage image;
        for (const auto& [length, alpha] : runs) {
            for (int i = 0; i < length; ++i) {
                image.Pixels.push_back(alpha << 24 | 0x123456u);
            }
        }
        image.Width = static_cast<int>(image.Pixels.size());
        image.Height = 1;
        kitFindSpans(image);
        std::string text;
        for (const KitSpan& span : image.Spans) {
            text += std::to_string(span.Start) + "-" + std::to_string(span.End) +
                    "CSM"[static_cast<int>(span.Kind)] + " ";
        }
        return text;
    };
    EXPECT_EQ(row({{10, 0}, {2, 128}, {12, 255}}), "0-10C 10-12M 12-24S ");
    EXPECT_EQ(row({{10, 0}, {3, 255}, {1, 128}, {9, 0}}), "0-10C 10-14M 14-23C ");
    EXPECT_EQ(row({{7, 0}, {7, 255}}), "0-14M ");
    EXPECT_EQ(row({{8, 0}, {8, 255}}), "0-8C 8-16S ");
    EXPECT_EQ(row({{1, 7}}), "0-1M ");

    KitImage empty;
    kitFindSpans(empty);
    EXPECT_TRUE(empty.Spans.empty());
    EXPECT_TRUE(empty.RowSpans.empty());
}

} // namespace
