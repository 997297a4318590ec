// focus.cpp -- the frame that shows which button the keys or a pad will press.
#include "render.h"

#include <algorithm>

namespace {

// A gold ring with a dark line inside it, which reads on the light and the
// dark buttons of every screen alike.
constexpr uint32_t FocusGold = 0xFFD34A;
constexpr uint32_t FocusShadow = 0x3A2600;
constexpr int FocusGap = 4;   // the ring stands this far outside the region
constexpr int FocusWidth = 3; // of which the outer pixels are gold

void ring(int x0, int y0, int x1, int y1, int width, uint32_t rgb) {
    fillRect(x0, y0, x1, y0 + width - 1, rgb);
    fillRect(x0, y1 - width + 1, x1, y1, rgb);
    fillRect(x0, y0, x0 + width - 1, y1, rgb);
    fillRect(x1 - width + 1, y0, x1, y1, rgb);
}

} // namespace

void fillRect(int x0, int y0, int x1, int y1, uint32_t rgb) {
    KitImage& window = kitWindow();
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, window.Width - 1);
    y1 = std::min(y1, window.Height - 1);
    for (int y = y0; y <= y1; ++y) {
        std::fill(window.Pixels.begin() + y * window.Width + x0,
                  window.Pixels.begin() + y * window.Width + x1 + 1, rgb);
    }
}

void drawFocusFrame(const Region& region) {
    const int x0 = region.X0 - FocusGap - FocusWidth;
    const int y0 = region.Y0 - FocusGap - FocusWidth;
    const int x1 = region.X1 + FocusGap + FocusWidth;
    const int y1 = region.Y1 + FocusGap + FocusWidth;
    ring(x0, y0, x1, y1, FocusWidth, FocusGold);
    ring(x0 + FocusWidth, y0 + FocusWidth, x1 - FocusWidth, y1 - FocusWidth, 1, FocusShadow);
}
