// single_thread.h -- the kit in a build without threads: the browser, where a
// page served from any static host cannot start one (threads need
// cross-origin isolation headers), and std::thread aborts without -pthread.
//
// The work the other systems hand to threads is then done in slices on the
// game's own thread, at the points where a window backend gives the page its
// turn (every flush, sleep and wait):
//
// - Pictures: kitStartLoadingImages only records the batch (the title's
//   picture is loaded before it, so the title shows at once); the backend
//   calls loadMoreImages at each of those points, and kitFinishLoadingImages
//   decodes whatever is left when the game needs every picture.
// - Sound: the player and the mixer of media.h work as everywhere, but no
//   decode thread and no device thread exist. The backend keeps one
//   media::Decoder and one media::Mixer, sets Player::Feed and
//   Player::Output to them as a threaded backend does, and at each of those
//   points calls media::publish(player), then media::decodeAhead(decoder),
//   then media::mix(mixer, ...) for the frames its output wants next (or
//   media::idle while it has no output). None of these waits or starts a
//   thread; the mutexes in media.h are never contended on one thread.
//   media::startDecodeThread, runDecoder and stopDecoder must not be called.
#pragma once

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define KIT_SINGLE_THREAD 1
#else
#define KIT_SINGLE_THREAD 0
#endif

namespace kit {

// Whether this build runs without threads (the rules above apply).
inline constexpr bool SingleThread = KIT_SINGLE_THREAD != 0;

// Decodes pictures of the batch kitStartLoadingImages recorded for about
// budgetMs milliseconds (at least one picture per call, so a slow one never
// stalls the batch); true while pictures are left. False at once when no
// batch is loading. Where threads load the batch, it only says whether
// they are still at it, without waiting.
bool loadMoreImages(int budgetMs);

} // namespace kit
