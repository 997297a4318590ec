// media_device.cpp -- keeping an output device playing the mixer, whatever
// happens to the one it has.
#include "media.h"

#include <algorithm>

namespace kit::media {

namespace {

bool tryToOpen(DeviceKeeper& k, int64_t now, std::string& why) {
    why.clear();
    if (!k.Open(why)) {
        return false;
    }
    k.IsOpen = true;
    k.OpenedAt = now;
    k.NextTry = -1;
    return true;
}

void tryAgainLater(DeviceKeeper& k, int64_t now) {
    k.NextTry = now + k.Wait;
    k.Wait = std::min(2 * k.Wait, DeviceLongestWaitMs);
}

} // namespace

void startDevice(DeviceKeeper& k, int64_t now) {
    k.Wait = DeviceFirstWaitMs;
    std::string why;
    if (tryToOpen(k, now, why)) {
        return;
    }
    k.Say("no sound (" + why +
          "); the game goes on in silence and looks for a sound device now "
          "and then");
    k.Silent = true;
    tryAgainLater(k, now);
}

void keepDevice(DeviceKeeper& k, int64_t now) {
    if (k.Gone.exchange(false) && k.IsOpen) {
        k.Close();
        k.IsOpen = false;
        if (!k.Silent) {
            k.Say("the sound device went away; the game goes on and opens the default one again");
            k.Silent = true;
        }
        // A device that worked for a while is looked for again at once: the
        // default one may already be another. One that failed straight away
        // waits its turn, longer each time.
        if (now - k.OpenedAt >= DeviceSettledMs) {
            k.Wait = DeviceFirstWaitMs;
            k.NextTry = now;
        } else {
            tryAgainLater(k, now);
        }
    }
    if (!k.IsOpen && k.NextTry >= 0 && now >= k.NextTry) {
        std::string why;
        if (!tryToOpen(k, now, why)) {
            tryAgainLater(k, now);
        }
    }
    if (k.IsOpen && k.Silent && now - k.OpenedAt >= DeviceSettledMs) {
        k.Say("sound is back");
        k.Silent = false;
        k.Wait = DeviceFirstWaitMs;
    }
}

} // namespace kit::media
