// paint.cpp -- file output and the drawing helpers shared by every family.
#include "assetgen.h"

#include <jpeglib.h>
#include <pango/pangocairo.h>
#include <png.h>

#include <csetjmp>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

// Turns Cairo drawings into PNG and JPEG files and supplies the colour, text and shape steps used
// to draw them. A drawing starts as a canvas from newCanvas, is painted through a cairo_t, and
// ends in savePng or saveJpeg, which destroy the canvas, so it must not be used afterwards. The
// path builders create the target folder before returning a name. Shape helpers add to the
// context's current path, and the fill and outline helpers then consume it. A failure reported
// through giveUp ends the process at once, without running destructors, so code after such a call
// relies on it not returning.
void giveUp(const char* format, ...) {
    // One write, so that two threads giving up together do not mix lines.
    char message[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    std::fprintf(stderr, "tolvane-assetgen: %s\n", message);
    std::_Exit(1);
}

// The path is passed as an argument, never as the format, so a percent sign in a file name is
// printed as it stands.
void cannotWrite(const std::string& path, const char* why) {
    giveUp("cannot write %s: %s", path.c_str(), why);
}

namespace {

// Creates dir with its missing parents, but not a folder named inside file.
std::string joinMaking(const std::filesystem::path& dir, const std::string& file) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // An existing folder also makes create_directories return false, so the error code is tested,
    // not the result.
    if (ec) {
        cannotWrite(dir.string(), ec.message().c_str());
    }
    return (dir / file).string();
}

PangoLayout* newLayout(cairo_t* cr, const std::string& utf8, double px, bool bold) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // Fixed rendering options so that the same text gives the same bytes on
    // every machine with the same font.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    // The layout was made before its context's font options changed, and it has to be told so to
    // drop anything computed with the old ones.
    pango_layout_context_changed(layout);

    PangoFontDescription* font = pango_font_description_from_string("WenQuanYi Micro Hei");
    // An absolute size is in device units rather than points, so the screen resolution does not
    // alter it. Pango counts in 1/1024ths: 20 px becomes 20480.
    pango_font_description_set_absolute_size(font, px * PANGO_SCALE);
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, utf8.c_str(), -1);
    return layout;
}

// Returns the left edge that puts the text at x and hands back its measured width through the last
// parameter, whatever the alignment. For x = 100 and a width of 31, Centre gives 84.5, Right gives
// 69 and the remaining case gives 100.
double alignedX(PangoLayout* layout, double x, Align align, double& width) {
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    width = w;
    if (align == Align::Centre) {
        return x - w / 2.0;
    }
    if (align == Align::Right) {
        return x - w;
    }
    return x;
}

} // namespace

std::string outputPath(const std::string& dir, const std::string& file) {
    return joinMaking(dir, file);
}

std::string imagePath(const std::string& root, const std::string& folder, const std::string& file) {
    return joinMaking(std::filesystem::path(root) / "IMG" / folder, file);
}

std::string soundPath(const std::string& root, const std::string& file) {
    return joinMaking(std::filesystem::path(root) / "SND", file);
}

// The new surface starts fully transparent. The caller owns it until it is passed to savePng or
// saveJpeg.
cairo_surface_t* newCanvas(int width, int height) {
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

// Written with libpng rather than Cairo's own writer, with the same pixels
// (Cairo's rounding when it takes the alpha back out, and RGB without alpha
// for a picture with no transparent pixel), but every row left unfiltered:
// the game's flat, drawn pictures then come out smaller and decode about
// twice as fast (bench/load_bench.cpp), and stay ordinary PNG files.
void savePng(cairo_surface_t* canvas, const std::string& path) {
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(canvas);
    const int width = cairo_image_surface_get_width(canvas);
    const int height = cairo_image_surface_get_height(canvas);
    const int stride = cairo_image_surface_get_stride(canvas);
    const unsigned char* data = cairo_image_surface_get_data(canvas);
    // Reads one pixel as a native-endian word, so alpha is in the top 8 bits, then red, green and
    // blue, on any byte order. Rows are found by stride, which may exceed width * 4.
    const auto pixel = [&](int x, int y) {
        uint32_t word = 0;
        std::memcpy(&word, data + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4, 4);
        return word;
    };
    // One pixel with alpha below 255 settles the question and stops both loops. The result fixes
    // the bytes per pixel, which the row buffer, the header and the row offsets must all agree on.
    bool opaque = true;
    for (int y = 0; y < height && opaque; ++y) {
        for (int x = 0; x < width && opaque; ++x) {
            opaque = (pixel(x, y) >> 24) == 0xFF;
        }
    }
    const int channels = opaque ? 3 : 4;
    std::vector<unsigned char> rows(static_cast<size_t>(width) * height * channels);
    unsigned char* out = rows.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t word = pixel(x, y);
            const uint32_t alpha = word >> 24;
            for (int shift = 16; shift >= 0; shift -= 8) {
                // Undoes premultiplication, with alpha / 2 added to round to nearest. For the word
                // 0x80402010, alpha is 128 and red is 64, giving (64 * 255 + 64) / 128 = 128. Zero
                // alpha is handled apart to avoid dividing by zero.
                const uint32_t channel = (word >> shift) & 0xFF;
                *out++ = static_cast<unsigned char>(
                    alpha == 0 ? 0u : (channel * 255 + alpha / 2) / alpha);
            }
            if (!opaque) {
                *out++ = static_cast<unsigned char>(alpha);
            }
        }
    }
    // The pixels now live in rows, so neither data nor the pixel lambda may be used below this
    // point.
    cairo_surface_destroy(canvas);

    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        cannotWrite(path, "cannot open for writing");
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so a failure in any later png call
    // lands in this branch. A null png leaves info null too, and the test then stops before
    // touching png.
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        std::fclose(file);
        cannotWrite(path, "libpng could not write it");
    }
    png_init_io(png, file);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, rows.data() + static_cast<size_t>(y) * width * channels);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may only reach the disk at close, so a full disk can first show up here.
    if (std::fclose(file) != 0) {
        cannotWrite(path, "the disk refused it");
    }
}

void saveJpeg(cairo_surface_t* canvas, const std::string& path, int quality) {
    cairo_surface_flush(canvas);
    const int width = cairo_image_surface_get_width(canvas);
    const int height = cairo_image_surface_get_height(canvas);
    const int stride = cairo_image_surface_get_stride(canvas);
    const unsigned char* data = cairo_image_surface_get_data(canvas);

    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        cannotWrite(path, "cannot open for writing");
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler must be in place before jpeg_create_compress, which may already need it.
    // The standard handler prints its message and exits on a fatal error, so the calls below
    // return no status to check.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first. They also reset the
    // quality, which is why jpeg_set_quality follows.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        // Cairo keeps premultiplied native-endian words; the lawn is opaque,
        // so the colour bytes are the colour itself.
        const auto* words = reinterpret_cast<const uint32_t*>(
            data + static_cast<size_t>(info.next_scanline) * stride);
        for (int x = 0; x < width; ++x) {
            // The cast keeps the low 8 bits: 0xFF336699 shifted by 16 is 0xFF33, stored as 0x33.
            row[x * 3 + 0] = static_cast<unsigned char>(words[x] >> 16);
            row[x * 3 + 1] = static_cast<unsigned char>(words[x] >> 8);
            row[x * 3 + 2] = static_cast<unsigned char>(words[x]);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const bool closed = std::fclose(out) == 0;
    // Each scanline was read straight from the canvas memory, so it could not be released before
    // the loop finished.
    cairo_surface_destroy(canvas);
    if (!closed) {
        cannotWrite(path, "write failed");
    }
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.R, c.G, c.B, alpha);
}

// Blends linearly from a at k = 0 to b at k = 1: 0.2 and 0.8 with k = 0.25 give 0.35. k is not
// clamped.
Rgb mix(Rgb a, Rgb b, double k) {
    return {a.R + (b.R - a.R) * k, a.G + (b.G - a.G) * k, a.B + (b.B - a.B) * k};
}

// The stroke is centred on the path, so it goes on after the fill to keep its inner half visible.
// The path is gone afterwards, while the line width, join and colour stay set on the context.
void fillOutline(cairo_t* cr, Rgb fill, Rgb outline, double width) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The gradient runs vertically from top at y0 to bottom at y1, and beyond those the end colours
// continue.
void shadeOutline(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, Rgb outline,
                  double width) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(gradient, 0, top.R, top.G, top.B);
    cairo_pattern_add_color_stop_rgb(gradient, 1, bottom.R, bottom.G, bottom.B);
    cairo_set_source(cr, gradient);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the gradient, so only ours is dropped here.
    cairo_pattern_destroy(gradient);
    setColor(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Fits the gradient to the current path's own height, so the path must be complete before the
// call. The extents leave out the line width.
void shadePath(cairo_t* cr, Tone tone, double width) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    shadeOutline(cr, tone.light, tone.dark, y0, y1, Ink, width);
}

// y is the top of the text, not its baseline. Returns the width in pixels.
double drawText(cairo_t* cr, const std::string& utf8, double px, double x, double y, Rgb color,
                Align align, bool bold) {
    PangoLayout* layout = newLayout(cr, utf8, px, bold);
    double width = 0;
    const double left = alignedX(layout, x, align, width);
    setColor(cr, color);
    cairo_move_to(cr, left, y);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    return width;
}

// Here the outline is stroked before the fill, the reverse of fillOutline, so the letters keep
// their full shape and only the outer half shows: a width of 6 leaves 3 visible. The returned
// width does not count the outline.
double drawOutlinedText(cairo_t* cr, const std::string& utf8, double px, double x, double y,
                        Rgb fill, Rgb outline, double outlineWidth, Align align) {
    PangoLayout* layout = newLayout(cr, utf8, px, true);
    double width = 0;
    const double left = alignedX(layout, x, align, width);
    cairo_move_to(cr, left, y);
    pango_cairo_layout_path(cr, layout);
    setColor(cr, outline);
    cairo_set_line_width(cr, outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, fill);
    cairo_fill(cr);
    g_object_unref(layout);
    return width;
}

// Wraps at maxWidth, breaking inside a word only when it cannot fit on a line, and returns the
// height in pixels so that a caller can place what comes below. The width and spacing must be set
// before measuring.
double drawParagraph(cairo_t* cr, const std::string& utf8, double px, double x, double y,
                     double maxWidth, Rgb color, double lineSpacing) {
    PangoLayout* layout = newLayout(cr, utf8, px, false);
    pango_layout_set_width(layout, static_cast<int>(maxWidth * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_line_spacing(layout, static_cast<float>(lineSpacing));
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    setColor(cr, color);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    return h;
}

// Draws four quarter circles clockwise from the top right corner, and Cairo adds the straight
// sides between them. Angles grow clockwise because y points down, so -pi/2 is the top. r should
// not exceed half the shorter side, or the corners overlap.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Without a new sub-path, Cairo would draw a line from the previous point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -1.5707963267948966, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, 1.5707963267948966);
    cairo_arc(cr, x + r, y + h - r, r, 1.5707963267948966, 3.141592653589793);
    cairo_arc(cr, x + r, y + r, r, 3.141592653589793, 4.71238898038469);
    cairo_close_path(cr);
}

void circlePath(cairo_t* cr, Pt c, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.x, c.y, r, 0, 2 * Pi);
}

// Bends a unit circle by scaling, then rotating, then moving it. Both radii must be non-zero,
// since Cairo rejects a scale of 0.
void ellipsePath(cairo_t* cr, Pt c, double rx, double ry, double angle) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_close_path(cr);
    // Path points are stored already transformed, so the ellipse survives the restore, and a later
    // stroke keeps an even width instead of being stretched with it.
    cairo_restore(cr);
}

// The fill takes in the whole current path, so a shape still pending on the context would be
// painted along with the ellipse. softShadow behaves the same way.
void highlight(cairo_t* cr, Pt c, double rx, double ry, double angle) {
    ellipsePath(cr, c, rx, ry, angle);
    setColor(cr, White, 0.35);
    cairo_fill(cr);
}

void softShadow(cairo_t* cr, Pt c, double rx, double ry) {
    ellipsePath(cr, c, rx, ry);
    setColor(cr, Black, 0.22);
    cairo_fill(cr);
}

// Maps x to width - x for everything drawn afterwards: with a width of 100, 10 lands on 90. It
// lasts until the caller restores the context. The move must precede the flip; reversed, 10 would
// land on -110.
void mirror(cairo_t* cr, int width) {
    cairo_translate(cr, width, 0);
    cairo_scale(cr, -1, 1);
}
