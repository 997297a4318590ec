// word_places.h -- where the pictures' words are painted: each word's size
// and the box it must fit, whatever the language. The generator paints from
// these rows, and the fit test measures every language's words against the
// same rows, so a translation too long for its place fails a test instead of
// spilling over a picture.
#pragma once

#include "screen_art.h"

#include <string>
#include <vector>

// A word's size and its box, in the pixels of the picture it is painted on
// (the game-over sign's words in the sign's own tilted frame). A label is
// centred in its box; a button's label fits its button inside the outline.
struct WordPlace {
    double Px;
    double OutlineWidth; // the label's outline; a button's comes from its size
    Region Box;
    bool Button;
    constexpr double centreX() const { return (Box.X0 + Box.X1 + 1) / 2.0; }
    constexpr double centreY() const { return (Box.Y0 + Box.Y1 + 1) / 2.0; }
};

// The title: the subtitle between the name and the pictures, the start button.
constexpr WordPlace TitleSubtitlePlace{44, 7, {100, 839, 222, 277}, false};
constexpr WordPlace TitleStartPlace{34, 0, TitleStartArea, true};
// The menu: the subtitle under the name, left of the start board; the buttons.
constexpr WordPlace MenuSubtitlePlace{30, 5, {80, 499, 250, 285}, false};
constexpr WordPlace MenuStartPlace{56, 0, MenuStartRegion, true};
constexpr WordPlace MenuDeveloperPlace{22, 0, MenuDeveloperRegion, true};
constexpr WordPlace MenuAlmanacPlace{16, 0, MenuAlmanacRegion, true};
constexpr WordPlace MenuSavePlace{17, 0, MenuSaveRegion, true};
// The pause panel, 376 pixels wide: the heading and the line on its
// parchment, above the buttons.
constexpr WordPlace PauseHeadingPlace{46, 6, {28, 347, 34, 89}, false};
constexpr WordPlace PauseLinePlace{19, 1, {28, 347, 106, 137}, false};
constexpr WordPlace PauseContinuePlace{
    24, 0, inPicture(PauseContinueRegion, PausePanelAt.X, PausePanelAt.Y), true};
constexpr WordPlace PauseMenuPlace{
    24, 0, inPicture(PauseMenuRegion, PausePanelAt.X, PausePanelAt.Y), true};
// The options buttons of the title, the menu and the pause panel.
constexpr WordPlace TitleOptionsPlace{24, 0, TitleOptionsRegion, true};
constexpr WordPlace MenuOptionsPlace{17, 0, MenuOptionsRegion, true};
constexpr WordPlace PauseOptionsPlace{
    22, 0, inPicture(PauseOptionsRegion, PausePanelAt.X, PausePanelAt.Y), true};
// The pause panel's size, taller than its first two buttons needed, to hold
// the options button under them.
constexpr int PausePanelWidth = 376, PausePanelHeight = 316;
// The options panel: its heading, each row's label left of its control, the
// two buttons at its foot.
constexpr WordPlace OptionsHeadingPlace{40, 5, {28, OptionsPanelWidth - 29, 16, 64}, false};
constexpr WordPlace optionsLabelPlace(int row) {
    const Region at = inPicture(optionsRowRegion(row), OptionsPanelAt.X, OptionsPanelAt.Y);
    return {18,
            0.8,
            {OptionsLabelX0 - OptionsPanelAt.X, OptionsLabelX1 - OptionsPanelAt.X, at.Y0, at.Y1},
            false};
}
constexpr WordPlace OptionsRestorePlace{
    20, 0, inPicture(OptionsRestoreRegion, OptionsPanelAt.X, OptionsPanelAt.Y), true};
constexpr WordPlace OptionsBackPlace{
    20, 0, inPicture(OptionsBackRegion, OptionsPanelAt.X, OptionsPanelAt.Y), true};
// The game-over sign, 520 x 220 around its centre, its planks' seams at -36
// and 36: the heading over the upper seam, the line under it, on the sign.
constexpr WordPlace GameOverHeadingPlace{64, 8, {-250, 249, -106, 25}, false};
constexpr WordPlace GameOverLinePlace{38, 6, {-250, 249, 26, 77}, false};
// An almanac page: the title on its ribbon, the page's button.
constexpr WordPlace AlmanacTitlePlace{30, 4, {206, 533, 30, 73}, false};
constexpr WordPlace AlmanacButtonPlace{
    22, 0, inPicture(AlmanacNextRegion, AlmanacPageAt.X, AlmanacPageAt.Y), true};
// An upgrade card's name on the plate at its foot, the plate's outline
// included (the card is 70 pixels wide).
constexpr WordPlace CardLabelPlace{15, 3, {6, 63, 64, 84}, false};

// An almanac page's body: the entries (or the wave chart) from the top down
// to the footnote, the footnote down to the page number, the page number
// left of the button; the entries' names left of the parchment's edge.
constexpr int AlmanacPageWidth = 740, AlmanacPageHeight = 520;
constexpr double AlmanacEntriesTop = 92;
constexpr double AlmanacEntryX = 200, AlmanacEntryWidth = 500;
constexpr Point AlmanacFootnoteAt{40, 424};
constexpr double AlmanacFootnoteWidth = 460;
constexpr Point AlmanacPageNumberAt{40, 476};
constexpr double AlmanacParchmentRight = AlmanacPageWidth - 16;

// Where a page's words end, as drawn.
struct AlmanacPageExtents {
    double BodyBottom = 0;
    double NamesRight = 0;
    double FootnoteBottom = 0;
    double PageNumberRight = 0;
};
// Draws the page (0 .. AlmanacPageCount - 1) in the language being drawn,
// its button lit or not, at the canvas's origin.
AlmanacPageExtents drawAlmanacPage(cairo_t* cr, int index, bool lit);

// A word as a picture shows it, at its place.
struct PlacedWord {
    std::string Picture; // the file's name
    std::string Word;    // in the language being drawn
    WordPlace Place;
};

// Every word the worded pictures show, in the language being drawn
// (PlayerLanguage); the names that are not translated (the game's own) are
// left out.
std::vector<PlacedWord> placedWords();

// The width and height of a word's ink, drawn as a label of the place (each
// line of a button's label apart), and the room the place leaves it.
struct InkSize {
    double Width, Height;
};
InkSize labelInk(const std::string& line, const WordPlace& place);
InkSize roomFor(const WordPlace& place, int lines);

// Paints a word at its place: a button, or a label centred in its box.
void paintPlacedButton(cairo_t* cr, const WordPlace& place, const std::string& label,
                       ButtonLook look);
void paintPlacedLabel(cairo_t* cr, const WordPlace& place, const std::string& word, Rgb fill,
                      Rgb outline);
