// Where both window backends show the picture in a window of another size
// (resized, fullscreen on a handheld's 1280x800), and which picture pixel a
// pointer in that window is over: the same code for both, so a click means
// the same region on Linux and on Windows.
#include "kit/common/common.h"

#include <gtest/gtest.h>

namespace {

TEST(PicturePlace, ScaledWithItsProportionsBetweenBlackBars) {
    kit::makeWindowPicture(1000, 700);
    struct Case {
        int WindowWidth, WindowHeight;
        kit::PicturePlace Expected;
    };
    const Case cases[] = {
        {1000, 700, {0, 0, 1000, 700}},
        {2000, 1400, {0, 0, 2000, 1400}},
        // A handheld: bars left and right, the height decides.
        {1280, 800, {69, 0, 1142, 800}},
        // A tall window: bars above and below, the width decides.
        {500, 700, {0, 175, 500, 350}},
        {1, 1000, {0, 499, 1, 1}}, // never smaller than a pixel
        {0, 700, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const kit::PicturePlace place = kit::placePicture(c.WindowWidth, c.WindowHeight);
        EXPECT_EQ(place.X, c.Expected.X) << c.WindowWidth << "x" << c.WindowHeight;
        EXPECT_EQ(place.Y, c.Expected.Y) << c.WindowWidth << "x" << c.WindowHeight;
        EXPECT_EQ(place.Width, c.Expected.Width) << c.WindowWidth << "x" << c.WindowHeight;
        EXPECT_EQ(place.Height, c.Expected.Height) << c.WindowWidth << "x" << c.WindowHeight;
    }
    EXPECT_TRUE(kit::atOwnSize(kit::placePicture(1000, 700)));
    EXPECT_FALSE(kit::atOwnSize(kit::placePicture(1280, 800)));
    kit::dropWindowPicture();
}

TEST(PicturePlace, APointerOnABarIsOutsideThePicture) {
    kit::makeWindowPicture(1000, 700);
    const kit::PicturePlace place = kit::placePicture(1280, 800);
    const auto x = [&place](int at) { return kit::toPicturePixel(at, place.X, place.Width, 1000); };
    EXPECT_EQ(x(68), -1); // the last pixel of the left bar, not the picture's first
    EXPECT_EQ(x(69), 0);
    EXPECT_EQ(x(69 + 1141), 999);
    EXPECT_GE(x(69 + 1142), 1000); // the right bar
    EXPECT_EQ(x(0), -61);
    kit::dropWindowPicture();
}

} // namespace
