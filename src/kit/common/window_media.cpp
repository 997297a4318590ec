// window_media.cpp -- the media calls of every window backend: the commands go
// to the backend's sound player on the game's thread; the backend hands what
// they left sounding to its output at its next pump.
#include "common.h"
#include "media.h"
#include "window_backend.h"

#include <set>
#include <string>

namespace {

// Files already named on standard error, once each rather than at every pea
// hit.
std::set<std::string> Reported;

} // namespace

void kitSendMedia(const char* command) {
    kit::media::sendNamingFailures(kit::backend::soundPlayer(), Reported, command);
}

void kitPlayWave(const char* path) {
    kit::media::playNamingFailures(kit::backend::soundPlayer(), Reported, path);
}

void kitSetSoundOn(bool on) {
    kit::media::setSoundOn(kit::backend::soundPlayer(), on);
    kit::rememberSoundOn(on);
}
