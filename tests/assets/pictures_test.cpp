// The generated pictures: the generator writes exactly the catalogue's files,
// every catalogue entry decodes through the game's own loader, sizes agree
// within each animation, sprites carry real alpha, opaque backgrounds have
// none, and the generator is deterministic. Runs in the game folder, where the
// build wrote the RESOURCE tree.
#include "kit/headless.h"
#include "kit/kit.h"
#include "render/render.h"
#include "shell/shell.h"
#include "world/layout.h"
#include "world/tables.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string almanacPage(int page, bool lit) {
    return std::string(AlmanacFolder) + "/" + AlmanacPageStems[page] + (lit ? "01.png" : "00.png");
}

// Pictures the game copies without blending, that fill the whole screen, or
// (the sun icon) that nothing is drawn under: every pixel must be opaque.
// Everything else is drawn with alpha over the picture below it.
std::set<std::string> opaquePictures() {
    std::set<std::string> opaque = {
        "IMG_BACKGROUND/background1.jpg", "IMG_BACKGROUND/MainPage.png", "IMG_BACKGROUND/Start.png",
        "IMG_BACKGROUND/seedbank.png",    "IMG_BACKGROUND/sun.png",
    };
    for (int page = FirstOpaqueAlmanacPage; page < AlmanacPageCount; ++page) {
        opaque.insert(almanacPage(page, false));
        opaque.insert(almanacPage(page, true));
    }
    return opaque;
}

std::string key(const CatalogueEntry& entry) {
    return std::string(entry.Folder) + "/" + entry.File;
}

uint32_t alphaAt(const KitImage& image, int x, int y) {
    return image.Pixels[static_cast<size_t>(y) * image.Width + x] >> 24;
}

// Natural-size decode of one catalogue file; fails the test when it cannot.
KitImage loadNatural(const CatalogueEntry& entry) {
    KitImage image;
    const std::string path = cataloguePath(entry);
    EXPECT_TRUE(fs::is_regular_file(path)) << path << " is missing";
    EXPECT_TRUE(kitLoadImage(image, path.c_str(), 0, 0)) << path << " does not decode";
    return image;
}

// "czb_die7.png" -> "IMG_COMMENZOMBIE/czb_die": the frames of one animation.
std::string seriesOf(const CatalogueEntry& entry) {
    std::string stem = fs::path(entry.File).stem().string();
    while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back()))) {
        stem.pop_back();
    }
    return std::string(entry.Folder) + "/" + stem;
}

// The generator and the game name their pictures from the same tables; a
// picture only one side knows is a drift between them (a series one frame
// short, a renamed file, a leftover), whichever side it is on.
TEST(GeneratedPictures, TheTreeHoldsExactlyTheCatalogue) {
    std::set<std::string> catalogued;
    for (const CatalogueEntry& entry : imageCatalogue()) {
        catalogued.insert(cataloguePath(entry));
    }
    std::set<std::string> written;
    for (const auto& item : fs::recursive_directory_iterator("RESOURCE/IMG")) {
        if (item.is_regular_file()) {
            written.insert(item.path().generic_string());
        }
    }
    for (const std::string& path : catalogued) {
        EXPECT_TRUE(written.contains(path)) << path << " is catalogued but was not generated";
    }
    for (const std::string& path : written) {
        EXPECT_TRUE(catalogued.contains(path))
            << path << " was generated but the game never loads it";
    }
}

TEST(GeneratedPictures, EveryCatalogueFileDecodesAtASaneSize) {
    ASSERT_EQ(imageCatalogue().size(), 230u);
    for (const CatalogueEntry& entry : imageCatalogue()) {
        SCOPED_TRACE(key(entry));
        const KitImage image = loadNatural(entry);
        ASSERT_GT(image.Width, 0);
        ASSERT_GT(image.Height, 0);
        switch (entry.Size) {
        case LoadSize::Window:
            // Drawn for the shipped 1000 x 700 window, so not resampled there.
            EXPECT_EQ(image.Width, 1000);
            EXPECT_EQ(image.Height, 700);
            break;
        case LoadSize::Lawn:
            EXPECT_EQ(image.Width, 1000);
            EXPECT_EQ(image.Height, 600);
            break;
        case LoadSize::Fixed:
            // Enlarging more than twice would blur the icon visibly.
            EXPECT_GE(image.Width * 2, entry.Width);
            EXPECT_GE(image.Height * 2, entry.Height);
            EXPECT_LE(image.Width, entry.Width * 4);
            EXPECT_LE(image.Height, entry.Height * 4);
            break;
        case LoadSize::Natural:
            // Everything natural is drawn inside the 1000 x 700 window.
            EXPECT_LE(image.Width, 1000);
            EXPECT_LE(image.Height, 700);
            EXPECT_GE(image.Width, 16);
            EXPECT_GE(image.Height, 16);
            break;
        }
    }
}

TEST(GeneratedPictures, FramesOfOneAnimationShareTheirSize) {
    std::map<std::string, std::pair<int, int>> sizes;
    for (const CatalogueEntry& entry : imageCatalogue()) {
        if (entry.Size != LoadSize::Natural) {
            continue;
        }
        const KitImage image = loadNatural(entry);
        const auto [it, first] = sizes.try_emplace(seriesOf(entry), image.Width, image.Height);
        if (!first) {
            EXPECT_EQ(it->second, std::make_pair(image.Width, image.Height))
                << key(entry) << " differs from the other frames of " << it->first;
        }
    }
    // A highlighted almanac page replaces the normal one in place, and all
    // pages stand at the same point, so every page has one size.
    std::set<std::pair<int, int>> pageSizes;
    for (const auto& [series, size] : sizes) {
        if (series.starts_with("IMG_Almanac/")) {
            pageSizes.insert(size);
        }
    }
    EXPECT_EQ(pageSizes.size(), 1u);
}

TEST(GeneratedPictures, SpritesHaveTransparentCornersAndOpaqueBackgroundsNone) {
    const std::set<std::string> opaqueKeys = opaquePictures();
    for (const CatalogueEntry& entry : imageCatalogue()) {
        SCOPED_TRACE(key(entry));
        const KitImage image = loadNatural(entry);
        ASSERT_FALSE(image.Pixels.empty());
        int opaque = 0, transparent = 0;
        for (const uint32_t word : image.Pixels) {
            opaque += (word >> 24) == 255;
            transparent += (word >> 24) == 0;
        }
        if (opaqueKeys.contains(key(entry))) {
            EXPECT_EQ(opaque, static_cast<int>(image.Pixels.size()));
            continue;
        }
        const int right = image.Width - 1, bottom = image.Height - 1;
        EXPECT_EQ(alphaAt(image, 0, 0), 0u);
        EXPECT_EQ(alphaAt(image, right, 0), 0u);
        EXPECT_EQ(alphaAt(image, 0, bottom), 0u);
        EXPECT_EQ(alphaAt(image, right, bottom), 0u);
        EXPECT_GT(opaque, 0) << "nothing solid to see";
        EXPECT_GT(transparent, 0);
    }
}

// The highlighted page must show the same page with only its next-page
// button changed, or the page would jump when the pointer enters the button.
TEST(GeneratedPictures, HighlightedAlmanacPageChangesOnlyTheButton) {
    // The next-page region in page pixels.
    const int x0 = AlmanacNextRegion.X0 - AlmanacPageAt.X,
              x1 = AlmanacNextRegion.X1 - AlmanacPageAt.X;
    const int y0 = AlmanacNextRegion.Y0 - AlmanacPageAt.Y,
              y1 = AlmanacNextRegion.Y1 - AlmanacPageAt.Y;
    for (int page = 0; page < AlmanacPageCount; ++page) {
        SCOPED_TRACE(AlmanacPageStems[page]);
        KitImage normal, lit;
        ASSERT_TRUE(
            kitLoadImage(normal, ("RESOURCE/IMG/" + almanacPage(page, false)).c_str(), 0, 0));
        ASSERT_TRUE(kitLoadImage(lit, ("RESOURCE/IMG/" + almanacPage(page, true)).c_str(), 0, 0));
        ASSERT_EQ(normal.Width, lit.Width);
        ASSERT_EQ(normal.Height, lit.Height);
        ASSERT_GT(normal.Width, x1);
        ASSERT_GT(normal.Height, y1);
        int changedInside = 0, changedOutside = 0;
        for (int y = 0; y < normal.Height; ++y) {
            for (int x = 0; x < normal.Width; ++x) {
                const size_t at = static_cast<size_t>(y) * normal.Width + x;
                if (normal.Pixels[at] != lit.Pixels[at]) {
                    const bool inside = x >= x0 && x <= x1 && y >= y0 && y <= y1;
                    (inside ? changedInside : changedOutside) += 1;
                }
            }
        }
        EXPECT_EQ(changedOutside, 0);
        // The button's face lights up; its outline and label may stay.
        EXPECT_GT(changedInside, (x1 - x0 + 1) * (y1 - y0 + 1) / 3);
    }
}

// Runs a tool of the build to its end: its exit code, or -1.
int runTool(std::vector<std::string> args) {
    // The tools may be built with AddressSanitizer, whose leak report would
    // turn the libraries' one-off caches into a failure.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, args[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

std::map<std::string, std::string> readTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(item.path(), root).string();
        if (item.is_regular_file() && name != ".generated") {
            std::ifstream in(item.path(), std::ios::binary);
            files[name].assign(std::istreambuf_iterator<char>(in), {});
        }
    }
    return files;
}

// The mock-ups' lawn frame is the game's own: its top strip matches, pixel for
// pixel, the strip the game draws here from the build's tree, wherever no
// text of the HUD lies (the mock-up sets those in the generator's face).
void expectTheGamesStrip(const fs::path& mock) {
    resetWorld();
    headlessReset();
    initGraphics();
    ASSERT_TRUE(missingPictures().empty());
    drawLawnAndStrip();
    headlessClearLog();
    drawLawnAndStrip();
    // Room for the longest of the HUD's texts beside its corner.
    constexpr int TextWidth = 260, TextHeight = 21;
    std::vector<Point> texts;
    for (const std::string& line : headlessLogLines("text ")) {
        Point at{};
        ASSERT_EQ(std::sscanf(line.c_str(), "text %d %d", &at.X, &at.Y), 2) << line;
        texts.push_back(at);
    }
    ASSERT_FALSE(texts.empty());
    KitImage picture;
    ASSERT_TRUE(kitLoadImage(picture, mock.c_str(), 0, 0)) << mock;
    const KitImage& window = kitWindow();
    ASSERT_EQ(picture.Width, window.Width);
    ASSERT_EQ(picture.Height, window.Height);
    int compared = 0, differing = 0;
    for (int y = 0; y < LawnTop; ++y) {
        for (int x = 0; x < window.Width; ++x) {
            bool underText = false;
            for (const Point& at : texts) {
                underText = underText || (x >= at.X && x < at.X + TextWidth && y >= at.Y &&
                                          y < at.Y + TextHeight);
            }
            if (underText) {
                continue;
            }
            const size_t i = static_cast<size_t>(y) * window.Width + x;
            ++compared;
            differing += (picture.Pixels[i] & 0xffffffu) != (window.Pixels[i] & 0xffffffu);
        }
    }
    EXPECT_GT(compared, 10000);
    EXPECT_EQ(differing, 0) << "of " << compared << " pixels of the strip";
}

// Slow (it runs the whole generator once more, music included): the tree the
// build wrote, the manual and the icons must come out byte for byte the same
// from a fresh run; the mock-ups drawn from that tree show the game's frame.
TEST(GeneratedPictures, GeneratorGivesTheSameBytesAgain) {
    const fs::path out = fs::temp_directory_path() / ("tolvane-assets-" + std::to_string(getpid()));
    fs::remove_all(out);
    ASSERT_EQ(runTool({TOLVANE_ASSETGEN, (out / "RESOURCE").string(), "--manual",
                       (out / "manual").string(), "--icons", (out / "icons").string()}),
              0);
    const std::pair<fs::path, fs::path> trees[] = {{out / "RESOURCE", "RESOURCE"},
                                                   {out / "manual", "manual"},
                                                   {out / "icons", TOLVANE_ICON_DIR}};
    for (const auto& [again, first] : trees) {
        const std::map<std::string, std::string> fresh = readTree(again);
        const std::map<std::string, std::string> built = readTree(first);
        ASSERT_FALSE(fresh.empty()) << again;
        for (const auto& [name, bytes] : built) {
            const auto found = fresh.find(name);
            ASSERT_NE(found, fresh.end()) << name << " was not written again";
            EXPECT_TRUE(found->second == bytes) << name << " differs between two runs";
        }
        EXPECT_EQ(fresh.size(), built.size()) << first;
    }
    ASSERT_EQ(runTool({TOLVANE_SHEETS, (out / "RESOURCE").string(), (out / "sheets").string()}), 0);
    expectTheGamesStrip(out / "sheets" / "mock_lawn.png");
    fs::remove_all(out);
}

} // namespace
