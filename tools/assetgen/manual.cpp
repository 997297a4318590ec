// manual.cpp -- the game's manual: one web page per language in the game
// folder (manual/index.html in Chinese, manual/<code>/index.html beside it),
// which the almanac offers to open. Its tables are the game's own tables,
// shipped settings and key bindings, and its pictures are the RESOURCE tree's,
// linked where they lie, so the pages cannot disagree with the game they
// describe.
//
// The pages' prose is written here, each English sentence beside its Chinese
// sibling, so neither can be changed without the other in sight. The game's
// own words (names of kinds, button labels, music) come from the texts
// catalogue, so a page names everything exactly as the game shows it.
#include "assetgen.h"
#include "game_text.h"
#include "screen_art.h"

#include "world/tables.h"
#include "world/texts.h"
#include "world/world.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The prose below is in these two languages; a third needs its own words.
static_assert(LanguageCount == 2, "the manual is written in Chinese and English only");

namespace {

namespace fs = std::filesystem;

// The language of the page being written (PlayerLanguage is set to it too,
// for the catalogue's words).
Language Page = Language::Chinese;

bool english() {
    return Page == Language::English;
}

// The page's own words, Chinese first.
std::string tr(std::string_view chinese, std::string_view english) {
    return std::string(Page == Language::English ? english : chinese);
}

std::string escape(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\n':
            // A label's line break on a button: Chinese runs on, English
            // words need their space.
            if (english()) {
                out += ' ';
            }
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A word the game itself shows (a name, a button's label), in the page's
// language, ready for the page.
std::string word(const char* chinese) {
    return escape(pictureWord(chinese));
}

std::string css(Rgb c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<unsigned>(c.R * 255 + 0.5),
                  static_cast<unsigned>(c.G * 255 + 0.5), static_cast<unsigned>(c.B * 255 + 0.5));
    return text;
}

// The page's pictures are links into the RESOURCE tree beside the manual's
// folder; each must be there when the page is written. A picture with words
// is shown in the page's language where the tree has it.
class Pictures {
public:
    Pictures(const std::string& root, const std::string& outDir) : root_(root) {
        std::error_code error;
        const fs::path from = fs::weakly_canonical(outDir, error);
        const fs::path to = fs::weakly_canonical(root, error);
        if (error) {
            giveUp("cannot find %s from %s: %s", root.c_str(), outDir.c_str(),
                   error.message().c_str());
        }
        link_ = to.lexically_relative(from).generic_string();
    }

    // An <img> of RESOURCE/IMG/folder/file, or of its worded sibling
    // RESOURCE/lang/<code>/IMG/folder/file.
    std::string img(const std::string& folder, const std::string& file, const std::string& alt,
                    const char* cssClass = "sprite") const {
        std::error_code error;
        std::string inTree = "IMG/" + folder + "/" + file;
        const std::string own = "lang/" + std::string(languageCode(Page)) + "/" + inTree;
        if (Page != Language::Chinese && fs::is_regular_file(fs::path(root_) / own, error)) {
            inTree = own;
        } else if (!fs::is_regular_file(fs::path(root_) / inTree, error)) {
            giveUp("the manual shows %s/%s, which was not drawn", root_.c_str(), inTree.c_str());
        }
        return "<img class=\"" + std::string(cssClass) + "\" src=\"" +
               escape(link_ + "/" + inTree) + "\" alt=\"" + escape(alt) + "\">";
    }

private:
    std::string root_;
    std::string link_;
};

std::string cell(const std::string& html) {
    return "<td>" + html + "</td>";
}

std::string row(const std::vector<std::string>& cells, const char* cssClass = nullptr) {
    std::string html =
        cssClass != nullptr ? "<tr class=\"" + std::string(cssClass) + "\">" : "<tr>";
    for (const std::string& c : cells) {
        html += cell(c);
    }
    return html + "</tr>\n";
}

std::string head(const std::vector<std::string>& names) {
    std::string html = "<thead><tr>";
    for (const std::string& name : names) {
        html += "<th>" + name + "</th>";
    }
    return html + "</tr></thead>\n";
}

std::string style() {
    const std::string fonts = english() ? "\"DejaVu Sans\",\"Noto Sans\",sans-serif"
                                        : "\"WenQuanYi Micro Hei\",\"Noto Sans CJK SC\",sans-serif";
    return "body{margin:0;background:" + css(Parchment) + ";color:" + css(Ink) +
           ";font-family:" + fonts +
           ";"
           "line-height:1.6}\n"
           "main{max-width:58em;margin:0 auto;padding:1em 1.5em 3em}\n"
           "header{background:" +
           css(DeepGreen) + ";color:" + css(White) +
           ";padding:1em 1.5em}\n"
           "header h1{margin:0;font-size:2em}\n"
           "header p{margin:.2em 0 0}\n"
           "header a{color:" +
           css(White) +
           "}\n"
           "h2{border-bottom:3px solid " +
           css(WoodLight) + ";color:" + css(WoodDeep) +
           ";margin-top:2em}\n"
           "nav a{margin-right:1em;color:" +
           css(DeepGreen) +
           "}\n"
           "table{border-collapse:collapse;width:100%;background:" +
           css(White) +
           "}\n"
           "th,td{border:1px solid " +
           css(ParchmentShade) +
           ";padding:.3em .6em;text-align:left;vertical-align:middle}\n"
           "th{background:" +
           css(ButtonGreen) +
           "}\n"
           "kbd{border:1px solid " +
           css(WoodDark) + ";border-radius:4px;padding:0 .35em;background:" + css(White) +
           ";font-family:monospace}\n"
           "kbd.pad{border-radius:1em}\n"
           "pre{background:" +
           css(White) + ";border:1px solid " + css(ParchmentShade) +
           ";padding:.5em 1em}\n"
           "img.sprite{max-height:90px}\n"
           "img.screen{width:100%;max-width:40em;border:3px solid " +
           css(WoodDark) +
           ";border-radius:8px}\n"
           ".changed{font-weight:bold}\n"
           ".music{color:" +
           css(IceBlue) + "}\n";
}

// ---------------------------------------------------------------------------
// Keys: the game's actions with their default keys and pad buttons, the
// kit's own keys, the screens, pads and changing the keys.

const ActionRow& actionRow(Action action) {
    return ActionRows[static_cast<int>(action)];
}

// The keys of an action as Preferences.ini names them, each in a <kbd>.
std::string defaultKeys(Action action, std::string_view joiner) {
    std::string html;
    for (const int code : actionRow(action).DefaultKeys) {
        if (code != 0) {
            html += (html.empty() ? "" : std::string(joiner)) + "<kbd>" + escape(keyName(code)) +
                    "</kbd>";
        }
    }
    return html;
}

// The first default key of an action, as running text names it ("E").
std::string firstKey(Action action) {
    return keyName(actionRow(action).DefaultKeys[0]);
}

// A pad's button as the manual shows it: the letters printed on the common
// pads, and the D-pad's directions as arrows.
std::string padButton(int code) {
    struct PadName {
        int Code;
        const char* Name;
    };
    static constexpr PadName PadNames[] = {
        {KitPadA, "A"},       {KitPadB, "B"},         {KitPadX, "X"},  {KitPadY, "Y"},
        {KitPadBack, "Back"}, {KitPadStart, "Start"}, {KitPadUp, "↑"}, {KitPadDown, "↓"},
        {KitPadLeft, "←"},    {KitPadRight, "→"},
    };
    for (const PadName& pad : PadNames) {
        if (pad.Code == code) {
            return "<kbd class=\"pad\">" + std::string(pad.Name) + "</kbd>";
        }
    }
    giveUp("the manual has no name for pad button %#x", static_cast<unsigned>(code));
}

std::string padCell(int code) {
    const std::string button = padButton(code);
    if (code >= KitPadUp && code <= KitPadRight) {
        return tr("十字键 " + button + " 或左摇杆", "D-pad " + button + " or left stick");
    }
    if (code == KitPadBack) {
        return button + " (View)";
    }
    return button;
}

std::string actionWords(Action action) {
    switch (action) {
    case Action::MoveUp:
        return tr("向上移动射手", "move the shooter up");
    case Action::MoveDown:
        return tr("向下移动射手", "move the shooter down");
    case Action::MoveLeft:
        return tr("向左移动射手，射手转向左边", "move the shooter left; it turns to face left");
    case Action::MoveRight:
        return tr("向右移动射手，射手转向右边", "move the shooter right; it turns to face right");
    case Action::FireVolley: {
        std::string prices;
        for (const PeaKindRow& kind : PeaKinds) {
            prices +=
                (prices.empty() ? "" : tr("、", ", ")) + word(kind.Name) + " " + number(kind.Cost);
        }
        return tr("发射一次齐射，不论多少颗豌豆只扣一次阳光（" + prices + "）",
                  "fire a volley; it costs sun once, however many peas it holds (" + prices + ")");
    }
    case Action::NextPeaKind: {
        if (!english()) {
            return "换豌豆：普通、寒冰、火焰，依次轮换";
        }
        std::string kinds;
        for (const PeaKindRow& kind : PeaKinds) {
            kinds += word(kind.Name) + ", ";
        }
        return "next pea kind: " + kinds + "and round again";
    }
    case Action::ThrowBomb:
        return tr("把樱桃炸弹扔到射手前方 " + number(CherryBombThrowDistance) + " 像素处",
                  "throw a cherry bomb " + number(CherryBombThrowDistance) +
                      " px ahead of the shooter");
    case Action::PauseGame:
        return tr("暂停；窗口失去焦点（切换到别的窗口）或拔下正在使用的手柄时，游戏也会自动暂停",
                  "pause; the game also pauses by itself when its window loses the focus (you "
                  "switch to another window) or when you unplug the pad you play with");
    case Action::OpenAlmanac:
        return tr("打开图鉴", "open the almanac");
    case Action::NoAction:
        break;
    }
    giveUp("the manual has no words for action %d", static_cast<int>(action));
}

std::string kitKeyWords(std::string_view key) {
    if (key == "F9") {
        return tr("关闭或重新打开声音（音乐和音效）",
                  "sound off, and on again (music and effects together)");
    }
    if (key == "F11") {
        return tr("在窗口和全屏之间切换；下次启动时保持不变",
                  "switch between the window and fullscreen, kept for the next start");
    }
    if (key == "F12") {
        return tr("截图：保存在游戏文件夹的 Screenshots 文件夹里，以日期和时间命名",
                  "take a screenshot, saved in the game folder's Screenshots folder and named "
                  "by the date and time");
    }
    giveUp("the manual has no words for the window's key %.*s", static_cast<int>(key.size()),
           key.data());
}

std::string keysSection() {
    std::string html =
        tr("<h2 id=\"keys\">按键</h2>\n", "<h2 id=\"keys\">Keys</h2>\n") +
        tr("<p>游戏中的按键（默认按键，可以<a href=\"#rebind\">更改</a>）：</p>\n",
           "<p>In a game (the default keys, which you can <a "
           "href=\"#rebind\">change</a>):</p>\n") +
        "<table class=\"keys\">\n" +
        head({tr("按键", "Key"), tr("手柄", "Game pad"), tr("作用", "What it does")}) + "<tbody>\n";
    for (const ActionRow& action : ActionRows) {
        if (action.What == Action::NoAction) {
            continue;
        }
        html += "<tr class=\"action\" data-action=\"" + std::string(action.Name) + "\">" +
                cell(defaultKeys(action.What, tr(" 或 ", " or "))) +
                cell(padCell(action.PadButton)) + cell(actionWords(action.What)) + "</tr>\n";
    }
    for (const char* key : KitKeyNames) {
        html += "<tr class=\"kitkey\" data-key=\"" + std::string(key) + "\">" +
                cell("<kbd>" + std::string(key) + "</kbd>") + cell("—") + cell(kitKeyWords(key)) +
                "</tr>\n";
    }
    const std::string fire = "<kbd>" + firstKey(Action::FireVolley) + "</kbd>";
    html += "</tbody>\n</table>\n" +
            tr("<p>字母键不分大小写；按住不放会一直重复，最多每帧一次：射手连续移动，按住 " + fire +
                   " 连续发射。摇杆或十字键按住不放时也一样，每帧移动一步。"
                   "F9、F11、F12 在每个画面都能用，不能更改。</p>\n",
               "<p>Upper and lower case act alike. A key held down repeats, once a frame at "
               "most: the shooter keeps walking, and holding " +
                   fire +
                   " keeps firing. A stick or D-pad held down moves one step a frame. F9, F11 "
                   "and F12 work on every screen and cannot be changed.</p>\n");

    html +=
        tr("<h3 id=\"screens\">在各个画面中</h3>\n", "<h3 id=\"screens\">On the screens</h3>\n") +
        tr("<p>每个画面都可以只用鼠标、只用键盘或只用手柄操作。用键盘或手柄时，当前按钮外围会出现"
           "一圈金色的焦点框；移动鼠标时它就消失。菜单里按住方向不放，焦点会以固定的速度移动。"
           "</p>\n",
           "<p>Every screen works with the mouse alone, the keyboard alone or a game pad "
           "alone. Once you use a key or the pad, a gold ring shows which button has the "
           "focus; it goes away when you move the mouse. A direction held down in a menu "
           "repeats at a steady rate.</p>\n") +
        "<table>\n" + head({tr("画面", "Screen"), tr("键盘", "Keyboard"), tr("手柄", "Game pad")}) +
        "<tbody>\n";
    const std::string enter = "<kbd>Enter</kbd>";
    const std::string space = "<kbd>Space</kbd>";
    const std::string esc = "<kbd>Esc</kbd>";
    const std::string pause = "<kbd>" + firstKey(Action::PauseGame) + "</kbd>";
    const std::string a = padButton(KitPadA);
    const std::string b = padButton(KitPadB);
    const std::string start = padButton(KitPadStart);
    html += row({tr("标题画面", "Title"),
                 tr(enter + " 或 " + space +
                        " 开始；<kbd>↑</kbd> 或 <kbd>←</kbd> 把焦点移到“中文 / "
                        "English”按钮，" +
                        enter + " 切换语言，<kbd>↓</kbd> 或 <kbd>→</kbd> 移回",
                    enter + " or " + space +
                        " starts; <kbd>↑</kbd> or <kbd>←</kbd> moves the "
                        "focus to the “中文 / English” button, " +
                        enter +
                        " switches the language, "
                        "<kbd>↓</kbd> or <kbd>→</kbd> moves back"),
                 tr(a + " 开始，或在语言按钮上切换语言；" + start + " 总是开始",
                    a + " starts, or switches the language on the language button; " + start +
                        " always starts")});
    html += row(
        {tr("主菜单", "Main menu"),
         tr("方向键在按钮之间移动焦点，" + enter + " 或 " + space + " 按下按钮",
            "the arrow keys move the focus among the buttons; " + enter + " or " + space +
                " presses one"),
         tr("十字键或左摇杆移动焦点，" + a + " 按下", "D-pad or left stick, " + a + " presses")});
    html +=
        row({tr("暂停面板", "Pause panel"),
             tr("焦点先在“" + word(PauseContinueLabel) + "”上；" + enter + " 按下按钮，" + esc +
                    " 或 " + pause + " 继续游戏",
                "the focus starts on “" + word(PauseContinueLabel) + "”; " + enter +
                    " presses a button, " + esc + " or " + pause + " carries on"),
             tr("十字键或左摇杆，" + a + " 按下；" + b + " 或 " + start + " 继续游戏",
                "D-pad or left stick, " + a + " presses; " + b + " or " + start + " carries on")});
    html += row({tr("图鉴", "Almanac"),
                 tr("<kbd>→</kbd>、" + enter + " 或 " + space +
                        " 翻到下一页，<kbd>←</kbd> 翻回上一页，" + esc + " 离开",
                    "<kbd>→</kbd>, " + enter + " or " + space +
                        " turns the page, <kbd>←</kbd> turns back, " + esc + " leaves"),
                 tr("十字键或左摇杆翻页，" + a + " 翻到下一页，" + b + " 离开",
                    "D-pad or left stick turns the pages, " + a + " turns on, " + b + " leaves")});
    html +=
        row({tr("提示框", "Questions"),
             tr(enter + " 表示“是”，" + esc + " 表示“否”", enter + " is Yes, " + esc + " is No"),
             tr(a + " 表示“是”，" + b + " 表示“否”", a + " is Yes, " + b + " is No")});
    html += "</tbody>\n</table>\n";
    return html;
}

std::string padsSection() {
    return tr(
        "<h2 id=\"pads\">手柄</h2>\n"
        "<p>手柄在游戏开始前或进行中插上都可以，也可以同时插上几个，用哪一个都行。按键表里写着每个"
        "按钮的作用。左摇杆要推过一小段才算数，推住不放和按住方向键一样，每帧移动一步。游戏中拔下"
        "正在使用的手柄，游戏会暂停，插回后按 " +
            padButton(KitPadStart) +
            " 继续。</p>\n"
            "<p>游戏通过 SDL 认识常见的手柄。若你的手柄不被认识，把社区维护的手柄映射表 "
            "<code>gamecontrollerdb.txt</code> "
            "放进游戏文件夹，重新启动游戏即可。手柄的按钮不能更改。"
            "</p>\n",
        "<h2 id=\"pads\">Game pads</h2>\n"
        "<p>Plug a pad in before you start or while you play; several can be plugged in at "
        "once, and any of them plays. The key table above gives each button's job. The "
        "left stick counts once it is pushed past a small dead zone; held there, it moves "
        "the shooter one step a frame, like a held arrow key. Unplugging the pad you play with "
        "pauses the game; plug it back in and press " +
            padButton(KitPadStart) +
            " to carry on.</p>\n"
            "<p>The game knows the common pads through SDL. For one it does not know, put "
            "<code>gamecontrollerdb.txt</code> (the community's list of pad mappings) in "
            "the game folder and start the game again. The pad's buttons cannot be "
            "changed.</p>\n");
}

std::string rebindSection() {
    std::string defaults;
    for (const ActionRow& action : ActionRows) {
        if (action.What == Action::NoAction) {
            continue;
        }
        std::string keys;
        for (const int code : action.DefaultKeys) {
            if (code != 0) {
                keys += (keys.empty() ? "" : " ") + keyName(code);
            }
        }
        defaults += escape(std::string(action.Name) + "=" + keys) + "\n";
    }
    std::string named;
    for (const KeyName& key : NamedKeys) {
        named += (named.empty() ? "" : tr("、", ", ")) + "<code>" + escape(key.Name) + "</code>";
    }
    std::string kitKeys;
    for (const char* key : KitKeyNames) {
        kitKeys += (kitKeys.empty() ? "" : tr("、", ", ")) + "<kbd>" + std::string(key) + "</kbd>";
    }
    const std::string example = "<code>" + std::string(actionRow(Action::FireVolley).Name) +
                                "=Space</code>" + tr("、", ", ") + "<code>" +
                                actionRow(Action::MoveLeft).Name + "=H Left</code>";
    return tr("<h2 id=\"rebind\">更改按键</h2>\n"
              "<p>按键记在游戏文件夹的 <code>Preferences.ini</code> "
              "里。用文本编辑器打开它（没有就新建一个），"
              "每个动作写一行：<code>动作=按键</code>，两个按键之间用空格隔开，例如 " +
                  example + "。下面是默认的按键：</p>\n",
              "<h2 id=\"rebind\">Changing the keys</h2>\n"
              "<p>The keys live in <code>Preferences.ini</code> in the game folder. Open it in a "
              "text editor (or make a new one) and write one line per action, "
              "<code>Action=KEY</code>, or two keys apart by a blank, for example " +
                  example + ". These are the defaults:</p>\n") +
           "<pre class=\"bindings\">" + defaults + "</pre>\n" +
           tr("<p>一个按键可以是字母或数字、标点键（如 <code>,</code> <code>.</code> "
              "<code>/</code> "
              "<code>;</code>），或者 " +
                  named +
                  "，不分大小写。没写的动作保持默认按键。改完后重新启动游戏。</p>\n"
                  "<p>"
                  "游戏不接受的行会在启动时用提示说出是哪一行，那个动作保持默认按键，其他行照常生效"
                  "："
                  "不认识的动作或按键；" +
                  kitKeys +
                  "（它们属于窗口）；已经给了另一个动作的按键（你改动的那个动作保持默认，两个都改了"
                  "则是"
                  "上表中靠后的那个）。手柄的按钮不能更改。</p>\n",
              "<p>A key is a letter or a digit, a punctuation key (<code>,</code> <code>.</code> "
              "<code>/</code> <code>;</code> ...), or one of " +
                  named +
                  ", in upper or lower case. An action you leave out keeps its default keys. "
                  "Start the game again after a change.</p>\n"
                  "<p>A line the game cannot use is named in a notice at start, and that action "
                  "keeps its default keys while the other lines still count: an unknown action "
                  "or key; " +
                  kitKeys +
                  ", which belong to the window; or a key already taken by another action (the "
                  "action you changed keeps its defaults; if you changed both, the one lower in "
                  "the table above). The pad's buttons cannot be changed.</p>\n") +
           tr("<p>游戏文件夹：安装后从应用菜单启动时是 <code>~/.local/share/tolvane-ultimate</code>"
              "（或 <code>$XDG_DATA_HOME/tolvane-ultimate</code>），每个用户各有一个；在 Windows "
              "上是 "
              "<code>Tolvane-Ultimate.exe</code> 所在的文件夹（安装版为 "
              "<code>%LOCALAPPDATA%\\Programs\\Tolvane-Ultimate</code>）。标题画面上的“中文 / "
              "English”按钮也把选择的语言记在这个文件里（<code>Language=zh</code> 或 "
              "<code>Language=en</code>）。</p>\n",
              "<p>The game folder: for the game installed and started from the applications "
              "menu, <code>~/.local/share/tolvane-ultimate</code> (or "
              "<code>$XDG_DATA_HOME/tolvane-ultimate</code>), one for each user; on Windows, "
              "the folder of <code>Tolvane-Ultimate.exe</code> "
              "(<code>%LOCALAPPDATA%\\Programs\\Tolvane-Ultimate</code> when installed). The "
              "title screen's “中文 / English” button keeps the language you choose in the same "
              "file (<code>Language=zh</code> or <code>Language=en</code>).</p>\n");
}

// The options screen, in the words its panel shows.
std::string optionsSection() {
    std::string rows;
    for (const char* label : OptionsSettingLabels) {
        rows += (rows.empty() ? "" : tr("、", ", ")) + word(label);
    }
    const std::string opened = tr("标题画面、主菜单和暂停面板上的“", "the “") + word(OptionsLabel) +
                               tr("”按钮，或者这三个画面上的 <kbd>O</kbd> 键",
                                  "” button of the title screen, the main menu and the pause "
                                  "panel, or the <kbd>O</kbd> key on those three screens");
    return tr(
        "<h2 id=\"options\">选项</h2>\n<p>选项画面由" + opened +
            "打开，可以用鼠标、键盘或手柄操作。它有这些行：" + rows +
            "，以及游戏里的九个动作。方向键上下选择一行，左右键把音量调高或调低 10（0 到 "
            "100），或切换全屏和语言；在动作那一行按回车，再按一个键，这个键就代替该动作原来的"
            "按键。如果这个键已经属于另一个动作，两个动作互换按键，画面下方会说明；手柄的按钮、"
            "Esc 和没有名字的键不能用，F9、F11、F12 一直是游戏自己的键。“" +
            word(OptionsRestoreLabel) + "”让所有按键回到默认，Esc、手柄的 B 或“" +
            word(OptionsBackLabel) +
            "”回到打开它的画面；暂停中的游戏仍然暂停。每一项改动都马上生效，并立即记在 "
            "<code>Preferences.ini</code> 里（<code>MusicVolume=</code>、"
            "<code>EffectsVolume=</code>、<code>Fullscreen=</code>、<code>Language=</code> "
            "和各个动作的行）。F9 仍然同时关掉音乐和音效，并保留音量。</p>\n",
        "<h2 id=\"options\">Options</h2>\n<p>The options screen opens with " + opened +
            ", and works with the mouse, the keyboard or a pad. Its rows: " + rows +
            ", and the nine actions of a game. Up and Down choose a row; Left and Right "
            "turn a volume up or down by 10 (0 to 100), or switch fullscreen and the "
            "language; Enter on an action's row, then a key, makes that key the action's "
            "in place of its keys. A key another action has swaps the two actions' keys, "
            "and the line under the rows says so; a pad's button, Esc and keys without a "
            "name cannot be used, and F9, F11 and F12 always stay the game's own. “" +
            word(OptionsRestoreLabel) +
            "” gives every action its default keys back; Esc, "
            "B on a pad or “" +
            word(OptionsBackLabel) +
            "” go back to the screen it was opened from, and a paused game stays paused. "
            "Every change is heard or seen at once and kept in "
            "<code>Preferences.ini</code> at once (<code>MusicVolume=</code>, "
            "<code>EffectsVolume=</code>, <code>Fullscreen=</code>, <code>Language=</code> "
            "and the actions' lines). F9 still turns music and effects off together, and "
            "keeps the volumes.</p>\n");
}

// ---------------------------------------------------------------------------
// What the game holds: the screens, shooters, peas, zombies, cards, stages,
// files.

std::string startSection(const Pictures& pictures) {
    if (english()) {
        return "<h2 id=\"start\">Starting a game</h2>\n"
               "<p>Start the game from your desktop's applications menu, or type "
               "<code>tolvane-ultimate</code> in a terminal. On the title screen, click “" +
               word(TitleStartLabel) + "” to reach the main menu:</p>\n" +
               pictures.img("IMG_BACKGROUND", "MainPage.png", "The main menu", "screen") +
               "\n<ul>\n<li><b>" + word(MenuStartLabel) +
               "</b>: starts a game. If there is a save, you are asked first whether to load "
               "it.</li>\n<li><b>" +
               word(MenuSaveLabel) +
               "</b>: saves your progress and quits the game (asking first whether to save). "
               "To save during a game, press " +
               firstKey(Action::PauseGame) + " to pause, click “" + word(PauseMenuLabel) +
               "”, then “" + word(MenuSaveLabel) + "”.</li>\n<li><b>" + word(MenuAlmanacLabel) +
               "</b>: leafs through the five pages of the almanac; press " +
               firstKey(Action::OpenAlmanac) + " in a game to open it too.</li>\n<li><b>" +
               word(MenuDeveloperLabel) +
               "</b>: opens the settings file, Config.ini, in your editor and reads it again "
               "when you are done.</li>\n</ul>\n"
               "<p>When you close the window, the game asks whether to save.</p>\n";
    }
    return "<h2 id=\"start\">开始游戏</h2>\n"
           "<p>从应用菜单启动，或在终端里输入 <code>tolvane-ultimate</code>。在标题画面点击“" +
           escape(TitleStartLabel) + "”，来到主菜单：</p>\n" +
           pictures.img("IMG_BACKGROUND", "MainPage.png", "主菜单", "screen") + "\n<ul>\n<li><b>" +
           escape(MenuStartLabel) +
           "</b>：开始一局游戏。若有存档，会先问你是否读取。</li>\n<li><b>" +
           escape(MenuSaveLabel) + "</b>：保存进度并退出游戏（先问是否存档）。游戏中想存档：按 " +
           firstKey(Action::PauseGame) + " 暂停，点“" + escape(PauseMenuLabel) + "”，再点“" +
           escape(MenuSaveLabel) + "”。</li>\n<li><b>" + escape(MenuAlmanacLabel) +
           "</b>：翻看五页图鉴，游戏中按 " + firstKey(Action::OpenAlmanac) +
           " 也能打开。</li>\n<li><b>" + escape(MenuDeveloperLabel) +
           "</b>：用编辑器打开设置文件 Config.ini，改完后重新读取。</li>\n</ul>\n"
           "<p>关闭窗口时，游戏会问你是否存档。</p>\n";
}

std::string peasWord(int count) {
    return english() ? number(count) + (count == 1 ? " pea" : " peas") : number(count) + " 颗豌豆";
}

std::string shootersSection(const Pictures& pictures) {
    std::string html =
        tr("<h2 id=\"shooters\">射手</h2>\n<p>射手一共 " + number(ShooterClassCount) +
               " 级，拾取草坪上的升级卡就能升一级。</p>\n<table>\n",
           "<h2 id=\"shooters\">Shooters</h2>\n<p>The shooter has " + number(ShooterClassCount) +
               " classes: pick up an upgrade card on the lawn to go up one.</p>\n<table>\n") +
        head({tr("图片", "Picture"), tr("名称", "Name"), tr("一次齐射", "One volley"),
              tr("怎样得到", "How to get it")}) +
        "<tbody>\n";
    for (int shooterClass = 0; shooterClass < ShooterClassCount; ++shooterClass) {
        const ShooterClass& s = ShooterClasses[shooterClass];
        std::string volley = peasWord(volleySize(s));
        if (s.Rows > 1) {
            volley += tr("（" + number(s.Rows) + " 行，每行 " + number(s.Columns) + " 颗）",
                         " (" + number(s.Rows) + " rows of " + number(s.Columns) + ")");
        }
        std::string how = tr("开局时的射手", "the shooter you start with");
        if (shooterClass > 0) {
            const UpgradeCard& card = cardTo(shooterClass);
            if (english()) {
                how = (card.FromClass > 0
                           ? "once you are a " + word(ShooterClasses[card.FromClass].Name) + ", "
                           : std::string()) +
                      "its upgrade card appears " +
                      (card.NeedsSunMilestone ? "when your sun reaches " + number(SunMilestoneSun)
                                              : "at " + number(card.ShowKills) + " kills");
            } else {
                how = (card.FromClass > 0
                           ? "成为" + std::string(ShooterClasses[card.FromClass].Name) + "后，"
                           : std::string()) +
                      (card.NeedsSunMilestone ? "阳光达到 " + number(SunMilestoneSun) + " 时"
                                              : "击杀 " + number(card.ShowKills) + " 只僵尸时") +
                      "出现它的升级卡";
            }
        }
        html +=
            row({pictures.img(s.Folder, std::string(s.RightStem) + "0.png", pictureWord(s.Name)),
                 word(s.Name), volley, how},
                "shooter");
    }
    return html + "</tbody>\n</table>\n";
}

std::string peasSection(const Pictures& pictures) {
    const std::string next = firstKey(Action::NextPeaKind);
    std::string html =
        tr("<h2 id=\"peas\">豌豆</h2>\n<p>按 " + next +
               " 换豌豆。价格按一次齐射算，不论多少颗。</p>\n<table>\n",
           "<h2 id=\"peas\">Peas</h2>\n<p>Press " + next +
               " to change the pea kind. The price is paid per volley, however many peas it "
               "holds.</p>\n<table>\n") +
        head({tr("图片", "Picture"), tr("名称", "Name"), tr("价格", "Price"), tr("伤害", "Damage"),
              tr("效果", "Effect")}) +
        "<tbody>\n";
    for (const PeaKindRow& kind : PeaKinds) {
        std::string effect = "—";
        if (kind.SlowsTo > 0) {
            const std::string speed = pixelsPerPass(static_cast<int32_t>(kind.SlowsTo * 10 + 0.5f));
            effect = tr("被击中的僵尸减速到每帧 " + speed + " 像素",
                        "slows the zombie it hits to " + speed + " px a frame");
        } else if (kind.Thaws) {
            effect = tr("让减速的僵尸恢复原来的速度", "gives a slowed zombie its own speed back");
        }
        html +=
            row({pictures.img(PeaFolder, kind.Right[0], pictureWord(kind.Name)), word(kind.Name),
                 number(kind.Cost) + tr(" 阳光", " sun"), number(kind.Damage), effect},
                "pea");
    }
    return html + "</tbody>\n</table>\n";
}

std::string zombiesSection(const Pictures& pictures) {
    std::string html =
        tr("<h2 id=\"zombies\">僵尸</h2>\n<p>僵尸从右边的五条路走来。消灭一只得到它的阳光奖励；"
           "走到最左边的僵尸同样给奖励、计入击杀，却会让你失去一条生命。以下为默认数值，可在 "
           "Config.ini 中调整。</p>\n<table>\n",
           "<h2 id=\"zombies\">Zombies</h2>\n<p>Zombies walk in from the right along five "
           "lanes. Each one you defeat pays its sun reward. A zombie that reaches the far left "
           "also pays its reward and counts as a kill, but costs you a life. These are the "
           "default values; you can change them in Config.ini.</p>\n<table>\n") +
        head({tr("图片", "Picture"), tr("名称", "Name"), tr("生命", "Health"),
              tr("速度（像素/帧）", "Speed (px/frame)"), tr("奖励", "Reward"),
              tr("登场", "Appears")}) +
        "<tbody>\n";
    for (int kind = 0; kind < ZombieKindCount; ++kind) {
        const ZombieKind& z = ZombieKinds[kind];
        std::string from = z.ReleaseKills ? tr("击杀 " + number(*z.ReleaseKills) + " 只后",
                                               "after " + number(*z.ReleaseKills) + " kills")
                                          : tr("开局", "from the start");
        std::string name = word(z.DisplayName);
        if (z.ShieldFacesRight) {
            name += tr("<br><small>铁盾挡住向右飞的豌豆：绕到它右边，转身向左射击</small>",
                       "<br><small>Its iron shield stops peas flying right: get round to its "
                       "right and shoot back to the left</small>");
        }
        html += row(
            {pictures.img(z.Folder, std::string(z.WalkStem) + "0.png", pictureWord(z.DisplayName)),
             name, number(stateOf(z).HP), pixelsPerPass(stateOf(z).Speed),
             number(z.Reward) + tr(" 阳光", " sun"), from},
            "zombie");
    }
    return html + "</tbody>\n</table>\n";
}

std::string itemsSection(const Pictures& pictures) {
    std::string html =
        tr("<h2 id=\"cards\">升级卡与樱桃炸弹</h2>\n<table>\n",
           "<h2 id=\"cards\">Upgrade cards and cherry bombs</h2>\n<table>\n") +
        head({tr("图片", "Picture"), tr("升级为", "Upgrades to"), tr("出现条件", "Appears when")}) +
        "<tbody>\n";
    for (const UpgradeCard& card : UpgradeCards) {
        const std::string name = pictureWord(ShooterClasses[card.ToClass].Name);
        html += row({pictures.img(CardFolder, card.File, name), escape(name),
                     card.NeedsSunMilestone
                         ? tr("阳光达到 ", "your sun reaches ") + number(SunMilestoneSun)
                         : tr("击杀 " + number(card.ShowKills) + " 只僵尸",
                              "you reach " + number(card.ShowKills) + " kills")},
                    "card");
    }
    const std::string bomb = firstKey(Action::ThrowBomb);
    html +=
        "</tbody>\n</table>\n" +
        tr("<p>把射手走到卡片上就能拾取。</p>\n<p>",
           "<p>Walk the shooter onto a card to pick it up.</p>\n<p>") +
        pictures.img(CherryBombFolder, std::string(CherryBombStem) + "0.png",
                     pictureWord("樱桃炸弹")) +
        "</p>\n" +
        tr("<p>每击杀 " + number(KillsPerCherryBomb) + " 只僵尸得到一颗樱桃炸弹（默认）。按 " +
               bomb + " 扔出，片刻后爆炸，消灭周围 " + number(CherryBombBlastReach) +
               " 像素内的所有僵尸，" + ZombieKinds[2].DisplayName +
               "也逃不掉；被炸掉的僵尸同样计入击杀，也有阳光奖励。</p>\n",
           "<p>You earn a cherry bomb for every " + number(KillsPerCherryBomb) +
               " kills (by default). Press " + bomb +
               " to throw one: a moment later it explodes and destroys every zombie within " +
               number(CherryBombBlastReach) + " px, even the " + word(ZombieKinds[2].DisplayName) +
               ". Zombies it destroys count as kills and pay their sun reward too.</p>\n");
    return html;
}

std::string stagesSection() {
    std::string html =
        tr("<h2 id=\"stages\">波次</h2>\n<p>击杀数越多，草坪上同时出现的僵尸就越多。"
           "共 " +
               number(StageStepCount) + " 个波次；<b>粗体</b>是这一波改变的上限。</p>\n<table>\n",
           "<h2 id=\"stages\">Waves</h2>\n<p>The more kills you have, the more zombies share "
           "the lawn at once. There are " +
               number(StageStepCount) +
               " waves; the caps a wave changes are in <b>bold</b>.</p>\n<table>\n");
    // A column per zombie kind, between the kills and the music.
    std::vector<std::string> names = {tr("波次", "Wave"), tr("击杀数", "Kills")};
    for (const ZombieKind& kind : ZombieKinds) {
        names.push_back(word(kind.DisplayName));
    }
    names.push_back(tr("音乐", "Music"));
    html += head(names) + "<tbody>\n";
    const std::vector<StageCaps> caps = stageCaps();
    const auto stageRow = [&](std::string wave, std::string kills, size_t at, bool mark,
                              std::string music, const char* cssClass) {
        std::vector<std::string> cells = {std::move(wave), std::move(kills)};
        for (int kind = 0; kind < ZombieKindCount; ++kind) {
            const bool changed = mark && caps[at].Caps[kind] != caps[at - 1].Caps[kind];
            cells.push_back(changed ? "<span class=\"changed\">" + number(caps[at].Caps[kind]) +
                                          "</span>"
                                    : number(caps[at].Caps[kind]));
        }
        cells.push_back(std::move(music));
        return row(cells, cssClass);
    };
    html += stageRow(tr("开局", "Start"), "0", 0, false, tr("开局音乐", "Opening music"), "start");
    for (int step = 0; step < StageStepCount; ++step) {
        const char* music = musicName(StageSteps[step].Music);
        html += stageRow(
            number(step + 1), number(StageSteps[step].Kills), static_cast<size_t>(step) + 1, true,
            music[0] != '\0' ? "<span class=\"music\">♪ " + word(music) + "</span>" : "", "stage");
    }
    return html + "</tbody>\n</table>\n";
}

std::string filesSection() {
    if (english()) {
        return "<h2 id=\"files\">Settings, saves and screenshots</h2>\n<ul>\n"
               "<li><b>Config.ini</b>: the game's settings, one number per line, read by line "
               "number. Change only the numbers, never add or remove lines; the brackets after "
               "each number give its range. A number out of range or unreadable is replaced by "
               "its default, and the game tells you which line it was.</li>\n"
               "<li><b>User_*.ini</b>: the five save files (sun, kills, shooter class, cherry "
               "bombs, lives), written together by the menu's “" +
               word(MenuSaveLabel) +
               "”. Each new game asks whether to load them.</li>\n"
               "<li><b>Preferences.ini</b>: your language, your keys (see <a "
               "href=\"#rebind\">Changing the keys</a>) and whether the game starts "
               "fullscreen (F11).</li>\n"
               "<li><b>Screenshots</b>: the screenshots you take with F12.</li>\n</ul>\n"
               "<p>All these files are in the game folder. For the game installed and started "
               "from the applications menu, the game folder is "
               "<code>~/.local/share/tolvane-ultimate</code>, one for each user. On Windows it "
               "is the folder of <code>Tolvane-Ultimate.exe</code>.</p>\n"
               "<p>The game is over when your sun falls below 0 or your lives run out (" +
               number(Life) + " by default).</p>\n";
    }
    return "<h2 id=\"files\">设置、存档与截图</h2>\n<ul>\n"
           "<li><b>Config.ini</b>：游戏的设置，每行一个数字，按行号读取。只改数字，不要增删行；"
           "每个数字后面的括号里写着它的范围。超出范围或无法读取的数字会换成默认值，游戏会告诉你是"
           "哪一行。"
           "</li>\n"
           "<li><b>User_*.ini</"
           "b>：五个存档文件（阳光、击杀数、射手等级、樱桃炸弹数、生命），由菜单的“" +
           escape(MenuSaveLabel) +
           "”一起写入。每次开始游戏时会问你是否读取。</li>\n"
           "<li><b>Preferences.ini</b>：你选择的语言、按键（见<a "
           "href=\"#rebind\">更改按键</a>），以及是否全屏启动（F11）。</li>\n"
           "<li><b>Screenshots</b>：按 F12 保存的截图。</li>\n</ul>\n"
           "<p>这些文件都在游戏文件夹里。安装后从应用菜单启动的游戏，游戏文件夹是 "
           "<code>~/.local/share/tolvane-ultimate</code>，每个用户各有一个。在 Windows 上，"
           "游戏文件夹就是 <code>Tolvane-Ultimate.exe</code> 所在的文件夹。</p>\n"
           "<p>阳光小于 0 或生命耗尽（默认 " +
           number(Life) + " 条）时游戏结束。</p>\n";
}

void writePage(const std::string& root, const std::string& outDir) {
    const std::string path = outputPath(outDir, "index.html");
    const Pictures pictures(root, outDir);
    // The other language's page: English beside the Chinese page, the
    // Chinese page one folder up.
    const std::string other = english() ? "<a href=\"../index.html\" hreflang=\"zh-CN\">中文</a>"
                                        : "<a href=\"en/index.html\" hreflang=\"en\">English</a>";
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"" + tr("zh-CN", "en") +
        "\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>Tolvane-Ultimate " +
        tr("游戏手册", "game manual") + "</title>\n<style>\n" + style() +
        "</style>\n</head>\n<body>\n<header><h1>Tolvane-Ultimate</h1><p>" + word(Subtitle) +
        tr(" · 游戏手册", " · Game manual") + " · " + other + "</p></header>\n<main>\n" +
        pictures.img("IMG_BACKGROUND", "Start.png", tr("标题画面", "The title screen"), "screen") +
        tr("\n<nav><a href=\"#start\">开始游戏</a><a href=\"#keys\">按键</a>"
           "<a href=\"#pads\">手柄</a><a href=\"#options\">选项</a><a href=\"#rebind\">更改按键</a>"
           "<a href=\"#shooters\">射手</a><a href=\"#peas\">豌豆</a>"
           "<a href=\"#zombies\">僵尸</a><a href=\"#cards\">升级卡与樱桃炸弹</a>"
           "<a href=\"#stages\">波次</a><a href=\"#files\">设置与存档</a></nav>\n",
           "\n<nav><a href=\"#start\">Starting</a><a href=\"#keys\">Keys</a>"
           "<a href=\"#pads\">Game pads</a><a href=\"#options\">Options</a>"
           "<a href=\"#rebind\">Changing the keys</a>"
           "<a href=\"#shooters\">Shooters</a><a href=\"#peas\">Peas</a>"
           "<a href=\"#zombies\">Zombies</a><a href=\"#cards\">Cards and bombs</a>"
           "<a href=\"#stages\">Waves</a><a href=\"#files\">Settings and saves</a></nav>\n") +
        tr("<p>操纵豌豆射手在草坪上移动，向从右边五条路走来的僵尸发射豌豆。发射要花阳光，"
           "消灭僵尸能赚回阳光；击杀数带来更多的僵尸、樱桃炸弹和升级卡。</p>\n",
           "<p>Steer the pea shooter around the lawn and fire at the zombies walking in from "
           "the right in five lanes. Every volley costs sun, and every zombie you defeat pays "
           "some back; your kills bring more zombies, cherry bombs and upgrade cards.</p>\n") +
        startSection(pictures) + keysSection() + padsSection() + optionsSection() +
        rebindSection() + shootersSection(pictures) + peasSection(pictures) +
        zombiesSection(pictures) + itemsSection(pictures) + stagesSection() + filesSection() +
        "</main>\n" +
        tr("<footer><p>Tolvane-Ultimate 是自由软件，以 MIT 许可发布，版权归 The Tolvane-Ultimate "
           "developers 所有；游戏的图片、声音和这份手册也一样。</p></footer>\n",
           "<footer><p>Tolvane-Ultimate is free software under the MIT licence, copyright The "
           "Tolvane-Ultimate developers; so are the game's pictures, sounds and this manual.</p>"
           "</footer>\n") +
        "</body>\n</html>\n";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        cannotWrite(path, "cannot open for writing");
    }
    const bool written = std::fwrite(html.data(), 1, html.size(), file) == html.size();
    if (std::fclose(file) != 0 || !written) {
        cannotWrite(path, "the disk refused it");
    }
}

} // namespace

void makeManual(const std::string& root, const std::string& outDir) {
    for (int language = 0; language < LanguageCount; ++language) {
        Page = static_cast<Language>(language);
        PlayerLanguage = Page;
        writePage(root, Page == Language::Chinese ? outDir : outDir + "/" + languageCode(Page));
    }
    Page = Language::Chinese;
    PlayerLanguage = Language::Chinese;
}
