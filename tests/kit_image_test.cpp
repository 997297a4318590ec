// Pictures in the kit shared by both backends: loading (sizes, failures, the
// edges of scaled sprites) and the plain copy to the window.
#include "kit/common/single_thread.h"
#include "kit/headless.h"
#include "support.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Pixels given as 0xAARRGGBB words, written as an RGBA PNG.
void writePng(const char* path, int width, int height, const std::vector<uint32_t>& words) {
    std::vector<unsigned char> rgba;
    for (uint32_t word : words) {
        rgba.push_back(static_cast<unsigned char>(word >> 16));
        rgba.push_back(static_cast<unsigned char>(word >> 8));
        rgba.push_back(static_cast<unsigned char>(word));
        rgba.push_back(static_cast<unsigned char>(word >> 24));
    }
    ASSERT_NE(stbi_write_png(path, width, height, 4, rgba.data(), width * 4), 0);
}

class KitImages : public ::testing::Test {
protected:
    void SetUp() override { headlessReset(); }
    void TearDown() override { headlessReset(); }
    ScratchFolder folder_;
};

TEST_F(KitImages, NaturalLoadKeepsSizeAndPixelWords) {
    const std::vector<uint32_t> words = {0xff102030, 0x80ff0000, 0x00000000,
                                         0xff00ff00, 0x400000ff, 0xffffffff};
    writePng("small.png", 3, 2, words);
    KitImage image;
    ASSERT_TRUE(kitLoadImage(image, "small.png", 0, 0));
    EXPECT_EQ(image.Width, 3);
    EXPECT_EQ(image.Height, 2);
    EXPECT_EQ(image.Pixels, words);
}

// PNG files of every common layout come out as the same 0xAARRGGBB words.
TEST_F(KitImages, PngLayoutsGiveTheSameWords) {
    const unsigned char grey[] = {0x00, 0x80, 0xFF};
    const unsigned char greyAlpha[] = {0x00, 0x00, 0x80, 0x40, 0xFF, 0xFF};
    const unsigned char rgb[] = {0x10, 0x20, 0x30, 0xFF, 0x00, 0x80, 0x01, 0x02, 0x03};
    struct Case {
        const char* Path;
        int Channels;
        const unsigned char* Bytes;
        std::vector<uint32_t> Words;
    };
    const Case cases[] = {
        {"grey.png", 1, grey, {0xff000000, 0xff808080, 0xffffffff}},
        {"grey_alpha.png", 2, greyAlpha, {0x00000000, 0x40808080, 0xffffffff}},
        {"rgb.png", 3, rgb, {0xff102030, 0xffff0080, 0xff010203}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(stbi_write_png(c.Path, 3, 1, c.Channels, c.Bytes, 3 * c.Channels), 0);
        KitImage image;
        ASSERT_TRUE(kitLoadImage(image, c.Path, 0, 0)) << c.Path;
        EXPECT_EQ(image.Pixels, c.Words) << c.Path;
    }
}

// The game's own pictures, with a missing and a broken file among them, come
// out of a batch loaded on every core exactly as each loads on its own, in
// the batch's order.
TEST_F(KitImages, BatchLoadEqualsLoadingEachOnItsOwn) {
    std::ofstream("broken.png") << "not a picture at all";
    const std::filesystem::path pictures = std::filesystem::path(TOLVANE_GAME_DIR) / "RESOURCE";
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(pictures)) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".png" || extension == ".jpg") {
            paths.push_back(entry.path().string());
        }
    }
    ASSERT_GT(paths.size(), 200u) << "the game folder has no pictures";
    std::sort(paths.begin(), paths.end());
    paths.insert(paths.begin() + 7, "absent.png");
    paths.insert(paths.begin() + 100, "broken.png");

    std::vector<KitImage> alone(paths.size()), together(paths.size());
    std::vector<KitImageLoad> batch;
    for (size_t i = 0; i < paths.size(); ++i) {
        // Every fifth picture is scaled, as the game scales some.
        const int side = i % 5 == 0 ? 40 : 0;
        KitImageLoad load;
        load.Image = &together[i];
        load.Path = paths[i];
        load.Width = side;
        load.Height = side;
        batch.push_back(load);
    }
    kitStartLoadingImages(batch);
    kitFinishLoadingImages();
    for (size_t i = 0; i < paths.size(); ++i) {
        const bool loaded =
            kitLoadImage(alone[i], paths[i].c_str(), batch[i].Width, batch[i].Height);
        EXPECT_EQ(batch[i].Loaded, loaded) << paths[i];
        EXPECT_EQ(batch[i].Loaded, paths[i] != "absent.png" && paths[i] != "broken.png");
        ASSERT_EQ(together[i].Width, alone[i].Width) << paths[i];
        ASSERT_EQ(together[i].Height, alone[i].Height) << paths[i];
        ASSERT_EQ(together[i].Pixels, alone[i].Pixels) << paths[i];
        ASSERT_EQ(together[i].MixedWords, alone[i].MixedWords) << paths[i];
        ASSERT_EQ(together[i].SolidBlocks, alone[i].SolidBlocks) << paths[i];
    }
}

// Where there are no threads (the browser), the batch loads in slices on the
// game's thread, each at least one picture however small its budget, and
// whatever is left when the game needs them all comes with the finish.
// Elsewhere the workers load it, and a slice only asks whether they are at it.
TEST_F(KitImages, SlicesLoadTheBatchAPictureAtLeastEach) {
    std::vector<std::string> paths;
    for (int i = 0; i < 6; ++i) {
        paths.push_back("p" + std::to_string(i) + ".png");
        writePng(paths.back().c_str(), 2, 1, {0xff000000u + static_cast<uint32_t>(i), 0x80ffffffu});
    }
    std::vector<KitImage> pictures(paths.size());
    std::vector<KitImageLoad> batch;
    for (size_t i = 0; i < paths.size(); ++i) {
        KitImageLoad load;
        load.Image = &pictures[i];
        load.Path = paths[i];
        batch.push_back(load);
    }
    EXPECT_FALSE(kit::loadMoreImages(0)) << "no batch is loading";
    kitStartLoadingImages(batch);
    if constexpr (kit::SingleThread) {
        EXPECT_FALSE(batch[0].Loaded) << "the start only records the batch";
        // Four slices of one picture each, then the finish takes the last two.
        for (size_t slice = 0; slice < 4; ++slice) {
            EXPECT_TRUE(kit::loadMoreImages(0));
            EXPECT_TRUE(batch[slice].Loaded);
            EXPECT_FALSE(batch[slice + 1].Loaded);
        }
    }
    kitFinishLoadingImages();
    EXPECT_FALSE(kit::loadMoreImages(0));
    for (size_t i = 0; i < paths.size(); ++i) {
        EXPECT_TRUE(batch[i].Loaded) << paths[i];
        EXPECT_EQ(pictures[i].Pixels,
                  (std::vector<uint32_t>{0xff000000u + static_cast<uint32_t>(i), 0x80ffffffu}));
    }
}

#if GTEST_HAS_DEATH_TEST
// A library that ends the process with exit() while a batch still loads
// (Xlib does when the display goes away) runs the static destructors: the
// workers must be stopped before them, or they write into destroyed
// pictures and a thread still joinable ends the process in std::terminate.
// (On Windows no library ends the game so, and death tests re-run the
// program instead of forking it; in the browser nothing forks, and no
// workers load a batch.)
TEST_F(KitImages, ExitWhileABatchLoadsEndsWithItsOwnCode) {
    if (!childrenFork()) {
        GTEST_SKIP() << "death tests start the program again here";
    }
    const int side = 1200;
    writePng("big.png", side, side, std::vector<uint32_t>(side * side, 0xff336699));
    // The child starts afresh, as the game does: its pictures exist before
    // its first batch, so the kit's exit handler is registered after them.
    // Forked from this process, whose earlier tests registered it first, the
    // pictures would be destroyed before the handler stops the workers.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // Static, as the game's pictures are, so that exit() destroys them.
            static std::vector<KitImage> pictures(64);
            static std::vector<KitImageLoad> batch;
            for (KitImage& picture : pictures) {
                KitImageLoad load;
                load.Image = &picture;
                load.Path = "big.png";
                load.Width = load.Height = side / 2 + 1;
                batch.push_back(load);
            }
            kitStartLoadingImages(batch);
            std::exit(3);
        },
        testing::ExitedWithCode(3), "");
    GTEST_FLAG_SET(death_test_style, style);
}
#endif

TEST_F(KitImages, ScaledLoadTakesTheAskedSize) {
    writePng("tile.png", 4, 2, std::vector<uint32_t>(8, 0xff336699));
    struct Case {
        int AskW, AskH, W, H;
    };
    for (const Case c : {Case{100, 100, 100, 100}, Case{200, 50, 200, 50}, Case{1, 1, 1, 1},
                         Case{10, 0, 10, 5}, Case{0, 6, 12, 6}}) {
        KitImage image;
        ASSERT_TRUE(kitLoadImage(image, "tile.png", c.AskW, c.AskH));
        EXPECT_EQ(image.Width, c.W) << c.AskW << "x" << c.AskH;
        EXPECT_EQ(image.Height, c.H) << c.AskW << "x" << c.AskH;
        ASSERT_EQ(image.Pixels.size(), static_cast<size_t>(c.W * c.H));
        EXPECT_EQ(image.Pixels.front(), 0xff336699u) << "a flat colour stays flat";
    }
}

TEST_F(KitImages, JpegPicturesComeOutOpaque) {
    std::vector<unsigned char> rgb(16 * 8 * 3, 90);
    ASSERT_NE(stbi_write_jpg("lawn.jpg", 16, 8, 3, rgb.data(), 90), 0);
    KitImage image;
    ASSERT_TRUE(kitLoadImage(image, "lawn.jpg", 32, 16));
    ASSERT_EQ(image.Pixels.size(), 32u * 16u);
    for (uint32_t word : image.Pixels) {
        ASSERT_EQ(word >> 24, 0xffu);
    }
}

TEST_F(KitImages, UpscaledSpriteEdgesGetNoDarkFringe) {
    // A white square in a transparent black surround: scaling that mixes the
    // invisible black into the edge turns the edge grey.
    constexpr int Side = 8;
    std::vector<uint32_t> words(Side * Side, 0x00000000);
    for (int y = 2; y < 6; ++y) {
        for (int x = 2; x < 6; ++x) {
            words[y * Side + x] = 0xffffffff;
        }
    }
    writePng("sprite.png", Side, Side, words);
    KitImage image;
    ASSERT_TRUE(kitLoadImage(image, "sprite.png", 64, 64));
    int edgePixels = 0;
    for (uint32_t word : image.Pixels) {
        const uint32_t alpha = word >> 24;
        if (alpha < 4) {
            continue;
        }
        edgePixels += alpha < 250 ? 1 : 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            ASSERT_GE((word >> shift) & 0xffu, 250u) << std::hex << word;
        }
    }
    EXPECT_GT(edgePixels, 0) << "a smooth scale has partly transparent edge pixels";
}

TEST_F(KitImages, MissingOrBrokenFilesFailWithoutCrashing) {
    std::ofstream("broken.png") << "not a picture at all";
    // A real PNG cut short in the middle of its pixels.
    writePng("whole.png", 64, 64, std::vector<uint32_t>(64 * 64, 0x80123456));
    const auto size = std::filesystem::file_size("whole.png");
    std::filesystem::copy_file("whole.png", "cut.png");
    std::filesystem::resize_file("cut.png", size / 2);
    for (const char* path : {"absent.png", "broken.png", "cut.png", "RESOURCE/IMG/none/x.png"}) {
        KitImage natural;
        natural.Width = 5;
        natural.Height = 5;
        natural.Pixels.assign(25, 1u);
        EXPECT_FALSE(kitLoadImage(natural, path, 0, 0)) << path;
        EXPECT_EQ(natural.Width, 0) << path;
        EXPECT_TRUE(natural.Pixels.empty()) << path;

        KitImage sized;
        EXPECT_FALSE(kitLoadImage(sized, path, 20, 10)) << path;
        ASSERT_EQ(sized.Width, 20);
        ASSERT_EQ(sized.Height, 10);
        ASSERT_EQ(sized.Pixels.size(), 200u);
        for (uint32_t word : sized.Pixels) {
            EXPECT_EQ(word >> 24, 0xffu) << "the stand-in must show under drawAlpha too";
        }
        EXPECT_NE(std::count(sized.Pixels.begin(), sized.Pixels.end(), sized.Pixels[0]), 200)
            << "the stand-in is a visible pattern, not a flat fill";
    }
    KitImage none;
    EXPECT_FALSE(kitLoadImage(none, nullptr, 0, 0));
}

// ---- the plain copy

constexpr uint32_t Untouched = 0x00abcdef;

// The window after copying image to (x, y), worked out pixel by pixel: the
// window keeps colours only.
std::vector<uint32_t> expectedCopy(const KitImage& window, const KitImage& image, int x, int y) {
    std::vector<uint32_t> words = window.Pixels;
    for (int wy = 0; wy < window.Height; ++wy) {
        for (int wx = 0; wx < window.Width; ++wx) {
            const int64_t ix = int64_t{wx} - x;
            const int64_t iy = int64_t{wy} - y;
            if (ix >= 0 && iy >= 0 && ix < image.Width && iy < image.Height) {
                words[wy * window.Width + wx] =
                    image.Pixels[static_cast<size_t>(iy * image.Width + ix)] & 0xFFFFFFu;
            }
        }
    }
    return words;
}

TEST_F(KitImages, CopyIsClippedToTheWindowAtEveryEdge) {
    KitImage image;
    image.Width = 3;
    image.Height = 2;
    image.Pixels = {0xff000001, 0xff000002, 0xff000003, 0x00000004, 0x80000005, 0xff000006};
    struct Case {
        int X, Y;
    };
    for (const Case c : {Case{0, 0}, Case{2, 1}, Case{-1, -1}, Case{-2, 3}, Case{6, 4}, Case{7, 5},
                         Case{8, 0}, Case{0, 6}, Case{-3, 0}, Case{0, -2}, Case{INT_MAX - 1, 0},
                         Case{INT_MIN + 1, INT_MIN + 1}}) {
        headlessReset();
        kitCreateWindow(8, 6);
        kitSetBackColor(Untouched);
        kitClearWindow();
        const std::vector<uint32_t> expected = expectedCopy(kitWindow(), image, c.X, c.Y);
        kitCopyImage(image, c.X, c.Y);
        EXPECT_EQ(kitWindow().Pixels, expected) << "at " << c.X << ", " << c.Y;
    }
}

TEST_F(KitImages, EmptyImageOrNoWindowCopiesNothing) {
    KitImage image;
    image.Width = 2;
    image.Height = 2;
    image.Pixels.assign(4, 0xff112233);
    kitCopyImage(image, 0, 0); // before any window: must not write anywhere

    kitCreateWindow(4, 4);
    kitSetBackColor(Untouched);
    kitClearWindow();
    kitCopyImage(KitImage{}, 1, 1);
    for (uint32_t word : kitWindow().Pixels) {
        ASSERT_EQ(word, Untouched);
    }
}

} // namespace
