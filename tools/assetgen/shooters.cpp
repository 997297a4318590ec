// shooters.cpp -- the four shooter classes, each in both facings: a bobbing
// idle/shoot cycle whose barrel mouths sit where the game spawns the volleys.
#include "assetgen.h"

#include "world/tables.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Every class shares one canvas, so switching class never shifts the
// shooter on the lawn.
constexpr int ShooterW = 80;
constexpr int ShooterH = 90;

constexpr Rgb Hole = rgb(0x17300f);

// Each class has a figure of its own below.
static_assert(ShooterClassCount == 4);

// Head colours deepen class by class: the stronger plants look older and
// tougher at a glance.
constexpr Tone HeadTones[ShooterClassCount] = {
    {rgb(0xa2ec70), rgb(0x4aa336)},
    {LeafLight, LeafDark},
    {rgb(0x7fd455), rgb(0x33862a)},
    {rgb(0x86dc58), rgb(0x2c7f27)},
};
constexpr Tone SideHeadTone = {rgb(0x78cc4e), rgb(0x2a7524)};
constexpr Tone SnoutTone = {rgb(0x9fe86c), rgb(0x4e9e36)};
constexpr Tone RimTone = {rgb(0xc4f59a), rgb(0x6cbf48)};
constexpr Tone BrassTone = {rgb(0xf2d26a), rgb(0xa8781e)};
constexpr Tone HelmetTone = {rgb(0x7f9a48), rgb(0x3f5524)};

// A smooth bump of half-width w around c on the cycle 0..1, wrapping, so
// the loop has no seam.
double pulse(double t, double c, double w) {
    double d = std::fabs(t - c);
    d = std::min(d, 1 - d);
    return d < w ? 0.5 * (1 + std::cos(Pi * d / w)) : 0.0;
}

void leaf(cairo_t* cr, Pt base, double angle, double length, double width,
          Tone tone = {LeafLight, LeafDark}) {
    cairo_save(cr);
    cairo_translate(cr, base.x, base.y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.3, -width, length * 0.75, -width * 0.9, length, 0);
    cairo_curve_to(cr, length * 0.75, width * 0.9, length * 0.3, width, 0, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
    shadePath(cr, tone, InkWidth * 0.85);

    cairo_save(cr);
    cairo_translate(cr, base.x, base.y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, length * 0.15, 0);
    cairo_curve_to(cr, length * 0.4, -width * 0.12, length * 0.6, -width * 0.12, length * 0.82, 0);
    cairo_restore(cr);
    setColor(cr, tone.dark, 0.9);
    cairo_set_line_width(cr, 1.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void stalk(cairo_t* cr, Pt from, Pt c1, Pt c2, Pt to, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, from.x, from.y);
    cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, to.x, to.y);
    setColor(cr, Ink);
    cairo_set_line_width(cr, width + 2 * InkWidth);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, to.y, 0, from.y);
    cairo_pattern_add_color_stop_rgb(g, 0, LeafLight.R, LeafLight.G, LeafLight.B);
    cairo_pattern_add_color_stop_rgb(g, 1, LeafDark.R, LeafDark.G, LeafDark.B);
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// A flared barrel from a point inside the head to the mouth, then the rim
// and the dark opening the peas come out of.
void snout(cairo_t* cr, Pt base, Pt mouth, double baseR, double mouthR, Tone tone = SnoutTone) {
    const double dx = mouth.x - base.x;
    const double dy = mouth.y - base.y;
    const double len = std::hypot(dx, dy);
    const double a = std::atan2(dy, dx);
    cairo_save(cr);
    cairo_translate(cr, base.x, base.y);
    cairo_rotate(cr, a);
    cairo_move_to(cr, 0, -baseR);
    cairo_curve_to(cr, len * 0.5, -baseR * 0.85, len * 0.8, -mouthR * 0.7, len, -mouthR * 0.95);
    cairo_line_to(cr, len, mouthR * 0.95);
    cairo_curve_to(cr, len * 0.8, mouthR * 0.7, len * 0.5, baseR * 0.85, 0, baseR);
    cairo_close_path(cr);
    cairo_restore(cr);
    shadePath(cr, tone);

    ellipsePath(cr, mouth, mouthR * 0.45, mouthR, a);
    shadePath(cr, RimTone);
    ellipsePath(cr, {mouth.x + std::cos(a) * 0.6, mouth.y + std::sin(a) * 0.6}, mouthR * 0.26,
                mouthR * 0.62, a);
    setColor(cr, Hole);
    cairo_fill(cr);
}

void headBall(cairo_t* cr, Pt c, double r, Tone tone) {
    circlePath(cr, c, r);
    shadePath(cr, tone);
    highlight(cr, {c.x - r * 0.38, c.y - r * 0.5}, r * 0.34, r * 0.2, -0.5);
}

// look is the direction the pupil turns to; anger 0 gives no brow, 1 a
// stern one.
void eye(cairo_t* cr, Pt c, double r, double look, double anger) {
    ellipsePath(cr, c, r * 0.82, r);
    setColor(cr, White);
    cairo_fill_preserve(cr);
    setColor(cr, Ink);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    const Pt p = {c.x + std::cos(look) * r * 0.3, c.y + std::sin(look) * r * 0.3 + r * 0.05};
    circlePath(cr, p, r * 0.52);
    setColor(cr, Ink);
    cairo_fill(cr);
    circlePath(cr, {p.x - r * 0.15, p.y - r * 0.2}, r * 0.18);
    setColor(cr, White);
    cairo_fill(cr);
    if (anger > 0) {
        cairo_move_to(cr, c.x - r * 1.05, c.y - r * (1.25 + 0.25 * anger));
        cairo_line_to(cr, c.x + r * 0.95, c.y - r * (1.25 - 0.35 * anger));
        setColor(cr, Ink);
        cairo_set_line_width(cr, 1.6 + 1.2 * anger);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// Short white blast lines in front of a mouth at the moment of a shot.
void muzzleBlast(cairo_t* cr, Pt mouth, double angle, double mouthR, double puff) {
    if (puff < 0.25) {
        return;
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.8);
    setColor(cr, White, 0.85 * puff);
    for (int i = -1; i <= 1; ++i) {
        const double a = angle + i * 0.45;
        const double r0 = mouthR * 0.55 + 2;
        const double r1 = r0 + 1.5 + 2.5 * puff;
        cairo_move_to(cr, mouth.x + std::cos(a) * r0, mouth.y + std::sin(a) * r0);
        cairo_line_to(cr, mouth.x + std::cos(a) * r1, mouth.y + std::sin(a) * r1);
    }
    cairo_stroke(cr);
}

// The rosette of leaves at the foot; stronger classes grow more of it.
void footLeaves(cairo_t* cr, Pt base, int pairs, double sway, bool front) {
    if (!front) {
        if (pairs >= 2) {
            leaf(cr, base, -Pi * 0.80 + 0.05 * sway, 21, 6.5);
            leaf(cr, base, -Pi * 0.20 - 0.05 * sway, 21, 6.5);
        }
        return;
    }
    if (pairs >= 3) {
        leaf(cr, {base.x - 2, base.y - 1}, Pi * 1.07 + 0.04 * sway, 24, 7);
        leaf(cr, {base.x + 2, base.y - 1}, -Pi * 0.07 - 0.04 * sway, 24, 7);
    }
    leaf(cr, base, Pi * 0.97 + 0.05 * sway, 24, 7.5);
    leaf(cr, base, Pi * 0.03 - 0.05 * sway, 24, 7.5);
}

struct Cycle {
    double bob;  // -1..1, the head's rise and fall
    double sway; // -1..1, the leaves
};

Cycle cycleAt(double t) {
    return {std::sin(2 * Pi * t), std::sin(2 * Pi * t + 1.3)};
}

// Class 0's head with its leaf and barrel: centre c, the barrel's mouth at
// mouth, the leaf's sway and the shot's puff as in the cycle.
void singleHead(cairo_t* cr, Pt c, Pt mouth, double sway, double puff) {
    leaf(cr, {c.x - 11, c.y - 10}, -Pi * 0.82 + 0.12 * sway, 15, 5);
    snout(cr, {c.x + 4, c.y - 3}, mouth, 6.5, 7.5 + 1.3 * puff);
    muzzleBlast(cr, mouth, -0.25, 7.5, puff);
    headBall(cr, c, 17.5 + 0.8 * puff, HeadTones[0]);
    eye(cr, {c.x + 3, c.y - 4}, 5.6, 0.1, 0);
}

// Class 0: one head, one barrel; mouth centred near (64, 12).
void drawSingle(cairo_t* cr, double t) {
    const Cycle cy = cycleAt(t);
    const double puff = pulse(t, 0.7, 0.17);
    const double bob = 1.8 * cy.bob;
    const Pt base = {30, 80};
    softShadow(cr, {31, 83.5}, 25, 4.5);
    footLeaves(cr, base, 1, cy.sway, false);
    const Pt c = {29 - 2.0 * puff, 23 + bob};
    stalk(cr, base, {31, 68}, {25, 52}, {c.x - 1, c.y + 12}, 10);
    footLeaves(cr, base, 1, cy.sway, true);
    singleHead(cr, c, {64, 13 + bob}, cy.sway, puff);
}

// Class 1: a bigger head with two barrels stacked, firing in turn.
void drawDouble(cairo_t* cr, double t) {
    const Cycle cy = cycleAt(t);
    const double puffUp = pulse(t, 0.55, 0.14);
    const double puffLow = pulse(t, 0.8, 0.14);
    const double bob = 1.0 * cy.bob;
    const Pt base = {30, 80};
    softShadow(cr, {31, 83.5}, 27, 4.8);
    footLeaves(cr, base, 2, cy.sway, false);
    const Pt c = {30 - 1.5 * (puffUp + puffLow), 23 + bob};
    stalk(cr, base, {32, 68}, {24, 54}, {c.x - 1, c.y + 13}, 10.5);
    footLeaves(cr, base, 2, cy.sway, true);
    leaf(cr, {c.x - 9, c.y - 11}, -Pi * 0.78 + 0.1 * cy.sway, 13, 4.5);
    leaf(cr, {c.x - 12, c.y - 7}, -Pi * 0.9 + 0.1 * cy.sway, 12, 4.5);
    muzzleBlast(cr, {62, 10 + bob}, -0.1, 6, puffUp);
    muzzleBlast(cr, {67, 20.5 + bob}, 0.1, 6.5, puffLow);
    snout(cr, {c.x + 3, c.y - 9}, {62, 10 + bob}, 5.5, 6 + 0.8 * puffUp,
          {rgb(0x8cd85c), rgb(0x3f8a2c)});
    snout(cr, {c.x + 5, c.y + 1}, {67, 20.5 + bob}, 6, 6.5 + 1.3 * puffLow);
    headBall(cr, c, 17 + 0.4 * (puffUp + puffLow), HeadTones[1]);
    eye(cr, {c.x + 2, c.y - 3}, 5.4, 0.1, 0.7);
}

// Class 2: a helmeted head behind a four-barrel rotary gun; the barrels
// turn a half revolution over the cycle, which the four-fold symmetry
// makes seamless.
void drawRotary(cairo_t* cr, double t) {
    const Cycle cy = cycleAt(t);
    const double puff = pulse(t, 0.7, 0.2);
    const double bob = 1.0 * cy.bob;
    const Pt base = {29, 80};
    softShadow(cr, {31, 83.5}, 29, 5);
    footLeaves(cr, base, 3, cy.sway, false);
    const Pt c = {25 - 1.8 * puff, 33 + bob};
    stalk(cr, base, {30, 70}, {22, 60}, {c.x, c.y + 12}, 11);
    footLeaves(cr, base, 3, cy.sway, true);

    const double axisY = 22.5 + bob;
    const double plateX = 68;
    // Housing from the head to the barrels, with a brass band.
    cairo_move_to(cr, c.x + 6, axisY - 9);
    cairo_line_to(cr, 50, axisY - 10);
    cairo_line_to(cr, 50, axisY + 10);
    cairo_line_to(cr, c.x + 6, axisY + 9);
    cairo_close_path(cr);
    shadePath(cr, SnoutTone);

    const double spin = t * Pi;
    struct Barrel {
        double depth, y;
    };
    Barrel barrels[4];
    for (int i = 0; i < 4; ++i) {
        const double a = spin + i * Pi / 2;
        barrels[i] = {std::sin(a), axisY + 7.0 * std::cos(a)};
    }
    std::sort(barrels, barrels + 4, [](Barrel a, Barrel b) { return a.depth < b.depth; });
    for (const Barrel& b : barrels) {
        const double shade = 0.5 + 0.5 * b.depth;
        const Tone tone = {{0.45 + 0.2 * shade, 0.72 + 0.18 * shade, 0.32 + 0.12 * shade},
                           {0.2 + 0.1 * shade, 0.45 + 0.12 * shade, 0.16 + 0.06 * shade}};
        cairo_rectangle(cr, 48, b.y - 3.4, plateX - 48, 6.8);
        shadePath(cr, tone, 2.2);
    }
    ellipsePath(cr, {50, axisY}, 4.5, 12);
    shadePath(cr, BrassTone);
    // Front plate with the four muzzles turning on it.
    ellipsePath(cr, {plateX, axisY}, 5 + 0.8 * puff, 12.5 + 0.8 * puff);
    shadePath(cr, BrassTone);
    for (int i = 0; i < 4; ++i) {
        const double a = spin + i * Pi / 2;
        if (std::sin(a) < -0.2) {
            continue; // turned away from the viewer, behind the plate
        }
        ellipsePath(cr, {plateX + 1.2 * std::sin(a), axisY + 7.0 * std::cos(a)}, 1.8, 2.6);
        setColor(cr, Hole);
        cairo_fill(cr);
    }
    if (puff > 0.05) {
        ellipsePath(cr, {plateX + 6, axisY}, 3 * puff, 9 * puff);
        setColor(cr, rgb(0xfff3b0), 0.7 * puff);
        cairo_fill(cr);
    }

    headBall(cr, c, 17, HeadTones[2]);
    // Helmet: a dome over the crown with a brim pulled low over the eye.
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.x - 1, c.y - 2, 18.5, Pi * 1.05, Pi * 1.98);
    cairo_close_path(cr);
    shadePath(cr, HelmetTone);
    ellipsePath(cr, {c.x + 1, c.y - 2.5}, 21, 3.2, 0.04);
    shadePath(cr, {rgb(0x6f8a3c), rgb(0x3a4f22)}, 2.4);
    highlight(cr, {c.x - 7, c.y - 13}, 5, 2.4, -0.4);
    eye(cr, {c.x + 5, c.y + 4}, 4.8, 0.1, 0.9);
}

struct SubHead {
    Pt centre, mouth;
    double r;
    Pt neck[2];   // the stalk's two control points from the foot
    double delay; // phase offset of its shot within the cycle
};

// Class 3: three heads on stalks from one foot, fanned up, level and down
// to match the three rows of its volley.
void drawTriple(cairo_t* cr, double t) {
    const Cycle cy = cycleAt(t);
    const double bob = 1.0 * cy.bob;
    const Pt base = {29, 80};
    softShadow(cr, {31, 83.5}, 29, 5);
    footLeaves(cr, base, 3, cy.sway, false);

    // Back heads first, the leading level head last.
    const SubHead heads[3] = {
        {.centre = {21, 20},
         .mouth = {48, 11},
         .r = 10,
         .neck = {{22, 62}, {12, 40}},
         .delay = 0.06},
        {.centre = {23, 57},
         .mouth = {52, 66},
         .r = 10,
         .neck = {{24, 72}, {18, 66}},
         .delay = 0.12},
        {.centre = {40, 31},
         .mouth = {68, 23},
         .r = 12.5,
         .neck = {{32, 64}, {34, 52}},
         .delay = 0.0},
    };
    for (const SubHead& h : heads) {
        const double sway = std::sin(2 * Pi * t + h.delay * 8);
        const Pt c = {h.centre.x, h.centre.y + bob + 0.6 * sway};
        stalk(cr, base, h.neck[0], h.neck[1], {c.x - 1, c.y + h.r * 0.6}, 7);
    }
    footLeaves(cr, base, 3, cy.sway, true);

    for (const SubHead& h : heads) {
        const bool front = &h == &heads[2];
        const double puff = pulse(t, 0.66 + h.delay, 0.15);
        const double sway = std::sin(2 * Pi * t + h.delay * 8);
        const double a = std::atan2(h.mouth.y - h.centre.y, h.mouth.x - h.centre.x);
        const Pt c = {h.centre.x - std::cos(a) * 1.6 * puff, h.centre.y + bob + 0.6 * sway};
        const Pt mouth = {h.mouth.x, h.mouth.y + bob + 0.6 * sway};
        snout(cr, {c.x + std::cos(a) * 3, c.y + std::sin(a) * 3}, mouth, h.r * 0.45,
              h.r * 0.5 + 1.2 + 0.8 * puff);
        muzzleBlast(cr, mouth, a, h.r * 0.5 + 1.2, puff);
        headBall(cr, c, h.r + 0.6 * puff, front ? HeadTones[3] : SideHeadTone);
        eye(cr, {c.x + 1.5 + std::sin(a) * 1.5, c.y - 3 + a * 2}, front ? 4.6 : 3.9, a, 0.9);
    }
}

} // namespace

void drawShooterFigure(cairo_t* cr, int shooterClass, double phase) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (shooterClass) {
    case 0:
        drawSingle(cr, phase);
        break;
    case 1:
        drawDouble(cr, phase);
        break;
    case 2:
        drawRotary(cr, phase);
        break;
    default:
        drawTriple(cr, phase);
        break;
    }
}

void drawShooterHead(cairo_t* cr) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The first frame's head: at rest, between two shots.
    const Cycle cy = cycleAt(0);
    singleHead(cr, {29, 23}, {64, 13}, cy.sway, 0);
}

namespace {

// One frame of a class's cycle: the frames share out one loop of the
// animation, whatever their number.
void writeFrame(const std::string& root, int shooterClass, int frame, bool facingRight) {
    const ShooterClass& set = ShooterClasses[shooterClass];
    cairo_surface_t* canvas = newCanvas(ShooterW, ShooterH);
    cairo_t* cr = cairo_create(canvas);
    if (!facingRight) {
        mirror(cr, ShooterW);
    }
    drawShooterFigure(cr, shooterClass, static_cast<double>(frame) / set.Frames);
    cairo_destroy(cr);
    const char* stem = facingRight ? set.RightStem : set.LeftStem;
    savePng(canvas, imagePath(root, set.Folder, stem + std::to_string(frame) + ".png"));
}

} // namespace

void makeShooters(const std::string& root) {
    for (int shooterClass = 0; shooterClass < ShooterClassCount; ++shooterClass) {
        for (int frame = 0; frame < ShooterClasses[shooterClass].Frames; ++frame) {
            writeFrame(root, shooterClass, frame, true);
            writeFrame(root, shooterClass, frame, false);
        }
    }
}
