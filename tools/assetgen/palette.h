// palette.h -- the generator's named colours: every colour that more than one
// family of pictures paints with, so a shared material (the ink outline, the
// wood of the panels, the zombies' skin, the greens of the lawn) is one value
// wherever it appears. Colours of a single picture family stay in its file.
#pragma once

struct Rgb {
    double R, G, B;
};
// 0xRRGGBB to Rgb
constexpr Rgb rgb(unsigned hex) {
    return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0};
}

// The bold cartoon outline every drawing shares.
constexpr Rgb Ink = rgb(0x2b1d0e);
constexpr Rgb White = rgb(0xffffff);
constexpr Rgb Black = rgb(0x000000);

// Plants: leaves and stalks, and the plain pea of the screens and the almanac.
constexpr Rgb LeafLight = rgb(0x8be05e);
constexpr Rgb LeafDark = rgb(0x3f9b2f);
constexpr Rgb DeepGreen = rgb(0x3f8a2a);
constexpr Rgb PeaLight = rgb(0x9be05a);
constexpr Rgb PeaDark = rgb(0x5aa02a);

// The lawn, the hills and the hedges.
constexpr Rgb Grass = rgb(0x7fcf4f);
constexpr Rgb GrassShade = rgb(0x5fb33a);
constexpr Rgb Foliage = rgb(0x4f9f2f);
constexpr Rgb FoliageShade = rgb(0x2f6a1f);
constexpr Rgb FoliageInk = rgb(0x1f4a14);

// Fire and ice: the peas, the cherry bomb's fuse and blast.
constexpr Rgb Fire = rgb(0xff7a1a);
constexpr Rgb FireYellow = rgb(0xffdd55);
constexpr Rgb FlameOrange = rgb(0xff8a1a);
constexpr Rgb Amber = rgb(0xff9a2a);
constexpr Rgb IceBlue = rgb(0x4aa8e0);

// The sun, the titles' yellow and the warm accents.
constexpr Rgb SunYellow = rgb(0xffe14d);
constexpr Rgb SunGold = rgb(0xffd23a);
constexpr Rgb SunOrange = rgb(0xf5a623);
constexpr Rgb Coral = rgb(0xff6a4a);

// Wooden panels, posts and signs, and the parchment inside them.
constexpr Rgb WoodLight = rgb(0xc8904f);
constexpr Rgb WoodDark = rgb(0x8a5a2b);
constexpr Rgb WoodPale = rgb(0xd9a164);
constexpr Rgb WoodDeep = rgb(0x6a4020);
constexpr Rgb Parchment = rgb(0xfff8e4);
constexpr Rgb ParchmentShade = rgb(0xf0ddb0);
constexpr Rgb Cream = rgb(0xfff4dc);

// The green buttons and ribbons.
constexpr Rgb ButtonGreen = rgb(0x8fe36a);
constexpr Rgb ButtonGreenShade = rgb(0x4fae32);

// The zombies, as sprites and as busts.
constexpr Rgb SkinLight = rgb(0xa9c19a);
constexpr Rgb SkinDark = rgb(0x6f8a68);
constexpr Rgb CoatLight = rgb(0x7a5a3a);
constexpr Rgb CoatDark = rgb(0x4e3a26);
constexpr Rgb Shirt = rgb(0xc9b89a);
