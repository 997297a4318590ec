// media_player.cpp -- the command strings and the channel table they drive,
// on the game thread: every command takes effect at once, and a command that
// fails leaves every channel as it was.
#include "media.h"

#include <algorithm>
#include <cstdio>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Only A to Z are folded, without regard to locale, so other bytes must match exactly. The size
// test comes first because std::equal reads as many characters of b as a has.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

// Splits text into at most Most words. A word in double quotes may hold
// blanks; an unclosed quote, a quote inside a word, an empty word or more
// than Most words make the whole text unreadable.
constexpr int Most = 4;
// Views into the text that was split: they hold no copy and must not outlive it.
struct Words {
    std::string_view Word[Most];
    int Count = 0;
};

// Expects words to be empty, since it appends at Count. Blank text gives true with no words, and
// open "a b.mp3" alias m gives four, the second being a b.mp3 without its quotes.
bool splitWords(std::string_view text, Words& words) {
    size_t at = 0;
    for (;;) {
        while (at < text.size() && isBlank(text[at])) {
            ++at;
        }
        if (at == text.size()) {
            return true;
        }
        // Tested after the blanks are skipped, so blanks behind a fourth word do no harm.
        if (words.Count == Most) {
            return false;
        }
        std::string_view word;
        if (text[at] == '"') {
            const size_t close = text.find('"', at + 1);
            if (close == std::string_view::npos) {
                return false;
            }
            word = text.substr(at + 1, close - at - 1);
            at = close + 1;
            if (at < text.size() && !isBlank(text[at])) {
                return false;
            }
        } else {
            const size_t start = at;
            while (at < text.size() && !isBlank(text[at])) {
                if (text[at] == '"') {
                    return false;
                }
                ++at;
            }
            word = text.substr(start, at - start);
        }
        // Only a pair of quotes with nothing between them gets here empty; an unquoted word has at
        // least the character it started on.
        if (word.empty()) {
            return false;
        }
        words.Word[words.Count++] = word;
    }
}

std::vector<kit::media::Channel>::iterator channelOf(kit::media::Player& player,
                                                     std::string_view alias) {
    return std::find_if(
        player.Channels.begin(), player.Channels.end(),
        [&](const kit::media::Channel& c) { return sameIgnoringCase(c.Alias, alias); });
}

} // namespace

namespace kit::media {

// On false, command may be untouched or half filled, so callers use it only after true.
bool parseCommand(std::string_view text, Command& command) {
    Words words;
    if (!splitWords(text, words) || words.Count < 2) {
        return false;
    }
    const std::string_view verb = words.Word[0];
    command = Command{};
    // Right for play, pause and close; open takes its second word as the file and replaces this
    // with its fourth.
    command.Alias = words.Word[1];
    if (sameIgnoringCase(verb, "open")) {
        if (words.Count != 4 || !sameIgnoringCase(words.Word[2], "alias")) {
            return false;
        }
        command.Action = Verb::Open;
        command.File = words.Word[1];
        command.Alias = words.Word[3];
        return true;
    }
    if (sameIgnoringCase(verb, "play")) {
        command.Action = Verb::Play;
        command.Repeat = words.Count == 3;
        return words.Count == 2 || (words.Count == 3 && sameIgnoringCase(words.Word[2], "repeat"));
    }
    if (sameIgnoringCase(verb, "pause")) {
        command.Action = Verb::Pause;
        return words.Count == 2;
    }
    if (sameIgnoringCase(verb, "close")) {
        command.Action = Verb::Close;
        return words.Count == 2;
    }
    return false;
}

const char* resultName(Result result) {
    switch (result) {
    case Result::Ok:
        return "ok";
    case Result::BadCommand:
        return "bad command";
    case Result::NotOpen:
        return "not open";
    case Result::AlreadyOpen:
        return "already open";
    case Result::CannotOpenFile:
        return "cannot open file";
    }
    return "?";
}

const Channel* findChannel(const Player& player, std::string_view alias) {
    for (const Channel& c : player.Channels) {
        if (sameIgnoringCase(c.Alias, alias)) {
            return &c;
        }
    }
    return nullptr;
}

// Parsing, the alias lookup and opening the file all come before the first change to the player,
// which is why a failure leaves the table as it was. Only a file that cannot be opened fills why.
Result sendCommand(Player& player, std::string_view text, std::string* why) {
    Command command;
    if (!parseCommand(text, command)) {
        return Result::BadCommand;
    }
    const auto channel = channelOf(player, command.Alias);
    if (command.Action == Verb::Open) {
        if (channel != player.Channels.end()) {
            return Result::AlreadyOpen;
        }
        std::shared_ptr<Stream> track = openStream(command.File, why);
        if (track == nullptr) {
            return Result::CannotOpenFile;
        }
        // Has to come before the push below, which moves track away. It allocates the ring and
        // wakes the decode thread.
        if (player.Feed != nullptr) {
            addStream(*player.Feed, track);
        }
        player.Channels.push_back(Channel{command.Alias, command.File, std::move(track)});
        return Result::Ok;
    }
    if (channel == player.Channels.end()) {
        return Result::NotOpen;
    }
    switch (command.Action) {
    case Verb::Play:
        // From where the track stands: a resume after a pause, or silence
        // for a track that has played to its end without repeat.
        channel->State = Mode::Playing;
        // Set by each play, so a plain play after a play with repeat ends the looping, and the
        // track stops at its end.
        channel->Loop = command.Repeat;
        break;
    case Verb::Pause:
        channel->State = Mode::Paused;
        break;
    case Verb::Close:
        // The decode thread drops the stream from its list when it sees this. The flag hands over
        // no other data, so relaxed order is enough.
        channel->Track->Closed.store(true, std::memory_order_relaxed);
        // A track that may be sounding fades out in the mixer first; the
        // scene that fades it is the next one published.
        if (player.Output != nullptr) {
            // With PublishedSerial at 7 the entry gets 8, and publish keeps it until the mixer has
            // taken scene 8 and the track is silent. Silence alone would not do: a paused track is
            // silent already while the mixer may still be working from scene 7.
            player.Fading.push_back(Closing{channel->Track, player.PublishedSerial + 1});
        }
        player.Channels.erase(channel);
        break;
    case Verb::Open:
        break;
    }
    return Result::Ok;
}

// A failed load stays in the table as null, so a bad file is read once and later calls fail
// without touching the disk.
Result playEffect(Player& player, const std::string& path, std::string* why) {
    auto known = player.Effects.find(path);
    if (known == player.Effects.end()) {
        known = player.Effects.emplace(path, loadEffect(path, why)).first;
    } else if (known->second == nullptr && why != nullptr) {
        *why = "could not be loaded before";
    }
    if (known->second == nullptr) {
        return Result::CannotOpenFile;
    }
    // Points into Effects, which owns the effect, so the entry must outlive this use.
    player.LastEffect = known->second.get();
    // The mixer starts an effect when this number differs from the last it saw, so the same effect
    // played twice in a row starts again.
    ++player.EffectSerial;
    return Result::Ok;
}

// Takes effect with the next publish; the mixer then fades the whole mix, while the tracks go on
// moving underneath.
void setSoundOn(Player& player, bool on) {
    player.SoundOn = on;
}

// The serials are left counting, so a scene or effect that follows still gets a number not used
// before.
void resetPlayer(Player& player) {
    for (Channel& c : player.Channels) {
        c.Track->Closed.store(true, std::memory_order_relaxed);
    }
    player.Channels.clear();
    player.Fading.clear();
    player.LastEffect = nullptr;
    player.Effects.clear();
    player.SoundOn = true;
}

namespace {

void nameOnce(std::set<std::string>& reported, const std::string& file, const std::string& why) {
    if (reported.insert(file).second) {
        std::fprintf(stderr, "Tolvane-Ultimate: cannot play %s: %s\n", file.c_str(), why.c_str());
    }
}

} // namespace

void sendNamingFailures(Player& player, std::set<std::string>& reported, const char* command) {
    std::string why;
    const std::string_view text = command != nullptr ? command : "";
    if (sendCommand(player, text, &why) == Result::CannotOpenFile) {
        Command parsed;
        // Parsed again only to get the file name; it cannot fail here, since sendCommand has
        // already read the same text.
        parseCommand(text, parsed);
        nameOnce(reported, parsed.File, why);
    }
}

void playNamingFailures(Player& player, std::set<std::string>& reported, const char* path) {
    std::string why;
    const std::string file = path != nullptr ? path : "";
    if (playEffect(player, file, &why) == Result::CannotOpenFile) {
        nameOnce(reported, file, why);
    }
}

} // namespace kit::media
