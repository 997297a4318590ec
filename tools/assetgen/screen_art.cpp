// screen_art.cpp -- drawing pieces shared by the full-screen pictures.
#include "screen_art.h"
#include "word_places.h"
#include "xorshift.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The ink bounds of outlined text drawn with its layout's top-left at the
// origin, found by drawing it once on a scratch canvas.
struct InkBox {
    // Coordinates count from the layout's top-left corner, so X0 and Y0 can be negative where the
    // outline reaches past it. The right and bottom edges are exclusive, which makes X1 - X0 the
    // ink's width in pixels. All zeros stands for text that left no ink.
    double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
};

// The scratch canvas is sized from the byte count, not the character count: a three-byte Chinese
// character is allowed 2.4 times px in width, a one-byte letter 0.8. Four such characters at 30
// pixels with an outline of 5 get a margin of 9 and a canvas of 306 by 78. Ink beyond that canvas
// would not be counted.
InkBox measureInk(const std::string& utf8, double px, double outlineWidth) {
    const double margin = outlineWidth + 4;
    const int width = static_cast<int>(px * static_cast<double>(utf8.size()) * 0.8 + 2 * margin);
    const int height = static_cast<int>(px * 2 + 2 * margin);
    cairo_surface_t* scratch = newCanvas(width, height);
    cairo_t* cr = cairo_create(scratch);
    drawOutlinedText(cr, utf8, px, margin, margin, White, Black, outlineWidth);
    cairo_destroy(cr);
    // The pixels are read straight from memory below, and cairo asks for a flush before that.
    cairo_surface_flush(scratch);
    const unsigned char* data = cairo_image_surface_get_data(scratch);
    const int stride = cairo_image_surface_get_stride(scratch);
    // The bounds start inside out, so the first ink pixel sets all four, and x1 stays at -1 when
    // there is none.
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y) {
        // The stride counts bytes, so the row is found in bytes before it is read as 32-bit
        // pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            // The top byte is the pixel's alpha. Leaving out values up to 16 of 255 keeps the
            // faintest anti-aliased fringe from widening the box.
            if ((row[x] >> 24) > 16) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    cairo_surface_destroy(scratch);
    if (x1 < 0) {
        return {};
    }
    // Taking the margin off returns to the layout's own origin, and the 1 makes the far edges
    // exclusive: a lone ink pixel in column 10 with a margin of 9 spans 1 to 2, one pixel wide.
    return {x0 - margin, y0 - margin, x1 + 1 - margin, y1 + 1 - margin};
}

// Gives one line more than there are newlines, so an empty text is one empty line and the result
// is never empty. paintButton counts on that when it takes 1 from the size.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return lines;
        }
        start = end + 1;
    }
}

} // namespace

// The language is looked up at each call, so PlayerLanguage has to be set before the first word is
// asked for.
std::string pictureWord(const char* chinese) {
    // A word a language lacks (or has broken) is painted in Chinese and told
    // on standard error, as the game says it; the shipped languages are
    // complete, which the texts' check keeps so.
    return patternIn(PlayerLanguage, chinese);
}

void centredLabel(cairo_t* cr, const std::string& utf8, double px, double cx, double cy, Rgb fill,
                  Rgb outline, double outlineWidth) {
    // The measurement must use the same size and outline as the drawing below, or the offsets
    // would belong to other ink. Ink from 3 to 63 across and 5 to 29 down, centred on (100, 50),
    // puts the layout at (67, 33). Rounding can leave the ink up to half a unit off the asked
    // centre.
    const InkBox ink = measureInk(utf8, px, outlineWidth);
    const double x = cx - (ink.X0 + ink.X1) / 2;
    const double y = cy - (ink.Y0 + ink.Y1) / 2;
    drawOutlinedText(cr, utf8, px, std::round(x), std::round(y), fill, outline, outlineWidth);
}

namespace {

// A button's outline width, by its size.
double buttonLine(double w, double h) {
    // A twelfth of the shorter side, kept between 2 and 4: a height of 36 gives 3, a height of 20
    // gives 2 and a height of 60 gives 4, on a button wider than it is high.
    return std::clamp(std::min(w, h) / 12, 2.0, 4.0);
}

double labelOutline(const WordPlace& place) {
    // The button case repeats the outline paintButton gives its label, so that labelInk measures
    // what is painted; change both together. At 30 pixels it is 5, and from 12 pixels down it
    // stays at 2.
    return place.Button ? std::max(2.0, place.Px / 6) : place.OutlineWidth;
}

} // namespace

// Measures a single line; for a button this is the same width that paintButton holds against its
// limit.
InkSize labelInk(const std::string& line, const WordPlace& place) {
    const InkBox ink = measureInk(line, place.Px, labelOutline(place));
    return {ink.X1 - ink.X0, ink.Y1 - ink.Y0};
}

InkSize roomFor(const WordPlace& place, int lines) {
    // The box's bounds are inclusive, so a box from 10 to 19 is 10 pixels wide.
    const double w = place.Box.X1 - place.Box.X0 + 1;
    const double h = place.Box.Y1 - place.Box.Y0 + 1;
    if (!place.Button) {
        return {w, h};
    }
    // The label's lines are a line step apart, inside the button's outline.
    const double lw = buttonLine(w, h);
    // Taking off the steps between lines leaves the height that one line's ink may have. A button
    // of 120 by 60 with two lines at 20 pixels has an outline of 4, which leaves 112 across and 60
    // - 8 - 23.6 = 28.4 down. The factor 1.18 must stay equal to the line step in paintButton.
    return {w - 2 * lw, h - 2 * lw - place.Px * 1.18 * (lines - 1)};
}

void paintPlacedButton(cairo_t* cr, const WordPlace& place, const std::string& label,
                       ButtonLook look) {
    // The place's OutlineWidth plays no part for a button, because paintButton works out the
    // label's outline from the size.
    paintButton(cr, place.Box, label, place.Px, look);
}

void paintPlacedLabel(cairo_t* cr, const WordPlace& place, const std::string& word, Rgb fill,
                      Rgb outline) {
    // The word is centred as one piece with the place's own outline width; paintButton's line
    // splitting and width check do not apply on this path.
    centredLabel(cr, word, place.Px, place.centreX(), place.centreY(), fill, outline,
                 place.OutlineWidth);
}

void paintButton(cairo_t* cr, Region region, const std::string& label, double px, ButtonLook look) {
    const double w = region.X1 - region.X0 + 1;
    const double h = region.Y1 - region.Y0 + 1;
    const double lw = buttonLine(w, h);
    // The limits by height and width keep the corners from meeting on a small button: 40 by 30
    // gets a radius of 10 instead of 14.
    const double radius = std::min({14.0, h / 3, w / 4});
    // A stroke lies half on each side of its path. With an outline of 4 the path runs 2 pixels
    // inside the region, so the stroke fills the outermost 4 pixels and ends exactly at the edge.
    const double x = region.X0 + lw / 2;
    const double y = region.Y0 + lw / 2;

    // A cairo clip can only be narrowed, so the matching restore at the end is what frees the
    // caller's later drawing from this one.
    cairo_save(cr);
    // Keep every pixel of the button, anti-aliasing included, in its region.
    cairo_rectangle(cr, region.X0, region.Y0, w, h);
    cairo_clip(cr);
    roundedRect(cr, x, y, w - lw, h - lw, radius);
    shadeOutline(cr, look.Top, look.Bottom, region.Y0, region.Y1, Ink, lw);
    // A glossy band over the upper half reads as a raised, pressable button.
    roundedRect(cr, region.X0 + lw + 2, region.Y0 + lw + 1, w - 2 * lw - 4, h * 0.42,
                std::max(1.0, radius - lw));
    // The gloss is translucent and goes on before the label, so the words stay at full strength
    // above it.
    setColor(cr, White, 0.28);
    cairo_fill(cr);

    const std::vector<std::string> lines = splitLines(label);
    // roomFor uses the same 1.18, so both must change together.
    const double lineStep = px * 1.18;
    // The centre of the first line, set so that the whole block of lines is centred. A button 60
    // high starting at y 100, with two lines at 20 pixels, puts them at 118.2 and 141.8, evenly
    // around 130.
    const double firstY =
        region.Y0 + h / 2 - lineStep * (static_cast<double>(lines.size()) - 1) / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        // A label wider than its button would be cut by the clip; every
        // language's words must fit the same region.
        const InkBox ink = measureInk(lines[i], px, std::max(2.0, px / 6));
        // The limit leaves out the outline on both sides: a button of 120 by 60 allows 112 pixels
        // of ink, and exactly 112 still passes. Each line is held to it separately, and only its
        // width is checked here.
        if (ink.X1 - ink.X0 > w - 2 * lw) {
            // Named by the file a translator fixes it in.
            const std::string file =
                PlayerLanguage == Language::Chinese
                    ? std::string("the code's Chinese text")
                    : "po/" + std::string(languageCode(PlayerLanguage)) + ".po";
            giveUp("%s: the label \"%s\" is %.0f pixels wide, wider than its %.0f-pixel button; "
                   "it needs a shorter word, or a line break (\\n)",
                   file.c_str(), lines[i].c_str(), ink.X1 - ink.X0, w - 2 * lw);
        }
        // Each line is centred by its own ink, so the line step separates ink centres, not
        // baselines.
        centredLabel(cr, lines[i], px, region.X0 + w / 2,
                     firstY + lineStep * static_cast<double>(i), look.Label, Ink,
                     std::max(2.0, px / 6));
    }
    cairo_restore(cr);
}

void paintCountryside(cairo_t* cr, int width, int height, double horizonY) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, horizonY);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.42, 0.76, 0.98);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.84, 0.95, 1.0);
    // The fill covers the whole picture; below horizonY the gradient goes on in its last colour
    // until the hills cover it.
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    // The context keeps its own reference to its source, so the pattern can be released here.
    cairo_pattern_destroy(sky);

    // Clouds: a few puffs each, placed by a fixed generator.
    XorShift random{0x51a7c0deu};
    // The clouds start evenly spread, at 64, 224, 384, 544 and 704 in a picture 800 wide, and then
    // shift by up to 30 pixels. All of them draw from one generator in turn, so an extra draw
    // anywhere changes every cloud after it.
    for (int cloud = 0; cloud < 5; ++cloud) {
        const double cx = width * (0.08 + 0.2 * cloud) + random.between(-30, 30);
        const double cy = horizonY * random.between(0.12, 0.45);
        for (int puff = 0; puff < 5; ++puff) {
            const double dx = (puff - 2) * 22.0;
            // The middle puff is about 26 in radius, its neighbours 20 and the outer ones 14.
            // Raising each by 0.3 of its radius evens out the underside: before the random part,
            // the bottoms lie 13 to 7 below cy while the tops reach 28.6 to 15.4 above it.
            const double r = 26 - std::abs(puff - 2) * 6 + random.between(-3, 3);
            ellipsePath(cr, {cx + dx, cy - r * 0.3}, r, r * 0.8);
        }
        // The five puffs are filled as one path, so the translucent white does not build up where
        // they overlap.
        setColor(cr, White, 0.92);
        cairo_fill(cr);
    }

    // Two rolling hills, the far one paler.
    cairo_move_to(cr, 0, horizonY + 10);
    for (int x = 0; x <= width; x += 10) {
        // Smaller y is higher: the crest line runs between 28 above horizonY and 8 below it.
        cairo_line_to(cr, x, horizonY - 18 * std::sin(x / 130.0) - 10);
    }
    cairo_line_to(cr, width, height);
    cairo_line_to(cr, 0, height);
    cairo_close_path(cr);
    shadeOutline(cr, rgb(0x9ee07a), rgb(0x6cc24a), horizonY - 30, horizonY + 60, rgb(0x5a9c3a), 2);

    cairo_move_to(cr, 0, horizonY + 40);
    for (int x = 0; x <= width; x += 10) {
        // This crest stays between 16 and 44 below horizonY, lower than the far hill's lowest
        // point at 8, so a strip of the far hill shows all the way across. The near hill has to be
        // painted second to cover the rest.
        cairo_line_to(cr, x, horizonY + 30 + 14 * std::sin(x / 90.0 + 1.3));
    }
    cairo_line_to(cr, width, height);
    cairo_line_to(cr, 0, height);
    cairo_close_path(cr);
    shadeOutline(cr, Grass, Foliage, horizonY + 20, height, DeepGreen, 3);

    // Mowing stripes on the near lawn.
    for (int stripe = 0; stripe < 12; ++stripe) {
        // The stripes lean left and widen towards the viewer. In a picture 1200 wide they start
        // 200 apart, and stripe 3 runs from 600-700 at the top to 300-500 at the bottom. Stripes 6
        // and 7 begin at or past the right edge and lean back in, which fills the lower right
        // corner.
        const double x0 = stripe * width / 6.0 - width * 0.5;
        cairo_move_to(cr, x0 + width * 0.5, horizonY + 50);
        cairo_line_to(cr, x0 + width * 0.5 + width / 12.0, horizonY + 50);
        cairo_line_to(cr, x0 + width / 6.0 + width * 0.25, height);
        cairo_line_to(cr, x0 + width * 0.25, height);
        cairo_close_path(cr);
        setColor(cr, White, 0.06);
        cairo_fill(cr);
    }
}

void paintShooterFigure(cairo_t* cr, double x, double y, double scale, bool facingRight) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The figure is drawn in its own units, feet at the origin and up being negative y. Scaling
    // after the translation mirrors it about x without moving its feet. The parts are then painted
    // from back to front, so their order matters.
    cairo_scale(cr, facingRight ? scale : -scale, scale);
    const double lw = 3.5;

    softShadow(cr, {0, 0}, 34, 8);
    // Leaves at the foot.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 0, -4);
        cairo_curve_to(cr, side * 12, -20, side * 34, -16, side * 40, -4);
        cairo_curve_to(cr, side * 28, 2, side * 10, 2, 0, -4);
        shadeOutline(cr, LeafLight, LeafDark, -20, 2, Ink, lw);
    }
    // Stem.
    cairo_move_to(cr, -4, -4);
    cairo_curve_to(cr, -8, -20, 4, -34, -2, -48);
    cairo_line_to(cr, 8, -48);
    cairo_curve_to(cr, 14, -34, 2, -20, 5, -4);
    cairo_close_path(cr);
    shadeOutline(cr, LeafLight, LeafDark, -48, -4, Ink, lw);
    // Leaf behind the head.
    cairo_move_to(cr, -22, -80);
    cairo_curve_to(cr, -40, -96, -52, -84, -50, -70);
    cairo_curve_to(cr, -40, -70, -30, -72, -22, -74);
    shadeOutline(cr, LeafLight, LeafDark, -96, -70, Ink, lw);
    // Barrel, then the head over its root.
    roundedRect(cr, 6, -84, 40, 28, 8);
    shadeOutline(cr, LeafLight, LeafDark, -84, -56, Ink, lw);
    // The rim is centred on the barrel's end at x 46 and is 32 high against the barrel's 28; the
    // smaller, darker ellipse makes the opening.
    ellipsePath(cr, {46, -70}, 8, 16);
    fillOutline(cr, LeafDark, Ink, lw);
    ellipsePath(cr, {47, -70}, 4, 10);
    setColor(cr, rgb(0x1e4d16));
    cairo_fill(cr);
    // The head spans y -95 to -41, the same range as its gradient, and so hides the stem's top at
    // -48 and the barrel's left end.
    cairo_arc(cr, -6, -68, 27, 0, 2 * Pi);
    shadeOutline(cr, LeafLight, LeafDark, -95, -41, Ink, lw);
    highlight(cr, {-16, -82}, 9, 6);
    // Eye looking along the barrel.
    ellipsePath(cr, {2, -74}, 7, 8.5);
    fillOutline(cr, White, Ink, 2);
    cairo_arc(cr, 4.5, -73, 3.8, 0, 2 * Pi);
    setColor(cr, Ink);
    cairo_fill(cr);
    cairo_restore(cr);
}

void paintZombieBust(cairo_t* cr, double cx, double cy, double scale, int kind) {
    const Rgb eyeWhite = rgb(0xfdfbe8);
    cairo_save(cr);
    // From here on the units are the bust's own, with (cx, cy) as origin, so line widths set
    // directly on the context grow with scale too.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    const double lw = 3.5;

    // Coat and shoulders.
    cairo_move_to(cr, -46, 56);
    cairo_curve_to(cr, -46, 30, -34, 20, -16, 18);
    cairo_line_to(cr, 16, 18);
    cairo_curve_to(cr, 34, 20, 46, 30, 46, 56);
    cairo_close_path(cr);
    shadeOutline(cr, CoatLight, CoatDark, 18, 56, Ink, lw);
    cairo_move_to(cr, -14, 18);
    cairo_line_to(cr, 0, 44);
    cairo_line_to(cr, 14, 18);
    cairo_close_path(cr);
    fillOutline(cr, Shirt, Ink, 2.5);
    cairo_move_to(cr, -4, 24);
    cairo_line_to(cr, 4, 24);
    cairo_line_to(cr, 6, 44);
    cairo_line_to(cr, 0, 50);
    cairo_line_to(cr, -6, 44);
    cairo_close_path(cr);
    fillOutline(cr, rgb(0xb8322a), Ink, 2);

    // Head.
    ellipsePath(cr, {0, -8}, 30, 32);
    shadeOutline(cr, SkinLight, SkinDark, -40, 24, Ink, lw);
    highlight(cr, {-12, -26}, 8, 5);
    // Mismatched eyes and a gappy grin make it read as a zombie at a glance.
    cairo_arc(cr, -11, -12, 9, 0, 2 * Pi);
    fillOutline(cr, eyeWhite, Ink, 2.5);
    cairo_arc(cr, 12, -10, 6.5, 0, 2 * Pi);
    fillOutline(cr, eyeWhite, Ink, 2.5);
    // Cairo joins the second arc to the first with a straight line. It encloses no area, so a
    // single fill still gives two separate pupils.
    cairo_arc(cr, -13, -11, 3, 0, 2 * Pi);
    cairo_arc(cr, 10, -9, 2.5, 0, 2 * Pi);
    setColor(cr, Ink);
    cairo_fill(cr);
    cairo_move_to(cr, -14, 8);
    cairo_curve_to(cr, -6, 14, 8, 14, 16, 6);
    cairo_line_to(cr, 14, 12);
    cairo_curve_to(cr, 6, 18, -8, 18, -14, 8);
    fillOutline(cr, rgb(0x3a2418), Ink, 2);
    cairo_rectangle(cr, -2, 9.5, 6, 5);
    setColor(cr, eyeWhite);
    cairo_fill(cr);

    // Any kind other than 0 and 1 ends up in the armoured branch. The gear comes last because it
    // covers parts of the head and coat.
    if (kind == 0) {
        // A few stray hairs.
        cairo_move_to(cr, -6, -39);
        cairo_curve_to(cr, -10, -50, 0, -52, -2, -58);
        cairo_move_to(cr, 4, -39);
        cairo_curve_to(cr, 6, -48, 14, -46, 12, -54);
        setColor(cr, Ink);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    } else if (kind == 1) {
        // Road-work gear: a hard hat with a ridge and a hi-vis vest.
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, side * 14, 19);
            cairo_line_to(cr, side * 36, 24);
            cairo_curve_to(cr, side * 44, 34, side * 45, 46, side * 45, 56);
            cairo_line_to(cr, side * 14, 56);
            cairo_close_path(cr);
            shadeOutline(cr, Amber, rgb(0xd8561a), 19, 56, Ink, 2.5);
            // A rectangle starts at its left edge on either side, so the mirrored band runs from
            // -44 to -15 and the other from 15 to 44.
            cairo_rectangle(cr, side > 0 ? 15 : -44, 36, 29, 6);
            setColor(cr, rgb(0xfff4a0), 0.95);
            cairo_fill(cr);
        }
        cairo_move_to(cr, -32, -26);
        // The curve does not reach its control points: halfway its y is (2 * -26 + 6 * -74) / 8 =
        // -62, which is where the ridge line starts.
        cairo_curve_to(cr, -34, -74, 34, -74, 32, -26);
        cairo_close_path(cr);
        shadeOutline(cr, SunYellow, rgb(0xe0a010), -64, -26, Ink, lw);
        cairo_move_to(cr, 0, -62);
        cairo_line_to(cr, 0, -28);
        setColor(cr, rgb(0xb07a08), 0.8);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        ellipsePath(cr, {0, -26}, 42, 6);
        fillOutline(cr, rgb(0xf0b820), Ink, 3);
        highlight(cr, {-14, -50}, 9, 5);
    } else {
        // The toughest kind: a riveted steel pot helmet with a chin strap,
        // and an iron shield carried in front.
        cairo_move_to(cr, -24, -26);
        cairo_line_to(cr, -22, 10);
        cairo_move_to(cr, 24, -26);
        cairo_line_to(cr, 22, 10);
        setColor(cr, CoatDark);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_move_to(cr, -36, -24);
        cairo_curve_to(cr, -38, -74, 38, -74, 36, -24);
        cairo_close_path(cr);
        shadeOutline(cr, rgb(0x9fb2c4), rgb(0x46566a), -68, -24, Ink, lw);
        roundedRect(cr, -40, -32, 80, 10, 4);
        fillOutline(cr, rgb(0x3a4656), Ink, 2.5);
        highlight(cr, {-14, -52}, 12, 6);
        for (int rivet = -1; rivet <= 1; ++rivet) {
            // The middle rivet sits 6 higher than the outer two, following the dome.
            cairo_arc(cr, rivet * 20, -42 - (rivet == 0 ? 6 : 0), 2.5, 0, 2 * Pi);
            setColor(cr, rgb(0xe8eef4));
            cairo_fill(cr);
        }
        roundedRect(cr, -54, 4, 42, 54, 6);
        shadeOutline(cr, rgb(0x7d8a96), rgb(0x3d4651), 4, 58, Ink, lw);
        roundedRect(cr, -46, 14, 26, 5, 2);
        setColor(cr, rgb(0x1c2228));
        cairo_fill(cr);
        for (int rivet = 0; rivet < 4; ++rivet) {
            // The remainder picks the column and the whole division the row, so rivets 0 to 3 land
            // at (-48, 28), (-18, 28), (-48, 50) and (-18, 50).
            cairo_arc(cr, -48 + (rivet % 2) * 30.0, 28 + (rivet / 2) * 22.0, 2.2, 0, 2 * Pi);
            setColor(cr, rgb(0xd8dee6));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

void paintSmilingSun(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    const double lw = std::max(2.0, r / 10);
    for (int ray = 0; ray < 12; ++ray) {
        const double a = ray * Pi / 6;
        const double spread = 0.17;
        // Rays start at 0.9 of the radius so that the body, painted after them, hides their bases.
        // With r 40 they run from 36 out to 60.
        cairo_move_to(cr, std::cos(a - spread) * r * 0.9, std::sin(a - spread) * r * 0.9);
        cairo_line_to(cr, std::cos(a) * r * 1.5, std::sin(a) * r * 1.5);
        cairo_line_to(cr, std::cos(a + spread) * r * 0.9, std::sin(a + spread) * r * 0.9);
        cairo_close_path(cr);
    }
    shadeOutline(cr, SunGold, rgb(0xf08a10), -r * 1.5, r * 1.5, Ink, lw * 0.8);
    cairo_arc(cr, 0, 0, r, 0, 2 * Pi);
    shadeOutline(cr, SunYellow, SunOrange, -r, r, Ink, lw);
    highlight(cr, {-r * 0.38, -r * 0.48}, r * 0.3, r * 0.18);
    // Happy closed eyes and a wide smile.
    setColor(cr, Ink);
    cairo_set_line_width(cr, lw);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side = -1; side <= 1; side += 2) {
        // Without a new sub-path the stroke would also draw a line from one eye to the other.
        cairo_new_sub_path(cr);
        cairo_arc(cr, side * r * 0.36, -r * 0.12, r * 0.16, Pi * 1.1, Pi * 1.9);
    }
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    // With y pointing down, angles from 0.15 to 0.85 pi pass through the bottom and give a smile,
    // while the eyes' 1.1 to 1.9 pi pass over the top.
    cairo_arc(cr, 0, r * 0.12, r * 0.42, Pi * 0.15, Pi * 0.85);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {
        ellipsePath(cr, {side * r * 0.62, r * 0.22}, r * 0.15, r * 0.1);
        setColor(cr, Coral, 0.45);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void paintPeaBall(cairo_t* cr, double cx, double cy, double r, Rgb light, Rgb dark) {
    // Expects an empty current path, since cairo would otherwise connect its last point to the
    // circle.
    cairo_arc(cr, cx, cy, r, 0, 2 * Pi);
    shadeOutline(cr, light, dark, cy - r, cy + r, Ink, std::max(1.5, r / 5));
    highlight(cr, {cx - r * 0.35, cy - r * 0.4}, r * 0.35, r * 0.22);
}

void paintCherryPair(cairo_t* cr, double cx, double cy, double scale) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    const double lw = 3;
    cairo_move_to(cr, -16, 6);
    cairo_curve_to(cr, -14, -20, -4, -34, 6, -40);
    cairo_move_to(cr, 18, 12);
    cairo_curve_to(cr, 16, -14, 10, -30, 6, -40);
    setColor(cr, Ink);
    cairo_set_line_width(cr, 6);
    // The path is kept for a second, narrower stroke: 3 units of green over 6 of ink leave an
    // outline of 1.5 on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, LeafDark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, 6, -40);
    cairo_curve_to(cr, 18, -54, 34, -48, 38, -38);
    cairo_curve_to(cr, 26, -32, 14, -34, 6, -40);
    shadeOutline(cr, LeafLight, LeafDark, -54, -32, Ink, 2.5);
    // The cherries cover the stems' lower ends, and as their centres are under 40 apart the right
    // one overlaps the left.
    const double centres[2][2] = {{-18, 14}, {18, 20}};
    for (const auto& c : centres) {
        cairo_arc(cr, c[0], c[1], 20, 0, 2 * Pi);
        shadeOutline(cr, rgb(0xf0483a), rgb(0xa01818), c[1] - 20, c[1] + 20, Ink, lw);
        highlight(cr, {c[0] - 7, c[1] - 8}, 6, 4);
    }
    cairo_restore(cr);
}
