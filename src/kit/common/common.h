// common.h -- what both backends share below kit.h: the window picture, the
// current text colours and the plain pixel helpers built on them.
#pragma once

#include "../kit.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

namespace kit {

// Replaces the window picture by one of this size, every word black. Called by
// each backend's kitCreateWindow; a size below 1 leaves an empty picture.
void makeWindowPicture(int width, int height);

// Drops the window picture (headlessReset): kitWindow() is empty afterwards.
void dropWindowPicture();

// True once makeWindowPicture has run (and dropWindowPicture has not).
bool windowPictureMade();

// Every word of image set to word.
void fillImage(KitImage& image, uint32_t word);

// Where the window picture stands in a window (or client area) of this size:
// at its own size in the top-left corner when it fits exactly, otherwise as
// large as the window allows with its proportions kept, in the middle, with
// black bars beside it. Empty for no picture or no window.
struct PicturePlace {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};
PicturePlace placePicture(int windowWidth, int windowHeight);

// Whether the place shows the picture pixel for pixel at the top-left corner
// (or not at all), where window pixels are picture pixels.
bool atOwnSize(const PicturePlace& place);

// A pointer's window pixel along one side as a picture pixel, rounded down
// also left of the picture (-0.5 is -1, not 0), so that a pointer on a black
// bar lies outside the picture and outside every region.
int toPicturePixel(int at, int origin, int shown, int size);

// The colours last set by kitSetTextColor and kitSetBackColor, as 0xRRGGBB.
uint32_t textColor();
uint32_t backColor();

// Back to the start colours: white text on black.
void resetColors();

// ---- text_cache.cpp

// The text in the current colours as the backend's render draws it (fg over
// an opaque box of bg, both 0xRRGGBB), rendered at its first use and kept.
using RenderText = KitImage (*)(const char* utf8, uint32_t fg, uint32_t bg);
const KitImage& renderedText(const char* utf8, RenderText render);

// Every kept text forgotten, as the backend's fonts go.
void forgetRenderedTexts();

// ---- input_queue.cpp: what a window backend queues as its player acts, and
// hands to kitWaitMessage (the screens) and kitReadKey (the game loop).

// Where the pointer is on the window picture; its messages carry it.
void setPointer(int x, int y);

// A message at the pointer. Moves that pile up between two redraws are one
// move to where the pointer is now; a stalled reader loses the oldest.
void queueMessage(uint16_t kind, int key = 0);

// A press goes both ways: to the game loop's keys and, as a message, to the
// screen that may be waiting; whichever is not reading drops it.
void queuePress(int code);

// The oldest message, if any. Keys typed at a screen were meant for it, not
// for the game loop that may follow, so they go with it.
bool takeMessage(InputMessage& message);

// Nothing to take: a plain message at the pointer, for a wait that ends
// without one.
InputMessage pointerMessage();

// The game loop never waits for messages: it drops them (left queued they
// would reach the next screen as stale clicks) and looks at the keys.
bool keyWaiting();
bool takeKey(int& code);

// Whether a message is queued.
bool messageWaiting();

// Every queued message and key dropped.
void dropInput();

// ---- words.cpp

// A word of the kit's own, in the game's language (kitSetTranslator).
const char* say(const char* chinese);
// The same for a pattern with one %s, filled with arg.
std::string sayf(const char* chinese, const std::string& arg);

// ---- load_image.cpp

// Stops a batch started by kitStartLoadingImages that is still loading: the
// pictures not yet begun are left as they are, and every loading thread is
// joined. Called by a backend as the process ends.
void abandonLoadingImages();

// ---- desktop.cpp: the keys the kit keeps for itself (kit.h), the same for
// both backends; each backend calls them when its player presses the key.

// F9: music and effects off when they are on, on when they are off, through
// kitSetSoundOn, and a notice that says which.
void pressSoundKey();
// What kitSetSoundOn last set: each backend's kitSetSoundOn tells it here.
// On at the start, as the sound is.
void rememberSoundOn(bool on);
bool soundOn();

// After F11 switched the window to or from fullscreen: tells the watcher
// kitWatchFullscreen gave, and shows what it could not do.
void fullscreenSwitched(bool on);

// F12: the window picture into Screenshots/, and a notice naming the file
// (or why there is none, which also goes to standard error).
void pressScreenshotKey();

// Saves the window picture's colours as an opaque 8-bit RGB PNG into the
// folder Screenshots of the working folder (made when missing), named after
// the local time of the given calendar second; a name already taken gets a
// suffix _2, _3 ... rather than be overwritten. Returns the path written
// ("Screenshots/Tolvane-Ultimate_2024-05-01_20-15-07.png"), or "" with why
// set to a sentence naming the file and the reason.
std::string saveScreenshot(int64_t calendarSeconds, std::string& why);

// Writes picture's colours (the top byte is ignored) to a new file at path as
// an opaque RGB PNG; fails rather than replace a file that is there. False,
// with the reason in why and no file left behind, when writing fails.
bool writeOpaquePng(const KitImage& picture, const std::string& path, std::string& why);

// ---- what each operating system provides (src/kit/os_posix, os_win32), for
// every backend on it

// Larger pictures come only from broken settings or files; refusing them
// keeps one bad number from costing gigabytes.
constexpr int LargestSide = 16384;

// The file's pixels as 0xAARRGGBB words at its own size (opaque where the file
// has no alpha); false when it cannot be read or decoded, or is larger than
// LargestSide either way. Safe on several threads at once.
bool decodePicture(const char* path, KitImage& decoded);
// Before a batch of pictures is decoded on several threads; at the start and
// the end of each thread that decodes.
void prepareDecoding();
void startDecodingThread();
void endDecodingThread();

enum class NewFile { Written, NameTaken, Failed };
// Writes picture's colours as an opaque RGB PNG into a file made new at path.
// NameTaken when a file of that name is there (it is left as it is); Failed
// with the reason in why (and no file left behind) when writing fails.
NewFile writeNewPng(const KitImage& picture, const std::string& path, std::string& why);

// The local date and time of a calendar second.
bool localCalendar(int64_t calendarSeconds, std::tm& local);

// A path from UTF-8 text: the game's file names are UTF-8 on every system
// (开始.mp3), whatever the system's own code page.
inline std::filesystem::path utf8Path(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// The backend's half of the notices: shows text over the picture for about a
// second and a half (SDL), or records it (headless). Called by the keys above.
void showOverlay(const std::string& text);

} // namespace kit
