// The player on real decoded audio, without a sound card: the tests decode in
// step with the mixer, pull its output directly and compare it, frame by
// frame, with a plain decode of the same file at the mixer's levels.
#include "kit/common/media.h"
#include "kit/common/single_thread.h"
#include "kit/kit.h"
#include "kit_media_support.h"

#include <gtest/gtest.h>
#include <mpg123.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace kit::media;

constexpr const char* Jingle = "RESOURCE/SND/Lose.mp3";
constexpr const char* Theme = "RESOURCE/SND/MainTheme.mp3";
constexpr const char* Splat = "RESOURCE/SND/splat.wav";
constexpr const char* Blast = "RESOURCE/SND/CherryBomb.wav";

// The whole track as a gapless decoder gives it: left, right, left, right...
std::vector<int16_t> decodeWhole(const char* path) {
    mpg123_handle* h = mpg123_new(nullptr, nullptr);
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    mpg123_format_none(h);
    mpg123_format(h, Rate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    std::vector<int16_t> all;
    if (mpg123_open(h, path) == MPG123_OK) {
        int16_t buffer[8192];
        size_t bytes = 0;
        int status = MPG123_OK;
        while (status == MPG123_OK || status == MPG123_NEW_FORMAT) {
            status = mpg123_read(h, buffer, sizeof buffer, &bytes);
            all.insert(all.end(), buffer, buffer + bytes / sizeof(int16_t));
        }
    }
    mpg123_delete(h);
    return all;
}

// A sample as the mixer puts it out at this level.
int16_t at(float level, int16_t sample) {
    return static_cast<int16_t>(std::lrint(sample * level));
}

// The largest difference between out[from + i] and the expected frames
// expected(i), for count frames, per channel sample.
template <typename Expected>
int largestMiss(const std::vector<int16_t>& out, size_t from, size_t count, Expected expected) {
    int miss = 0;
    for (size_t i = 0; i < count; ++i) {
        for (int c = 0; c < 2; ++c) {
            miss = std::max(miss, std::abs(out[2 * (from + i) + c] - expected(i, c)));
        }
    }
    return miss;
}

bool silent(const std::vector<int16_t>& out, size_t from, size_t count) {
    return std::all_of(out.begin() + static_cast<long>(2 * from),
                       out.begin() + static_cast<long>(2 * (from + count)),
                       [](int16_t s) { return s == 0; });
}

class MixTest : public ::testing::Test {
protected:
    void SetUp() override {
        linkGameResources();
        player.Feed = &decoder;
        player.Output = &mixer;
    }
    void TearDown() override {
        resetPlayer(player);
        kitSetSoundLevels(FullSoundLevel, FullSoundLevel);
    }

    void send(const char* command, Result expected = Result::Ok) {
        EXPECT_EQ(sendCommand(player, command), expected) << command;
    }

    // What the device would take in the next `frames` frames, after the game
    // thread's yield point, decoding ahead as the decode thread would.
    std::vector<int16_t> pull(size_t frames) {
        publish(player);
        constexpr size_t Callback = 1024;
        std::vector<int16_t> out(2 * frames);
        for (size_t done = 0; done < frames; done += Callback) {
            decodeAhead(decoder);
            mix(mixer, &out[2 * done], static_cast<int>(std::min(Callback, frames - done)));
        }
        return out;
    }

    int64_t position(const char* alias) const {
        return findChannel(player, alias)->Track->Position.load();
    }

    ScratchFolder folder_;
    Player player;
    Mixer mixer;
    Decoder decoder;
};

TEST_F(MixTest, ALoopingChannelKeepsSoundingPastItsEnd) {
    const std::vector<int16_t> track = decodeWhole(Jingle);
    const size_t length = track.size() / 2;
    ASSERT_GT(length, static_cast<size_t>(Rate));
    send("open RESOURCE/SND/Lose.mp3 alias a");
    send("play a repeat");
    const std::vector<int16_t> out = pull(2 * length + Rate / 2);
    // After the fade-in every frame is the track's, and past its end the
    // track starts again with no gap, twice.
    const auto looped = [&](size_t i, int c) {
        return at(MusicLevel, track[2 * (i % length) + c]);
    };
    EXPECT_LE(largestMiss(out, FadeFrames, 2 * length + Rate / 2 - FadeFrames,
                          [&](size_t i, int c) { return looped(i + FadeFrames, c); }),
              1);
}

TEST_F(MixTest, AResumeWithoutRepeatFallsSilentAtTheEndAndStaysSilent) {
    const std::vector<int16_t> track = decodeWhole(Jingle);
    const size_t length = track.size() / 2;
    send("open RESOURCE/SND/Lose.mp3 alias a");
    send("play a repeat");
    pull(Rate);
    // The per-pass pause check: pause, then a play that carries no repeat.
    send("pause a");
    send("play a");
    const size_t left = length - Rate;
    const std::vector<int16_t> out = pull(left + Rate);
    EXPECT_LE(
        largestMiss(out, 0, left - FadeFrames,
                    [&](size_t i, int c) { return at(MusicLevel, track[2 * (Rate + i) + c]); }),
        1);
    EXPECT_TRUE(silent(out, left, Rate)) << "the track went on past its end";
    // Further passes' resumes change nothing: it stays at its end, silent.
    for (int pass = 0; pass < 3; ++pass) {
        send("pause a");
        send("play a");
        EXPECT_TRUE(silent(pull(Rate / 4), 0, Rate / 4));
    }
    EXPECT_EQ(position("a"), static_cast<int64_t>(length));
    // A play with repeat starts it over.
    send("play a repeat");
    const std::vector<int16_t> again = pull(Rate);
    EXPECT_LE(largestMiss(
                  again, FadeFrames, Rate - FadeFrames,
                  [&](size_t i, int c) { return at(MusicLevel, track[2 * (FadeFrames + i) + c]); }),
              1);
}

TEST_F(MixTest, PauseHoldsThePositionAndPlayResumesThere) {
    const std::vector<int16_t> track = decodeWhole(Theme);
    send("open RESOURCE/SND/MainTheme.mp3 alias m");
    send("play m repeat");
    pull(Rate);
    send("pause m");
    const std::vector<int16_t> paused = pull(Rate);
    // The pause fades out over a few milliseconds, then nothing moves.
    EXPECT_TRUE(silent(paused, FadeFrames, Rate - FadeFrames));
    const int64_t held = position("m");
    EXPECT_EQ(held, Rate + FadeFrames);
    EXPECT_EQ(position("m"), held);
    send("play m repeat");
    const std::vector<int16_t> resumed = pull(Rate);
    EXPECT_LE(largestMiss(resumed, FadeFrames, Rate - FadeFrames,
                          [&](size_t i, int c) {
                              return at(
                                  MusicLevel,
                                  track[static_cast<size_t>(2 * (held + FadeFrames + i) + c)]);
                          }),
              1);
}

TEST_F(MixTest, APauseAndAPlayBetweenTwoYieldPointsAreNeverHeard) {
    const std::vector<int16_t> track = decodeWhole(Theme);
    send("open RESOURCE/SND/MainTheme.mp3 alias m");
    send("play m repeat");
    std::vector<int16_t> out = pull(FadeFrames);
    // Pass after pass the pause check sends its eight commands, four of them
    // for tracks that are not open, and the device's thread may well mix
    // between the pauses and the plays; the music must run on untouched.
    for (int pass = 0; pass < 40; ++pass) {
        for (const char* c : {"pause m", "pause gcmusic", "pause cgcmusic", "pause ycmusic"}) {
            sendCommand(player, c);
        }
        std::vector<int16_t> between(2 * Rate / 100);
        decodeAhead(decoder);
        mix(mixer, between.data(), Rate / 100);
        out.insert(out.end(), between.begin(), between.end());
        for (const char* c :
             {"play m repeat", "play gcmusic repeat", "play cgcmusic", "play ycmusic"}) {
            sendCommand(player, c);
        }
        const std::vector<int16_t> piece = pull(Rate / 100);
        out.insert(out.end(), piece.begin(), piece.end());
    }
    const size_t frames = out.size() / 2 - FadeFrames;
    EXPECT_LE(largestMiss(
                  out, FadeFrames, frames,
                  [&](size_t i, int c) { return at(MusicLevel, track[2 * (FadeFrames + i) + c]); }),
              1);
}

TEST_F(MixTest, TwoChannelsSoundTogether) {
    const std::vector<int16_t> a = decodeWhole(Jingle);
    const std::vector<int16_t> b = decodeWhole(Theme);
    send("open RESOURCE/SND/Lose.mp3 alias a");
    send("open RESOURCE/SND/MainTheme.mp3 alias b");
    send("play a");
    send("play b repeat");
    const std::vector<int16_t> out = pull(Rate);
    EXPECT_LE(largestMiss(out, FadeFrames, Rate - FadeFrames,
                          [&](size_t i, int c) {
                              const size_t f = 2 * (FadeFrames + i) + c;
                              return static_cast<int16_t>(std::lrint(
                                  std::clamp((a[f] + b[f]) * MusicLevel, -32768.0f, 32767.0f)));
                          }),
              1);
}

TEST_F(MixTest, FailedCommandsLeaveTheOtherChannelsSounding) {
    const std::vector<int16_t> track = decodeWhole(Theme);
    writeNotASound("words.mp3");
    send("open RESOURCE/SND/MainTheme.mp3 alias m");
    send("play m repeat");
    std::vector<int16_t> out = pull(Rate / 2);
    send("open RESOURCE/SND/Lose.mp3 alias m", Result::AlreadyOpen);
    send("open RESOURCE/SND/none.mp3 alias x", Result::CannotOpenFile);
    send("open words.mp3 alias x", Result::CannotOpenFile);
    send("play x repeat", Result::NotOpen);
    send("pause x", Result::NotOpen);
    send("close x", Result::NotOpen);
    send("stop m", Result::BadCommand);
    const std::vector<int16_t> after = pull(Rate / 2);
    out.insert(out.end(), after.begin(), after.end());
    EXPECT_LE(largestMiss(
                  out, FadeFrames, Rate - FadeFrames,
                  [&](size_t i, int c) { return at(MusicLevel, track[2 * (FadeFrames + i) + c]); }),
              1);
}

TEST_F(MixTest, ANewEffectCutsTheOneSounding) {
    const std::shared_ptr<const Effect> splat = loadEffect(Splat, nullptr);
    const std::shared_ptr<const Effect> blast = loadEffect(Blast, nullptr);
    ASSERT_TRUE(splat && blast);
    const auto effect = [](const std::shared_ptr<const Effect>& e, size_t from) {
        return
            [e, from](size_t i, int c) { return at(EffectLevel, e->Samples[2 * (from + i) + c]); };
    };
    ASSERT_EQ(playEffect(player, Blast), Result::Ok);
    const std::vector<int16_t> first = pull(Rate / 10);
    EXPECT_LE(largestMiss(first, 0, Rate / 10, effect(blast, 0)), 1);
    // The blast is cut: after a short fade only the splat sounds.
    ASSERT_EQ(playEffect(player, Splat), Result::Ok);
    const size_t splatFrames = splat->Samples.size() / 2;
    const std::vector<int16_t> second = pull(splatFrames + Rate / 10);
    EXPECT_LE(largestMiss(second, FadeFrames, splatFrames - FadeFrames, effect(splat, FadeFrames)),
              1);
    EXPECT_TRUE(silent(second, splatFrames, Rate / 10));
    // Two effects between two yield points: the second is heard from its start.
    ASSERT_EQ(playEffect(player, Blast), Result::Ok);
    ASSERT_EQ(playEffect(player, Splat), Result::Ok);
    const std::vector<int16_t> both = pull(splatFrames);
    EXPECT_LE(largestMiss(both, 0, splatFrames, effect(splat, 0)), 1);
}

TEST_F(MixTest, CloseFadesOutAndLetsTheTrackGo) {
    send("open RESOURCE/SND/MainTheme.mp3 alias m");
    send("play m repeat");
    pull(Rate / 2);
    const std::weak_ptr<Stream> track = findChannel(player, "m")->Track;
    send("close m");
    const std::vector<int16_t> out = pull(Rate / 2);
    EXPECT_FALSE(silent(out, 0, FadeFrames / 2)) << "cut, not faded";
    EXPECT_TRUE(silent(out, FadeFrames, Rate / 2 - FadeFrames));
    for (int yield = 0; yield < 3; ++yield) {
        pull(1024);
    }
    EXPECT_TRUE(track.expired()) << "a closed track is kept";
}

TEST_F(MixTest, SoundOffSilencesEverythingWhileTheMusicGoesOn) {
    const std::vector<int16_t> track = decodeWhole(Theme);
    send("open RESOURCE/SND/MainTheme.mp3 alias m");
    send("play m repeat");
    pull(Rate / 2);
    setSoundOn(player, false);
    ASSERT_EQ(playEffect(player, Splat), Result::Ok);
    EXPECT_TRUE(silent(pull(Rate), FadeFrames, Rate - FadeFrames));
    EXPECT_EQ(position("m"), Rate / 2 + Rate);
    setSoundOn(player, true);
    const std::vector<int16_t> out = pull(Rate / 2);
    EXPECT_LE(largestMiss(out, FadeFrames, Rate / 2 - FadeFrames,
                          [&](size_t i, int c) {
                              return at(MusicLevel, track[2 * (3 * Rate / 2 + FadeFrames + i) + c]);
                          }),
              1);
}

#if !KIT_SINGLE_THREAD
// The three threads as the game runs them: tracks opened, paused, resumed
// and closed on the game thread while the decode thread fills their rings and
// a device thread mixes them. Under the sanitizers this shows that no thread
// reads a track another has freed.
TEST_F(MixTest, TheThreadsShareTheTracksSafely) {
    std::thread decoding(runDecoder, std::ref(decoder));
    std::atomic<bool> stop{false};
    std::atomic<int64_t> sounding{0};
    std::thread device([&] {
        int16_t out[2 * 256];
        while (!stop) {
            mix(mixer, out, 256);
            sounding += std::count_if(out, out + 2 * 256, [](int16_t v) { return v != 0; });
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
    for (int round = 0; round < 60; ++round) {
        send(round % 2 == 0 ? "open RESOURCE/SND/Lose.mp3 alias a"
                            : "open RESOURCE/SND/MainTheme.mp3 alias a");
        send("play a repeat");
        for (int pass = 0; pass < 5; ++pass) {
            sendCommand(player, "pause a");
            sendCommand(player, "play a");
            playEffect(player, pass % 2 == 0 ? Splat : Blast);
            publish(player);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        send("close a");
        publish(player);
    }
    // Long enough for the last fades to end and every closed track to go.
    for (int yield = 0; yield < 20; ++yield) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        publish(player);
    }
    stop = true;
    device.join();
    stopDecoder(decoder);
    decoding.join();
    EXPECT_GT(sounding.load(), 0);
    EXPECT_TRUE(player.Fading.empty()) << "closed tracks kept after they faded";
}
#endif

} // namespace

namespace {

using namespace kit::media;

// A device that goes away while the music plays: the mixer stands still
// without it, closed tracks are still freed, and the next device goes on
// with the music from where it was, fading in rather than starting with a
// click.
TEST_F(MixTest, WithoutADeviceTheMusicWaitsWhereItWasAndGoesOnWithTheNext) {
    const std::vector<int16_t> track = decodeWhole(Theme);
    send("open RESOURCE/SND/MainTheme.mp3 alias m");
    send("play m repeat");
    send("open RESOURCE/SND/Lose.mp3 alias j");
    send("play j");
    pull(Rate);
    const int64_t where = position("m");
    // Gone: the game thread stands in for the mixer while it looks for
    // another device, pass after pass, and the game goes on with its
    // commands meanwhile.
    send("close j");
    for (int pass = 0; pass < 50; ++pass) {
        send("pause m");
        send("play m repeat");
        playEffect(player, Splat);
        publish(player);
        decodeAhead(decoder);
        idle(mixer);
    }
    EXPECT_EQ(position("m"), where) << "the music ran on without a device";
    EXPECT_TRUE(player.Fading.empty()) << "a closed track waits for a device to be freed";

    // Back: from where it was, fading in, and no stale splat.
    const std::vector<int16_t> out = pull(Rate / 2);
    EXPECT_LT(std::abs(out[0]), 64) << "a click where the music comes back";
    EXPECT_LE(largestMiss(out, FadeFrames, Rate / 2 - FadeFrames,
                          [&](size_t i, int c) {
                              return at(
                                  MusicLevel,
                                  track[static_cast<size_t>(2 * (where + FadeFrames + i) + c)]);
                          }),
              1);
}

// The keeper of the device, with a device of the test's own making.
struct FakeDevice {
    bool Present = true;
    int Opens = 0;
    int Closes = 0;
    std::vector<std::string> Said;

    void attach(DeviceKeeper& keeper) {
        keeper.Open = [this](std::string& why) {
            ++Opens;
            why = "none here";
            return Present;
        };
        keeper.Close = [this] { ++Closes; };
        keeper.Say = [this](const std::string& line) { Said.push_back(line); };
    }
};

TEST(DeviceKeeper, ADeviceThatGoesAwayIsReplacedAtOnceAndTheSoundComesBack) {
    FakeDevice device;
    DeviceKeeper keeper;
    device.attach(keeper);
    startDevice(keeper, 0);
    ASSERT_TRUE(keeper.IsOpen);
    keepDevice(keeper, 5000);
    EXPECT_TRUE(device.Said.empty());

    // Unplugged after it played a while, with another default device there.
    keeper.Gone = true;
    keepDevice(keeper, 6000);
    EXPECT_EQ(device.Closes, 1);
    EXPECT_EQ(device.Opens, 2) << "the default device is opened again at once";
    EXPECT_TRUE(keeper.IsOpen);
    keepDevice(keeper, 6000 + DeviceSettledMs);
    EXPECT_EQ(device.Said.size(), 2u) << "one line when it went, one when it is back";
}

TEST(DeviceKeeper, WithoutAnyDeviceTheGameLooksForOneNowAndThenAndSaysSoOnce) {
    FakeDevice device;
    device.Present = false;
    DeviceKeeper keeper;
    device.attach(keeper);
    startDevice(keeper, 0);
    EXPECT_FALSE(keeper.IsOpen);
    ASSERT_EQ(device.Said.size(), 1u);
    EXPECT_NE(device.Said[0].find("none here"), std::string::npos);
    // A minute of passes at 50 a second: tries at growing intervals, never
    // more than one every DeviceLongestWaitMs once it has grown.
    for (int64_t now = 0; now <= 60000; now += 20) {
        keepDevice(keeper, now);
    }
    EXPECT_LE(device.Opens, 20);
    EXPECT_GE(device.Opens, 60000 / DeviceLongestWaitMs);
    EXPECT_EQ(device.Said.size(), 1u);

    // Plugged in: found at the next try, and said once it has settled.
    device.Present = true;
    int64_t now = 60000;
    while (!keeper.IsOpen && now < 60000 + DeviceLongestWaitMs + 20) {
        keepDevice(keeper, now += 20);
    }
    EXPECT_TRUE(keeper.IsOpen);
    for (int64_t until = now + DeviceSettledMs; now <= until; now += 20) {
        keepDevice(keeper, now);
    }
    EXPECT_EQ(device.Said.size(), 2u);
    EXPECT_EQ(device.Said.back(), "sound is back");
}

// A device that opens and fails at once, over and over (a sink that takes
// nothing): the game neither spins on it nor fills standard error.
TEST(DeviceKeeper, ADeviceThatFailsAsSoonAsItOpensIsTriedAtGrowingIntervals) {
    FakeDevice device;
    DeviceKeeper keeper;
    device.attach(keeper);
    startDevice(keeper, 0);
    for (int64_t now = 0; now <= 60000; now += 20) {
        if (keeper.IsOpen) {
            keeper.Gone = true;
        }
        keepDevice(keeper, now);
    }
    EXPECT_LE(device.Opens, 20);
    EXPECT_EQ(device.Said.size(), 1u);
}

// The player's levels. Music and effects apart: one at 0 leaves the other as
// loud as ever.
TEST_F(MixTest, ALevelOfZeroSilencesItsKindAndLeavesTheOtherSounding) {
    const std::vector<int16_t> track = decodeWhole(Theme);
    const std::shared_ptr<const Effect> splat = loadEffect(Splat, nullptr);
    ASSERT_TRUE(splat);
    const size_t splatFrames = splat->Samples.size() / 2;
    send("open RESOURCE/SND/MainTheme.mp3 alias m");
    send("play m repeat");
    pull(Rate / 2);
    kitSetSoundLevels(0, FullSoundLevel);
    ASSERT_EQ(playEffect(player, Splat), Result::Ok);
    const std::vector<int16_t> effectAlone = pull(splatFrames + Rate / 4);
    EXPECT_EQ(
        largestMiss(effectAlone, 0, splatFrames,
                    [&](size_t i, int c) { return at(EffectLevel, splat->Samples[2 * i + c]); }),
        0);
    EXPECT_TRUE(silent(effectAlone, splatFrames, Rate / 4)) << "the music sounds at level 0";
    // The music went on unheard, and comes back where it stands.
    const int64_t stands = position("m");
    EXPECT_EQ(stands, Rate / 2 + static_cast<int64_t>(splatFrames) + Rate / 4);
    kitSetSoundLevels(FullSoundLevel, 0);
    ASSERT_EQ(playEffect(player, Splat), Result::Ok);
    const std::vector<int16_t> musicAlone = pull(splatFrames);
    EXPECT_LE(largestMiss(musicAlone, 0, splatFrames,
                          [&](size_t i, int c) {
                              return at(MusicLevel,
                                        track[static_cast<size_t>(2 * (stands + i) + c)]);
                          }),
              1);
}

// At 100 every sample is the one the mixer gave before it had levels: the
// track's frame times the music's share, rounded once.
TEST_F(MixTest, FullLevelsLeaveEverySampleAsItWas) {
    const std::vector<int16_t> track = decodeWhole(Theme);
    send("open RESOURCE/SND/MainTheme.mp3 alias m");
    send("play m repeat");
    kitSetSoundLevels(30, 70);
    pull(Rate / 4);
    kitSetSoundLevels(FullSoundLevel, FullSoundLevel);
    const std::vector<int16_t> out = pull(Rate);
    const float share = 1.0f * MusicLevel / 32768.0f;
    EXPECT_EQ(largestMiss(out, 0, Rate,
                          [&](size_t i, int c) {
                              const float sample = track[2 * (Rate / 4 + i) + c] * share;
                              return static_cast<int16_t>(std::lrint(sample * 32768.0f));
                          }),
              0);
    EXPECT_EQ(levelGain(FullSoundLevel), 1.0f);
}

double rootMeanSquare(const std::vector<int16_t>& samples) {
    double sum = 0;
    for (const int16_t s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

// Each step of ten is quieter than the one above, by the square of the
// level (an even step to the ear), measured on the mixed samples of the same
// stretch of the track and the same effect.
TEST_F(MixTest, EachLevelStepIsQuieterByTheSquareOfTheLevel) {
    struct Kind {
        const char* Name;
        bool Music;
    };
    for (const Kind kind : {Kind{"music", true}, Kind{"effects", false}}) {
        SCOPED_TRACE(kind.Name);
        double full = 0;
        double above = 0;
        for (int level = FullSoundLevel; level >= 0; level -= 10) {
            // A player, a mixer and a decoder of their own each time, so every
            // level hears the same frames from the start.
            Player fresh;
            Mixer mixing;
            Decoder decoding;
            fresh.Feed = &decoding;
            fresh.Output = &mixing;
            const auto take = [&](size_t frames) {
                publish(fresh);
                std::vector<int16_t> out(2 * frames);
                for (size_t done = 0; done < frames; done += 1024) {
                    decodeAhead(decoding);
                    mix(mixing, &out[2 * done],
                        static_cast<int>(std::min<size_t>(1024, frames - done)));
                }
                return out;
            };
            kitSetSoundLevels(kind.Music ? level : FullSoundLevel, kind.Music ? 0 : level);
            std::vector<int16_t> out;
            if (kind.Music) {
                ASSERT_EQ(sendCommand(fresh, "open RESOURCE/SND/MainTheme.mp3 alias m"),
                          Result::Ok);
                ASSERT_EQ(sendCommand(fresh, "play m repeat"), Result::Ok);
                out = take(Rate);
                out.erase(out.begin(), out.begin() + 2 * FadeFrames);
            } else {
                ASSERT_EQ(playEffect(fresh, Blast), Result::Ok);
                out = take(Rate / 4);
            }
            resetPlayer(fresh);
            const double rms = rootMeanSquare(out);
            SCOPED_TRACE(level);
            if (level == FullSoundLevel) {
                ASSERT_GT(rms, 100.0);
                full = rms;
            } else {
                EXPECT_LT(rms, above);
                const double share = level / 100.0;
                EXPECT_NEAR(rms / full, share * share, 0.01);
            }
            if (level == 0) {
                EXPECT_TRUE(silent(out, 0, out.size() / 2));
            }
            above = rms;
        }
    }
}

} // namespace
