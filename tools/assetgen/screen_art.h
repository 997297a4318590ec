// screen_art.h -- drawing pieces shared by the full-screen pictures: the
// title, the menu, the pause panel, the game-over sign and the almanac pages.
#pragma once

#include "assetgen.h"

// The game's own mouse regions, so the painted buttons follow them.
#include "world/layout.h"
#include "world/texts.h"

#include <string>

// A window region in the pixels of a picture drawn with its corner at (x, y).
constexpr Region inPicture(Region window, int x, int y) {
    return {window.X0 - x, window.X1 - x, window.Y0 - y, window.Y1 - y};
}

// The labels painted on the screens' buttons ('\n' breaks a label's line);
// the manual names the buttons by the same words.
inline constexpr const char* TitleStartLabel = sayLater("开始游戏");
inline constexpr const char* MenuStartLabel = sayLater("开始冒险");
inline constexpr const char* MenuDeveloperLabel = sayLater("开发者\n模式");
inline constexpr const char* MenuAlmanacLabel = sayLater("图鉴");
inline constexpr const char* MenuSaveLabel = sayLater("存档\n退出");
inline constexpr const char* PauseContinueLabel = sayLater("继续游戏");
inline constexpr const char* PauseMenuLabel = sayLater("返回菜单");
inline constexpr const char* OptionsLabel = sayLater("选项");
// The options screen: its heading, the settings' rows (the actions' rows are
// ActionLabels), its two buttons.
inline constexpr const char* OptionsHeading = sayLater("选项");
inline constexpr const char* OptionsSettingLabels[] = {sayLater("音乐音量"), sayLater("音效音量"),
                                                       sayLater("全屏"), sayLater("语言")};
inline constexpr const char* OptionsRestoreLabel = sayLater("恢复默认按键");
inline constexpr const char* OptionsBackLabel = sayLater("返回");
// The game's subtitle, under its name on the menu.
inline constexpr const char* Subtitle = sayLater("草坪保卫战");
// The pause panel's heading and line, the game-over sign's.
inline constexpr const char* PauseHeading = sayLater("暂停");
inline constexpr const char* PauseLine = sayLater("僵尸也停下来等你了");
inline constexpr const char* GameOverHeading = sayLater("游戏结束");
inline constexpr const char* GameOverLine = sayLater("僵尸占领了你的草坪！");

// How a painted button looks: its gradient and its label colour.
struct ButtonLook {
    Rgb Top, Bottom;
    Rgb Label;
};
constexpr ButtonLook GreenButton{ButtonGreen, ButtonGreenShade, White};
constexpr ButtonLook LitButton{rgb(0xfff27a), SunOrange, White};
constexpr ButtonLook WoodButton{WoodPale, WoodDark, Cream};

// Paints a rounded button that covers the region exactly and never spills
// outside it (the outline is stroked inside the edge), with the label lines
// (separated by '\n') centred in it at px pixels.
void paintButton(cairo_t* cr, Region region, const std::string& label, double px, ButtonLook look);

// Draws outlined text whose visible ink is centred on (cx, cy): Pango's
// layout box includes line spacing, which would push labels off-centre.
void centredLabel(cairo_t* cr, const std::string& utf8, double px, double cx, double cy, Rgb fill,
                  Rgb outline, double outlineWidth);

// A sky gradient with soft clouds over rolling lawn hills from horizonY down.
void paintCountryside(cairo_t* cr, int width, int height, double horizonY);

// A cheerful pea shooter standing with its feet at (x, y), height about
// 100 * scale, barrel towards +x when facingRight.
void paintShooterFigure(cairo_t* cr, double x, double y, double scale, bool facingRight);

// A zombie's head and shoulders centred on (cx, cy), about 100 * scale across.
// kind 0 plain, 1 in road-work gear (hard hat, hi-vis vest), 2 armoured
// (steel helmet, iron shield), matching the walking sprites.
void paintZombieBust(cairo_t* cr, double cx, double cy, double scale, int kind);

// A smiling sun centred on (cx, cy) with body radius r and rays outside it.
void paintSmilingSun(cairo_t* cr, double cx, double cy, double r);

// A pea of the given colour pair centred on (cx, cy).
void paintPeaBall(cairo_t* cr, double cx, double cy, double r, Rgb light, Rgb dark);

// A double cherry centred near (cx, cy), about 80 * scale across.
void paintCherryPair(cairo_t* cr, double cx, double cy, double scale);
