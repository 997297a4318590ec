// media_command.cpp -- fuzz target: the sound player's command strings.
//
// The input is a list of command lines sent one after another to one player,
// in a folder holding a playable track, a file that is no track and a folder.
// Properties: a line that reads as a command reads the same again written
// out in a plain form (every word in quotes) and with its verb in capitals; a
// failed command leaves every channel as it was; a command's result agrees
// with the channels before it, and a successful one does what it says;
// aliases stay unique, ignoring case.
#include "fuzz_support.h"

#include "kit/common/media.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <tuple>
#include <vector>

namespace {

using namespace kit::media;

// One MPEG-1 layer III frame of silence at 44.1 kHz, 128 kbit/s: a header
// and zeroed side information and data, which a decoder reads as quiet.
void writeSilentTrack(const char* path) {
    std::string frame(417, '\0');
    const unsigned char header[] = {0xFF, 0xFB, 0x90, 0x44};
    std::memcpy(frame.data(), header, sizeof header);
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < 8; ++i) {
        out << frame;
    }
}

void prepareFolder() {
    static bool prepared = false;
    if (prepared) {
        return;
    }
    fuzz::InScratchFolder here;
    writeSilentTrack("t.mp3");
    std::ofstream("x.mp3") << "no track here";
    std::filesystem::create_directory("d.mp3");
    prepared = true;
}

using Row = std::tuple<std::string, std::string, Mode, bool>;

std::vector<Row> table(const Player& player) {
    std::vector<Row> rows;
    for (const Channel& c : player.Channels) {
        rows.emplace_back(c.Alias, c.File, c.State, c.Loop);
    }
    return rows;
}

std::string lowered(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

const char* verbName(Verb verb) {
    switch (verb) {
    case Verb::Open:
        return "open";
    case Verb::Play:
        return "play";
    case Verb::Pause:
        return "pause";
    case Verb::Close:
        return "close";
    }
    return "?";
}

std::string plainForm(const Command& c, bool capitals) {
    std::string verb = verbName(c.Action);
    if (capitals) {
        for (char& ch : verb) {
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        }
    }
    if (c.Action == Verb::Open) {
        return verb + " \"" + c.File + "\" alias \"" + c.Alias + "\"";
    }
    return verb + " \"" + c.Alias + "\"" + (c.Repeat ? " repeat" : "");
}

bool sameCommand(const Command& a, const Command& b) {
    return a.Action == b.Action && a.Alias == b.Alias && a.File == b.File && a.Repeat == b.Repeat;
}

void checkReading(std::string_view line) {
    Command command;
    if (!parseCommand(line, command)) {
        return;
    }
    fuzz::check(!command.Alias.empty(), "a command without an alias");
    fuzz::check(command.Alias.find('"') == std::string::npos, "a quote in an alias");
    fuzz::check(command.Action != Verb::Open || !command.File.empty(), "an open without a file");
    fuzz::check(command.Action == Verb::Play || !command.Repeat, "repeat on a command but play");
    for (bool capitals : {false, true}) {
        Command again;
        fuzz::check(parseCommand(plainForm(command, capitals), again) &&
                        sameCommand(command, again),
                    "a command reads differently written out plainly");
    }
}

void checkSending(Player& player, std::string_view line) {
    Command command;
    const bool reads = parseCommand(line, command);
    const std::vector<Row> before = table(player);
    const bool wasOpen = reads && findChannel(player, command.Alias) != nullptr;
    const Result result = sendCommand(player, line);
    const std::vector<Row> after = table(player);

    fuzz::check(reads == (result != Result::BadCommand), "a readable command reported bad");
    if (result != Result::Ok) {
        fuzz::check(after == before, "a failed command changed the channels");
    }
    if (reads && command.Action == Verb::Open) {
        fuzz::check(wasOpen == (result == Result::AlreadyOpen), "already open, or not");
        fuzz::check(result != Result::Ok || after.size() == before.size() + 1,
                    "an open did not add its channel");
    } else if (reads) {
        fuzz::check(wasOpen == (result != Result::NotOpen), "not open, or not");
        const Channel* channel = findChannel(player, command.Alias);
        if (result == Result::Ok && command.Action == Verb::Close) {
            fuzz::check(channel == nullptr && after.size() + 1 == before.size(),
                        "a close left its channel");
        } else if (result == Result::Ok && command.Action == Verb::Play) {
            fuzz::check(channel != nullptr && channel->State == Mode::Playing &&
                            channel->Loop == command.Repeat,
                        "a play did not play as asked");
        } else if (result == Result::Ok && command.Action == Verb::Pause) {
            fuzz::check(channel != nullptr && channel->State == Mode::Paused,
                        "a pause did not pause");
        }
    }
    for (size_t i = 0; i < after.size(); ++i) {
        for (size_t j = i + 1; j < after.size(); ++j) {
            fuzz::check(lowered(std::get<0>(after[i])) != lowered(std::get<0>(after[j])),
                        "two channels share an alias");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepareFolder();
    fuzz::InScratchFolder here;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Player player;
    size_t at = 0;
    for (int lines = 0; lines < 64 && at <= input.size(); ++lines) {
        size_t end = input.find('\n', at);
        if (end == std::string_view::npos) {
            end = input.size();
        }
        const std::string_view line = input.substr(at, end - at);
        checkReading(line);
        checkSending(player, line);
        at = end + 1;
    }
    resetPlayer(player);
    return 0;
}
