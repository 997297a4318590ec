// drawn_dialog.cpp -- questions and notices drawn inside the game window: a
// panel in the game's font over the dimmed game picture, which works
// wherever the game does, and the picture under it put back exactly when the
// dialog closes. The backend draws the texts and hands over the player's
// input (drawn_dialog.h).
#include "drawn_dialog.h"

#include "window_backend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Sizes in pixels of the window picture. layOut adds these up twice, once to find how many text
// lines fit and once for the panel's height, so a new band or gap has to enter both sums.
constexpr int Pad = 18;
constexpr int CaptionHeight = 32;
constexpr int IconSize = 40;
constexpr int IconGap = 14;
constexpr int ButtonWidth = 96;
constexpr int ButtonHeight = 32;
constexpr int ButtonGap = 16;
constexpr int PanelMinWidth = 320;
// Limits the text column, not the panel: with icon, gap and padding a full column makes a panel of
// 520 + 40 + 14 + 36 = 610 pixels, a little more where closing punctuation hangs over.
constexpr int TextMaxWidth = 520;
constexpr int Border = 2;
// Space kept free above and below the panel, inside the window.
constexpr int Margin = 8;
// The last line of a text cut short to fit the window.
constexpr const char* CutShort = "……";

// Colours are 0xRRGGBB with the top byte zero, the form in which fillRect stores them unchanged as
// picture words.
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

// The game picture behind a dialog is darkened to this share of its light.
constexpr uint32_t ShadeNumerator = 115;

// A rectangle in window picture pixels. The right and bottom edges are exclusive, so a button at X
// 100 that is 96 wide takes 100 to 195 and a pointer at 196 misses it.
struct Rect {
    int X, Y, W, H;
    bool contains(int px, int py) const { return px >= X && px < X + W && py >= Y && py < Y + H; }
};

// ---- drawing into the window picture

void fillRect(Rect r, uint32_t rgb) {
    KitImage& window = kitWindow();
    // Clipped to the picture before any pixel is written, so callers may pass rectangles that
    // reach over its edges; a part outside is simply not drawn.
    const int x0 = std::max(0, r.X);
    const int y0 = std::max(0, r.Y);
    const int x1 = std::min(window.Width, r.X + r.W);
    const int y1 = std::min(window.Height, r.Y + r.H);
    for (int y = y0; y < y1; ++y) {
        std::fill_n(window.Pixels.data() + static_cast<size_t>(y) * window.Width + x0,
                    std::max(0, x1 - x0), rgb);
    }
}

// The four bars lie inside r, so a frame never widens the panel or button it surrounds. It has to
// be drawn after the fill, which would otherwise cover it.
void frameRect(Rect r, int thickness, uint32_t rgb) {
    fillRect({r.X, r.Y, r.W, thickness}, rgb);
    fillRect({r.X, r.Y + r.H - thickness, r.W, thickness}, rgb);
    fillRect({r.X, r.Y, thickness, r.H}, rgb);
    fillRect({r.X + r.W - thickness, r.Y, thickness, r.H}, rgb);
}

// Mixes rgb into one pixel, with cover running from 0 (leave it) to 255 (replace it). White at
// cover 127 over black gives 127 in each channel. Pixels outside the picture are skipped, which
// lets shapes and glyphs overlap its edge.
void blendPixel(int x, int y, uint32_t rgb, uint32_t cover) {
    KitImage& window = kitWindow();
    if (x < 0 || y < 0 || x >= window.Width || y >= window.Height || cover == 0) {
        return;
    }
    uint32_t& word = window.Pixels[static_cast<size_t>(y) * window.Width + x];
    uint32_t out = 0;
    // Shifts 0, 8 and 16 are blue, green and red; the top byte of the result stays zero, like the
    // words fillRect writes.
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t under = (word >> shift) & 0xffu;
        const uint32_t over = (rgb >> shift) & 0xffu;
        out |= ((under * (255 - cover) + over * cover) / 255) << shift;
    }
    word = out;
}

// Takes the top byte of each image word as its cover. The colour must not already be multiplied by
// that alpha, because blendPixel does the multiplying.
void blendImage(const KitImage& image, int x, int y) {
    for (int row = 0; row < image.Height; ++row) {
        for (int column = 0; column < image.Width; ++column) {
            const uint32_t word = image.Pixels[static_cast<size_t>(row) * image.Width + column];
            blendPixel(x + column, y + row, word & 0xffffffu, word >> 24);
        }
    }
}

// Anti-aliased shapes: each pixel is covered by the share of its 4 x 4
// sample points that fall inside.
template <typename Inside> void fillShape(Rect box, uint32_t rgb, Inside inside) {
    constexpr int Samples = 4;
    for (int y = box.Y; y < box.Y + box.H; ++y) {
        for (int x = box.X; x < box.X + box.W; ++x) {
            uint32_t hits = 0;
            for (int sy = 0; sy < Samples; ++sy) {
                for (int sx = 0; sx < Samples; ++sx) {
                    // The samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel, evenly spread
                    // around its middle.
                    const double px = x + (sx + 0.5) / Samples;
                    const double py = y + (sy + 0.5) / Samples;
                    hits += inside(px, py) ? 1u : 0u;
                }
            }
            // Scales 0 to 16 hits to a cover of 0 to 255: all 16 give 255, and 8 give 127, a
            // half-covered edge pixel.
            blendPixel(x, y, rgb, hits * 255 / (Samples * Samples));
        }
    }
}

void drawIcon(KitIcon icon, int x, int y) {
    const Rect box{x, y, IconSize, IconSize};
    const double centre = IconSize / 2.0;
    const char* mark = "i";
    uint32_t markColor = IconMarkColor;
    if (icon == KitIcon::Warning) {
        // A triangle standing on its base.
        fillShape(box, WarningColor, [&](double px, double py) {
            // u runs from 0 at the top of the box to 1 at the bottom, and the half width grows
            // with it: at u = 0.5 it is 10 pixels, so the triangle is 20 wide there. The limits
            // 0.04 and 0.96 trim the tip and the base.
            const double u = (py - y) / IconSize;
            const double half = u * centre;
            return u >= 0.04 && u <= 0.96 && std::abs(px - x - centre) <= half;
        });
        mark = "!";
        markColor = WarningMarkColor;
    } else {
        fillShape(box, icon == KitIcon::Question ? QuestionColor : InformationColor,
                  [&](double px, double py) {
                      const double dx = px - x - centre;
                      const double dy = py - y - centre;
                      // The radius is 19 in a box of 40, which leaves a pixel free on each side
                      // for the smoothed edge.
                      return dx * dx + dy * dy <= (centre - 1) * (centre - 1);
                  });
        mark = icon == KitIcon::Question ? "?" : "i";
    }
    const KitImage glyph = kit::backend::renderDialogMark(mark, markColor);
    // The value is subtracted below, so -3 moves the exclamation mark three pixels down, to where
    // the triangle is wider.
    const int lift = icon == KitIcon::Warning ? -3 : 0;
    blendImage(glyph, x + (IconSize - glyph.Width) / 2, y + (IconSize - glyph.Height) / 2 - lift);
}

// The text comes with its own background, so bg must be the colour already filled beneath it;
// compose passes the caption, body or button face colour accordingly.
void drawText(const std::string& text, int x, int y, uint32_t fg, uint32_t bg) {
    kitCopyImage(kit::backend::renderText(text.c_str(), fg, bg), x, y);
}

// ---- layout

// The UTF-8 length of the character that starts with byte lead.
size_t characterLength(unsigned char lead) {
    if (lead >= 0xf0) {
        return 4;
    }
    if (lead >= 0xe0) {
        return 3;
    }
    if (lead >= 0xc0) {
        return 2;
    }
    // A stray continuation byte also counts as one, so wrapLines moves forward even through
    // malformed text.
    return 1;
}

// The text in lines: its own line breaks, and breaks between characters where
// a line would grow wider than maxWidth.
std::vector<std::string> wrapLines(const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The test is <= so that an empty text still gives one empty line, and a text ending in a line
    // feed gives an empty last line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string rest = text.substr(start, end - start);
        while (!rest.empty() && kit::backend::dialogTextWidth(rest) > maxWidth) {
            // cut ends as the longest run of whole characters that fits. The full rest is never
            // measured here, since the outer loop has just found it too wide.
            size_t cut = 0;
            size_t next = characterLength(static_cast<unsigned char>(rest[0]));
            while (next < rest.size() &&
                   kit::backend::dialogTextWidth(rest.substr(0, next)) <= maxWidth) {
                cut = next;
                next += characterLength(static_cast<unsigned char>(rest[next]));
            }
            // Even when the first character alone is wider than maxWidth it is taken, otherwise
            // nothing would be removed from rest and the loop would not end. The next line keeps a
            // character broken off at the end of the text from reaching past it.
            cut = std::max(cut, characterLength(static_cast<unsigned char>(rest[0])));
            cut = std::min(cut, rest.size());
            // Closing punctuation hangs at the end of the line rather than
            // starting the next one on its own, as Chinese is typeset.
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

// The result of layOut, in window picture coordinates. Buttons runs parallel to the button list,
// so an index into one is valid for the other; compose and buttonAt rely on that.
struct Layout {
    Rect Panel;
    Rect Text;
    std::vector<std::string> Lines;
    std::vector<Rect> Buttons;
};

Layout layOut(const std::string& text, size_t buttonCount) {
    const KitImage& window = kitWindow();
    Layout layout;
    const int lineHeight = kit::backend::dialogLineHeight();
    // The 20 keeps some window free beside the panel. A window 400 wide leaves 400 - 36 - 40 - 14
    // - 20 = 290 for text, one 800 wide is held to 520, and the width never falls below 120.
    const int maxText =
        std::max(120, std::min(TextMaxWidth, window.Width - 2 * Pad - IconSize - IconGap - 20));
    layout.Lines = wrapLines(text, maxText);
    // The panel never grows past the window: a text too long for it is cut
    // short, with a last line saying so, and its buttons stay on the screen
    // for a player with only a mouse.
    const int room = window.Height - 2 * Margin - CaptionHeight - 3 * Pad - ButtonHeight;
    // With a window 480 high, room is 480 - 16 - 32 - 54 - 32 = 346, which at a line height of 20
    // makes 17 lines. At least one line is kept however low the window is.
    const size_t mostLines = static_cast<size_t>(std::max(1, room / lineHeight));
    if (layout.Lines.size() > mostLines) {
        layout.Lines.resize(mostLines);
        layout.Lines.back() = CutShort;
    }
    int textWidth = 0;
    for (const std::string& line : layout.Lines) {
        // Measured after the wrapping and cutting, so a short text gets a narrow panel and hanging
        // punctuation, which can pass maxText, still gets its room.
        textWidth = std::max(textWidth, kit::backend::dialogTextWidth(line));
    }
    const int textHeight = static_cast<int>(layout.Lines.size()) * lineHeight;
    const int buttonsWidth = static_cast<int>(buttonCount) * ButtonWidth +
                             (static_cast<int>(buttonCount) - 1) * ButtonGap;
    // Two buttons need 36 + 208 = 244 pixels and fit the minimum of 320; three need 36 + 320 = 356
    // and widen the panel.
    const int width =
        std::max({PanelMinWidth, 2 * Pad + IconSize + IconGap + textWidth, 2 * Pad + buttonsWidth});
    // A text lower than the icon is centred beside it: one line of 20 starts 10 pixels below the
    // icon's top.
    const int bodyHeight = std::max(IconSize, textHeight);
    const int height = CaptionHeight + Pad + bodyHeight + Pad + ButtonHeight + Pad;
    layout.Panel = {(window.Width - width) / 2, (window.Height - height) / 2, width, height};
    layout.Text = {layout.Panel.X + Pad + IconSize + IconGap,
                   layout.Panel.Y + CaptionHeight + Pad + (bodyHeight - textHeight) / 2, textWidth,
                   textHeight};
    int buttonX = layout.Panel.X + (width - buttonsWidth) / 2;
    const int buttonY = layout.Panel.Y + height - Pad - ButtonHeight;
    for (size_t i = 0; i < buttonCount; ++i) {
        layout.Buttons.push_back({buttonX, buttonY, ButtonWidth, ButtonHeight});
        buttonX += ButtonWidth + ButtonGap;
    }
    return layout;
}

// Button indices, -1 for none. Pressed is the button on which the pointer went down, and it stays
// set while the pointer wanders off.
struct DialogState {
    int Hover = -1;
    int Pressed = -1;
};

// Redraws the whole dialog and presents it. Starting from the shaded picture each time wipes the
// former panel, which matters when a new text has made the panel smaller.
void compose(const std::vector<uint32_t>& shaded, const Layout& layout, const std::string& caption,
             KitIcon icon, const std::vector<kit::DialogButton>& buttons,
             const DialogState& state) {
    kitWindow().Pixels = shaded;
    const Rect& panel = layout.Panel;
    fillRect(panel, BodyColor);
    fillRect({panel.X, panel.Y, panel.W, CaptionHeight}, CaptionColor);
    frameRect(panel, Border, BorderColor);
    const int lineHeight = kit::backend::dialogLineHeight();
    drawText(caption, panel.X + Pad, panel.Y + (CaptionHeight - lineHeight) / 2, CaptionTextColor,
             CaptionColor);
    drawIcon(icon, panel.X + Pad, panel.Y + CaptionHeight + Pad);
    int y = layout.Text.Y;
    for (const std::string& line : layout.Lines) {
        drawText(line, layout.Text.X, y, BodyTextColor, BodyColor);
        y += lineHeight;
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        const Rect& r = layout.Buttons[i];
        const int index = static_cast<int>(i);
        // The pressed look needs the pointer still on the button pressed, so sliding off shows
        // that letting go there will not choose it.
        const uint32_t face = state.Pressed == index && state.Hover == index ? ButtonPressedColor
                              : state.Hover == index                         ? ButtonHoverColor
                                                                             : ButtonColor;
        fillRect(r, face);
        frameRect(r, buttons[i].Default ? 2 : 1,
                  buttons[i].Default ? CaptionColor : ButtonEdgeColor);
        const std::string& label = buttons[i].Label;
        drawText(label, r.X + (r.W - kit::backend::dialogTextWidth(label)) / 2,
                 r.Y + (r.H - lineHeight) / 2, BodyTextColor, face);
    }
    kit::backend::presentPicture();
}

// The first button with the wanted flag, or the last button when none has it. An empty list gives
// -1, which runDialog's loop takes for no answer yet.
int findButton(const std::vector<kit::DialogButton>& buttons, bool wantDefault) {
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

} // namespace

namespace kit {

// Blocks until there is an answer and returns its index in buttons. text is a copy that poll may
// rewrite while the dialog is open; a true result from poll asks for a new layout.
int runDialog(const std::string& caption, std::string text, KitIcon icon,
              const std::vector<DialogButton>& buttons,
              const std::function<bool(std::string& text)>& poll) {
    const int defaultButton = findButton(buttons, true);
    const int cancelButton = findButton(buttons, false);
    // With nothing to draw on, the message goes to standard error and the question counts as
    // cancelled, so the caller still gets an answer.
    if (!backend::windowOpen() || kitWindow().Pixels.empty()) {
        std::fprintf(stderr, "Tolvane-Ultimate: %s: %s\n", caption.c_str(), text.c_str());
        return cancelButton;
    }
    enterDialog();
    // Whatever was typed or clicked before the dialog appeared was not an
    // answer to it.
    pump();
    dropQueuedInput();

    // Just the pixels are kept, not the size, so the window picture must keep its size until they
    // are put back.
    const std::vector<uint32_t> saved = kitWindow().Pixels;
    std::vector<uint32_t> shaded = saved;
    for (uint32_t& word : shaded) {
        uint32_t out = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            // Each channel keeps 115/255 of its light, about 45 percent: 200 becomes 90. This is
            // done once, ahead of the loop, so redrawing does not darken the picture further.
            out |= (((word >> shift) & 0xffu) * ShadeNumerator / 255) << shift;
        }
        word = out;
    }
    Layout layout = layOut(text, buttons.size());
    DialogState state;
    compose(shaded, layout, caption, icon, buttons, state);

    int chosen = -1;
    constexpr int PollMs = 200;
    while (chosen < 0) {
        DialogInput input;
        // Without poll there is nothing to look at between inputs, so the wait is given -1 in
        // place of the 200 milliseconds.
        const bool got = backend::waitDialogInput(input, poll ? PollMs : -1);
        if (!backend::windowOpen()) {
            // Destroyed from outside: nobody is left to answer.
            chosen = cancelButton;
            break;
        }
        // Runs on every turn, with or without input, and before the input is handled, so a click
        // in the same turn is tested against the buttons where they now stand.
        if (poll && poll(text)) {
            layout = layOut(text, buttons.size());
            compose(shaded, layout, caption, icon, buttons, state);
        }
        if (!got) {
            continue;
        }
        const DialogState before = state;
        switch (input.What) {
        case DialogInput::Kind::Nothing:
            break;
        case DialogInput::Kind::Close:
            // The wish to close is passed on as well as answering this dialog with its cancel
            // button.
            requestClose();
            chosen = cancelButton;
            break;
        case DialogInput::Kind::PointerMove:
            state.Hover = buttonAt(layout, input.X, input.Y);
            break;
        case DialogInput::Kind::PointerDown:
            state.Hover = buttonAt(layout, input.X, input.Y);
            state.Pressed = state.Hover;
            break;
        case DialogInput::Kind::PointerUp: {
            const int at = buttonAt(layout, input.X, input.Y);
            // A click counts when it goes down and up on the same button. The test for at >= 0
            // matters because a press and release both outside the buttons would match as -1.
            if (at >= 0 && at == state.Pressed) {
                chosen = at;
            }
            state.Pressed = -1;
            break;
        }
        case DialogInput::Kind::Press:
            // A held key repeating from before must not answer.
            if (input.Repeat) {
                break;
            }
            if (input.Key == KitKeyEnter || input.Key == KitPadA) {
                chosen = defaultButton;
            } else if (input.Key == KitKeyEscape || input.Key == KitPadB) {
                chosen = cancelButton;
            }
            break;
        }
        // Pointer moves within one button change nothing and cost no redraw; once an answer is
        // chosen the panel is about to go anyway.
        if (chosen < 0 && (state.Hover != before.Hover || state.Pressed != before.Pressed)) {
            compose(shaded, layout, caption, icon, buttons, state);
        }
    }

    // Puts back the picture as it was at the start, so whatever was drawn into it in the meantime
    // is lost.
    kitWindow().Pixels = saved;
    backend::presentPicture();
    // Input still queued was aimed at the dialog and must not reach the screen that continues
    // after it.
    dropQueuedInput();
    leaveDialog();
    return chosen;
}

} // namespace kit
