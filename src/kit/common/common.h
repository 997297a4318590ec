// common.h -- what both backends share below kit.h: the window picture, the
// current text colours and the plain pixel helpers built on them.
#pragma once

#include "../kit.h"

#include <cstdint>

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

// The colours last set by kitSetTextColor and kitSetBackColor, as 0xRRGGBB.
uint32_t textColor();
uint32_t backColor();

// Back to the start colours: white text on black.
void resetColors();

} // namespace kit
