// text_cache.cpp -- the texts each backend has rendered, kept by colours and
// words: the HUD draws the same dozen texts every frame, and rendering each
// anew would cost more than the rest of the frame.
#include "common.h"

#include <cstdio>
#include <unordered_map>

namespace {

std::unordered_map<std::string, KitImage> Rendered;
// More texts than any screen shows: only a flood of new ones (counts that
// keep changing) reaches it, and then the cache starts again.
constexpr size_t RenderedRoom = 512;

} // namespace

namespace kit {

const KitImage& renderedText(const char* utf8, RenderText render) {
    const uint32_t fg = textColor();
    const uint32_t bg = backColor();
    char colours[16];
    std::snprintf(colours, sizeof colours, "%06x%06x", static_cast<unsigned>(fg),
                  static_cast<unsigned>(bg));
    std::string key = std::string(colours) + utf8;
    auto found = Rendered.find(key);
    if (found == Rendered.end()) {
        if (Rendered.size() >= RenderedRoom) {
            Rendered.clear();
        }
        found = Rendered.emplace(std::move(key), render(utf8, fg, bg)).first;
    }
    return found->second;
}

void forgetRenderedTexts() {
    Rendered.clear();
}

} // namespace kit
