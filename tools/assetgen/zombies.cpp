// zombies.cpp -- the three zombie kinds' walk cycles and the shared death
// animation, drawn from one jointed figure posed frame by frame.
//
// Every zombie faces and walks left. The game tests a pea against the
// sprite's left edge, so the outstretched hands (or the shield) reach that
// edge, and the bodies fill the height of the kind's vertical hit window.
#include "assetgen.h"
#include "xorshift.h"

#include "world/tables.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct Vec {
    double X, Y;
};
Vec operator+(Vec a, Vec b) {
    return {a.X + b.X, a.Y + b.Y};
}
Vec operator*(double k, Vec a) {
    return {k * a.X, k * a.Y};
}

// A limb hanging at angle a from straight down, positive swinging forward
// (to the left, the way the figure faces).
Vec limbDir(double a) {
    return {-std::sin(a), std::cos(a)};
}

// Turns a point of a part that leans forward by lean (as cairo_rotate(-lean)).
Vec lean(Vec v, double l) {
    return {v.X * std::cos(l) + v.Y * std::sin(l), -v.X * std::sin(l) + v.Y * std::cos(l)};
}

enum class Headgear { Hair, HardHat, Helmet };

// What tells the kinds apart: colours, build and gear. Lengths are in figure
// units before Scale.
struct Look {
    Rgb SkinLight, SkinDark;
    Rgb CoatLight, CoatDark;
    Rgb Shirt, Tie;
    Rgb PantsLight, PantsDark;
    Rgb Shoe;
    Rgb Pupil;
    double Scale;  // overall size
    double Bulk;   // torso and limb thickness
    double Stride; // thigh swing amplitude, radians
    Headgear Gear;
    bool Vest;   // a hi-vis road-work vest over the coat
    bool Shield; // an iron shield carried in front
};

constexpr Look CommonLook{
    .SkinLight = SkinLight,
    .SkinDark = SkinDark,
    .CoatLight = CoatLight,
    .CoatDark = CoatDark,
    .Shirt = Shirt,
    .Tie = rgb(0xb8332a),
    .PantsLight = rgb(0x7d6a54),
    .PantsDark = rgb(0x43382c),
    .Shoe = rgb(0x3a2a1c),
    .Pupil = Ink,
    .Scale = 0.96,
    .Bulk = 1.0,
    .Stride = 0.5,
    .Gear = Headgear::Hair,
    .Vest = false,
    .Shield = false,
};

constexpr Look RoadWorkerLook{
    .SkinLight = rgb(0xa3bc93),
    .SkinDark = rgb(0x66815f),
    .CoatLight = rgb(0x4f6485),
    .CoatDark = rgb(0x2f3c55),
    .Shirt = rgb(0x8aa0c0),
    .Tie = rgb(0x2f3c55),
    .PantsLight = rgb(0x4a5a78),
    .PantsDark = rgb(0x2c364c),
    .Shoe = rgb(0x5a3a1e),
    .Pupil = Ink,
    .Scale = 1.0,
    .Bulk = 1.2,
    .Stride = 0.44,
    .Gear = Headgear::HardHat,
    .Vest = true,
    .Shield = false,
};

constexpr Look ArmouredLook{
    .SkinLight = rgb(0x93a98c),
    .SkinDark = rgb(0x56694f),
    .CoatLight = rgb(0x4a4f5c),
    .CoatDark = rgb(0x262931),
    .Shirt = rgb(0x6b3a3a),
    .Tie = rgb(0x2a1a1a),
    .PantsLight = rgb(0x3e4250),
    .PantsDark = rgb(0x22252d),
    .Shoe = rgb(0x1e1a18),
    .Pupil = rgb(0xc0201a),
    .Scale = 1.07,
    .Bulk = 1.32,
    .Stride = 0.4,
    .Gear = Headgear::Helmet,
    .Vest = false,
    .Shield = true,
};

// Figure units of the jointed figure (origin at the hip, y down).
constexpr double Thigh = 22.0;
constexpr double Shin = 21.0;
constexpr double UpperArm = 18.0;
constexpr double Forearm = 17.0;
constexpr Vec Neck{-3.0, -40.0};
constexpr Vec Shoulder{-5.0, -34.0};
constexpr Vec HeadCentre{-6.0, -18.0}; // from the neck
constexpr double HeadRx = 20.0;
constexpr double HeadRy = 21.0;
constexpr double ShoeDrop = 8.0; // ankle to sole

struct Limb {
    double Angle; // from straight down, positive forward
    double Bend;  // knee or elbow fold, positive folds the lower part back (legs) or up (arms)
};

struct Pose {
    Vec Hip;         // canvas position of the hip
    double Lean;     // torso, positive forward
    double HeadTilt; // head against the torso, positive nods forward
    Limb NearLeg, FarLeg;
    double NearToe, FarToe; // shoe tilt, positive lifts the toes
    Limb NearArm, FarArm;   // relative to the torso
    double Jaw;             // 0 closed .. 1 wide open
};

struct LegPoints {
    Vec Knee, Ankle, Heel, Toe;
};

LegPoints legPoints(Limb leg, double toe) {
    LegPoints p{};
    p.Knee = Thigh * limbDir(leg.Angle);
    p.Ankle = p.Knee + Shin * limbDir(leg.Angle - leg.Bend);
    // The sole runs from behind the heel to the toe; the shoe pivots at the ankle.
    p.Heel = p.Ankle + lean({5.0, ShoeDrop}, -toe);
    p.Toe = p.Ankle + lean({-15.0, ShoeDrop}, -toe);
    return p;
}

struct ArmPoints {
    Vec Shoulder, Elbow, Wrist;
};

// In the torso's frame.
ArmPoints armPoints(Limb arm) {
    ArmPoints p{};
    p.Shoulder = Shoulder;
    p.Elbow = p.Shoulder + UpperArm * limbDir(arm.Angle);
    p.Wrist = p.Elbow + Forearm * limbDir(arm.Angle + arm.Bend);
    return p;
}

// The lowest figure point of the pose, in figure units below the hip: what
// touches the ground.
double lowestPoint(const Pose& pose) {
    double low = -1e9;
    for (const auto& [leg, toe] :
         {std::pair{pose.NearLeg, pose.NearToe}, {pose.FarLeg, pose.FarToe}}) {
        const LegPoints p = legPoints(leg, toe);
        low = std::max({low, p.Heel.Y, p.Toe.Y, p.Knee.Y + 6.0, p.Ankle.Y + 5.0});
    }
    const Vec neck = lean(Neck, pose.Lean);
    const Vec head = neck + lean(HeadCentre, pose.Lean + pose.HeadTilt);
    low = std::max({low, head.Y + HeadRy, neck.Y + 8.0, lean({-16, -20}, pose.Lean).Y + 2.0,
                    lean({16, -20}, pose.Lean).Y + 2.0, lean({-17, -34}, pose.Lean).Y + 2.0});
    for (Limb arm : {pose.NearArm, pose.FarArm}) {
        const ArmPoints a = armPoints(arm);
        low = std::max({low, lean(a.Elbow, pose.Lean).Y + 5.0, lean(a.Wrist, pose.Lean).Y + 7.0});
    }
    return low;
}

// Stands the pose on the ground line: the hip rises or sinks so that the
// lowest point just touches it. This is where the walking bob comes from.
void standOn(Pose& pose, const Look& look, double groundY) {
    pose.Hip.Y = groundY - lowestPoint(pose) * look.Scale;
}

void verticalGradient(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, top.R, top.G, top.B);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.R, bottom.G, bottom.B);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
}

// A limb as a thick round-capped stroke with the ink outline around it.
void strokeLimb(cairo_t* cr, const std::vector<Vec>& pts, double width, Rgb light, Rgb dark) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    double y0 = pts[0].Y, y1 = pts[0].Y;
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0].X, pts[0].Y);
    for (size_t i = 1; i < pts.size(); ++i) {
        cairo_line_to(cr, pts[i].X, pts[i].Y);
        y0 = std::min(y0, pts[i].Y);
        y1 = std::max(y1, pts[i].Y);
    }
    setColor(cr, Ink);
    cairo_set_line_width(cr, width + InkWidth * 2);
    cairo_stroke_preserve(cr);
    verticalGradient(cr, light, dark, y0 - width / 2, y1 + width / 2);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// An ellipse left open at its rightmost point. Its outline is stroked with
// the round caps the limbs set, which meet over the seam; a closed path
// would shift a few antialiased pixels of every frame for no visible gain.
void openEllipsePath(cairo_t* cr, Pt c, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, rx, ry);
    circlePath(cr, {0, 0}, 1);
    cairo_restore(cr);
}

void outlinedShape(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1) {
    shadeOutline(cr, top, bottom, y0, y1, Ink, InkWidth);
}

// ---------------------------------------------------------------------------
// Parts, each drawn in the figure's own units with the hip at the origin.

void drawLeg(cairo_t* cr, const Look& look, Limb leg, double toe, bool near) {
    const LegPoints p = legPoints(leg, toe);
    // The far leg is darker so that the two legs read apart while they cross.
    const double dim = near ? 0.0 : 0.55;
    const Rgb light = mix(look.PantsLight, look.PantsDark, dim);
    const Rgb dark = mix(look.PantsDark, Black, dim * 0.5);
    strokeLimb(cr, {{0, 0}, p.Knee, p.Ankle}, 11.0 * look.Bulk, light, dark);

    // The shoe, pivoting at the ankle.
    cairo_save(cr);
    cairo_translate(cr, p.Ankle.X, p.Ankle.Y);
    cairo_rotate(cr, toe);
    cairo_new_path(cr);
    const double w = look.Bulk;
    cairo_move_to(cr, 5.0 * w, -3);
    cairo_curve_to(cr, 7.0 * w, 4, 6.0 * w, ShoeDrop, 2, ShoeDrop);
    cairo_line_to(cr, -13.0 * w, ShoeDrop);
    cairo_curve_to(cr, -18.0 * w, ShoeDrop, -18.0 * w, 1, -12.0 * w, 0);
    cairo_curve_to(cr, -8, -1, -5, -5, -2, -5);
    cairo_close_path(cr);
    const Rgb shoe = mix(look.Shoe, Black, dim * 0.5);
    outlinedShape(cr, mix(shoe, White, 0.25), shoe, -5, ShoeDrop);
    cairo_restore(cr);

    // A torn cuff above the shoe.
    cairo_save(cr);
    cairo_translate(cr, p.Ankle.X, p.Ankle.Y);
    cairo_rotate(cr, -(leg.Angle - leg.Bend));
    setColor(cr, Ink);
    cairo_set_line_width(cr, 1.5);
    const double hw = 5.5 * look.Bulk;
    cairo_move_to(cr, -hw, -2);
    cairo_line_to(cr, -hw / 3, -5);
    cairo_line_to(cr, 0, -1);
    cairo_line_to(cr, hw / 2, -4);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The hand at the end of the forearm: a palm and three fingers pointing on.
void drawHand(cairo_t* cr, const Look& look, Vec wrist, double angle, Rgb light, Rgb dark) {
    cairo_save(cr);
    cairo_translate(cr, wrist.X, wrist.Y);
    cairo_rotate(cr, -angle);
    const double s = look.Bulk;
    for (int i = -1; i <= 1; ++i) {
        strokeLimb(cr, {{i * 2.5 * s, 3}, {i * 3.0 * s, 10.0 + (i == 0 ? 2 : 0)}}, 3.0 * s, light,
                   dark);
    }
    openEllipsePath(cr, {0, 2}, 5.5 * s, 5.0 * s);
    outlinedShape(cr, light, dark, -3, 7);
    cairo_restore(cr);
}

void drawArm(cairo_t* cr, const Look& look, Limb arm, bool near) {
    const ArmPoints p = armPoints(arm);
    const double dim = near ? 0.0 : 0.3;
    const Rgb coatL = mix(look.Vest && near ? look.CoatLight : look.CoatLight, look.CoatDark, dim);
    const Rgb coatD = mix(look.CoatDark, Black, dim * 0.5);
    const Rgb skinL = mix(look.SkinLight, look.SkinDark, dim);
    const Rgb skinD = mix(look.SkinDark, Black, dim * 0.4);
    // The forearm's skin first, then the sleeve over its root.
    const Vec cuff = p.Elbow + 7.0 * limbDir(arm.Angle + arm.Bend);
    strokeLimb(cr, {p.Elbow, p.Wrist}, 7.0 * look.Bulk, skinL, skinD);
    drawHand(cr, look, p.Wrist, arm.Angle + arm.Bend, skinL, skinD);
    strokeLimb(cr, {p.Shoulder, p.Elbow, cuff}, 11.0 * look.Bulk, coatL, coatD);
    // A ragged sleeve end.
    cairo_save(cr);
    cairo_translate(cr, cuff.X, cuff.Y);
    cairo_rotate(cr, -(arm.Angle + arm.Bend));
    setColor(cr, Ink);
    cairo_set_line_width(cr, 1.5);
    const double hw = 5.5 * look.Bulk;
    cairo_move_to(cr, -hw, 3);
    cairo_line_to(cr, -hw / 3, 6);
    cairo_line_to(cr, hw / 4, 2);
    cairo_line_to(cr, hw, 5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawTorso(cairo_t* cr, const Look& look) {
    const double b = look.Bulk;
    // The coat: hunched back, straight front, a tattered hem over the thighs.
    cairo_new_path(cr);
    cairo_move_to(cr, -13 * b, 8);
    cairo_curve_to(cr, -15 * b, -8, -17 * b, -22, -13 * b, -33);
    cairo_curve_to(cr, -10 * b, -40, -2 * b, -43, 4 * b, -41);
    cairo_curve_to(cr, 14 * b, -39, 19 * b, -26, 16 * b, -10);
    cairo_line_to(cr, 15 * b, 8);
    cairo_line_to(cr, 10 * b, 12);
    cairo_line_to(cr, 6 * b, 8);
    cairo_line_to(cr, 1 * b, 13);
    cairo_line_to(cr, -4 * b, 9);
    cairo_line_to(cr, -9 * b, 12);
    cairo_close_path(cr);
    outlinedShape(cr, look.CoatLight, look.CoatDark, -42, 12);

    if (look.Vest) {
        // A hi-vis vest with two reflective bands, on the front of the coat.
        cairo_new_path(cr);
        cairo_move_to(cr, -14 * b, 4);
        cairo_curve_to(cr, -16 * b, -10, -16 * b, -24, -12 * b, -33);
        cairo_line_to(cr, -4 * b, -37);
        cairo_line_to(cr, 4 * b, -24);
        cairo_line_to(cr, 12 * b, -36);
        cairo_curve_to(cr, 17 * b, -26, 16 * b, -10, 15 * b, 4);
        cairo_close_path(cr);
        outlinedShape(cr, rgb(0xffa033), rgb(0xe0620e), -37, 4);
        for (double y : {-21.0, -8.0}) {
            cairo_new_path(cr);
            cairo_rectangle(cr, -15.5 * b, y, 31 * b, 5);
            setColor(cr, rgb(0xeef2f0));
            cairo_fill_preserve(cr);
            setColor(cr, Ink, 0.6);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
        return;
    }

    // The shirt and tie in the open front.
    cairo_new_path(cr);
    cairo_move_to(cr, -13 * b, -32);
    cairo_line_to(cr, -5 * b, -40);
    cairo_line_to(cr, -1 * b, -38);
    cairo_line_to(cr, -7 * b, -6);
    cairo_curve_to(cr, -11 * b, -10, -14 * b, -18, -13 * b, -32);
    cairo_close_path(cr);
    fillOutline(cr, look.Shirt, Ink, 2.0);
    cairo_new_path(cr);
    cairo_move_to(cr, -7 * b, -37);
    cairo_line_to(cr, -4 * b, -37);
    cairo_line_to(cr, -6 * b, -14);
    cairo_line_to(cr, -9 * b, -11);
    cairo_line_to(cr, -10 * b, -16);
    cairo_close_path(cr);
    fillOutline(cr, look.Tie, Ink, 1.5);
    // A patch and a button on the coat.
    cairo_new_path(cr);
    cairo_rectangle(cr, 4 * b, -22, 7 * b, 7);
    fillOutline(cr, mix(look.CoatLight, look.Shirt, 0.35), Ink, 1.2);
    cairo_new_path(cr);
    cairo_arc(cr, -3 * b, -4, 1.6, 0, 2 * Pi);
    setColor(cr, Ink);
    cairo_fill(cr);
}

void drawFace(cairo_t* cr, const Look& look, double jaw) {
    // The mouth: a dark open gash with two crooked teeth.
    const double open = 3.0 + 4.0 * jaw;
    cairo_new_path(cr);
    cairo_move_to(cr, -18, 8);
    cairo_curve_to(cr, -13, 6, -7, 7, -3, 9);
    cairo_curve_to(cr, -6, 9 + open, -14, 9 + open, -18, 8);
    cairo_close_path(cr);
    fillOutline(cr, rgb(0x3a1410), Ink, 1.8);
    for (double x : {-13.0, -8.0}) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x, 7.3, 2.6, 2.8);
        fillOutline(cr, rgb(0xf4edd0), Ink, 0.8);
    }
    // Two eyes: the far one small at the face's edge, the near one big.
    openEllipsePath(cr, {-16, -5}, 4.0, 4.8);
    fillOutline(cr, rgb(0xf6f3e4), Ink, 1.6);
    openEllipsePath(cr, {-6, -5}, 6.5, 7.0);
    fillOutline(cr, rgb(0xf6f3e4), Ink, 2.0);
    cairo_new_path(cr);
    cairo_arc(cr, -17.2, -4.2, 1.6, 0, 2 * Pi);
    circlePath(cr, {-8.6, -4.0}, 2.3);
    setColor(cr, look.Pupil);
    cairo_fill(cr);
    // Heavy lids: the near eye half shut, which reads as undead at a glance.
    cairo_new_path(cr);
    cairo_move_to(cr, -13, -8);
    cairo_curve_to(cr, -10, -12.5, -2, -12.5, 1, -8);
    cairo_close_path(cr);
    fillOutline(cr, look.SkinDark, Ink, 1.6);
    // The nose bump on the front contour.
    cairo_new_path(cr);
    cairo_move_to(cr, -19.5, -1);
    cairo_curve_to(cr, -23.5, 1, -22.5, 4.5, -18.5, 4);
    setColor(cr, Ink);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
}

void drawHardHat(cairo_t* cr) {
    // A work helmet pulled down to the brow, with a ridge, a brim and an
    // amber road-works beacon on top.
    cairo_new_path(cr);
    cairo_move_to(cr, -21, -12);
    cairo_curve_to(cr, -19, -37, 17, -37, 20, -12);
    cairo_close_path(cr);
    outlinedShape(cr, rgb(0xffd84a), rgb(0xe89a10), -33, -12);
    cairo_new_path(cr);
    cairo_move_to(cr, -3, -31);
    cairo_curve_to(cr, 0, -25, 0, -19, -1, -14);
    setColor(cr, rgb(0xb87208));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    cairo_new_path(cr);
    roundedRect(cr, -30, -15, 53, 6, 3);
    outlinedShape(cr, rgb(0xffcf3a), rgb(0xd88a0a), -15, -9);
    highlight(cr, {-10, -26}, 5, 2.5);
    // The beacon: a soft halo, a glowing dome and its base.
    cairo_pattern_t* halo = cairo_pattern_create_radial(-2, -37, 2, -2, -37, 11);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1.0, 0.87, 0.33, 0.6);
    cairo_pattern_add_color_stop_rgba(halo, 1, 1.0, 0.6, 0.1, 0.0);
    cairo_set_source(cr, halo);
    cairo_new_path(cr);
    cairo_arc(cr, -2, -37, 11, 0, 2 * Pi);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    cairo_new_path(cr);
    cairo_move_to(cr, -7, -34);
    cairo_curve_to(cr, -7, -43, 3, -43, 3, -34);
    cairo_close_path(cr);
    outlinedShape(cr, rgb(0xfff0a0), FlameOrange, -42, -34);
    cairo_new_path(cr);
    roundedRect(cr, -9, -35, 14, 4, 1.5);
    outlinedShape(cr, rgb(0x7a7f88), rgb(0x4a4e55), -35, -31);
    highlight(cr, {-4, -39.5}, 1.6, 1.3);
}

void drawHelmet(cairo_t* cr) {
    // A riveted steel pot helmet, low over the brow, with a chin strap.
    cairo_new_path(cr);
    cairo_move_to(cr, 6, -10);
    cairo_curve_to(cr, 12, 0, 12, 10, 4, 18);
    setColor(cr, Ink);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke_preserve(cr);
    setColor(cr, rgb(0x5a4032));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -23, -9);
    cairo_curve_to(cr, -24, -40, 22, -40, 23, -9);
    cairo_close_path(cr);
    outlinedShape(cr, rgb(0xb9c2cc), rgb(0x505861), -34, -9);
    cairo_new_path(cr);
    roundedRect(cr, -26, -13, 52, 7, 3);
    outlinedShape(cr, rgb(0x9aa3ad), rgb(0x4a525b), -13, -6);
    for (double x : {-19.0, -9.0, 1.0, 11.0, 20.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, x, -9.5, 1.4, 0, 2 * Pi);
        fillOutline(cr, rgb(0xe4e9ee), Ink, 0.8);
    }
    // A crest ridge over the crown.
    cairo_new_path(cr);
    cairo_move_to(cr, -14, -29);
    cairo_curve_to(cr, -5, -37, 8, -35, 16, -24);
    setColor(cr, Ink);
    cairo_set_line_width(cr, 5.0);
    cairo_stroke_preserve(cr);
    setColor(cr, rgb(0x8a939d));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    highlight(cr, {-11, -21}, 6, 3);
}

void drawHead(cairo_t* cr, const Look& look, double jaw) {
    // The ear, behind the skull.
    openEllipsePath(cr, {13, 0}, 4.5, 6);
    outlinedShape(cr, look.SkinLight, look.SkinDark, -6, 6);
    openEllipsePath(cr, {0, 0}, HeadRx, HeadRy);
    outlinedShape(cr, look.SkinLight, look.SkinDark, -HeadRy, HeadRy);
    highlight(cr, {-6, -13}, 7, 3.5);
    drawFace(cr, look, jaw);
    switch (look.Gear) {
    case Headgear::Hair: {
        // A few stubborn strands on a bald crown.
        setColor(cr, Ink);
        cairo_set_line_width(cr, 2.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        const double strands[3][6] = {
            {-2, -20, -2, -27, 4, -28}, {3, -20, 5, -26, 11, -25}, {8, -18, 12, -22, 16, -19}};
        for (const auto& s : strands) {
            cairo_move_to(cr, s[0], s[1]);
            cairo_curve_to(cr, s[2], s[3], s[4], s[5], s[4] + 1, s[5] + 1);
            cairo_stroke(cr);
        }
        break;
    }
    case Headgear::HardHat:
        drawHardHat(cr);
        break;
    case Headgear::Helmet:
        drawHelmet(cr);
        break;
    }
}

void drawShield(cairo_t* cr) {
    // A heavy riveted iron plate held up in front, with a thick rim, a
    // cross brace and a viewing slit, dented from use.
    cairo_new_path(cr);
    roundedRect(cr, -50, -48, 30, 74, 7);
    outlinedShape(cr, rgb(0x8e98a3), rgb(0x363c44), -48, 26);
    cairo_new_path(cr);
    roundedRect(cr, -46, -44, 22, 66, 5);
    outlinedShape(cr, rgb(0x6f7884), rgb(0x2c3138), -44, 22);
    cairo_new_path(cr);
    cairo_rectangle(cr, -46, -8, 22, 6);
    outlinedShape(cr, rgb(0x9aa4ae), rgb(0x59616b), -8, -2);
    cairo_new_path(cr);
    roundedRect(cr, -42, -38, 14, 4, 2);
    setColor(cr, rgb(0x120c08));
    cairo_fill(cr);
    for (double y : {-44.0, -5.0, 22.0}) {
        for (double x : {-45.0, -25.0}) {
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 1.9, 0, 2 * Pi);
            fillOutline(cr, rgb(0xe4e9ee), Ink, 0.9);
        }
    }
    setColor(cr, Ink, 0.55);
    cairo_set_line_width(cr, 1.4);
    for (double y : {-24.0, 12.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, -41, y + 6);
        cairo_line_to(cr, -30, y);
        cairo_stroke(cr);
    }
    highlight(cr, {-42, -24}, 2.2, 9);
}

void drawShadow(cairo_t* cr, double cx, double groundY, double rx) {
    softShadow(cr, {cx, groundY}, rx, std::min(rx * 0.2, 5.0));
}

// The whole figure in one pose, far limbs behind the body and near ones in
// front of it.
void drawFigure(cairo_t* cr, const Look& look, const Pose& pose) {
    cairo_save(cr);
    cairo_translate(cr, pose.Hip.X, pose.Hip.Y);
    cairo_scale(cr, look.Scale, look.Scale);

    cairo_save(cr);
    cairo_rotate(cr, -pose.Lean);
    drawArm(cr, look, pose.FarArm, false);
    cairo_restore(cr);

    drawLeg(cr, look, pose.FarLeg, pose.FarToe, false);
    drawLeg(cr, look, pose.NearLeg, pose.NearToe, true);

    cairo_save(cr);
    cairo_rotate(cr, -pose.Lean);
    drawTorso(cr, look);
    cairo_save(cr);
    cairo_translate(cr, Neck.X, Neck.Y);
    cairo_rotate(cr, -pose.HeadTilt);
    // The neck, then the head on it.
    strokeLimb(cr, {{2, 4}, {HeadCentre.X * 0.5, HeadCentre.Y * 0.5}}, 9.0 * look.Bulk,
               look.SkinLight, look.SkinDark);
    cairo_translate(cr, HeadCentre.X, HeadCentre.Y);
    drawHead(cr, look, pose.Jaw);
    cairo_restore(cr);
    drawArm(cr, look, pose.NearArm, true);
    if (look.Shield) {
        drawShield(cr);
    }
    cairo_restore(cr);

    cairo_restore(cr);
}

// ---------------------------------------------------------------------------
// Walk cycles

// One full stride (both feet) per loop, so the last frame flows into the
// first. Phase q runs 0..1; the near leg at q, the far leg half a cycle on.
Limb gaitLeg(const Look& look, double q) {
    const double w = 2 * Pi * q;
    const double swing = std::max(0.0, std::cos(w));
    return {look.Stride * std::sin(w), 0.1 + 0.85 * swing * swing};
}
double gaitToe(double q) {
    return 0.22 * std::sin(2 * Pi * q) - 0.1 * std::max(0.0, std::cos(2 * Pi * q));
}

Pose walkPose(const Look& look, double q, double hipX, double groundY) {
    const double w = 2 * Pi * q;
    Pose pose{};
    pose.Hip = {hipX, 0};
    pose.Lean = 0.14 + 0.03 * std::sin(2 * w);
    pose.HeadTilt = 0.05 * std::sin(2 * w + 0.8) - 0.08;
    pose.NearLeg = gaitLeg(look, q);
    pose.FarLeg = gaitLeg(look, q + 0.5);
    pose.NearToe = gaitToe(q);
    pose.FarToe = gaitToe(q + 0.5);
    // Arms reach forward and sway against the legs.
    if (look.Shield) {
        pose.NearArm = {0.9 + 0.05 * std::sin(w + Pi), 0.7};
    } else {
        pose.NearArm = {1.28 + 0.1 * std::sin(w + Pi), 0.15};
    }
    pose.FarArm = {1.5 + 0.1 * std::sin(w), 0.12};
    pose.Jaw = 0.5 + 0.5 * std::sin(w);
    standOn(pose, look, groundY);
    return pose;
}

// How a kind's walking sprites are drawn; its folder, file stem and frame
// count are the game's.
struct WalkArt {
    int Width, Height;
    double HipX;    // where the hip stands; puts the hands on the left edge
    double GroundY; // the soles' line in the canvas
    const Look* Kind;
};

void makeWalk(const std::string& root, const ZombieKind& kind, const WalkArt& art) {
    for (int f = 0; f < kind.WalkFrames; ++f) {
        cairo_surface_t* canvas = newCanvas(art.Width, art.Height);
        cairo_t* cr = cairo_create(canvas);
        const double q = static_cast<double>(f) / kind.WalkFrames;
        const Pose pose = walkPose(*art.Kind, q, art.HipX, art.GroundY);
        drawShadow(cr, art.HipX + 4, art.GroundY, 26 * art.Kind->Scale * art.Kind->Bulk);
        drawFigure(cr, *art.Kind, pose);
        cairo_destroy(cr);
        savePng(canvas, imagePath(root, kind.Folder, kind.WalkStem + std::to_string(f) + ".png"));
    }
}

// ---------------------------------------------------------------------------
// The death animation, shared by all kinds: the game draws it left of and
// below the walking sprite, by the common kind's offsets for the common kind
// it is drawn for.

constexpr int DeathWidth = 170;
constexpr int DeathHeight = 140;
constexpr double DeathShiftX = -ZombieKinds[0].DeathDX;
constexpr double DeathShiftY = -ZombieKinds[0].DeathDY;
constexpr double CommonGround = 134.0;
constexpr double CommonHipX = 52.0;

struct DeathKey {
    double HipX; // in walk-sprite pixels
    double Lean, HeadTilt;
    Limb NearLeg, FarLeg;
    double NearToe, FarToe;
    Limb NearArm, FarArm;
    double Jaw;
    double Ash;  // 0 flesh .. 1 grey ash
    double Gone; // 0 whole .. 1 crumbled away
};

// Knocked back, it reels with buckling knees, drops onto them, topples
// forward onto its face with the legs stretching out behind, and crumbles to
// ash. Once on its knees, the hip swings about the knees (which stay at walk
// x 54), so the hip's x follows from the thigh's angle.
constexpr double KneeX = 54.0;
// On the knees the feet lie on their tops, toes pointing back.
constexpr double KneelToe = 2.95;
double hipOverKnee(double thigh) {
    return KneeX + Thigh * std::sin(thigh);
}

const DeathKey DeathKeys[] = {
    {57, -0.5, -0.3, {0.75, 1.8}, {0.45, 1.6}, 0.1, 0.0, {1.45, 0.3}, {1.65, 0.3}, 1.0, 0, 0},
    {55, -0.2, 0.45, {0.95, 2.3}, {0.75, 2.2}, -0.3, -0.4, {0.9, 0.2}, {1.1, 0.2}, 1.0, 0, 0},
    {hipOverKnee(0.15),
     0.05,
     0.4,
     {0.15, 1.72},
     {0.0, 1.57},
     KneelToe,
     KneelToe,
     {0.2, 0.2},
     {0.3, 0.2},
     0.6,
     0,
     0},
    {hipOverKnee(-0.45),
     0.6,
     0.3,
     {-0.45, 1.12},
     {-0.5, 1.07},
     KneelToe,
     KneelToe,
     {0.8, 0.3},
     {1.0, 0.3},
     0.5,
     0,
     0},
    {hipOverKnee(-0.9),
     1.05,
     0.2,
     {-0.9, 0.67},
     {-0.95, 0.62},
     KneelToe,
     KneelToe,
     {1.0, 0.4},
     {1.2, 0.4},
     0.4,
     0,
     0},
    {hipOverKnee(-1.3),
     1.45,
     0.15,
     {-1.3, 0.27},
     {-1.35, 0.22},
     KneelToe,
     KneelToe,
     {0.6, 0.2},
     {0.8, 0.2},
     0.3,
     0,
     0},
    {hipOverKnee(-1.45),
     1.52,
     -0.05,
     {-1.45, 0.12},
     {-1.5, 0.07},
     KneelToe,
     KneelToe,
     {0.15, 0.1},
     {0.3, 0.1},
     0.1,
     0,
     0},
    {hipOverKnee(-1.45),
     1.52,
     -0.05,
     {-1.45, 0.12},
     {-1.5, 0.07},
     KneelToe,
     KneelToe,
     {0.15, 0.1},
     {0.3, 0.1},
     0.1,
     0.45,
     0.15},
    {hipOverKnee(-1.45),
     1.52,
     -0.05,
     {-1.45, 0.12},
     {-1.5, 0.07},
     KneelToe,
     KneelToe,
     {0.15, 0.1},
     {0.3, 0.1},
     0.1,
     0.85,
     0.5},
    {hipOverKnee(-1.45),
     1.52,
     -0.05,
     {-1.45, 0.12},
     {-1.5, 0.07},
     KneelToe,
     KneelToe,
     {0.15, 0.1},
     {0.3, 0.1},
     0.1,
     1.0,
     0.85},
};

static_assert(std::size(DeathKeys) == DeathFrames, "one pose for each death frame");

constexpr Rgb Ash = rgb(0xa49b86);

// The crumbling: the body greys to ash, bits fall out of it from the top
// down, and a pile of ash gathers on the ground under it.
void crumble(cairo_t* cr, const DeathKey& k, double groundY) {
    if (k.Ash > 0) {
        setColor(cr, Ash, k.Ash);
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    if (k.Gone > 0) {
        XorShift rng{0x2545f491u};
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        setColor(cr, Black);
        for (int i = 0; i < 700; ++i) {
            const double x = rng.unit() * DeathWidth;
            const double height = rng.unit(); // 0 at the ground, 1 at the top of the body
            const double r = 1.2 + rng.unit() * 2.8;
            // The higher the bit, the sooner it goes.
            if (height * 0.8 + 0.2 * rng.unit() < k.Gone * 1.1) {
                cairo_new_path(cr);
                cairo_arc(cr, x, groundY - height * 48, r, 0, 2 * Pi);
                cairo_fill(cr);
            }
        }
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
}

void ashPile(cairo_t* cr, const DeathKey& k, double groundY) {
    if (k.Gone <= 0) {
        return;
    }
    // A lumpy mound: three overlapping humps under the body's middle.
    const double humps[3][3] = {
        {58, 18, 0.8}, {80, 24, 1.0}, {102, 16, 0.7}}; // x, half width, height share
    for (const auto& h : humps) {
        const double w = h[1] * (0.6 + 0.6 * k.Gone);
        const double top = (3 + 12 * k.Gone) * h[2];
        cairo_new_path(cr);
        cairo_move_to(cr, h[0] - w, groundY + 2);
        cairo_curve_to(cr, h[0] - w * 0.6, groundY - top, h[0] + w * 0.6, groundY - top, h[0] + w,
                       groundY + 2);
        cairo_close_path(cr);
        shadeOutline(cr, mix(Ash, White, 0.3), mix(Ash, Black, 0.2), groundY - top, groundY + 2,
                     mix(Ink, Ash, 0.4), 1.8);
    }
    // Specks drifting up off the remains.
    XorShift rng{0x9e3779b9u};
    for (int i = 0; i < 18; ++i) {
        const double x = 15 + rng.unit() * 130;
        const double y = groundY - 10 - rng.unit() * 40 - 25 * k.Gone;
        const double r = 1.0 + rng.unit() * 2.0;
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * Pi);
        setColor(cr, Ash, 0.75 * (1.0 - 0.5 * k.Gone));
        cairo_fill(cr);
    }
}

void makeDeath(const std::string& root) {
    const double ground = CommonGround + DeathShiftY;
    for (int f = 0; f < DeathFrames; ++f) {
        const DeathKey& k = DeathKeys[f];
        Pose pose{};
        pose.Hip = {k.HipX + DeathShiftX, 0};
        pose.Lean = k.Lean;
        pose.HeadTilt = k.HeadTilt;
        pose.NearLeg = k.NearLeg;
        pose.FarLeg = k.FarLeg;
        pose.NearToe = k.NearToe;
        pose.FarToe = k.FarToe;
        pose.NearArm = k.NearArm;
        pose.FarArm = k.FarArm;
        pose.Jaw = k.Jaw;
        standOn(pose, CommonLook, ground);

        cairo_surface_t* canvas = newCanvas(DeathWidth, DeathHeight);
        cairo_t* cr = cairo_create(canvas);
        const double lying = std::clamp(k.Lean, 0.0, 1.5) / 1.5;
        drawShadow(cr, pose.Hip.X - 25 * lying, ground, (26 + 40 * lying) * (1.0 - 0.5 * k.Gone));
        cairo_push_group(cr);
        drawFigure(cr, CommonLook, pose);
        crumble(cr, k, ground);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        ashPile(cr, k, ground);
        cairo_destroy(cr);
        savePng(canvas, imagePath(root, DeathFolder, DeathStem + std::to_string(f) + ".png"));
    }
}

// In the order of the game's kinds: common, LuZhang, SC. The game places the
// road worker 20 px above the lane top, so its soles sit about 20 px lower in
// its canvas than the common zombie's and both stand on one line; the
// armoured kind, the biggest, needs the full height and stands a little
// nearer the viewer.
constexpr WalkArt WalkArts[] = {
    {90, 140, CommonHipX, CommonGround, &CommonLook},
    {100, 165, 54, 158, &RoadWorkerLook},
    {115, 165, 64, 158, &ArmouredLook},
};
static_assert(std::size(WalkArts) == ZombieKindCount, "a look for each kind of zombie");

} // namespace

void makeZombies(const std::string& root) {
    for (int kind = 0; kind < ZombieKindCount; ++kind) {
        makeWalk(root, ZombieKinds[kind], WalkArts[kind]);
    }
    makeDeath(root);
}
