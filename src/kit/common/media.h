// media.h -- the sound player below kitSendMedia and kitPlayWave, the same for
// every backend: the command parser, the channel table that the commands
// drive, streaming decoders for the tracks, the effects, and the mixer that an
// output device pulls from. Nothing here knows a device; a backend adds only
// its output and the points where the game thread hands its state over.
//
// Three threads meet here. The game thread parses and applies every command
// at once (so results are exact and immediate) and publishes what should
// sound only at the kit's yield points (flush, sleep, waits, dialogs). The
// decode thread keeps a ring of decoded frames ahead of every open track. The
// device's thread mixes the published scene out of those rings and never
// waits for either: an empty ring only holds its track's place.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kit::media {

// The operating system's decoder of one track (libmpg123 on Linux, Media
// Foundation on Windows); only the functions below touch it.
struct TrackDecoder;

// Every sound is mixed as 16-bit stereo at this rate; files at other rates
// are converted as they are decoded.
constexpr int Rate = 44100;

// Level of the music channels and of the effects in the mix: two tracks and
// an effect together stay clear of full scale.
constexpr float MusicLevel = 0.5f;
constexpr float EffectLevel = 0.6f;

// The player's own levels (kitSetSoundLevels), 0 to 100, the music channels
// and the effects apart. A level's gain is its square: the ear hears
// loudness roughly by the logarithm, and the square makes each step of ten
// about as much quieter as the one above it, down to silence at 0. 100 is
// a gain of exactly 1, so the mix is then what it was without levels.
constexpr int FullSoundLevel = 100;
struct SoundLevels {
    int Music = FullSoundLevel;
    int Effects = FullSoundLevel;
    bool operator==(const SoundLevels&) const = default;
};
float levelGain(int level);
// The levels kitSetSoundLevels set last: one pair for the process, whatever
// the backend; publish hands them to the mixer with the scene.
SoundLevels& soundLevels();
// Starts, stops and pauses ramp over this many frames (5 ms), so nothing
// clicks.
constexpr int FadeFrames = Rate / 200;

// ---------------------------------------------------------------------------
// Commands

enum class Verb { Open, Play, Pause, Close };

struct Command {
    Verb Action = Verb::Play;
    std::string Alias;
    std::string File;    // open only
    bool Repeat = false; // play only
};

// Reads one command string: "open FILE alias NAME", "play NAME",
// "play NAME repeat", "pause NAME" or "close NAME". Words are separated by
// blanks; verbs, keywords and aliases ignore ASCII case; a FILE with blanks
// in it goes in double quotes. Anything else is false. Takes any bytes, so
// it is also the fuzzers' way in.
bool parseCommand(std::string_view text, Command& command);

enum class Result {
    Ok,
    BadCommand,    // not one of the forms above
    NotOpen,       // the alias names no open channel
    AlreadyOpen,   // open with an alias that is open
    CannotOpenFile // missing, not a regular file, or not decodable
};

// "ok", "bad command", "not open", "already open", "cannot open file".
const char* resultName(Result result);

// ---------------------------------------------------------------------------
// Tracks and effects

// A track opened for streaming. The game thread opens it (the file is checked
// and its first frame decoded there); from then on only the decode thread
// touches the decoder, and only the mixer takes frames from the ring.
struct Stream {
    std::string Path;
    TrackDecoder* Decoder = nullptr;

    // The ring: frames (left, right) the decoder has put ahead of the mixer.
    // It holds the track as if it looped forever: after its last frame comes
    // its first again, so a loop never waits for the decoder.
    std::unique_ptr<int16_t[]> Ring;
    std::atomic<uint64_t> Written{0}; // frames put into the ring, ever
    std::atomic<uint64_t> Taken{0};   // frames taken out of it, ever

    // Frames in one pass through the track, known once the decoder has met
    // its end (always well before the mixer gets there); -1 before.
    std::atomic<int64_t> Length{-1};
    // The decode thread gives up on the stream (closed, or undecodable).
    std::atomic<bool> Closed{false};

    // Decode thread only: frames decoded in the current pass; the decoder
    // failed for good; the pass ended early and is filled up with silence.
    int64_t DecodedInPass = 0;
    bool Dead = false;
    bool PadToEnd = false;

    // Mixer only, readable by anyone: the frame of the track that sounds
    // next, and whether the track is silent (faded out or never started).
    std::atomic<int64_t> Position{0};
    std::atomic<bool> Silent{true};
    int Fade = 0; // mixer only: fade level in frames, 0 (silent) to FadeFrames (full)

    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ~Stream();
};

// Opens path as a track: a regular file whose first MP3 frame decodes. Null
// with the reason in why otherwise. Called on the game thread by open.
std::shared_ptr<Stream> openStream(const std::string& path, std::string* why);

// ---- what each operating system provides (src/kit/os_posix, os_win32)

// Opens a track's decoder on a regular file: its first frame must decode, and
// every frame comes out as 16-bit stereo at Rate, without the encoder's delay
// and padding, so that a loop joins the track's last frame to its first. Null
// with the reason in why otherwise.
TrackDecoder* openTrackDecoder(const std::string& path, std::string* why);
// Decodes up to frames frames into into; the frames decoded. *ended when the
// track has no more (its end, or an error that stops it for good).
size_t readTrackFrames(TrackDecoder* decoder, int16_t* into, size_t frames, bool* ended);
// Back to the track's first frame; false when the decoder cannot.
bool rewindTrack(TrackDecoder* decoder);
void closeTrackDecoder(TrackDecoder* decoder);
// A whole wave file as 16-bit stereo frames at Rate (its rate and channels
// converted), or empty with the reason in why.
std::vector<int16_t> decodeEffectFile(const std::string& path, std::string* why);

// A wave effect, whole in memory (effects are short): stereo frames at Rate.
struct Effect {
    std::string Path;
    std::vector<int16_t> Samples; // left, right, left, right ...
};

// Loads a wave file, converting its rate and channels. Null with the reason
// in why when it is missing or cannot be decoded.
std::shared_ptr<const Effect> loadEffect(const std::string& path, std::string* why);

// ---------------------------------------------------------------------------
// The decode thread

// The tracks that need decoding ahead. The game thread adds every stream it
// opens; the decode thread drops those that are closed.
struct Decoder {
    std::mutex Lock;
    std::condition_variable Wake;
    std::vector<std::shared_ptr<Stream>> Streams; // under Lock
    bool Stopping = false;                        // under Lock
    bool Pending = false;                         // under Lock: a stream was added
    std::vector<std::shared_ptr<Stream>> Round;   // decode thread only
};

// Frames a ring holds: about 1.5 s, enough to ride out a busy machine.
constexpr int RingFrames = 1 << 16;

// Gives the stream its ring and hands it to the decode thread.
void addStream(Decoder& decoder, const std::shared_ptr<Stream>& stream);

// Tops up every stream's ring. The decode thread's routine; tests call it
// directly to decode in step with the mixer.
void decodeAhead(Decoder& decoder);

// The decode thread: tops up the rings until stopDecoder.
void runDecoder(Decoder& decoder);
void stopDecoder(Decoder& decoder);

// Starts the decode thread of a backend, with prepare run on it first (its
// priority, the system's decoders). Joined after stopDecoder.
std::thread startDecodeThread(Decoder& decoder, void (*prepare)());

// ---------------------------------------------------------------------------
// The scene: what the mixer plays, as the game thread last published it

struct Voice {
    std::shared_ptr<Stream> Track;
    bool Playing = false;
    bool Loop = false;
    bool Closing = false; // closed by the game, fading out
};

struct Scene {
    uint64_t Serial = 0;
    std::vector<Voice> Voices;
    const Effect* LastEffect = nullptr; // the effect the game started last
    uint64_t EffectSerial = 0;          // counts effects started; a change starts LastEffect
    bool SoundOn = true;
    float MusicGain = 1.0f;   // levelGain of the player's music level
    float EffectsGain = 1.0f; // and of the effects level
};

// The mixer's side. Scenes come in through one slot: the game thread puts a
// fresh scene in it, the mixer swaps it for the one it played, and the game
// thread frees that one at its next publish, so the mixer never frees
// anything and never waits for the lock.
struct Mixer {
    std::mutex SlotLock;
    std::unique_ptr<Scene> Slot; // under SlotLock
    bool SlotFresh = false;      // under SlotLock: Slot holds a scene not yet taken
    std::atomic<uint64_t> TakenSerial{0};

    // Mixer only.
    std::unique_ptr<Scene> Current;
    int MasterFade; // 0 to FadeFrames, like a stream's Fade
    uint64_t EffectSerialSeen = 0;
    const Effect* EffectNow = nullptr;
    size_t EffectAt = 0; // frames of EffectNow played
    const Effect* EffectOld = nullptr;
    size_t EffectOldAt = 0;
    int EffectOldFade = 0;

    Mixer();
};

// Fills out with frames (left, right) of the published scene. The device's
// callback; never blocks, never allocates, never frees.
void mix(Mixer& mixer, int16_t* out, int frames);

// Stands in for mix while no device plays the mixer (none could be opened,
// or it went away), and only then, since it does the mixer's part: takes the
// published scene, lets everything fall silent at once (so closed tracks are
// freed, and nothing starts again with a click) and forgets the effects
// started meanwhile, which would only sound late. Each track keeps its
// place: once a device plays the mixer again, the music goes on from where
// it was, fading in.
void idle(Mixer& mixer);

// ---------------------------------------------------------------------------
// The player: the game thread's channel table

enum class Mode { Stopped, Playing, Paused };

struct Channel {
    std::string Alias;
    std::string File;
    std::shared_ptr<Stream> Track;
    Mode State = Mode::Stopped; // Stopped: opened, never played
    bool Loop = false;
};

struct Closing {
    std::shared_ptr<Stream> Track;
    uint64_t FadeSerial; // the first scene that has it fading out
};

struct Player {
    std::vector<Channel> Channels; // open channels, in the order opened
    std::map<std::string, std::shared_ptr<const Effect>> Effects; // by path; null: failed
    const Effect* LastEffect = nullptr;
    uint64_t EffectSerial = 0;
    bool SoundOn = true;

    // Set by a backend that plays: new streams are decoded ahead, and closed
    // ones fade out in the mixer before they are freed.
    Decoder* Feed = nullptr;
    Mixer* Output = nullptr;
    std::vector<Closing> Fading;
    uint64_t PublishedSerial = 0;
    std::vector<Voice> Published; // the voices of the last published scene
    bool StaleInSlot = false;     // the mixer may have left a played scene to free
    const Effect* PublishedEffect = nullptr;
    uint64_t PublishedEffectSerial = 0;
    bool PublishedSoundOn = true;
    SoundLevels PublishedLevels;
};

// Applies one command string; why gets the reason when a file cannot be
// opened. A failed command changes nothing.
Result sendCommand(Player& player, std::string_view text, std::string* why = nullptr);

// Starts a wave effect, which stops the one still sounding. Files are loaded
// once and kept. A file that cannot be loaded changes nothing.
Result playEffect(Player& player, const std::string& path, std::string* why = nullptr);

// kitSendMedia and kitPlayWave of a backend that plays: the command or the
// effect for the player, with a file that cannot be played named on standard
// error once (reported holds those named), not at every pea hit.
void sendNamingFailures(Player& player, std::set<std::string>& reported, const char* command);
void playNamingFailures(Player& player, std::set<std::string>& reported, const char* path);

// Music and effects together on or off; off keeps every track going
// silently, as a mute switch does.
void setSoundOn(Player& player, bool on);

// The channel with this alias, or null.
const Channel* findChannel(const Player& player, std::string_view alias);

// Closes every channel and forgets the effects. Only while no mixer is
// playing the player's scenes.
void resetPlayer(Player& player);

// Hands what should sound now to the mixer. Called by the game thread at
// its yield points only, so a pause and a play between two of them (the
// per-pass pause check) are never heard. Cheap when nothing changed.
void publish(Player& player);

// ---------------------------------------------------------------------------
// The output device

// Keeps an output device playing the mixer: opens the default one at the
// first sound and, when it goes away (a headset unplugged, the sound server
// restarted), opens the default one again, at once and then at growing
// intervals, while the game plays on in silence. Each backend gives its own
// opening and closing; the player hears of it in a few lines on standard
// error, one when the sound goes and one when it is back, however often a
// device fails in between.
struct DeviceKeeper {
    // The backend's: open the default device and start it playing the mixer
    // (false, with the reason in why, when there is none); close it, after
    // which the mixer is no longer played.
    std::function<bool(std::string& why)> Open;
    std::function<void()> Close;
    // A line for standard error (tests catch it).
    std::function<void(const std::string& line)> Say;

    bool IsOpen = false;
    // Raised on any thread when the open device has gone away.
    std::atomic<bool> Gone{false};
    // Game thread only, times in milliseconds of a steady clock.
    int64_t OpenedAt = 0;
    int64_t NextTry = -1; // when to try to open one again; -1: not looking
    int64_t Wait = 0;     // the next interval between tries
    bool Silent = false;  // the player has been told there is no sound
};

// A device that lasts less than this was not really found again: the one
// that failed may only have been opened anew, to fail again.
constexpr int64_t DeviceSettledMs = 2000;
// The first interval between two tries, doubled after each failure up to the
// longest, so that a machine without sound spends next to nothing on them.
constexpr int64_t DeviceFirstWaitMs = 250;
constexpr int64_t DeviceLongestWaitMs = 8000;

// The first open, at the first sound.
void startDevice(DeviceKeeper& keeper, int64_t nowMs);
// Called at every publish on the game thread: closes a device that has gone
// away and opens one again when it is time.
void keepDevice(DeviceKeeper& keeper, int64_t nowMs);

} // namespace kit::media
