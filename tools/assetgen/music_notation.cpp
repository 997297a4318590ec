// music_notation.cpp -- the little text notation the scores are written in.
#include "assetgen.h"
#include "music.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

// Being noreturn, it lets callers carry on as if the bad case were gone: chordKeys dereferences
// its lookup straight after the check.
[[noreturn]] void badScore(const std::string& what) {
    giveUp("bad note in a score: \"%s\"", what.c_str());
}

// Semitone of a letter within its octave, with any '#' or 'b' that follows;
// `pos` is left after what was read.
int pitchClass(const std::string& text, size_t& pos) {
    static const int Semitones[7] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    if (pos >= text.size() || text[pos] < 'a' || text[pos] > 'g') {
        badScore(text);
    }
    int pc = Semitones[text[pos] - 'a'];
    ++pos;
    // The first letter is consumed before this loop, so a leading 'b' is the note and later ones
    // are flats: "bb" gives 11 - 1 = 10. The result may leave 0..11: "cb" gives -1, which keyOf
    // turns into 59 for "cb4", the key just below middle C.
    while (pos < text.size() && (text[pos] == '#' || text[pos] == 'b')) {
        pc += text[pos] == '#' ? 1 : -1;
        ++pos;
    }
    return pc;
}

int clampVelocity(int v) {
    return std::clamp(v, 1, 127);
}

} // namespace

int keyOf(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    size_t pos = 0;
    const int pc = pitchClass(lower, pos);
    // Exactly one octave digit must remain. The length test comes first, so a name without an
    // octave is rejected before its digit is read.
    if (pos + 1 != lower.size() || lower[pos] < '0' || lower[pos] > '8') {
        badScore(name);
    }
    return 12 * (lower[pos] - '0' + 1) + pc;
}

double phrase(Score& s, int channel, double start, double unitBeats, const std::string& line,
              int velocity, double legato) {
    std::istringstream in(line);
    std::string token;
    double beat = start;
    // Points into s.Notes, which a push_back may reallocate, so it is set again after every push
    // and cleared by a rest.
    NoteEvent* last = nullptr;
    while (in >> token) {
        if (token == "|") {
            continue; // bar lines only help the reader
        }
        if (token == "-") {
            if (last != nullptr) {
                // The added unit is not scaled by legato: with half-beat units at 0.92, "c4 -" is
                // held 0.96 beats but "c4:2" 0.92. After a rest, or at the start, "-" only passes
                // time.
                last->Length += unitBeats;
            }
            beat += unitBeats;
            continue;
        }
        int vel = velocity;
        while (!token.empty() && (token.back() == '!' || token.back() == '?')) {
            vel += token.back() == '!' ? 18 : -18;
            token.pop_back();
        }
        double units = 1;
        if (const size_t colon = token.find(':'); colon != std::string::npos) {
            // atof gives 0 for text that is no number, so "c4:" fails the same test as a zero or
            // negative duration.
            units = std::atof(token.c_str() + colon + 1);
            token.resize(colon);
            if (units <= 0) {
                badScore(line);
            }
        }
        const double length = units * unitBeats;
        if (token == "r") {
            last = nullptr;
        } else {
            s.Notes.push_back({beat, length * legato, channel, keyOf(token), clampVelocity(vel)});
            last = &s.Notes.back();
        }
        beat += length;
    }
    return beat;
}

std::vector<int> chordKeys(const std::string& symbol, int octave) {
    std::string lower = symbol;
    // Only the root letter is lowered, for pitchClass; the quality is cut from the untouched
    // symbol and must match a table key exactly. "F#m7" at octave 3 has root 54 and gives 54, 57,
    // 61, 64.
    lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
    size_t pos = 0;
    const int root = 12 * (octave + 1) + pitchClass(lower, pos);
    const std::string quality = symbol.substr(pos);
    // Semitones above the root of each chord a score may name.
    static const std::map<std::string, std::vector<int>> Qualities = {
        {"", {0, 4, 7}},       {"maj", {0, 4, 7}},      {"m", {0, 3, 7}},    {"7", {0, 4, 7, 10}},
        {"m7", {0, 3, 7, 10}}, {"maj7", {0, 4, 7, 11}}, {"sus4", {0, 5, 7}}, {"sus2", {0, 2, 7}},
        {"dim", {0, 3, 6}},    {"add9", {0, 4, 7, 14}}, {"5", {0, 7, 12}},
    };
    const auto found = Qualities.find(quality);
    if (found == Qualities.end()) {
        badScore(symbol);
    }
    std::vector<int> steps = found->second;
    for (int& k : steps) {
        k += root;
    }
    return steps;
}

int chordRoot(const std::string& symbol, int octave) {
    // Relies on every chord in the table listing its root, 0, first.
    return chordKeys(symbol, octave)[0];
}

void drums(Score& s, double start, double stepBeats, int key, const std::string& steps,
           int velocity) {
    double beat = start;
    for (const char c : steps) {
        if (c == ' ' || c == '|') {
            continue;
        }
        int vel = 0;
        switch (c) {
        case 'X':
            vel = velocity + 20;
            break;
        case 'x':
            vel = velocity;
            break;
        case 'o':
            vel = velocity - 25;
            break;
        case '.':
            break;
        default:
            badScore(steps);
        }
        // Silent steps stay at 0, and a soft hit whose base velocity is 25 or less is dropped too;
        // the beat advances either way.
        if (vel > 0) {
            s.Notes.push_back({beat, stepBeats * 0.5, 9, key, clampVelocity(vel)});
        }
        beat += stepBeats;
    }
}

// Draws follow the order of s.Notes, so call it once all notes are in; inserting one changes the
// offsets of those after it.
void humanise(Score& s, int spread) {
    uint32_t state = s.Seed;
    for (NoteEvent& n : s.Notes) {
        state = state * 1664525u + 1013904223u; // a fixed LCG: same score, same bytes
        // Takes the high bits, as the low bits of such a generator repeat quickly. A spread of 5
        // gives 0..10 here, hence -5..+5 below.
        const int offset = static_cast<int>((state >> 16) % static_cast<uint32_t>(2 * spread + 1));
        n.Velocity = clampVelocity(n.Velocity + offset - spread);
    }
}
