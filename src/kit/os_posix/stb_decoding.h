// stb_decoding.h -- pictures decoded by stb_image: the JPEG pictures on Linux
// and every picture in the browser, so that both show the same pixels (the
// golden replays hash the frames).
#pragma once

#include "../kit.h"

namespace kit {

// The file's pixels as 0xAARRGGBB words at its own size, opaque where it has
// no alpha: PNG or baseline and progressive JPEG. False when the file cannot
// be read or decoded, or a side is larger than LargestSide. Safe on several
// threads at once.
bool decodeWithStb(const char* path, KitImage& decoded);

} // namespace kit
