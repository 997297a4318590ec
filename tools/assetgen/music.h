// music.h -- the game's music as note events: the scores are written by hand
// in music_tracks.cpp with the small notation of music_notation.cpp, rendered
// through a General MIDI synthesiser and encoded by sounds.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One note, timed in beats (quarter notes) from the start of the score.
struct NoteEvent {
    double Beat;
    double Length; // beats the key is held
    int Channel;   // 0..15; 9 is the drum kit
    int Key;       // MIDI key number
    int Velocity;  // 1..127
};

// How one synthesiser channel sounds for a whole track.
struct ChannelSetup {
    int Channel;
    int Program; // General MIDI program 0..127 (ignored on channel 9)
    int Volume;  // controller 7
    int Pan;     // controller 10: 0 left, 64 centre, 127 right
    int Reverb;  // controller 91 send
    int Chorus;  // controller 93 send
};

// A pitch bend at a moment, for slides and the vibrato of a held note.
struct BendEvent {
    double Beat;
    int Channel;
    int Value; // 0..16383, 8192 is no bend
};

// A channel whose notes die away faster than the instrument's own release:
// added to the release time in timecents (-1200 halves it).
struct ReleaseChange {
    int Channel;
    int Timecents;
};

struct Score {
    std::string Name;
    double Tempo = 120;   // beats per minute
    double LoopBeats = 0; // the loop's length; 0 for a score played once
    double Seconds = 0;   // length of a score played once
    std::vector<ChannelSetup> Channels;
    std::vector<NoteEvent> Notes;
    std::vector<BendEvent> Bends;
    std::vector<ReleaseChange> Releases;
    uint32_t Seed = 1; // drives the small velocity variation of humanise()
};

// ---------------------------------------------------------------------------
// The notation (music_notation.cpp). Keys are written as note names with an
// octave, "c4" being middle C (key 60), "f#3", "bb2".

int keyOf(const std::string& name);

// A melodic line: space-separated tokens "name[:units][!|?]" played from beat
// `start`, each unit `unitBeats` long (one unit when omitted); "r" is a rest,
// "-" holds the previous note one unit longer, "!" accents, "?" softens.
// Returns the beat after the last token.
double phrase(Score& s, int channel, double start, double unitBeats, const std::string& line,
              int velocity, double legato = 0.92);

// A chord symbol ("C", "Am", "F#m7", "Bbmaj7", "Gsus4", "D7", "Edim", "C/G"
// style bass is not used): its keys stacked from the root at `octave`.
std::vector<int> chordKeys(const std::string& symbol, int octave);
// The chord's root key at `octave`.
int chordRoot(const std::string& symbol, int octave);

// A drum line over one bar or more: each character is one step of
// `stepBeats`; 'X' loud, 'x' normal, 'o' soft, '.' silent.
void drums(Score& s, double start, double stepBeats, int key, const std::string& steps,
           int velocity);

// Small deterministic changes of velocity, so repeated patterns breathe.
void humanise(Score& s, int spread);

// ---------------------------------------------------------------------------
// Rendering and writing. Audio is interleaved stereo float at SampleRate,
// full scale at +-1.

constexpr int SampleRate = 44100;

// Renders the score through FluidSynth with the General MIDI soundfont. A
// looping score is rendered a few seconds past its loop and the tail (the
// reverb and the last notes' release) is folded back onto the start, so the
// loop runs on without a gap or a click; the result is exactly one loop long.
std::vector<float> renderScore(const Score& s);
// Loads the soundfont once for every renderScore that follows, which may run
// on several threads at once; closeSoundFont frees it when all music is made.
void openSoundFont();
void closeSoundFont();

// Scales the audio so its RMS level reaches rmsDb (dBFS) without its peak
// passing peakDb, whichever is lower.
void normalise(std::vector<float>& audio, double rmsDb, double peakDb);

// Writes the audio as MP3 (LAME, VBR, with the info tag that carries the
// encoder delay and padding for gapless decoders) or as 16-bit PCM WAV.
// Exit with a message naming the file when writing fails.
void writeMp3(const std::vector<float>& audio, const std::string& path);
void writeWav(const std::vector<float>& audio, const std::string& path);

// The scores (music_tracks.cpp).
Score mainThemeScore();
Score openingScore();
Score waterScore();
Score conveyorScore();
Score climaxScore();
Score loseScore();

// The effects, synthesised sample by sample (sound_effects.cpp).
std::vector<float> splatEffect();
std::vector<float> cherryBombEffect();
