// items.cpp -- the peas in flight (also the HUD's pea-kind icons), the
// cherry bomb with its explosion, and the cards: the three upgrade cards on
// the lawn and the cherry bomb card of the top strip with its empty-stock
// grey twin.
#include "assetgen.h"
#include "word_places.h"
#include "xorshift.h"

#include "world/tables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

namespace {

constexpr Tone PeaTone = {rgb(0xc8f78a), rgb(0x4e9e24)};
constexpr Tone IceTone = {rgb(0xd4f4ff), IceBlue};
constexpr Tone FireHeadTone = {rgb(0xfff09a), Amber};
constexpr Tone StemTone = {rgb(0x7fc94e), DeepGreen};
constexpr Tone LeafTone = {LeafLight, LeafDark};
constexpr Tone PacketTone = {rgb(0xfff4cc), rgb(0xe0bb66)};
constexpr Tone WindowTone = {rgb(0xd9f6ff), rgb(0x9fdc7a)};

void fillPath(cairo_t* cr, Tone tone) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, tone.light.R, tone.light.G, tone.light.B);
    cairo_pattern_add_color_stop_rgb(g, 1, tone.dark.R, tone.dark.G, tone.dark.B);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// The gleam high on the left of a round fruit of radius r.
void fruitGleam(cairo_t* cr, Pt c, double r) {
    highlight(cr, {c.x - r * 0.36, c.y - r * 0.45}, r * 0.36, r * 0.22, -0.55);
}

// A radial ramp around c from colour a at radius r0 to colour b at r1;
// the caller destroys it.
cairo_pattern_t* radialRamp(Pt c, double r0, double r1, Rgb a, double alphaA, Rgb b,
                            double alphaB) {
    cairo_pattern_t* ramp = cairo_pattern_create_radial(c.x, c.y, r0, c.x, c.y, r1);
    cairo_pattern_add_color_stop_rgba(ramp, 0, a.R, a.G, a.B, alphaA);
    cairo_pattern_add_color_stop_rgba(ramp, 1, b.R, b.G, b.B, alphaB);
    return ramp;
}

// A four-pointed glint, for frost and for the fuse's sparks.
void sparkle(cairo_t* cr, Pt c, double r, Rgb color, double alpha = 1.0) {
    cairo_move_to(cr, c.x, c.y - r);
    cairo_curve_to(cr, c.x + r * 0.12, c.y - r * 0.12, c.x + r * 0.12, c.y - r * 0.12, c.x + r,
                   c.y);
    cairo_curve_to(cr, c.x + r * 0.12, c.y + r * 0.12, c.x + r * 0.12, c.y + r * 0.12, c.x,
                   c.y + r);
    cairo_curve_to(cr, c.x - r * 0.12, c.y + r * 0.12, c.x - r * 0.12, c.y + r * 0.12, c.x - r,
                   c.y);
    cairo_curve_to(cr, c.x - r * 0.12, c.y - r * 0.12, c.x - r * 0.12, c.y - r * 0.12, c.x,
                   c.y - r);
    cairo_close_path(cr);
    setColor(cr, color, alpha);
    cairo_fill(cr);
}

// ---------------------------------------------------------------------------
// Peas: 24 x 24, fire peas 40 x 24 with the head leading.

constexpr int PeaSize = 24;
constexpr int FirePeaW = 40;
constexpr int FirePeaH = 24;

void peaBall(cairo_t* cr, Pt c, double r, Tone tone) {
    circlePath(cr, c, r);
    shadePath(cr, tone, 2.5);
    fruitGleam(cr, c, r);
}

void drawIcePea(cairo_t* cr) {
    const Pt c = {12, 12};
    // A frosty halo with ice crystals poking out of it.
    circlePath(cr, c, 10.6);
    setColor(cr, rgb(0xe8f8ff), 0.55);
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        const double a = -Pi / 2 + i * Pi / 3 + 0.3;
        cairo_move_to(cr, c.x + std::cos(a - 0.3) * 8, c.y + std::sin(a - 0.3) * 8);
        cairo_line_to(cr, c.x + std::cos(a) * 10.4, c.y + std::sin(a) * 10.4);
        cairo_line_to(cr, c.x + std::cos(a + 0.3) * 8, c.y + std::sin(a + 0.3) * 8);
        cairo_close_path(cr);
    }
    setColor(cr, White);
    cairo_fill_preserve(cr);
    setColor(cr, rgb(0x2f7fb8));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    peaBall(cr, c, 8.8, IceTone);
    // Frost: a pale cap and glints.
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.x, c.y, 7.2, Pi * 1.1, Pi * 1.9);
    setColor(cr, White, 0.55);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    sparkle(cr, {15.5, 9}, 3.4, White, 0.95);
    sparkle(cr, {8.5, 15.5}, 2.4, White, 0.8);
}

// The flame trailing left of the head, as tongue tips and the notches
// between them, for the two flicker phases. Each edge bulges outwards, so
// the tips stay sharp and the sides round.
constexpr Pt FlameOutline[2][13] = {
    {{29, 2.5},
     {19, 2.5},
     {8, 1.5},
     {15, 6.5},
     {2, 6.5},
     {11, 10},
     {0.5, 13},
     {11, 15},
     {3, 19.5},
     {15, 18},
     {9, 22.8},
     {20, 21.8},
     {29, 21.5}},
    {{29, 2.5},
     {20, 2},
     {10, 3},
     {16, 6.5},
     {4, 4.8},
     {11, 9.5},
     {1.5, 11.2},
     {10.5, 14.5},
     {1.5, 18},
     {14, 17.5},
     {7, 22},
     {19, 22},
     {29, 21.5}},
};

void flamePath(cairo_t* cr, int phase, double scale) {
    const Pt centre = {26, 12};
    cairo_save(cr);
    cairo_translate(cr, centre.x, centre.y);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -centre.x, -centre.y);
    const Pt* pts = FlameOutline[phase];
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (int i = 1; i < 13; ++i) {
        const Pt a = pts[i - 1];
        const Pt b = pts[i];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double len = std::hypot(dx, dy);
        const double bulge = 0.1 * len;
        const Pt n = {-dy / len * bulge, dx / len * bulge};
        cairo_curve_to(cr, a.x + dx * 0.3 + n.x, a.y + dy * 0.3 + n.y, a.x + dx * 0.7 + n.x,
                       a.y + dy * 0.7 + n.y, b.x, b.y);
    }
    cairo_close_path(cr);
    cairo_restore(cr);
}

void drawFirePea(cairo_t* cr, int phase) {
    const double headX = 29;
    flamePath(cr, phase, 1.0);
    shadePath(cr, {rgb(0xff8a2a), rgb(0xd83a10)}, 2.2);
    flamePath(cr, phase, 0.76);
    fillPath(cr, {rgb(0xffc04a), FlameOrange});
    flamePath(cr, phase, 0.52);
    fillPath(cr, {rgb(0xfff4b0), FireYellow});
    peaBall(cr, {headX, 12}, 9.2, FireHeadTone);
    // An ember glint that swaps sides with the flicker.
    sparkle(cr, {phase ? 31.5 : 26.5, phase ? 15.0 : 9.0}, 2.2, rgb(0xfff6c8), 0.9);
}

// Each pea kind of the game has a look of its own, drawn below in the
// kinds' order; the pictures' names and how many there are come from the
// game's pea table.
struct PeaCanvas {
    int Width, Height;
};
constexpr PeaCanvas PeaCanvases[] = {{PeaSize, PeaSize}, {PeaSize, PeaSize}, {FirePeaW, FirePeaH}};
static_assert(std::size(PeaCanvases) == PeaKindCount, "a look for each pea kind");

void drawPea(cairo_t* cr, int kind, int phase) {
    switch (kind) {
    case 0:
        peaBall(cr, {12, 12}, 9.8, PeaTone);
        break;
    case 1:
        drawIcePea(cr);
        break;
    default:
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // A little inset keeps the outline clear of the picture's edges.
        cairo_translate(cr, FirePeaW / 2.0, FirePeaH / 2.0);
        cairo_scale(cr, 0.9, 0.9);
        cairo_translate(cr, -FirePeaW / 2.0, -FirePeaH / 2.0);
        drawFirePea(cr, phase);
        break;
    }
}

// Every picture the pea table names, each once: a kind with one picture uses
// the right-flying one both ways, and a left-flying picture of its own is the
// right-flying one mirrored.
void writePeas(const std::string& root) {
    std::set<std::string> written;
    for (int kind = 0; kind < PeaKindCount; ++kind) {
        for (const bool left : {false, true}) {
            const char* const* files = left ? PeaKinds[kind].Left : PeaKinds[kind].Right;
            for (int phase = 0; phase < 2; ++phase) {
                if (files[phase] == nullptr || !written.insert(files[phase]).second) {
                    continue;
                }
                const PeaCanvas size = PeaCanvases[kind];
                cairo_surface_t* canvas = newCanvas(size.Width, size.Height);
                cairo_t* cr = cairo_create(canvas);
                if (left) {
                    mirror(cr, size.Width);
                }
                drawPea(cr, kind, phase);
                cairo_destroy(cr);
                savePng(canvas, imagePath(root, PeaFolder, files[phase]));
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Cherry bomb: 80 x 80 frames of a swelling double cherry, then the
// explosion.

constexpr int CherryW = 80;
constexpr int CherryH = 80;
constexpr int BoomSize = 240;
// The blast's centre in the explosion picture. The game draws the picture
// up and left of the bomb (CherryBombBlastRise, CherryBombBlastDX), so this
// sits close to the bomb's own centre while leaving room for the blast to
// fade out inside the picture.
constexpr Pt BoomCentre = {118, 118};

void cherryFace(cairo_t* cr, Pt c, double r, double anger) {
    const double eyeDx = r * 0.3;
    const double eyeY = c.y - r * 0.08;
    for (int side = -1; side <= 1; side += 2) {
        const Pt e = {c.x + side * eyeDx, eyeY};
        ellipsePath(cr, e, r * 0.13, r * 0.17);
        setColor(cr, Ink);
        cairo_fill(cr);
        circlePath(cr, {e.x - r * 0.04, e.y - r * 0.07}, r * 0.05);
        setColor(cr, White);
        cairo_fill(cr);
        // Brows slant down to the middle as the fuse burns.
        const double inner = r * (0.3 - 0.14 * anger);
        const double outer = r * (0.36 + 0.06 * anger);
        cairo_move_to(cr, e.x - side * r * 0.2, eyeY - inner);
        cairo_line_to(cr, e.x + side * r * 0.22, eyeY - outer);
        setColor(cr, Ink);
        cairo_set_line_width(cr, 1.4 + 1.6 * anger);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    const double my = c.y + r * 0.36;
    if (anger < 0.5) {
        // A confident grin that flattens as it swells.
        const double bend = r * (0.16 - 0.3 * anger);
        cairo_move_to(cr, c.x - r * 0.22, my);
        cairo_curve_to(cr, c.x - r * 0.1, my + bend, c.x + r * 0.1, my + bend, c.x + r * 0.22, my);
        setColor(cr, Ink);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
        return;
    }
    // Gritted teeth.
    const double w = r * (0.36 + 0.2 * anger);
    const double h = r * 0.26;
    roundedRect(cr, c.x - w / 2, my - h / 2, w, h, h * 0.35);
    setColor(cr, White);
    cairo_fill_preserve(cr);
    setColor(cr, Ink);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    cairo_move_to(cr, c.x - w / 2, my);
    cairo_line_to(cr, c.x + w / 2, my);
    for (int i = 1; i < 3; ++i) {
        const double x = c.x - w / 2 + w * i / 3;
        cairo_move_to(cr, x, my - h / 2);
        cairo_line_to(cr, x, my + h / 2);
    }
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
}

// Frame k of the bomb (0 to the last): the cherries swell, redden and scowl, and
// the joined stems spark like a fuse near the end.
void drawCherries(cairo_t* cr, int k) {
    const double g = k / double(CherryBombFrames - 1);
    const double r = 15 + 6 * g;
    const double shake = k >= 4 ? (k % 2 ? 1.0 : -1.0) * (k - 3) * 0.4 : 0.0;
    const Pt left = {40 - r * 0.72 + shake, 75 - r};
    const Pt right = {40 + r * 0.72 + shake, 73.5 - r};
    const Pt joint = {44 + shake * 0.5, 13};

    softShadow(cr, {40, 75.5}, 22 + 10 * g, 3.2);

    if (k >= 3) {
        // The heat glow grows behind the cherries before they blow.
        // It stays inside the picture so no edge of it is cut.
        const Pt gc = {40, 50};
        const double glowR = 29;
        cairo_pattern_t* glow = radialRamp(gc, r * 0.6, glowR, Fire, 0.5 * (g - 0.3), Fire, 0);
        cairo_set_source(cr, glow);
        cairo_arc(cr, gc.x, gc.y, glowR, 0, 2 * Pi);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    }

    // Stems, outlined, meeting under the leaf.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const Pt& c : {left, right}) {
        cairo_move_to(cr, c.x, c.y - r + 3);
        cairo_curve_to(cr, c.x + (joint.x - c.x) * 0.2, c.y - r - 10, joint.x - 2, joint.y + 14,
                       joint.x, joint.y);
    }
    setColor(cr, Ink);
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    setColor(cr, StemTone.light);
    cairo_set_line_width(cr, 3.4);
    cairo_stroke(cr);

    // Leaf on the joint.
    cairo_save(cr);
    cairo_translate(cr, joint.x, joint.y + 1);
    cairo_rotate(cr, -0.25);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 6, -8, 16, -7, 22, -1);
    cairo_curve_to(cr, 15, 5, 6, 5, 0, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
    shadePath(cr, LeafTone, 2.4);

    const Tone cherry = {mix(rgb(0xf2707a), rgb(0xff4a34), g),
                         mix(rgb(0xb8202e), rgb(0xc4000c), g)};
    for (const Pt& c : {left, right}) {
        circlePath(cr, c, r);
        shadePath(cr, cherry);
        fruitGleam(cr, c, r);
        cherryFace(cr, c, r, g);
    }

    if (k >= 4) {
        const double s = (k - 3) / 3.0;
        sparkle(cr, {joint.x, joint.y - 1}, 5 + 4 * s, Fire);
        sparkle(cr, {joint.x, joint.y - 1}, 3 + 2.5 * s, FireYellow);
        sparkle(cr, {joint.x - 8, joint.y + 2}, 2.5 + 1.5 * s, FireYellow);
        sparkle(cr, {joint.x + 6 + 3 * s, joint.y - 4}, 2 + 2 * s, rgb(0xffef9a));
    }
}

void writeCherryBombs(const std::string& root) {
    for (int k = 0; k < CherryBombFrames; ++k) {
        cairo_surface_t* canvas = newCanvas(CherryW, CherryH);
        cairo_t* cr = cairo_create(canvas);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        drawCherries(cr, k);
        cairo_destroy(cr);
        savePng(canvas,
                imagePath(root, CherryBombFolder, CherryBombStem + std::to_string(k) + ".png"));
    }
}

// A ragged star of n points around the blast's centre.
void starPath(cairo_t* cr, Pt c, int points, double inner, double outer, double turn,
              XorShift& rng) {
    for (int i = 0; i < points * 2; ++i) {
        const double a = turn + i * Pi / points;
        const double rr =
            (i % 2 == 0) ? outer * (0.86 + 0.14 * rng.unit()) : inner * (0.9 + 0.1 * rng.unit());
        const double x = c.x + std::cos(a) * rr;
        const double y = c.y + std::sin(a) * rr;
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void writeBoom(const std::string& root) {
    cairo_surface_t* canvas = newCanvas(BoomSize, BoomSize);
    cairo_t* cr = cairo_create(canvas);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const Pt c = BoomCentre;
    XorShift rng{0x9e3779b9u};

    cairo_push_group(cr);
    // Heat haze under everything.
    cairo_pattern_t* haze = radialRamp(c, 40, 116, rgb(0xff8c1a), 0.75, Fire, 0);
    cairo_set_source(cr, haze);
    cairo_paint(cr);
    cairo_pattern_destroy(haze);

    // Smoke puffs around the rim.
    for (int i = 0; i < 11; ++i) {
        const double a = i * 2 * Pi / 11 + 0.2;
        const double d = 82 + 8 * rng.unit();
        circlePath(cr, {c.x + std::cos(a) * d, c.y + std::sin(a) * d}, 18 + 7 * rng.unit());
    }
    shadePath(cr, {rgb(0xe6ddd0), rgb(0x9a8a78)}, 4);

    starPath(cr, c, 15, 68, 104, 0.1, rng);
    shadePath(cr, {rgb(0xff6a1a), rgb(0xc8300c)}, 4.5);
    starPath(cr, c, 13, 52, 80, 0.35, rng);
    fillPath(cr, {rgb(0xffb03a), Fire});
    starPath(cr, c, 11, 36, 58, 0.05, rng);
    fillPath(cr, {rgb(0xfff08a), rgb(0xffcc3a)});
    cairo_pattern_t* core = radialRamp(c, 4, 36, White, 1, rgb(0xfff8b3), 0);
    cairo_set_source(cr, core);
    circlePath(cr, c, 36);
    cairo_fill(cr);

    // Flying embers and bits of cherry.
    for (int i = 0; i < 9; ++i) {
        const double a = i * 2 * Pi / 9 + 0.5;
        const double d = 60 + 25 * rng.unit();
        const Pt p = {c.x + std::cos(a) * d, c.y + std::sin(a) * d};
        if (i % 3 == 0) {
            circlePath(cr, p, 4.5);
            shadePath(cr, {rgb(0xf2707a), rgb(0xa8101e)}, 2.2);
        } else {
            sparkle(cr, p, 6 + 3 * rng.unit(), rgb(0xfff6c8));
        }
    }
    cairo_pop_group_to_source(cr);

    // Fade the whole blast out well inside the picture: no hard edge where
    // the picture ends.
    cairo_pattern_t* fade = radialRamp(c, 88, 116, Ink, 1, Ink, 0);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
    cairo_destroy(cr);
    savePng(canvas, imagePath(root, CherryBombFolder, CherryBombBlastFile));
}

// ---------------------------------------------------------------------------
// Cards: upgrade cards 70 x 90 on the lawn; the cherry bomb card 70 x 58 in
// the top strip.

constexpr int CardW = 70;
constexpr int CardH = 90;
constexpr int BombCardW = 70;
constexpr int BombCardH = 58;

void packet(cairo_t* cr, double w, double h) {
    roundedRect(cr, 2.5, 2.5, w - 5, h - 5, 7);
    shadePath(cr, PacketTone);
    // A darker seam under the top edge, like a sealed seed packet.
    cairo_move_to(cr, 7, 5.5);
    cairo_line_to(cr, w - 7, 5.5);
    setColor(cr, rgb(0xc9a14f), 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void pictureWindow(cairo_t* cr, double x, double y, double w, double h) {
    roundedRect(cr, x, y, w, h, 5);
    shadePath(cr, WindowTone, 2.2);
}

void writeUpgradeCard(const std::string& root, const UpgradeCard& card) {
    cairo_surface_t* canvas = newCanvas(CardW, CardH);
    cairo_t* cr = cairo_create(canvas);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    packet(cr, CardW, CardH);
    pictureWindow(cr, 7, 9, 56, 52);

    cairo_save(cr);
    roundedRect(cr, 8, 10, 54, 50, 4);
    cairo_clip(cr);
    cairo_translate(cr, 8, 12);
    cairo_scale(cr, 0.58, 0.58);
    drawShooterFigure(cr, card.ToClass, 0.0);
    cairo_restore(cr);

    // Upgrade badge: a green arrow in the picture's corner.
    circlePath(cr, {57, 14}, 7.5);
    shadePath(cr, {LeafLight, LeafDark}, 2);
    cairo_move_to(cr, 57, 9);
    cairo_line_to(cr, 61.5, 14.5);
    cairo_line_to(cr, 58.8, 14.5);
    cairo_line_to(cr, 58.8, 19);
    cairo_line_to(cr, 55.2, 19);
    cairo_line_to(cr, 55.2, 14.5);
    cairo_line_to(cr, 52.5, 14.5);
    cairo_close_path(cr);
    setColor(cr, White);
    cairo_fill(cr);

    roundedRect(cr, 7, 65, 56, 19, 5);
    shadePath(cr, {rgb(0x7fd85a), LeafDark}, 2.2);
    drawOutlinedText(cr, pictureWord(upgradeCardLabel(card).c_str()), CardLabelPlace.Px,
                     CardLabelPlace.centreX(), 65.5, White, Ink, CardLabelPlace.OutlineWidth,
                     Align::Centre);
    cairo_destroy(cr);
    savePng(canvas, imagePath(root, CardFolder, card.File));
}

void drawBombCard(cairo_t* cr) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    packet(cr, BombCardW, BombCardH);
    pictureWindow(cr, 6, 8, BombCardW - 12, BombCardH - 14);
    cairo_save(cr);
    roundedRect(cr, 7, 9, BombCardW - 14, BombCardH - 16, 4);
    cairo_clip(cr);
    cairo_translate(cr, 35 - 40 * 0.62, 4);
    cairo_scale(cr, 0.62, 0.62);
    drawCherries(cr, 1);
    cairo_restore(cr);
}

// The empty-stock card: the same picture desaturated and dimmed.
void greyOut(cairo_surface_t* canvas) {
    cairo_surface_flush(canvas);
    const int w = cairo_image_surface_get_width(canvas);
    const int h = cairo_image_surface_get_height(canvas);
    const int stride = cairo_image_surface_get_stride(canvas);
    unsigned char* data = cairo_image_surface_get_data(canvas);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const double r = (p >> 16) & 255;
            const double g = (p >> 8) & 255;
            const double b = p & 255;
            // Premultiplied channels stay within alpha when scaled down.
            const auto grey =
                static_cast<uint32_t>(std::lround((0.299 * r + 0.587 * g + 0.114 * b) * 0.62));
            row[x] = (p & 0xff000000u) | (grey << 16) | (grey << 8) | grey;
        }
    }
    cairo_surface_mark_dirty(canvas);
}

void writeBombCards(const std::string& root) {
    for (int grey = 0; grey < 2; ++grey) {
        cairo_surface_t* canvas = newCanvas(BombCardW, BombCardH);
        cairo_t* cr = cairo_create(canvas);
        drawBombCard(cr);
        cairo_destroy(cr);
        if (grey) {
            greyOut(canvas);
        }
        savePng(canvas,
                imagePath(root, CardFolder, grey ? "CherryBombGray.png" : "CherryBombCard.png"));
    }
}

} // namespace

std::string upgradeCardLabel(const UpgradeCard& card) {
    // "双发射手" -> "双发": the class's name without the word every class shares.
    constexpr std::string_view Shooter = "射手";
    std::string_view name = ShooterClasses[card.ToClass].Name;
    if (name.ends_with(Shooter)) {
        name.remove_suffix(Shooter.size());
    }
    return std::string(name);
}

void makeUpgradeCards(const std::string& root) {
    for (const UpgradeCard& card : UpgradeCards) {
        writeUpgradeCard(root, card);
    }
}

void makeItems(const std::string& root) {
    writePeas(root);
    writeCherryBombs(root);
    writeBoom(root);
    for (const UpgradeCard& card : UpgradeCards) {
        writeUpgradeCard(root, card);
    }
    writeBombCards(root);
}
