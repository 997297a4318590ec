// The media command player through the headless kit: what each command
// string means, what fails and what a failure leaves, on the game's own files.
#include "kit/common/media.h"
#include "kit_media_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using kit::media::Command;
using kit::media::parseCommand;
using kit::media::Verb;

TEST(MediaCommands, ParseTheFormsTheGameSendsAndNothingElse) {
    struct Case {
        const char* Text;
        bool Ok;
        Verb Action = Verb::Play;
        const char* Alias = "";
        const char* File = "";
        bool Repeat = false;
    };
    const Case cases[] = {
        {"open RESOURCE/SND/开始.mp3 alias ksmusic", true, Verb::Open, "ksmusic",
         "RESOURCE/SND/开始.mp3", false},
        {"play ztq repeat", true, Verb::Play, "ztq", "", true},
        {"play lsmusic", true, Verb::Play, "lsmusic", "", false},
        {"pause ycmusic", true, Verb::Pause, "ycmusic", "", false},
        {"close cgcmusic", true, Verb::Close, "cgcmusic", "", false},
        // Keywords ignore case; blanks around words do not count.
        {"  PLAY\tztq   Repeat ", true, Verb::Play, "ztq", "", true},
        {"Open a.mp3 ALIAS x", true, Verb::Open, "x", "a.mp3", false},
        // Quotes hold a file name with blanks together.
        {"open \"my music/a b.mp3\" alias x", true, Verb::Open, "x", "my music/a b.mp3", false},
        {"", false},
        {"   ", false},
        {"play", false},
        {"stop ztq", false},
        {"play ztq loop", false},
        {"play ztq repeat now", false},
        {"pause ztq now", false},
        {"close", false},
        {"open a.mp3", false},
        {"open a.mp3 alias", false},
        {"open a.mp3 as x", false},
        {"open a.mp3 alias x y", false},
        {"open \"a.mp3 alias x", false},
        {"open \"a\"b.mp3 alias x", false},
        {"open a\"b.mp3 alias x", false},
        {"open \"\" alias x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        Command command;
        ASSERT_EQ(parseCommand(c.Text, command), c.Ok);
        if (c.Ok) {
            EXPECT_EQ(command.Action, c.Action);
            EXPECT_EQ(command.Alias, c.Alias);
            EXPECT_EQ(command.File, c.File);
            EXPECT_EQ(command.Repeat, c.Repeat);
        }
    }
}

class MediaPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        headlessReset();
        linkGameResources();
    }
    void TearDown() override { headlessReset(); }

    // Sends the commands and returns their results.
    static std::vector<std::string> send(const std::vector<std::string>& commands) {
        const size_t before = headlessMediaResults().size();
        for (const std::string& c : commands) {
            kitSendMedia(c.c_str());
        }
        return {headlessMediaResults().begin() + static_cast<long>(before),
                headlessMediaResults().end()};
    }
    using Lines = std::vector<std::string>;
    ScratchFolder folder_;
};

TEST_F(MediaPlayerTest, OpenPlayPauseCloseDriveTheChannel) {
    EXPECT_EQ(send({"open RESOURCE/SND/Lose.mp3 alias a"}), Lines{"ok"});
    EXPECT_EQ(headlessMediaChannels(), Lines{"a stopped"});
    EXPECT_EQ(send({"play a repeat"}), Lines{"ok"});
    EXPECT_EQ(headlessMediaChannels(), Lines{"a playing repeat"});
    EXPECT_EQ(send({"pause a"}), Lines{"ok"});
    EXPECT_EQ(headlessMediaChannels(), Lines{"a paused repeat"});
    // A play without repeat resumes and drops the loop; with repeat it loops
    // again. Aliases ignore case, as the keywords do.
    EXPECT_EQ(send({"play A"}), Lines{"ok"});
    EXPECT_EQ(headlessMediaChannels(), Lines{"a playing"});
    EXPECT_EQ(send({"play a repeat"}), Lines{"ok"});
    EXPECT_EQ(headlessMediaChannels(), Lines{"a playing repeat"});
    EXPECT_EQ(send({"close a"}), Lines{"ok"});
    EXPECT_EQ(headlessMediaChannels(), Lines{});
    // Closed, the alias can be opened again, on another file.
    EXPECT_EQ(send({"open RESOURCE/SND/MainTheme.mp3 alias a", "play a"}), (Lines{"ok", "ok"}));
    EXPECT_EQ(headlessMediaChannels(), Lines{"a playing"});
}

TEST_F(MediaPlayerTest, AFailedCommandChangesNothing) {
    writeNotASound("words.mp3");
    std::filesystem::create_directory("folder.mp3");
    send({"open RESOURCE/SND/开始.mp3 alias ksmusic", "play ksmusic repeat",
          "open RESOURCE/SND/Water.mp3 alias ycmusic", "pause ycmusic"});
    const Lines before = {"ksmusic playing repeat", "ycmusic paused"};
    ASSERT_EQ(headlessMediaChannels(), before);

    std::vector<std::string> commands = {
        "open RESOURCE/SND/Conveyor.mp3 alias KSMUSIC", // already open
        "open RESOURCE/SND/Missing.mp3 alias gcmusic",  // no such file
        "open words.mp3 alias gcmusic",                 // not an MP3
        "open folder.mp3 alias gcmusic",                // not a file
        "play gcmusic repeat",                          // the opens failed
        "pause cgcmusic",
        "close cgcmusic",
        "play ksmusic forever",
        "rewind ksmusic",
    };
    Lines results = {"already open",     "cannot open file", "cannot open file",
                     "cannot open file", "not open",         "not open",
                     "not open",         "bad command",      "bad command"};
    // A wave is no MP3 to libmpg123. Windows' own decoder plays it as music,
    // as the media control interface the commands come from does.
    if (!wavesPlayAsMusic()) {
        commands.insert(commands.begin() + 4, "open RESOURCE/SND/splat.wav alias gcmusic");
        results.insert(results.begin() + 4, "cannot open file");
    }
    EXPECT_EQ(send(commands), results);
    EXPECT_EQ(headlessMediaChannels(), before);
}

TEST_F(MediaPlayerTest, EffectsStartWhenTheirFileLoadsAndSoundCanBeSwitchedOff) {
    kitPlayWave("RESOURCE/SND/splat.wav");
    EXPECT_EQ(headlessEffect(), "RESOURCE/SND/splat.wav");
    kitPlayWave("RESOURCE/SND/CherryBomb.wav");
    EXPECT_EQ(headlessEffect(), "RESOURCE/SND/CherryBomb.wav");
    // A missing effect starts nothing and cuts nothing.
    kitPlayWave("RESOURCE/SND/missing.wav");
    EXPECT_EQ(headlessEffect(), "RESOURCE/SND/CherryBomb.wav");

    EXPECT_TRUE(headlessSoundOn());
    kitSetSoundOn(false);
    EXPECT_FALSE(headlessSoundOn());
    kitSetSoundOn(true);
    EXPECT_TRUE(headlessSoundOn());
    EXPECT_EQ(headlessLogLines("sound "), (Lines{"sound off", "sound on"}));
    EXPECT_EQ(headlessLogLines("wave ").size(), 3u);
}

} // namespace
