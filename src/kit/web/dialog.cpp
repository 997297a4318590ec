// dialog.cpp -- questions and notices in the page, drawn into the window
// picture in the look of the desktop game's own (a panel with a green caption
// over the dimmed picture, an icon, the text, buttons), answered by the mouse,
// Enter and Esc, or a pad's A and B. The picture under it comes back exactly
// when it closes.
#include "web_internal.h"

#include "../common/common.h"
#include "../common/window_backend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int Pad = 18;
constexpr int CaptionHeight = 32;
constexpr int IconSize = 40;
constexpr int IconGap = 14;
constexpr int ButtonWidth = 96;
constexpr int ButtonHeight = 32;
constexpr int ButtonGap = 16;
constexpr int PanelMinWidth = 320;
constexpr int TextMaxWidth = 520;
constexpr int Border = 2;
constexpr int Margin = 8;
constexpr const char* CutShort = "……";

constexpr uint32_t BorderColor = 0x2f4a1f;
constexpr uint32_t CaptionColor = 0x3d6b2a;
constexpr uint32_t CaptionTextColor = 0xffffff;
constexpr uint32_t BodyColor = 0xf7f3e3;
constexpr uint32_t BodyTextColor = 0x222222;
constexpr uint32_t ButtonColor = 0xe4dcb8;
constexpr uint32_t ButtonHoverColor = 0xf2eacb;
constexpr uint32_t ButtonPressedColor = 0xcdc197;
constexpr uint32_t ButtonEdgeColor = 0x6b5a2e;
constexpr uint32_t QuestionColor = 0x2f6fbf;
constexpr uint32_t InformationColor = 0x2a8c78;
constexpr uint32_t WarningColor = 0xe0a020;
constexpr uint32_t IconMarkColor = 0xffffff;
constexpr uint32_t WarningMarkColor = 0x222222;
// The picture behind the panel is darkened to this share of its light.
constexpr uint32_t ShadeNumerator = 115;

struct Box {
    int X, Y, W, H;
    bool contains(int px, int py) const { return px >= X && px < X + W && py >= Y && py < Y + H; }
};

struct Button {
    std::string Label;
    bool Default;
    bool Cancel;
};

void fill(Box r, uint32_t rgb) {
    KitImage& window = kitWindow();
    const int x0 = std::max(0, r.X);
    const int x1 = std::min(window.Width, r.X + r.W);
    for (int y = std::max(0, r.Y); y < std::min(window.Height, r.Y + r.H); ++y) {
        std::fill_n(window.Pixels.data() + static_cast<size_t>(y) * window.Width + x0,
                    std::max(0, x1 - x0), rgb);
    }
}

void frame(Box r, int thickness, uint32_t rgb) {
    fill({r.X, r.Y, r.W, thickness}, rgb);
    fill({r.X, r.Y + r.H - thickness, r.W, thickness}, rgb);
    fill({r.X, r.Y, thickness, r.H}, rgb);
    fill({r.X + r.W - thickness, r.Y, thickness, r.H}, rgb);
}

void blend(int x, int y, uint32_t rgb, uint32_t cover) {
    KitImage& window = kitWindow();
    if (x < 0 || y < 0 || x >= window.Width || y >= window.Height || cover == 0) {
        return;
    }
    uint32_t& word = window.Pixels[static_cast<size_t>(y) * window.Width + x];
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t under = (word >> shift) & 0xffu;
        const uint32_t over = (rgb >> shift) & 0xffu;
        out |= ((under * (255 - cover) + over * cover) / 255) << shift;
    }
    word = out;
}

// Anti-aliased shapes: each pixel covered by the share of its 4 x 4 sample
// points inside.
template <typename Inside> void shape(Box box, uint32_t rgb, Inside inside) {
    constexpr int Samples = 4;
    for (int y = box.Y; y < box.Y + box.H; ++y) {
        for (int x = box.X; x < box.X + box.W; ++x) {
            uint32_t hits = 0;
            for (int sy = 0; sy < Samples; ++sy) {
                for (int sx = 0; sx < Samples; ++sx) {
                    hits += inside(x + (sx + 0.5) / Samples, y + (sy + 0.5) / Samples) ? 1u : 0u;
                }
            }
            blend(x, y, rgb, hits * 255 / (Samples * Samples));
        }
    }
}

void drawIcon(KitIcon icon, int x, int y) {
    const double centre = IconSize / 2.0;
    const char* mark = icon == KitIcon::Question ? "?" : "i";
    uint32_t markColor = IconMarkColor;
    int lift = 0;
    if (icon == KitIcon::Warning) {
        shape({x, y, IconSize, IconSize}, WarningColor, [&](double px, double py) {
            const double u = (py - y) / IconSize;
            return u >= 0.04 && u <= 0.96 && std::abs(px - x - centre) <= u * centre;
        });
        mark = "!";
        markColor = WarningMarkColor;
        lift = -3;
    } else {
        shape({x, y, IconSize, IconSize},
              icon == KitIcon::Question ? QuestionColor : InformationColor,
              [&](double px, double py) {
                  const double dx = px - x - centre;
                  const double dy = py - y - centre;
                  return dx * dx + dy * dy <= (centre - 1) * (centre - 1);
              });
    }
    const KitImage glyph = kit::web::renderBlended(mark, markColor, kit::web::IconPixels);
    const int gx = x + (IconSize - glyph.Width) / 2;
    const int gy = y + (IconSize - glyph.Height) / 2 - lift;
    for (int row = 0; row < glyph.Height; ++row) {
        for (int column = 0; column < glyph.Width; ++column) {
            const uint32_t word = glyph.Pixels[static_cast<size_t>(row) * glyph.Width + column];
            blend(gx + column, gy + row, word & 0xffffffu, word >> 24);
        }
    }
}

void text(const std::string& line, int x, int y, uint32_t fg, uint32_t bg) {
    kitCopyImage(kit::web::renderShaded(line, fg, bg, kit::web::TextPixels), x, y);
}

int widthOf(const std::string& line) {
    return kit::web::textWidth(line, kit::web::TextPixels);
}

size_t characterLength(unsigned char lead) {
    return lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
}

// The text in lines: its own breaks, and breaks between characters where a
// line would grow wider than maxWidth; closing punctuation stays at the end
// of its line, as Chinese is set.
std::vector<std::string> wrap(const std::string& all, int maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find('\n', start);
        end = end == std::string::npos ? all.size() : end;
        std::string rest = all.substr(start, end - start);
        while (!rest.empty() && widthOf(rest) > maxWidth) {
            size_t cut = 0;
            size_t next = characterLength(static_cast<unsigned char>(rest[0]));
            while (next < rest.size() && widthOf(rest.substr(0, next)) <= maxWidth) {
                cut = next;
                next += characterLength(static_cast<unsigned char>(rest[next]));
            }
            cut = std::min(std::max(cut, characterLength(static_cast<unsigned char>(rest[0]))),
                           rest.size());
            for (const char* closer : {"。", "，", "、", "：", "；", "！", "？", "）", "”", "」"}) {
                if (rest.compare(cut, std::strlen(closer), closer) == 0) {
                    cut += std::strlen(closer);
                    break;
                }
            }
            lines.push_back(rest.substr(0, cut));
            rest.erase(0, cut);
        }
        lines.push_back(rest);
        start = end + 1;
    }
    return lines;
}

struct Layout {
    Box Panel;
    Box Text;
    std::vector<std::string> Lines;
    std::vector<Box> Buttons;
};

Layout layOut(const std::string& body, size_t buttonCount) {
    const KitImage& window = kitWindow();
    Layout layout;
    const int lineHeight = kit::web::lineHeight(kit::web::TextPixels);
    const int maxText =
        std::max(120, std::min(TextMaxWidth, window.Width - 2 * Pad - IconSize - IconGap - 20));
    layout.Lines = wrap(body, maxText);
    // A text too long for the window is cut short, so the buttons stay on it.
    const int room = window.Height - 2 * Margin - CaptionHeight - 3 * Pad - ButtonHeight;
    const size_t mostLines = static_cast<size_t>(std::max(1, room / lineHeight));
    if (layout.Lines.size() > mostLines) {
        layout.Lines.resize(mostLines);
        layout.Lines.back() = CutShort;
    }
    int textWidth = 0;
    for (const std::string& line : layout.Lines) {
        textWidth = std::max(textWidth, widthOf(line));
    }
    const int textHeight = static_cast<int>(layout.Lines.size()) * lineHeight;
    const int count = static_cast<int>(buttonCount);
    const int buttonsWidth = count * ButtonWidth + (count - 1) * ButtonGap;
    const int width =
        std::max({PanelMinWidth, 2 * Pad + IconSize + IconGap + textWidth, 2 * Pad + buttonsWidth});
    const int bodyHeight = std::max(IconSize, textHeight);
    const int height = CaptionHeight + Pad + bodyHeight + Pad + ButtonHeight + Pad;
    layout.Panel = {(window.Width - width) / 2, (window.Height - height) / 2, width, height};
    layout.Text = {layout.Panel.X + Pad + IconSize + IconGap,
                   layout.Panel.Y + CaptionHeight + Pad + (bodyHeight - textHeight) / 2, textWidth,
                   textHeight};
    int x = layout.Panel.X + (width - buttonsWidth) / 2;
    for (int i = 0; i < count; ++i) {
        layout.Buttons.push_back(
            {x, layout.Panel.Y + height - Pad - ButtonHeight, ButtonWidth, ButtonHeight});
        x += ButtonWidth + ButtonGap;
    }
    return layout;
}

void compose(const std::vector<uint32_t>& shaded, const Layout& layout, const std::string& caption,
             KitIcon icon, const std::vector<Button>& buttons, int hover, int pressed) {
    kitWindow().Pixels = shaded;
    const Box& panel = layout.Panel;
    fill(panel, BodyColor);
    fill({panel.X, panel.Y, panel.W, CaptionHeight}, CaptionColor);
    frame(panel, Border, BorderColor);
    const int lineHeight = kit::web::lineHeight(kit::web::TextPixels);
    text(caption, panel.X + Pad, panel.Y + (CaptionHeight - lineHeight) / 2, CaptionTextColor,
         CaptionColor);
    drawIcon(icon, panel.X + Pad, panel.Y + CaptionHeight + Pad);
    int y = layout.Text.Y;
    for (const std::string& line : layout.Lines) {
        text(line, layout.Text.X, y, BodyTextColor, BodyColor);
        y += lineHeight;
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        const Box& r = layout.Buttons[i];
        const int index = static_cast<int>(i);
        const uint32_t face = pressed == index && hover == index ? ButtonPressedColor
                              : hover == index                   ? ButtonHoverColor
                                                                 : ButtonColor;
        fill(r, face);
        frame(r, buttons[i].Default ? 2 : 1, buttons[i].Default ? CaptionColor : ButtonEdgeColor);
        text(buttons[i].Label, r.X + (r.W - widthOf(buttons[i].Label)) / 2,
             r.Y + (r.H - lineHeight) / 2, BodyTextColor, face);
    }
    kit::backend::presentPicture();
}

int find(const std::vector<Button>& buttons, bool wantDefault) {
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (wantDefault ? buttons[i].Default : buttons[i].Cancel) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(buttons.size()) - 1;
}

int buttonAt(const Layout& layout, int x, int y) {
    for (size_t i = 0; i < layout.Buttons.size(); ++i) {
        if (layout.Buttons[i].contains(x, y)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int runDialog(const std::string& caption, const std::string& body, KitIcon icon,
              const std::vector<Button>& buttons) {
    const int defaultButton = find(buttons, true);
    const int cancelButton = find(buttons, false);
    if (!kit::backend::windowOpen() || kitWindow().Pixels.empty()) {
        std::fprintf(stderr, "Tolvane-Ultimate: %s: %s\n", caption.c_str(), body.c_str());
        return cancelButton;
    }
    kit::enterDialog();
    // Whatever was typed or clicked before the question came was not its
    // answer.
    kit::pump();
    kit::dropQueuedInput();
    kit::web::startDialogInput();

    const std::vector<uint32_t> saved = kitWindow().Pixels;
    std::vector<uint32_t> shaded = saved;
    for (uint32_t& word : shaded) {
        uint32_t out = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            out |= (((word >> shift) & 0xffu) * ShadeNumerator / 255) << shift;
        }
        word = out;
    }
    const Layout layout = layOut(body, buttons.size());
    int hover = -1;
    int pressed = -1;
    compose(shaded, layout, caption, icon, buttons, hover, pressed);

    int chosen = -1;
    while (chosen < 0) {
        kit::web::DialogInput input;
        if (!kit::web::nextDialogInput(input)) {
            continue;
        }
        const int hoverBefore = hover;
        const int pressedBefore = pressed;
        switch (input.Kind) {
        case kit::web::DialogInput::Move:
            hover = buttonAt(layout, input.X, input.Y);
            break;
        case kit::web::DialogInput::Down:
            hover = buttonAt(layout, input.X, input.Y);
            pressed = hover;
            break;
        case kit::web::DialogInput::Up: {
            const int at = buttonAt(layout, input.X, input.Y);
            if (at >= 0 && at == pressed) {
                chosen = at;
            }
            pressed = -1;
            break;
        }
        case kit::web::DialogInput::Accept:
            chosen = defaultButton;
            break;
        case kit::web::DialogInput::Cancel:
            chosen = cancelButton;
            break;
        }
        if (chosen < 0 && (hover != hoverBefore || pressed != pressedBefore)) {
            compose(shaded, layout, caption, icon, buttons, hover, pressed);
        }
    }

    kit::web::endDialogInput();
    kitWindow().Pixels = saved;
    kit::backend::presentPicture();
    kit::dropQueuedInput();
    kit::leaveDialog();
    return chosen;
}

} // namespace

bool kitAsk(const char* caption, const char* text, KitIcon icon) {
    const std::vector<Button> buttons = {{kit::say("是"), true, false},
                                         {kit::say("否"), false, true}};
    return runDialog(caption != nullptr ? caption : "", text != nullptr ? text : "", icon,
                     buttons) == 0;
}

void kitNotice(const char* caption, const char* text) {
    const std::vector<Button> buttons = {{kit::say("确定"), true, true}};
    runDialog(caption != nullptr ? caption : "", text != nullptr ? text : "", KitIcon::Warning,
              buttons);
}
