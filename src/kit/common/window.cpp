// window.cpp -- the window picture and the colours, the same for both
// backends: every drawing routine of the game writes straight into this
// buffer, and a backend only decides what a flush does with it.
#include "common.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

KitImage WindowPicture;
bool WindowMade = false;

constexpr uint32_t StartTextColor = 0xffffff;
constexpr uint32_t StartBackColor = 0x000000;
uint32_t TextColor = StartTextColor;
uint32_t BackColor = StartBackColor;

} // namespace

namespace kit {

void makeWindowPicture(int width, int height) {
    WindowPicture = KitImage{};
    if (width > 0 && height > 0) {
        WindowPicture.Width = width;
        WindowPicture.Height = height;
        WindowPicture.Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    }
    WindowMade = true;
}

PicturePlace placePicture(int windowWidth, int windowHeight) {
    const KitImage& picture = WindowPicture;
    if (picture.Width <= 0 || picture.Height <= 0 || windowWidth <= 0 || windowHeight <= 0) {
        return PicturePlace{};
    }
    if (windowWidth == picture.Width && windowHeight == picture.Height) {
        return PicturePlace{0, 0, picture.Width, picture.Height};
    }
    // Compared as products: the narrower side decides.
    const int64_t across = int64_t{windowWidth} * picture.Height;
    const int64_t down = int64_t{windowHeight} * picture.Width;
    int width = windowWidth;
    int height = windowHeight;
    if (across > down) {
        width = static_cast<int>(down / picture.Height);
    } else {
        height = static_cast<int>(across / picture.Width);
    }
    width = std::max(1, width);
    height = std::max(1, height);
    return PicturePlace{(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

bool atOwnSize(const PicturePlace& place) {
    return place.Width <= 0 || place.Height <= 0 ||
           (place.X == 0 && place.Y == 0 && place.Width == WindowPicture.Width &&
            place.Height == WindowPicture.Height);
}

int toPicturePixel(int at, int origin, int shown, int size) {
    if (shown <= 0) {
        return at;
    }
    const int64_t scaled = (int64_t{at} - origin) * size;
    return static_cast<int>(scaled >= 0 ? scaled / shown : (scaled - shown + 1) / shown);
}

void dropWindowPicture() {
    WindowPicture = KitImage{};
    WindowMade = false;
}

bool windowPictureMade() {
    return WindowMade;
}

void fillImage(KitImage& image, uint32_t word) {
    std::fill(image.Pixels.begin(), image.Pixels.end(), word);
}

uint32_t textColor() {
    return TextColor;
}
uint32_t backColor() {
    return BackColor;
}

void resetColors() {
    TextColor = StartTextColor;
    BackColor = StartBackColor;
}

} // namespace kit

KitImage& kitWindow() {
    return WindowPicture;
}

void kitSetTextColor(uint32_t rgb) {
    TextColor = rgb & 0xffffffu;
}
void kitSetBackColor(uint32_t rgb) {
    BackColor = rgb & 0xffffffu;
}

void kitCopyImage(const KitImage& image, int x, int y) {
    KitImage& window = WindowPicture;
    if (image.Width <= 0 || image.Height <= 0 || window.Width <= 0 || window.Height <= 0) {
        return;
    }
    // Clip in 64 bits: a sprite far off screen must not overflow the sums.
    const int64_t left = std::max<int64_t>(0, x);
    const int64_t top = std::max<int64_t>(0, y);
    const int64_t right = std::min<int64_t>(window.Width, int64_t{x} + image.Width);
    const int64_t bottom = std::min<int64_t>(window.Height, int64_t{y} + image.Height);
    if (left >= right || top >= bottom) {
        return;
    }
    // The picture's alpha stays behind: the window holds colours only (see
    // kitWindow). Four words at a time, so the lawn's copy in every frame
    // costs what a plain copy does.
    constexpr uint32_t ColourBits = 0x00FFFFFFu;
    const int64_t words = right - left;
    for (int64_t row = top; row < bottom; ++row) {
        const uint32_t* from = image.Pixels.data() + (row - y) * image.Width + (left - x);
        uint32_t* to = window.Pixels.data() + row * window.Width + left;
        int64_t i = 0;
#if defined(__SSE2__)
        const __m128i colour = _mm_set1_epi32(static_cast<int>(ColourBits));
        for (; i + 4 <= words; i += 4) {
            const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_and_si128(four, colour));
        }
#endif
        for (; i < words; ++i) {
            to[i] = from[i] & ColourBits;
        }
    }
}
