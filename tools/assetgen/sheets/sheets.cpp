// sheets.cpp -- the contact sheet and the mock-ups: reads a generated tree
// back and composes what the game would show, so anyone can check by eye that
// every picture lines up with the regions and positions the game uses.
#include "sheets.h"

#include "screen_art.h"

#include "world/tables.h"
#include "world/world.h"

#include <jpeglib.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The mock-ups' own marks (regions, lane tops), loud against any picture.
constexpr Rgb MarkRed = rgb(0xff0000);

// A picture that could not be read shows as a loud magenta block, and the
// run reports the file, so a broken tree is never mistaken for a good one.
cairo_surface_t* missingPicture(const std::string& path, const char* why) {
    // The run goes on after the report, so one bad file does not cost the other pictures.
    std::fprintf(stderr, "tolvane-assetgen: cannot read %s: %s\n", path.c_str(), why);
    // The block is an ordinary surface that the caller owns, just like a picture that did load.
    cairo_surface_t* canvas = newCanvas(64, 64);
    cairo_t* cr = cairo_create(canvas);
    setColor(cr, rgb(0xff00ff));
    cairo_paint(cr);
    cairo_destroy(cr);
    return canvas;
}

struct JpegFailure {
    // This must stay the first member: libjpeg hands back only a pointer to the manager, and
    // jpegFailed casts it to the whole struct to reach Jump.
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
};

// Stands in for libjpeg's default handler, which ends the process. An error handler of this kind
// must not return to libjpeg, hence the jump back into loadJpeg.
void jpegFailed(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->Jump, 1);
}

cairo_surface_t* loadJpeg(const std::string& path) {
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        return missingPicture(path, "cannot open");
    }
    jpeg_decompress_struct info{};
    JpegFailure failure{};
    // The error manager has to be in place before jpeg_create_decompress, which already reports
    // its errors through it.
    info.err = jpeg_std_error(&failure.Manager);
    // Set after jpeg_std_error, which fills in the default handlers and would overwrite this one.
    failure.Manager.error_exit = jpegFailed;
    cairo_surface_t* canvas = nullptr;
    if (setjmp(failure.Jump)) {
        jpeg_destroy_decompress(&info);
        std::fclose(in);
        if (canvas) {
            cairo_surface_destroy(canvas);
        }
        return missingPicture(path, "not a readable JPEG");
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, in);
    jpeg_read_header(&info, TRUE);
    // Reading the header picks a default output format, so the choice has to come after it and
    // before decompression starts. The row buffer's three bytes a pixel depend on it.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    canvas = newCanvas(width, static_cast<int>(info.output_height));
    cairo_surface_flush(canvas);
    unsigned char* data = cairo_image_surface_get_data(canvas);
    const int stride = cairo_image_surface_get_stride(canvas);
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    while (info.output_scanline < info.output_height) {
        // jpeg_read_scanlines advances output_scanline, so the target row has to be worked out
        // before the call.
        auto* words = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(info.output_scanline) *
                                                             static_cast<size_t>(stride));
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < width; ++x) {
            // Packs the three bytes under a full alpha: 0x12, 0x34, 0x56 becomes 0xff123456.
            words[x] = 0xff000000u | (uint32_t{row[x * 3]} << 16) |
                       (uint32_t{row[x * 3 + 1]} << 8) | row[x * 3 + 2];
        }
    }
    // Tells cairo that the pixels were changed behind its back, so it does not go on with an older
    // copy.
    cairo_surface_mark_dirty(canvas);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(in);
    return canvas;
}

cairo_surface_t* loadPicture(const std::string& path) {
    // The ending is matched exactly, in lower case; whatever else comes in is read as PNG.
    if (path.ends_with(".jpg")) {
        return loadJpeg(path);
    }
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
    // On failure cairo returns a surface in an error state, not a null pointer. The status is kept
    // in a variable because the surface is gone by the time the message is built.
    const cairo_status_t status = cairo_surface_status(picture);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(picture);
        return missingPicture(path, cairo_status_to_string(status));
    }
    return picture;
}

int widthOf(cairo_surface_t* picture) {
    return cairo_image_surface_get_width(picture);
}
int heightOf(cairo_surface_t* picture) {
    return cairo_image_surface_get_height(picture);
}

// The pictures of one tree, each read once and kept for the whole run.
class PictureShelf {
public:
    explicit PictureShelf(std::string root) : Root(std::move(root)) {}
    // The destructor destroys the surfaces, so a copied shelf would release each of them twice.
    PictureShelf(const PictureShelf&) = delete;
    PictureShelf& operator=(const PictureShelf&) = delete;
    ~PictureShelf() {
        for (auto& [path, picture] : Pictures) {
            cairo_surface_destroy(picture);
        }
    }
    // The surface stays the shelf's: callers must not destroy it or use it once the shelf is gone.
    // The block for an unreadable picture is kept as well, so such a file is tried and reported
    // once however often it is asked for.
    cairo_surface_t* get(const std::string& folder, const std::string& file) {
        const std::string path = (fs::path(Root) / "IMG" / folder / file).string();
        auto found = Pictures.find(path);
        if (found == Pictures.end()) {
            found = Pictures.emplace(path, loadPicture(path)).first;
        }
        return found->second;
    }

private:
    std::string Root;
    std::map<std::string, cairo_surface_t*> Pictures;
};

// Draws a picture at (x, y), scaled smoothly to width x height when they are
// given, as the game's loader does for its fixed load sizes.
void place(cairo_t* cr, cairo_surface_t* picture, double x, double y, int width = 0,
           int height = 0) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (width > 0 && height > 0) {
        // The factors come from the picture's real size, so a 64 by 64 block for an unreadable
        // background is stretched over the whole window.
        cairo_scale(cr, static_cast<double>(width) / widthOf(picture),
                    static_cast<double>(height) / heightOf(picture));
    }
    // Cairo ties a source to the transformation in force when it is set, so this has to follow the
    // scaling. The filter belongs to the source and has to be set after it in turn.
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A mouse region, outlined on its own boundary pixels (inclusive bounds).
void outlineRegion(cairo_t* cr, Region region, const std::string& name) {
    // The half pixel puts a line one pixel wide on pixel centres, so it stays sharp. A region from
    // 10 to 19 gives a line from 10.5 to 19.5, which fills columns 10 and 19 themselves.
    cairo_rectangle(cr, region.X0 + 0.5, region.Y0 + 0.5, region.X1 - region.X0,
                    region.Y1 - region.Y0);
    setColor(cr, MarkRed);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    drawText(cr, name, 12, region.X0 + 2, region.Y1 + 2, MarkRed);
}

void paintCheckerboard(cairo_t* cr, double x, double y, double width, double height) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, width, height);
    // The squares are whole, so the last ones can stick out: a width of 20 takes three columns
    // reaching 24, and the clip cuts them at 20.
    cairo_clip(cr);
    for (int row = 0; row * 8 < height; ++row) {
        for (int column = 0; column * 8 < width; ++column) {
            cairo_rectangle(cr, x + column * 8, y + row * 8, 8, 8);
            setColor(cr, (row + column) % 2 == 0 ? rgb(0xcccccc) : White);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// One frame of a game just started with the shipped settings, as the game
// draws it (drawGameFrame), with the lane tops marked at the left edge,
// where the zombies' heads are.
void composeLawnFrame(cairo_t* cr, cairo_surface_t* gameFrame) {
    cairo_set_source_surface(cr, gameFrame, 0, 0);
    cairo_paint(cr);
    for (int lane = 0; lane < LaneCount; ++lane) {
        cairo_move_to(cr, 0, laneTopY(RowSpan, lane) + 0.5);
        cairo_line_to(cr, 60, laneTopY(RowSpan, lane) + 0.5);
    }
    setColor(cr, MarkRed);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// Orders "czb2" before "czb10", so each animation reads in frame order.
bool naturalLess(const fs::path& a, const fs::path& b) {
    // Walks both paths side by side, comparing runs of digits by value and other characters one by
    // one. Since the folder is part of the path, sorting this way also brings a folder's pictures
    // together, which the headings of the contact sheet rely on.
    const std::string x = a.string(), y = b.string();
    size_t i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
        if (std::isdigit(static_cast<unsigned char>(x[i])) &&
            std::isdigit(static_cast<unsigned char>(y[j]))) {
            size_t iEnd = i, jEnd = j;
            while (iEnd < x.size() && std::isdigit(static_cast<unsigned char>(x[iEnd]))) {
                ++iEnd;
            }
            while (jEnd < y.size() && std::isdigit(static_cast<unsigned char>(y[jEnd]))) {
                ++jEnd;
            }
            const unsigned long u = std::stoul(x.substr(i, iEnd - i));
            const unsigned long v = std::stoul(y.substr(j, jEnd - j));
            if (u != v) {
                return u < v;
            }
            // Equal numbers can differ in length, as "07" and "7" do, so each side skips its own
            // run.
            i = iEnd;
            j = jEnd;
        } else {
            if (x[i] != y[j]) {
                return x[i] < y[j];
            }
            ++i;
            ++j;
        }
    }
    // One path has run out here, and the one with less left goes first. Paths that differ only in
    // leading zeros compare as equal, so sorting may leave them in either order.
    return x.size() - i < y.size() - j;
}

void makeContactSheet(const std::string& root, const std::string& outDir, PictureShelf& shelf) {
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code given, a folder that cannot be opened ends the walk without an
    // exception; a missing IMG folder leaves the list empty and the sheet blank.
    for (fs::recursive_directory_iterator it(fs::path(root) / "IMG", ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->is_regular_file()) {
            files.push_back(fs::relative(it->path(), fs::path(root) / "IMG"));
        }
    }
    std::sort(files.begin(), files.end(), naturalLess);

    constexpr int Columns = 10, CellW = 170, CellH = 160, BoxW = 160, BoxH = 130, HeadH = 30;
    // Starting with a full row lets a first picture that lies directly in IMG, whose folder is
    // empty, open a row without a heading.
    int column = Columns;
    std::string folder;
    // Heights: one heading per folder plus its rows of cells.
    int height = 10;
    // Must break rows exactly as the drawing loop below does, because the canvas gets its height
    // from here. A folder of 12 pictures takes 30 + 160 + 160 = 350.
    for (const fs::path& file : files) {
        if (file.parent_path().string() != folder) {
            height += HeadH + CellH;
            folder = file.parent_path().string();
            column = 0;
        } else if (column == Columns) {
            height += CellH;
            column = 0;
        }
        ++column;
    }

    cairo_surface_t* canvas = newCanvas(Columns * CellW + 10, height + 10);
    cairo_t* cr = cairo_create(canvas);
    setColor(cr, rgb(0xf4f4f0));
    cairo_paint(cr);
    // One cell above the top margin, since the first row begins by moving down a cell and so lands
    // at 10.
    double y = 10 - CellH;
    folder.clear();
    column = Columns;
    for (const fs::path& file : files) {
        if (file.parent_path().string() != folder) {
            folder = file.parent_path().string();
            y += CellH;
            drawText(cr, folder, 20, 10, y, Ink, Align::Left, true);
            y += HeadH;
            column = 0;
        } else if (column == Columns) {
            y += CellH;
            column = 0;
        }
        const double x = 10 + column * CellW;
        cairo_surface_t* picture = shelf.get(folder, file.filename().string());
        const int w = widthOf(picture), h = heightOf(picture);
        // Pictures are shrunk to fit the box but never enlarged: 800 by 600 gets the factor 0.2
        // and shows as 160 by 120.
        const double scale =
            std::min({1.0, static_cast<double>(BoxW) / w, static_cast<double>(BoxH) / h});
        // A very thin picture would round down to 0, which place takes as no size given and would
        // draw unscaled. At 2000 by 10 the height comes to 0.8 and is raised to 1.
        const int shownW = std::max(1, static_cast<int>(w * scale));
        const int shownH = std::max(1, static_cast<int>(h * scale));
        const double px = x + (BoxW - shownW) / 2.0, py = y + (BoxH - shownH) / 2.0;
        paintCheckerboard(cr, px, py, shownW, shownH);
        place(cr, picture, px, py, shownW, shownH);
        // The caption gives the picture's size in the file, not the size shown.
        const std::string caption =
            file.filename().string() + "  " + std::to_string(w) + "x" + std::to_string(h);
        drawText(cr, caption, 12, x + BoxW / 2.0, y + BoxH + 4, Ink, Align::Centre);
        ++column;
    }
    cairo_destroy(cr);
    savePng(canvas, (fs::path(outDir) / "contact_sheet.png").string());
}

// One window-sized mock-up: what the game would show, with its regions.
template <typename Compose>
void writeMock(const std::string& outDir, const char* name, Compose compose) {
    // The canvas matches the window, so compose can use the game's regions and positions
    // unchanged.
    cairo_surface_t* canvas = newCanvas(WindowWidth, WindowHeight);
    cairo_t* cr = cairo_create(canvas);
    compose(cr);
    cairo_destroy(cr);
    savePng(canvas, (fs::path(outDir) / name).string());
}

} // namespace

void makeSheets(const std::string& root, const std::string& outDir) {
    std::error_code ec;
    fs::create_directories(outDir, ec);
    // Shared by the contact sheet and the mock-ups, so a picture read for the one is not read
    // again for the others.
    PictureShelf shelf(root);
    const std::string bg = "IMG_BACKGROUND";
    makeContactSheet(root, outDir, shelf);
    // Drawn once and used as the background of four mock-ups. It loads its pictures through the
    // game's own loader, not through the shelf.
    cairo_surface_t* gameFrame = drawGameFrame(root);

    writeMock(outDir, "mock_title.png", [&](cairo_t* cr) {
        place(cr, shelf.get(bg, "Start.png"), 0, 0, WindowWidth, WindowHeight);
        outlineRegion(cr, TitleStartArea, "start");
    });
    writeMock(outDir, "mock_menu.png", [&](cairo_t* cr) {
        place(cr, shelf.get(bg, "MainPage.png"), 0, 0, WindowWidth, WindowHeight);
        outlineRegion(cr, MenuStartRegion, "start");
        outlineRegion(cr, MenuSaveRegion, "save");
        outlineRegion(cr, MenuAlmanacRegion, "almanac");
        outlineRegion(cr, MenuDeveloperRegion, "developer");
    });
    writeMock(outDir, "mock_lawn.png", [&](cairo_t* cr) { composeLawnFrame(cr, gameFrame); });
    writeMock(outDir, "mock_pause.png", [&](cairo_t* cr) {
        composeLawnFrame(cr, gameFrame);
        // Without a size the panel is drawn at its own, so a panel that does not match its regions
        // shows up against the red marks.
        place(cr, shelf.get(bg, "PauseBG.png"), PausePanelAt.X, PausePanelAt.Y);
        outlineRegion(cr, PauseContinueRegion, "continue");
        outlineRegion(cr, PauseMenuRegion, "menu");
    });
    writeMock(outDir, "mock_almanac.png", [&](cairo_t* cr) {
        composeLawnFrame(cr, gameFrame);
        place(cr, shelf.get(AlmanacFolder, std::string(AlmanacPageStems[0]) + "00.png"),
              AlmanacPageAt.X, AlmanacPageAt.Y);
        outlineRegion(cr, AlmanacNextRegion, "next page");
    });
    writeMock(outDir, "mock_gameover.png", [&](cairo_t* cr) {
        composeLawnFrame(cr, gameFrame);
        place(cr, shelf.get(bg, "ZombiesWin.png"), GameOverPictureAt.X, GameOverPictureAt.Y);
    });
    // The frame belongs to this function, and writeMock runs each compose before returning, so
    // nothing needs it any more.
    cairo_surface_destroy(gameFrame);
}
