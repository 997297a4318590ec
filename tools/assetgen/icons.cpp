// icons.cpp -- the game's icon for the desktop's menus and task bars: the
// shooter's head, drawn by the same code as the shooter's frames, at each of
// the sizes an icon theme looks for and once as a scalable drawing, laid out
// as the hicolor theme's folders so that the install copies them as they are.
#include "assetgen.h"

#include <cairo-svg.h>

#include <algorithm>
#include <string>

namespace {

constexpr int IconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
// The drawing's size in the scalable file, and the share of the square the
// head fills: a margin keeps its outline clear of the edge at every size.
constexpr int ScalableSize = 256;
constexpr double Fill = 0.92;
// The desktop finds the icon by the game's name for the desktop.
const std::string IconName = TOLVANE_APP_ID;

struct Extents {
    double X, Y, W, H;
};

// The head's ink, measured once on a recording of the drawing.
Extents headExtents() {
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(recording);
    drawShooterHead(cr);
    cairo_destroy(cr);
    Extents e{};
    cairo_recording_surface_ink_extents(recording, &e.X, &e.Y, &e.W, &e.H);
    cairo_surface_destroy(recording);
    if (e.W <= 0 || e.H <= 0) {
        giveUp("the shooter's head draws nothing to make the icon of");
    }
    return e;
}

// The head centred in a square of side size, as large as the margin allows.
void drawIcon(cairo_t* cr, const Extents& head, int size) {
    const double scale = Fill * size / std::max(head.W, head.H);
    cairo_translate(cr, (size - head.W * scale) / 2, (size - head.H * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -head.X, -head.Y);
    drawShooterHead(cr);
}

} // namespace

void makeIcons(const std::string& outDir) {
    const Extents head = headExtents();
    for (int size : IconSizes) {
        cairo_surface_t* canvas = newCanvas(size, size);
        cairo_t* cr = cairo_create(canvas);
        drawIcon(cr, head, size);
        cairo_destroy(cr);
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        savePng(canvas, outputPath(outDir + "/hicolor/" + folder + "/apps", IconName + ".png"));
    }
    const std::string svg = outputPath(outDir + "/hicolor/scalable/apps", IconName + ".svg");
    cairo_surface_t* vector = cairo_svg_surface_create(svg.c_str(), ScalableSize, ScalableSize);
    // Pixels, as icon themes measure their drawings, not printers' points.
    cairo_svg_surface_set_document_unit(vector, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(vector);
    drawIcon(cr, head, ScalableSize);
    cairo_destroy(cr);
    cairo_surface_finish(vector);
    const cairo_status_t status = cairo_surface_status(vector);
    cairo_surface_destroy(vector);
    if (status != CAIRO_STATUS_SUCCESS) {
        cannotWrite(svg, cairo_status_to_string(status));
    }
}
