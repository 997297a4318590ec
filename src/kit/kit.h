// kit.h -- the whole operating-system surface of the game.
//
// Game code calls down into these routines and nothing else; no game rule lives
// below this line. Four backends implement every routine, chosen at link
// time: kit_sdl (the game on Linux, SDL2), kit_win32 (the game on Windows),
// kit_web (the game in a web page, Emscripten) and kit_headless (tests:
// in-memory window, scripted input, every call recorded). The three window
// backends share most routines in kit/common and differ only in the hooks of
// kit/common/window_backend.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// The game folder

// Called first at start-up, before the settings are read. The game's files
// (settings, saves, pictures, sounds) are relative to the working folder; a
// game started from a folder that holds no RESOURCE folder (from a file
// manager, or a terminal elsewhere) moves into the folder of its own program,
// where the build puts them. Otherwise the working folder stays as it is.
// Being the first call of all, it is also where a backend takes over the
// requests to end that come from outside the window (SIGTERM, SIGINT and
// SIGHUP; a logging-off desktop): from then on they end the game at its next
// flush, sleep, wait or question with code 0, as kitExit does, never in the
// middle of a save.
void kitEnterGameFolder();

// ---------------------------------------------------------------------------
// Images and the window picture

// What one run of a picture's row holds: pixels that are all fully
// transparent, all fully opaque, or a mix to be blended pixel by pixel.
enum class KitRunKind : uint8_t { Clear, Solid, Mixed };

// Clear and solid runs are never shorter than this (shorter ones are counted
// in the mixed runs beside them), and a block is this many pixels of a row.
constexpr int KitBlockPixels = 8;
constexpr int KitWideBlockPixels = 32;
constexpr int KitBlocksLargest = 256 * 256;

// Columns Start .. End - 1 of one row.
struct KitSpan {
    uint16_t Start;
    uint16_t End;
    KitRunKind Kind;
};

// A picture in memory: 32-bit words 0xAARRGGBB, rows top to bottom, no gap
// between rows (pixel (px, py) is Pixels[py * Width + px]). The game keeps its
// pictures as global KitImage objects that start empty; an empty image (width
// or height 0) draws nothing.
//
// The rest lets drawAlpha skip or copy what needs no blending. kitLoadImage
// works it out once, since the game's pictures never change after start-up; a
// picture made or changed by hand has none (or stale ones) until
// kitFindSpans runs on it again. Without them every pixel is blended, with
// the same result.
//
// Spans: row r's runs, left to right and covering the row, are
// Spans[RowSpans[r]] .. Spans[RowSpans[r + 1] - 1].
//
// Blocks: the solid and mixed runs cut into KitBlockPixels-pixel blocks, each
// given as (row << 16) | column of its first pixel, for drawing a picture that
// lies wholly in the window without walking the runs. Solid runs of at least
// KitWideBlockPixels pixels are cut into blocks that wide instead
// (WideSolidBlocks). Solid blocks lie within their runs (a run's last block
// may overlap the one before it); mixed blocks
// never overlap one another and may reach a little into the clear or solid
// run beside them (blending those pixels gives them the same words). MixedWords holds
// KitBlockPixels words for each mixed block, one for each of its pixels: 255 - alpha in the top
// byte and each colour channel times alpha / 255 (rounded down) below it, the part of the blend
// that depends on the picture alone. Only pictures of at least KitBlockPixels columns and at most
// KitBlocksLargest pixels have blocks: larger ones have long runs, which the spans draw as fast.
struct KitImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;
    std::vector<KitSpan> Spans;
    std::vector<uint32_t> RowSpans;
    std::vector<uint32_t> SolidBlocks;
    std::vector<uint32_t> WideSolidBlocks;
    std::vector<uint32_t> MixedBlocks;
    std::vector<uint32_t> MixedWords;
};

// Works out image's spans and blocks from its pixels (or drops them when the
// image is empty or too large for them). Called by kitLoadImage; tests call
// it on pictures they make.
void kitFindSpans(KitImage& image);

// Called once by initGraphics. Creates the window and its picture, cleared to
// black; the window picture is the target of every drawing routine.
void kitCreateWindow(int width, int height);

// The window's picture. Valid after kitCreateWindow; an empty image before.
// Its words are colours only: every kit routine that draws into it leaves the
// top byte 0 (a copy drops the picture's alpha), as drawAlpha does, so
// drawAlpha can leave transparent pixels untouched.
KitImage& kitWindow();

// Fills the window picture with the current background colour (black until
// kitSetBackColor changes it).
void kitClearWindow();

// Loads a picture file into image, scaled smoothly to width x height, or at
// its own size when both are 0. Returns false (and leaves a visible
// placeholder of the asked size, or an empty image for a natural-size load)
// when the file is missing or cannot be decoded. Paths use '/' separators and
// are relative to the working directory.
bool kitLoadImage(KitImage& image, const char* path, int width, int height);

// One picture of a batch: the arguments of kitLoadImage, and its result.
struct KitImageLoad {
    KitImage* Image = nullptr;
    std::string Path;
    int Width = 0;
    int Height = 0;
    bool Loaded = false;
};

// Loads a batch of pictures on every core of the processor: each image ends
// up exactly as kitLoadImage would leave it, and Loaded holds its result.
// Start returns at once, so the caller can do other work meanwhile (open the
// window); Finish lends a hand with what is left and returns when the whole
// batch is done. The batch must stay untouched in between; one batch at a
// time. Called by initGraphics with the picture catalogue.
void kitStartLoadingImages(std::vector<KitImageLoad>& batch);
void kitFinishLoadingImages();

// Copies image to the window picture at (x, y), word for word (the graphics
// kit's SRCCOPY) but for the top byte, which becomes 0, clipped to the window.
void kitCopyImage(const KitImage& image, int x, int y);

// Batch drawing. Between begin and flush nothing reaches the screen; a flush
// shows the whole window picture at once without waiting for the display's
// refresh. The SDL backend also handles window events at each flush.
void kitBeginBatch();
void kitFlushBatch();

// ---------------------------------------------------------------------------
// Text

// Colours are 0xRRGGBB. They stay in force until changed; at start the text is
// white and the background black.
void kitSetTextColor(uint32_t rgb);
void kitSetBackColor(uint32_t rgb);

// Draws a UTF-8 text with its top-left corner at (x, y), in the game's font
// (about 16 px), over an opaque box of the background colour.
void kitDrawText(int x, int y, const char* utf8);

// The width in pixels kitDrawText gives the text, its box included; 0 for
// none. The headless backend has no font: it counts 16 pixels for a wide
// (CJK) character and 6 for any other, the game font's average at its size.
int kitTextWidth(const char* utf8);

// ---------------------------------------------------------------------------
// Input

// Key codes, for the game loop's keyboard and the screens' key messages.
// Printable keys give the character typed: letters a..z, or A..Z with Shift
// or Caps Lock, digits, punctuation, the space bar ' '. The other keys the
// game can use give these codes, and a game pad's buttons codes of their own
// (the D-pad and the left stick both give the pad's directions).
constexpr int KitKeyBackspace = '\b';
constexpr int KitKeyTab = '\t';
constexpr int KitKeyEnter = '\r';
constexpr int KitKeyEscape = 27;
constexpr int KitKeyUp = 0x101;
constexpr int KitKeyDown = 0x102;
constexpr int KitKeyLeft = 0x103;
constexpr int KitKeyRight = 0x104;
constexpr int KitPadA = 0x201;
constexpr int KitPadB = 0x202;
constexpr int KitPadX = 0x203;
constexpr int KitPadY = 0x204;
constexpr int KitPadBack = 0x205;
constexpr int KitPadStart = 0x206;
constexpr int KitPadUp = 0x207;
constexpr int KitPadDown = 0x208;
constexpr int KitPadLeft = 0x209;
constexpr int KitPadRight = 0x20a;

// The message that the screens wait for. Kind 512 is a mouse move, 513 a
// left-button press; every other kind (keys, window events) only ends a wait.
// A key or pad button press is a message of kind MessageOther whose Key is
// its code (0 for every other message), so a screen that reads no keys sees
// it as before.
struct InputMessage {
    uint16_t Kind = 0;
    int16_t X = 0;
    int16_t Y = 0;
    int32_t Key = 0;
};
constexpr uint16_t MessageMouseMove = 512;
constexpr uint16_t MessageLeftDown = 513;
constexpr uint16_t MessageOther = 256;

InputMessage kitWaitMessage();

// Blocks until the next input message and takes it from the queue. Pointer
// positions are window pixels, also when the window is shown scaled. A pad
// direction held down comes again as a key message after KitRepeatDelayMs,
// then every KitRepeatMs, so the focus walks on at a steady rate; a key
// held down repeats at the system's own rate.
constexpr int KitRepeatDelayMs = 400;
constexpr int KitRepeatMs = 120;

// The game loop's keyboard and pads: never blocks. Codes as above, one at a
// time, keys with the system's key repeat; a pad direction held down (D-pad,
// or the left stick past its dead zone) is a key waiting at every poll while
// nothing else is, so it moves one step a pass. Keys pressed while a screen
// or a question waited are dropped, not delivered later.
bool kitKeyWaiting();
int kitReadKey();

// True once after the window lost the keyboard focus (another window came to
// the front, the window was minimised) or the pad last used was unplugged,
// then false until that happens again.
// Polled by the game loop's keyboard routine; like a key, a loss while a
// screen or a question waited is dropped, so only a loss during play counts.
bool kitTakeFocusLoss();

// Game pads: any number, plugged in before or during the game and unplugged
// at any time, all acting as one. Their buttons are known from the system's
// own mappings, and from a file gamecontrollerdb.txt in the game folder when
// the player puts one there.

// The kit keeps three keys for itself, at any time and on every screen, so
// no key of the game is taken: F9 turns music and effects off or on again
// (kitSetSoundOn), F11 switches between the window and fullscreen, F12 saves
// the window picture as a PNG file in the folder Screenshots of the game
// folder, named by the local date and time. F9 and F12 say what they did in a
// short notice over the picture on the screen, which is never drawn into the
// window picture.

// Fullscreen as F11 has it: before the window opens, kitSetFullscreen(true)
// opens it fullscreen; after, it switches at once. The watcher, when one is
// given, hears of every switch F11 makes (not of kitSetFullscreen's) with the
// new state; what it returns, unless empty, is shown in the short notice over
// the picture (a choice it could not keep, say).
void kitSetFullscreen(bool on);
void kitWatchFullscreen(std::string (*watcher)(bool on));

// ---------------------------------------------------------------------------
// Sound

// A media command string: "open FILE alias NAME" opens a music channel on an
// MP3 file ('/' separators, relative to the working directory, UTF-8);
// "play NAME" plays it from where it stands to the end of the track, "play
// NAME repeat" the same but looping; "pause NAME" holds it where it is;
// "close NAME" stops and frees it. Any number of channels sound together. A
// command that cannot be carried out (an alias that is not open, or already
// open for an open; a file that is missing or does not decode) changes
// nothing; the game never looks at the result. Called on the game thread;
// what the commands leave sounding is heard from the next flush, sleep or
// wait on, so a pause and a play in between never reach the ear.
void kitSendMedia(const char* command);

// Plays a wave file asynchronously; a new effect stops the one still playing.
void kitPlayWave(const char* path);

// Music and effects together on (the start) or off, as a mute switch: the
// tracks go on silently and are heard again where they then stand.
void kitSetSoundOn(bool on);

// The player's levels, 0 (silent) to 100 (as loud as the game ever plays),
// of the music channels and of the effects apart; values outside are taken
// as the nearest end. Heard from the next flush, sleep or wait on, like the
// media commands, which they leave as they are; F9 mutes both and keeps
// them. The same for every backend (kit/common).
void kitSetSoundLevels(int music, int effects);

// ---------------------------------------------------------------------------
// Questions and notices

enum class KitIcon { Question, Information, Warning };

// A modal Yes/No question; true means Yes. Enter answers Yes, Esc No. The
// window shows the same picture after the question closes.
bool kitAsk(const char* caption, const char* text, KitIcon icon);

// A modal notice with one button (used for start-up warnings).
void kitNotice(const char* caption, const char* text);

// ---------------------------------------------------------------------------
// Processes and time

// Starts a new instance of this program, detached, without a shell.
void kitRestart();

// Opens a web address in the system's browser; never blocks the game. An
// address that names a file of the game folder (no "scheme://") is opened as
// that file, by its absolute path.
void kitOpenAddress(const char* address);

// Opens a file in the system's editor for the player to change and returns
// when the player has finished editing it.
void kitEditFile(const char* path);

// Blocks the game for a number of milliseconds; 0 or less returns at once.
void kitSleep(int milliseconds);

// Ends the process with this exit code. Never returns. Whatever the kit still
// runs on other threads (pictures loading, the sound) is stopped and joined
// first, whatever screen the game is on.
[[noreturn]] void kitExit(int code);

// Calendar time in whole seconds.
int64_t kitCalendarSeconds();

// The platform's standard pseudo-random generator: seeded, then drawn from,
// 0 to 32767 a draw. Which values a seed gives is each platform's own; the
// headless kit's are the same on every system, so that a replay is too.
void kitSeedRandom(uint32_t seed);
int32_t kitNextRandom();

// The routine the kit runs when the player closes the window. The shell
// installs it at start-up; without one, closing ends the process with code 0.
void kitSetCloseHandler(void (*handler)());

// ---------------------------------------------------------------------------
// Language

// The languages of the desktop's preferences, most wanted first, as locale
// names ("en_GB", "zh_CN", "de"); empty when the desktop states none. The
// headless backend reports none unless a test sets some, so tests run in the
// game's first language.
std::vector<std::string> kitPreferredLocales();

// The kit's own words (its buttons, the F9 and F12 notices, its notes about
// the browser and the editor) are written in Chinese and said through this
// routine; the game sets it at start-up to its text catalogue. Without one
// they stay Chinese.
void kitSetTranslator(const char* (*translate)(const char* chinese));
