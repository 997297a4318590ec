// The Windows decoders of the game's sounds (Media Foundation): a track comes
// out trimmed to its music, so that its loop joins its last frame to its
// first without a gap or a jump, and the same again after every rewind.
#include "kit/common/media.h"
#include "support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

using namespace kit::media;

const std::filesystem::path Sounds = std::filesystem::path(TOLVANE_GAME_DIR) / "RESOURCE" / "SND";

// A whole pass of the track, as the decode thread reads it.
std::vector<int16_t> onePass(TrackDecoder* decoder) {
    std::vector<int16_t> all;
    int16_t chunk[2 * 4096];
    bool ended = false;
    while (!ended) {
        const size_t frames = readTrackFrames(decoder, chunk, 4096, &ended);
        all.insert(all.end(), chunk, chunk + 2 * frames);
    }
    return all;
}

int jump(const std::vector<int16_t>& a, size_t from, const std::vector<int16_t>& b, size_t to) {
    return std::max(std::abs(a[from] - b[to]), std::abs(a[from + 1] - b[to + 1]));
}

// The looping tracks are rendered so that their end flows into their start:
// trimmed right, the step from the last frame to the first is no larger than
// the steps inside the music. A trim off by even a few frames jumps.
TEST(WindowsDecoders, LoopingTracksJoinWithoutAJumpAndRepeatExactly) {
    for (const char* name : {"MainTheme.mp3", "Water.mp3", "Conveyor.mp3"}) {
        SCOPED_TRACE(name);
        std::string why;
        TrackDecoder* decoder = openTrackDecoder((Sounds / name).string(), &why);
        ASSERT_NE(decoder, nullptr) << why;
        const std::vector<int16_t> first = onePass(decoder);
        ASSERT_TRUE(rewindTrack(decoder));
        const std::vector<int16_t> second = onePass(decoder);
        closeTrackDecoder(decoder);

        ASSERT_GT(first.size(), 2u * Rate);
        EXPECT_EQ(first, second);
        std::vector<int> steps;
        for (size_t i = 2; i < first.size(); i += 2) {
            steps.push_back(jump(first, i - 2, first, i));
        }
        std::sort(steps.begin(), steps.end());
        const int usual = steps[steps.size() * 999 / 1000];
        EXPECT_LE(jump(first, first.size() - 2, first, 0), usual);
    }
}

TEST(WindowsDecoders, FilesThatAreNoSoundAreRefusedWithAReason) {
    ScratchFolder folder;
    {
        std::FILE* file = std::fopen("noise.mp3", "wb");
        std::fputs("not a sound at all", file);
        std::fclose(file);
    }
    std::string why;
    EXPECT_EQ(openTrackDecoder("noise.mp3", &why), nullptr);
    EXPECT_FALSE(why.empty());
    why.clear();
    EXPECT_TRUE(decodeEffectFile("noise.mp3", &why).empty());
    EXPECT_FALSE(why.empty());
}

TEST(WindowsDecoders, EffectsDecodeToStereoAtTheMixersRate) {
    std::string why;
    const std::vector<int16_t> splat = decodeEffectFile((Sounds / "splat.wav").string(), &why);
    EXPECT_GT(splat.size(), 2u * Rate / 20) << why;
    EXPECT_EQ(splat.size() % 2, 0u);
    EXPECT_TRUE(
        std::any_of(splat.begin(), splat.end(), [](int16_t s) { return std::abs(s) > 1000; }));
}

} // namespace
