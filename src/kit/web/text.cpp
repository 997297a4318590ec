// text.cpp -- the game's texts in the page: the canvas's fillText with the
// font served beside the page (cut at build time from the one the desktop
// uses to the game's characters), in the desktop's boxes: the same height
// from the font's ascender and descender, each character's advance in whole
// pixels. Each text is drawn once per colours and kept (kit::renderedText).
#include "web_internal.h"

#include "../common/common.h"
#include "../common/window_backend.h"

#include <emscripten.h>

namespace {

EM_JS(int, webRenderText, (const char* utf8, int px, uint32_t fg, uint32_t bg, int blended),
      { return TolvanePage.renderText(UTF8ToString(utf8), px, fg, bg, !!blended); });

EM_JS(void, webTakeText, (uint32_t * into, int blended),
      { TolvanePage.takeText(HEAPU32, into >> 2, !!blended); });

EM_JS(int, webTextWidth, (const char* utf8, int px),
      { return TolvanePage.textWidth(UTF8ToString(utf8), px); });

EM_JS(int, webLineHeight, (int px), { return TolvanePage.textBox(px).height; });

KitImage render(const std::string& utf8, uint32_t fg, uint32_t bg, int px, bool blended) {
    KitImage image;
    if (utf8.empty()) {
        return image;
    }
    const int size = webRenderText(utf8.c_str(), px, fg, bg, blended ? 1 : 0);
    const int width = size >> 16;
    const int height = size & 0xffff;
    if (width <= 0 || height <= 0) {
        return image;
    }
    image.Width = width;
    image.Height = height;
    image.Pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    webTakeText(image.Pixels.data(), blended ? 1 : 0);
    return image;
}

} // namespace

namespace kit::web {

KitImage renderBlended(const std::string& utf8, uint32_t fg, int px) {
    return render(utf8, fg, 0, px, true);
}

KitImage renderShaded(const std::string& utf8, uint32_t fg, uint32_t bg, int px) {
    return render(utf8, fg, bg, px, false);
}

int textWidth(const std::string& utf8, int px) {
    return utf8.empty() ? 0 : webTextWidth(utf8.c_str(), px);
}

int lineHeight(int px) {
    return webLineHeight(px);
}

} // namespace kit::web

namespace kit::backend {

KitImage renderText(const char* utf8, uint32_t fg, uint32_t bg) {
    return kit::web::renderShaded(utf8 != nullptr ? utf8 : "", fg, bg, kit::web::TextPixels);
}

} // namespace kit::backend
