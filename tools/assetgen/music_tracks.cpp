// music_tracks.cpp -- the game's tunes, written out bar by bar. Each looping
// track ends on a chord that leads back into its first bar, so the loop is
// heard as one continuous piece.
#include "assetgen.h"
#include "music.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace {

using Bars = std::vector<std::string>; // one chord symbol per bar

// One hit of an accompaniment pattern within a bar.
struct Hit {
    double Beat;   // offset into the bar
    int Interval;  // semitones above the chord's root (bass lines only)
    double Length; // beats
    int Accent;    // added to the pattern's velocity
};

// General MIDI drum keys used below.
enum Drum {
    Kick = 36,
    SideStick = 37,
    Snare = 38,
    Clap = 39,
    LowTom = 45,
    ClosedHat = 42,
    MidTom = 47,
    OpenHat = 46,
    HighTom = 50,
    Crash = 49,
    Ride = 51,
    Tambourine = 54,
    Shaker = 70,
    Claves = 75,
    HighBlock = 76,
    LowBlock = 77,
    Triangle = 81,
};

// A melody written one bar per '|'-separated segment; every bar must fill
// exactly its beats, which catches a mistyped duration at once.
void melody(Score& s, int channel, double start, int beatsPerBar, double unitBeats,
            const std::string& text, int velocity, double legato = 0.92) {
    std::stringstream in(text);
    std::string bar;
    double beat = start;
    int index = 0;
    while (std::getline(in, bar, '|')) {
        if (bar.find_first_not_of(" \n") == std::string::npos) {
            continue;
        }
        const double end = phrase(s, channel, beat, unitBeats, bar, velocity, legato);
        if (end - beat < beatsPerBar - 1e-9 || end - beat > beatsPerBar + 1e-9) {
            giveUp("%s: bar %d of a melody lasts %g beats", s.Name.c_str(), index + 1, end - beat);
        }
        beat = end;
        ++index;
    }
}

// A bass line: the pattern's hits on each bar's chord root.
void bassLine(Score& s, int channel, double start, int beatsPerBar, const Bars& chords, int octave,
              const std::vector<Hit>& pattern, int velocity) {
    for (int bar = 0; bar < static_cast<int>(chords.size()); ++bar) {
        const int root = chordRoot(chords[bar], octave);
        for (const Hit& h : pattern) {
            s.Notes.push_back({start + bar * beatsPerBar + h.Beat, h.Length, channel,
                               root + h.Interval, velocity + h.Accent});
        }
    }
}

// Block chords: every chord tone on each hit of the pattern.
void blockChords(Score& s, int channel, double start, int beatsPerBar, const Bars& chords,
                 int octave, const std::vector<Hit>& pattern, int velocity) {
    for (int bar = 0; bar < static_cast<int>(chords.size()); ++bar) {
        for (const Hit& h : pattern) {
            for (const int key : chordKeys(chords[bar], octave)) {
                s.Notes.push_back({start + bar * beatsPerBar + h.Beat, h.Length, channel,
                                   key + h.Interval, velocity + h.Accent});
            }
        }
    }
}

// The chord's tones stacked upwards over three octaves: a ladder that
// arpeggio orders index into.
std::vector<int> ladder(const std::string& chord, int octave) {
    std::vector<int> keys;
    for (int o = 0; o < 3; ++o) {
        for (const int k : chordKeys(chord, octave)) {
            keys.push_back(k + 12 * o);
        }
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

// Broken chords: order lists ladder rungs, one per step, repeated to fill
// each bar; a Rest rung leaves its step silent.
constexpr int Rest = -1;
void arpeggio(Score& s, int channel, double start, int beatsPerBar, const Bars& chords, int octave,
              double step, const std::vector<int>& order, int velocity, double hold) {
    const int steps = static_cast<int>(beatsPerBar / step + 0.5);
    for (int bar = 0; bar < static_cast<int>(chords.size()); ++bar) {
        const std::vector<int> keys = ladder(chords[bar], octave);
        for (int i = 0; i < steps; ++i) {
            const int rung = order[static_cast<size_t>(i) % order.size()];
            if (rung == Rest) {
                continue;
            }
            const int accent = i % 4 == 0 ? 8 : 0;
            s.Notes.push_back({start + bar * beatsPerBar + i * step, step * hold, channel,
                               keys[static_cast<size_t>(rung)], velocity + accent});
        }
    }
}

// The same line with every note moved by whole octaves.
std::string shiftOctaves(const std::string& line, int by) {
    std::string out = line;
    for (size_t i = 0; i < out.size(); ++i) {
        const bool tokenStart = i == 0 || out[i - 1] == ' ' || out[i - 1] == '|';
        if (!tokenStart || out[i] < 'a' || out[i] > 'g') {
            continue;
        }
        size_t digit = i + 1;
        while (digit < out.size() && (out[digit] == '#' || out[digit] == 'b')) {
            ++digit;
        }
        out[digit] = static_cast<char>(out[digit] + by);
    }
    return out;
}

// A drum pattern of one bar played over `bars` bars.
void drumBars(Score& s, double start, int bars, int beatsPerBar, int key, const std::string& steps,
              int velocity) {
    const auto count = static_cast<double>(
        std::count_if(steps.begin(), steps.end(), [](char c) { return c != ' ' && c != '|'; }));
    for (int b = 0; b < bars; ++b) {
        drums(s, start + b * beatsPerBar, beatsPerBar / count, key, steps, velocity);
    }
}

// A held note's vibrato through the pitch wheel: `cents` deep, `hz` fast,
// growing in over the first third of the note.
void vibrato(Score& s, int channel, double from, double beats, double cents, double hz) {
    const double secondsPerBeat = 60.0 / s.Tempo;
    const int steps = static_cast<int>(beats * 32);
    for (int i = 0; i <= steps; ++i) {
        const double b = beats * i / steps;
        const double depth = std::min(1.0, b / (beats / 3)) * cents / 200.0; // of 2 semitones
        const double wave = std::sin(2 * std::numbers::pi * hz * b * secondsPerBeat);
        s.Bends.push_back({from + b, channel, 8192 + static_cast<int>(8191 * depth * wave)});
    }
    s.Bends.push_back({from + beats, channel, 8192});
}

} // namespace

// The title screen and the menu: a calm garden morning. F major, 88 BPM,
// 16 bars; flute over nylon guitar, strings, acoustic bass and soft brushes.
Score mainThemeScore() {
    Score s;
    s.Name = "MainTheme";
    s.Tempo = 88;
    s.LoopBeats = 64;
    s.Seed = 11;
    enum { Flute, Guitar, Strings, Bass, Glock };
    s.Channels = {
        {Flute, 73, 100, 72, 70, 20}, {Guitar, 24, 104, 50, 60, 30}, {Strings, 48, 90, 64, 90, 40},
        {Bass, 32, 104, 64, 30, 0},   {Glock, 9, 84, 84, 80, 20},    {9, 0, 104, 64, 50, 0},
    };
    const Bars chords = {"F",  "Dm", "Bb", "C", "F",   "Am", "Bb",     "C7",
                         "Dm", "Am", "Bb", "F", "Gm7", "C",  "Bbmaj7", "C7"};
    const std::string tune = "a4:2 c5:2 f5:3 e5 | d5:3 c5 a4:4 | bb4:2 d5:2 f5:2 g5 f5 |"
                             "e5:6 r:2 | a4:2 c5:2 f5:3 g5 | a5:3 g5 e5:4 |"
                             "d5:2 f5 e5 d5:2 bb4:2 | c5:6 r:2 |"
                             "f5:3 e5 d5:2 a4:2 | c5:3 d5 e5:4 | f5:2 d5:2 bb4:2 d5:2 |"
                             "c5:6 a4:2 | bb4:2 d5:2 f5:2 a5:2 | g5:4 e5:2 c5:2 |"
                             "d5:2 c5 bb4 a4:2 c5:2 | g4:2 bb4:2 c5:2 e5:2";
    melody(s, Flute, 0, 4, 0.5, tune, 84);
    // The glockenspiel joins the second half an octave up, softly, for light.
    const std::string sparkle = "f6:2 e6 d6:2 a5:2 r | c6:3 d6 e6:4 | f6:2 d6:2 bb5:2 d6:2 |"
                                "c6:6 r:2 | bb5:2 d6:2 f6:2 a6:2 | g6:4 e6:2 c6:2 |"
                                "d6:2 c6 bb5 a5:2 c6:2 | g5:2 bb5:2 c6:2 e6:2";
    melody(s, Glock, 32, 4, 0.5, sparkle, 92);
    arpeggio(s, Guitar, 0, 4, chords, 3, 0.5, {0, 2, 3, 4, 5, 4, 3, 2}, 56, 1.6);
    blockChords(s, Strings, 0, 4, chords, 4, {{0, 0, 4.0, 0}}, 48);
    bassLine(s, Bass, 0, 4, chords, 2, {{0, 0, 1.8, 6}, {2, 7, 1.4, 0}, {3.5, 12, 0.45, -12}}, 76);
    drumBars(s, 0, 16, 4, Shaker, "xoxoxoxo", 72);
    drumBars(s, 16, 12, 4, SideStick, "..x...x.", 72);
    drumBars(s, 16, 12, 4, Kick, "x...o.o.", 84);
    drumBars(s, 0, 4, 16, Triangle, "x...............", 64); // every fourth bar
    humanise(s, 5);
    return s;
}

// The opening of a game: bright and bouncing. C major, 126 BPM, 24 bars;
// marimba and piccolo over pizzicato strings, tuba and a light kit.
Score openingScore() {
    Score s;
    s.Name = "Opening";
    s.Tempo = 126;
    s.LoopBeats = 96;
    s.Seed = 23;
    enum { Marimba, Pizz, Tuba, Piccolo, Guitar };
    s.Channels = {
        {Marimba, 12, 110, 58, 50, 10}, {Pizz, 45, 92, 80, 50, 10},    {Tuba, 58, 92, 60, 30, 0},
        {Piccolo, 72, 80, 74, 60, 20},  {Guitar, 25, 101, 40, 40, 40}, {9, 0, 127, 64, 40, 0},
    };
    const Bars chords = {"C", "G", "Am", "F",  "C",  "G", "F",   "G", //
                         "C", "G", "Am", "Em", "F",  "C", "Dm7", "G", //
                         "F", "G", "Em", "Am", "Dm", "G", "C",   "G7"};
    const std::string a = "e5 g5 r c6 g5:2 e5:2 | d5 g5 r b4 d5:2 g4:2 | c5 e5 r a5 g5:2 e5:2 |"
                          "f5 e5 d5 c5 a4:2 r:2 | e5 g5 r c6 e6:2 d6 c6 | b5:2 a5 g5 d5:2 r:2 |"
                          "a5 g5 f5 a5 c6:2 a5:2 | g5:3 f5 e5 d5 r:2 |"
                          "e5 g5 r c6 g5:2 e5:2 | d5 g5 r b4 d5:2 g4:2 | c5 e5 r a5 g5:2 e5:2 |"
                          "g5 e5 b4 e5 g5:2 b5:2 | a5:2 c6 a5 f5:2 a5:2 | g5:2 e5 c5 e5:2 g5:2 |"
                          "f5 e5 d5 f5 a5:2 c6:2 | b5:3 a5 g5:2 r:2";
    const std::string b = "c6:3 a5 f5:2 a5:2 | b5:3 g5 d5:2 g5:2 | e6:3 b5 g5:2 b5:2 |"
                          "a5:4 e5:2 c6:2 | d6:3 a5 f5:2 d6:2 | b5:2 c6 d6 g5:2 b5:2 |"
                          "c6:2 g5 e5 c5:2 e5:2 | g5 f5 e5 d5 b4:2 d5:2";
    melody(s, Marimba, 0, 4, 0.5, a, 90, 0.8);
    melody(s, Marimba, 64, 4, 0.5, b, 90, 0.8);
    // The piccolo sings the bridge an octave up and answers the tune's end.
    melody(s, Piccolo, 64, 4, 0.5, shiftOctaves(b, 1), 62, 0.95);
    bassLine(s, Tuba, 0, 4, chords, 2, {{0, 0, 0.8, 8}, {2, 7, 0.8, 0}}, 84);
    blockChords(s, Pizz, 0, 4, chords, 4, {{1, 0, 0.4, 0}, {3, 0, 0.4, 0}}, 62);
    blockChords(s, Guitar, 32, 4, Bars(chords.begin() + 8, chords.end()), 3,
                {{0.5, 0, 0.3, 0}, {1.5, 0, 0.3, -8}, {2.5, 0, 0.3, 0}, {3.5, 0, 0.3, -8}}, 50);
    drumBars(s, 0, 24, 4, Kick, "x...x...", 84);
    drumBars(s, 0, 24, 4, Snare, "..o...o.", 80);
    drumBars(s, 0, 24, 4, ClosedHat, "xoxoxoxo", 64);
    drumBars(s, 32, 16, 4, Tambourine, ".x.x.x.x", 58);
    drumBars(s, 0, 3, 32, Crash, "x...............................", 60);
    // A little tom run into the loop point, handing over to the first bar.
    drums(s, 94, 0.25, HighTom, "x.x.....", 64);
    drums(s, 94, 0.25, MidTom, "....x.x.", 64);
    humanise(s, 6);
    return s;
}

// A water level: flowing harp and shimmering celesta over a warm pad, with
// the raised fourth of the Lydian mode for a floating colour. D major, 92 BPM,
// 20 bars.
Score waterScore() {
    Score s;
    s.Name = "Water";
    s.Tempo = 92;
    s.LoopBeats = 80;
    s.Seed = 37;
    enum { PanFlute, Harp, Pad, Bass, Celesta };
    s.Channels = {
        {PanFlute, 75, 96, 70, 90, 40}, {Harp, 46, 110, 44, 80, 50},    {Pad, 88, 70, 64, 100, 90},
        {Bass, 35, 92, 64, 40, 20},     {Celesta, 8, 106, 90, 100, 60}, {9, 0, 127, 64, 80, 0},
    };
    // Fast arpeggios would otherwise pile up hundreds of ringing harp voices;
    // the reverb still carries the shimmer.
    s.Releases = {{Harp, -2400}};
    const Bars chords = {"Dmaj7", "E",     "Bm",  "Gmaj7", "Dmaj7", "E",     "F#m",
                         "A",     "Gmaj7", "F#m", "Em",    "A",     "Dmaj7", "E",
                         "Bm",    "Gmaj7", "Em",  "F#m",   "Gmaj7", "Asus4"};
    const std::string tune = "f#5:4 a5:2 e5:2 | g#5:4 e5:2 b4:2 | d5:6 f#5:2 | f#5:4 d5:2 b4:2 |"
                             "a5:4 c#6:2 a5:2 | b5:4 g#5:2 e5:2 | c#6:3 b5 a5:2 f#5:2 | e5:8 |"
                             "d6:3 c#6 b5:2 f#5:2 | a5:4 c#6:2 a5:2 | g5:3 f#5 e5:2 b4:2 |"
                             "c#5:4 e5:2 a5:2 | f#5:4 a5:2 e5:2 | g#5:4 b5:2 e6:2 |"
                             "d6:6 c#6:2 | b5:8 | r:2 g5:2 b5:2 e6:2 | c#6:4 a5:2 f#5:2 |"
                             "f#5:4 d5:2 b4:2 | a4:4 d5:2 e5:2";
    melody(s, PanFlute, 0, 4, 0.5, tune, 86, 0.97);
    arpeggio(s, Harp, 0, 4, chords, 3, 0.25, {0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 3, 2, 1}, 58,
             2.5);
    blockChords(s, Pad, 0, 4, chords, 4, {{0, 0, 4.0, 0}}, 56);
    bassLine(s, Bass, 0, 4, chords, 2, {{0, 0, 2.6, 4}, {3, 7, 0.95, -6}}, 78);
    // Droplets of light: high chord tones off the beat.
    arpeggio(s, Celesta, 0, 4, chords, 5, 0.5, {Rest, Rest, Rest, 5, Rest, 3, Rest, 4}, 70, 1.0);
    drumBars(s, 0, 20, 4, Shaker, "oxoooxoooxoooxoo", 70);
    drumBars(s, 0, 10, 8, Triangle, "x.......", 70); // every other bar
    humanise(s, 5);
    return s;
}

// A busy conveyor level: a machine that never stops. A minor, 138 BPM,
// 24 bars; square lead, clavinet, synth bass and xylophone gears over a
// four-on-the-floor kit with wood-block clanks.
Score conveyorScore() {
    Score s;
    s.Name = "Conveyor";
    s.Tempo = 138;
    s.LoopBeats = 96;
    s.Seed = 41;
    enum { Lead, Clav, Bass, Xylo, Brass };
    s.Channels = {
        {Lead, 80, 73, 70, 40, 20}, {Clav, 7, 112, 44, 20, 10},  {Bass, 38, 104, 64, 10, 0},
        {Xylo, 13, 127, 92, 40, 0}, {Brass, 61, 84, 58, 50, 10}, {9, 0, 127, 64, 30, 0},
    };
    const Bars chords = {"Am", "Am", "F",  "G",  "Am", "Am", "F",  "E", //
                         "Dm", "Am", "Dm", "E",  "F",  "G",  "Am", "E", //
                         "F",  "G",  "Em", "Am", "F",  "G",  "E",  "E7"};
    const std::string tune = "a4 a4 c5 a4 e5:2 d5 c5 | b4 c5 b4 a4 e4:2 r:2 |"
                             "a4 a4 c5 a4 f5:2 e5 d5 | d5 e5 d5 b4 g4:2 r:2 |"
                             "a4 a4 c5 e5 a5:2 g5 e5 | g5 a5 g5 e5 c5:2 r:2 |"
                             "f5 e5 d5 c5 a4:2 c5:2 | b4:2 g#4 b4 e5:2 r:2 |"
                             "f5:3 e5 d5:2 a4:2 | e5:3 d5 c5:2 a4:2 | d5 f5 a5 f5 d6:2 c6:2 |"
                             "b5:3 g#5 e5:2 r:2 | a5:2 g5 f5 c5:2 f5:2 | g5:2 f5 e5 d5:2 b4:2 |"
                             "c5 e5 a5 e5 c6:2 b5 a5 | g#5:4 e5:2 r:2 |"
                             "r:4 c5 f5 a5 c6 | d6:2 b5:2 g5:4 | r:4 e5 g5 b5 e6 | c6:4 a5:4 |"
                             "a5 g5 f5 e5 f5 g5 a5 c6 | b5 a5 g5 f5 g5 a5 b5 d6 |"
                             "e6:4 d6 c6 b5 g#5 | e5 g#5 b5 d6 e6:2 r:2";
    melody(s, Lead, 0, 4, 0.5, tune, 84, 0.7);
    bassLine(s, Bass, 0, 4, chords, 2,
             {{0, 0, 0.4, 10},
              {0.5, 0, 0.3, -6},
              {1, 12, 0.4, 0},
              {1.5, 0, 0.3, -6},
              {2, 7, 0.4, 4},
              {2.5, 0, 0.3, -6},
              {3, 12, 0.4, 0},
              {3.5, 10, 0.3, -4}},
             90);
    blockChords(s, Clav, 0, 4, chords, 4,
                {{0.5, 0, 0.2, 0},
                 {1.5, 0, 0.2, -6},
                 {2.5, 0, 0.2, 0},
                 {3.25, 0, 0.2, -10},
                 {3.5, 0, 0.2, -4}},
                58);
    // The gears: a ticking figure that turns over twice a beat.
    arpeggio(s, Xylo, 32, 4, Bars(chords.begin() + 8, chords.end()), 5, 0.25, {0, 2, 1, 2}, 90,
             0.5);
    blockChords(s, Brass, 0, 4, Bars{"Am"}, 4, {{0, 0, 0.6, 10}}, 76);
    blockChords(s, Brass, 32, 4, Bars{"Dm"}, 4, {{0, 0, 0.6, 10}}, 76);
    blockChords(s, Brass, 64, 4, Bars{"F"}, 4, {{0, 0, 0.6, 10}}, 76);
    blockChords(s, Brass, 88, 4, Bars{"E", "E7"}, 3,
                {{0, 0, 0.45, 0}, {1.5, 0, 0.45, 0}, {3, 0, 0.9, 8}}, 72);
    drumBars(s, 0, 24, 4, Kick, "x...x...x...x...", 92);
    drumBars(s, 0, 24, 4, Snare, "....x.......x...", 86);
    drumBars(s, 0, 24, 4, ClosedHat, "xoxoXoxoxoxoXoxo", 64);
    drumBars(s, 0, 24, 4, LowBlock, "x..x..x...x..x..", 64);
    drumBars(s, 32, 16, 4, HighBlock, "..x...x...x...xx", 56);
    drumBars(s, 0, 3, 32, Crash, "x...............................", 72);
    drums(s, 92, 0.25, Snare, "....xxxxoxoxXXXX", 70);
    humanise(s, 4);
    return s;
}

// The climax: everything at once. E minor, 156 BPM, 32 bars; sawtooth lead
// doubled by strings, chugging distorted guitar, brass stabs, timpani, a
// string ostinato and a full kit with fills.
Score climaxScore() {
    Score s;
    s.Name = "Climax";
    s.Tempo = 156;
    s.LoopBeats = 128;
    s.Seed = 53;
    enum { Lead, Guitar, Bass, Brass, Timpani, Strings, Octave };
    s.Channels = {
        {Lead, 81, 66, 70, 40, 20},   {Guitar, 30, 96, 40, 20, 0},   {Bass, 34, 100, 64, 10, 0},
        {Brass, 61, 92, 86, 50, 10},  {Timpani, 47, 100, 64, 60, 0}, {Strings, 48, 105, 30, 60, 30},
        {Octave, 48, 84, 96, 70, 30}, {9, 0, 127, 64, 30, 0},
    };
    // The ostinato's sixteenths stay crisp and light on voices.
    s.Releases = {{Strings, -1200}};
    const Bars chords = {"Em", "C",  "D",  "B",  "Em", "C", "Am", "B", //
                         "Em", "G",  "D",  "Am", "C",  "D", "B",  "B", //
                         "C",  "D",  "Em", "Em", "C",  "D", "B",  "B", //
                         "Am", "Em", "C",  "D",  "Am", "B", "C",  "B"};
    const std::string tune =
        "e5:3 b4 e5 f#5 g5:2 | g5:3 e5 c5:2 e5:2 | f#5:3 d5 a4 d5 f#5 a5 | b5:6 a5 f#5 |"
        "g5:3 e5 b4 e5 g5 b5 | c6:3 b5 a5 g5 e5:2 | a5:3 e5 c5 e5 a5 c6 | b5:4 d#5:2 f#5:2 |"
        "e6:4 b5:2 g5:2 | d6:4 b5:2 g5:2 | a5 b5 a5 f#5 d5:2 a5:2 | c6:4 a5:2 e5:2 |"
        "g5 a5 g5 e5 c5:2 g5:2 | a5 b5 a5 f#5 d5:2 a5:2 | b5:3 a5 f#5:2 d#5:2 | f#5:6 r:2 |"
        "r:2 e5 g5 c6:4 | r:2 f#5 a5 d6:4 | e6:3 d6 b5 g5 e5 g5 | b5:8 |"
        "c6 b5 a5 g5 e5 g5 c6 e6 | d6 c6 b5 a5 f#5 a5 d6 f#6 | d#6:4 b5:2 f#5:2 | b5:4 d#6:4 |"
        "e6:3 c6 a5:2 e5:2 | g5:3 b5 e6:4 | e6:2 d6:2 c6:2 g5:2 | a5:3 b5 c6:2 d6:2 |"
        "e6:3 c6 a5:2 c6:2 | d#6:3 b5 f#5:2 b5:2 | c6 e6 g6 e6 c6:2 g5:2 | f#5 g5 a5 b5 d#6:4";
    melody(s, Lead, 0, 4, 0.5, tune, 88, 0.9);
    // The strings double the lead an octave down, which carries it in the mix.
    melody(s, Octave, 0, 4, 0.5, shiftOctaves(tune, -1), 76, 0.98);
    blockChords(
        s, Guitar, 0, 4,
        [&] {
            Bars power;
            for (const std::string& c : chords) {
                power.push_back(c.substr(0, c.find('m')) + "5");
            }
            return power;
        }(),
        2,
        {{0, 0, 0.3, 10},
         {0.5, 0, 0.2, -10},
         {1, 0, 0.2, -6},
         {1.5, 0, 0.3, 4},
         {2, 0, 0.2, -6},
         {2.5, 0, 0.3, 6},
         {3, 0, 0.2, -6},
         {3.5, 0, 0.2, -8}},
        74);
    bassLine(s, Bass, 0, 4, chords, 1,
             {{0, 0, 0.45, 10},
              {0.5, 0, 0.4, -4},
              {1, 12, 0.4, 0},
              {1.5, 0, 0.4, -4},
              {2, 0, 0.45, 6},
              {2.5, 0, 0.4, -4},
              {3, 12, 0.4, 0},
              {3.5, 7, 0.4, -2}},
             92);
    arpeggio(s, Strings, 0, 4, chords, 4, 0.25, {0, 1, 2, 1}, 56, 0.9);
    blockChords(s, Brass, 0, 4, chords, 4, {{0, 0, 0.7, 10}, {2.5, 0, 0.4, -6}}, 72);
    for (int bar = 0; bar < 32; bar += 2) {
        s.Notes.push_back({bar * 4.0, 1.0, Timpani, chordRoot(chords[bar], 2), 100});
    }
    // A timpani roll crescendo into the loop point.
    for (int i = 0; i < 16; ++i) {
        s.Notes.push_back({124 + i * 0.25, 0.25, Timpani, keyOf("b1"), 60 + 3 * i});
    }
    drumBars(s, 0, 32, 4, Kick, "x.x...x.x.x...x.", 92);
    drumBars(s, 0, 32, 4, Snare, "....x.......x...", 92);
    drumBars(s, 0, 16, 4, ClosedHat, "xoxoxoxoxoxoxoxo", 62);
    drumBars(s, 64, 16, 4, Ride, "x.o.x.o.x.o.x.o.", 70);
    drumBars(s, 0, 4, 32, Crash, "x.......x.......................", 82);
    for (const double fill : {28.0, 60.0, 92.0, 124.0}) {
        drums(s, fill + 2, 0.25, Snare, "XxXx....", 80);
        drums(s, fill + 3, 0.25, HighTom, "xx..", 84);
        drums(s, fill + 3.5, 0.25, LowTom, "xX", 88);
    }
    humanise(s, 5);
    return s;
}

// The losing jingle: a slow, falling line on trombone and tuba that comes to
// rest on a dark chord with a sagging vibrato. Played once.
Score loseScore() {
    Score s;
    s.Name = "Lose";
    s.Tempo = 96;
    s.Seconds = 4.2;
    s.Seed = 61;
    enum { Trombone, Tuba, Strings, Harp };
    s.Channels = {
        {Trombone, 57, 110, 70, 60, 10},
        {Tuba, 58, 100, 54, 50, 0},
        {Strings, 48, 90, 64, 90, 30},
        {Harp, 46, 90, 64, 80, 20},
    };
    phrase(s, Trombone, 0, 0.75, "g4 f#4 f4 e4:4", 96, 0.95);
    phrase(s, Tuba, 0, 0.75, "g2 f#2 f2 e2:4", 90, 0.95);
    vibrato(s, Trombone, 2.5, 2.6, 45, 5.5);
    blockChords(s, Strings, 2.25, 4, Bars{"Em"}, 3, {{0, 0, 3.4, 0}}, 64);
    // A harp falls away underneath the last note.
    phrase(s, Harp, 2.25, 0.125, "e5 b4 g4 e4 b3 g3 e3", 70, 3);
    humanise(s, 3);
    return s;
}
