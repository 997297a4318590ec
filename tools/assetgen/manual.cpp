// manual.cpp -- the game's manual: one web page per language in the game
// folder (manual/index.html in Chinese, manual/<code>/index.html beside it),
// which the almanac offers to open. Its tables are the game's own tables,
// shipped settings and key bindings, and its pictures are the RESOURCE tree's,
// linked where they lie, so the pages cannot disagree with the game they
// describe.
//
// The pages' prose is keyed text like every other text of the game: written
// here in Chinese through say and sayf, translated in po/<code>.po, so a
// language's page comes with its .po file and needs no code. An entry is a
// whole paragraph, list item or table cell, with the numbers, keys and the
// game's own words (names of kinds, button labels, music) as placeholders,
// which a translation may put in any order; the page's block structure
// (headings, paragraphs, table rows) stays here. Inline markup (<code>,
// <kbd>, links) is part of an entry, and a translation keeps it.
#include "assetgen.h"
#include "game_text.h"
#include "screen_art.h"

#include "world/tables.h"
#include "world/texts.h"
#include "world/world.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The language of the page being written (PlayerLanguage is set to it too,
// so say and sayf speak it).
Language Page = Language::Chinese;

// The character of UTF-8 text that starts at a byte, as a code point; 0 for
// one cut short.
char32_t decode(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    if (at + length > text.size()) {
        return 0;
    }
    char32_t c = length == 1 ? lead : lead & (0x7f >> length);
    for (int i = 1; i < length; ++i) {
        c = (c << 6) | (byte(at + i) & 0x3f);
    }
    return c;
}

char32_t lastCharacter(std::string_view text) {
    size_t at = text.size();
    while (at > 0 && (static_cast<unsigned char>(text[at - 1]) & 0xc0) == 0x80) {
        --at;
    }
    return at > 0 ? decode(text, at - 1) : 0;
}

// Whether a character is written without spaces between words: the wide
// characters of Chinese and Japanese (Han, kana, their punctuation, the
// fullwidth forms), but not Hangul, since Korean spaces its words. A line
// break between two of them is dropped, any other becomes a space: the rule
// CSS applies to line breaks in East Asian text (CSS Text 3, "Segment Break
// Transformation Rules").
bool writtenWithoutSpaces(char32_t c) {
    struct Range {
        char32_t First;
        char32_t Last;
    };
    static constexpr Range Wide[] = {
        {0x2e80, 0x303f},   // CJK radicals, ideographic description, CJK symbols and punctuation
        {0x3040, 0x312f},   // kana, bopomofo
        {0x3190, 0x31ff},   // kanbun, CJK strokes, katakana extensions
        {0x3200, 0x4dbf},   // enclosed CJK, CJK compatibility, extension A
        {0x4e00, 0x9fff},   // CJK unified ideographs
        {0xf900, 0xfaff},   // CJK compatibility ideographs
        {0xfe30, 0xfe4f},   // CJK compatibility forms
        {0xff00, 0xff60},   // fullwidth forms
        {0xffe0, 0xffe6},   // fullwidth signs
        {0x20000, 0x3fffd}, // the supplementary ideographic planes
    };
    for (const Range& range : Wide) {
        if (c >= range.First && c <= range.Last) {
            return true;
        }
    }
    return false;
}

std::string escape(std::string_view text) {
    std::string out;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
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
            // A label's line break on a button runs on in running text:
            // "存档\n退出" reads 存档退出, "Save\nQuit" reads Save Quit.
            if (!writtenWithoutSpaces(lastCharacter(text.substr(0, at))) || at + 1 >= text.size() ||
                !writtenWithoutSpaces(decode(text, at + 1))) {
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

// Items in running text: "A、B、C", "A, B, C".
std::string listOf(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "" : say("、")) + item;
    }
    return text;
}

// Alternatives in running text: "A 或 B", "A、B 或 C".
std::string eitherOf(const std::vector<std::string>& items) {
    if (items.size() < 2) {
        return items.empty() ? std::string() : items[0];
    }
    const std::vector<std::string> first(items.begin(), items.end() - 1);
    // TRANSLATORS: the last two of a choice of keys, as in “W or Up”, “→,
    // Enter or Space”; the items before them are joined by “、”.
    return sayf("%s 或 %s", {listOf(first), items.back()});
}

// The label of the title's language button: every language's name in
// itself, as the title screen writes it.
std::string languageButton() {
    std::string label;
    for (int l = 0; l < LanguageCount; ++l) {
        label += (l > 0 ? " / " : "") + languageName(Language(l));
    }
    return escape(label);
}

std::string bold(const std::string& html) {
    return "<b>" + html + "</b>";
}

std::string paragraph(const std::string& html) {
    return "<p>" + html + "</p>\n";
}

std::string heading(const char* level, const char* id, const std::string& html) {
    return "<" + std::string(level) + " id=\"" + id + "\">" + html + "</" + level + ">\n";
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
    // TRANSLATORS: the fonts the manual's page asks for, best first, as CSS's
    // font-family list: fonts that have your script's letters.
    const std::string fonts = say(R"("WenQuanYi Micro Hei","Noto Sans CJK SC",sans-serif)");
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
std::string defaultKeys(Action action) {
    std::vector<std::string> keys;
    for (const int code : actionRow(action).DefaultKeys) {
        if (code != 0) {
            keys.push_back("<kbd>" + escape(keyName(code)) + "</kbd>");
        }
    }
    return eitherOf(keys);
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
        // TRANSLATORS: %s is an arrow of the pad's D-pad.
        return sayf("十字键 %s 或左摇杆", {button});
    }
    if (code == KitPadBack) {
        return button + " (View)";
    }
    return button;
}

std::string actionWords(Action action) {
    switch (action) {
    case Action::MoveUp:
        return say("向上移动射手");
    case Action::MoveDown:
        return say("向下移动射手");
    case Action::MoveLeft:
        return say("向左移动射手，射手转向左边");
    case Action::MoveRight:
        return say("向右移动射手，射手转向右边");
    case Action::FireVolley: {
        std::vector<std::string> prices;
        for (const PeaKindRow& kind : PeaKinds) {
            prices.push_back(word(kind.Name) + " " + number(kind.Cost));
        }
        // TRANSLATORS: %s is the list of the pea kinds with their prices in
        // sun, “Pea 1, Ice Pea 2, Fire Pea 3”.
        return sayf("发射一次齐射，不论多少颗豌豆只扣一次阳光（%s）", {listOf(prices)});
    }
    case Action::NextPeaKind: {
        std::vector<std::string> kinds;
        for (const PeaKindRow& kind : PeaKinds) {
            kinds.push_back(word(kind.Name));
        }
        // TRANSLATORS: %s is the list of the pea kinds, in the order they come.
        return sayf("换豌豆：%s，依次轮换", {listOf(kinds)});
    }
    case Action::ThrowBomb:
        // TRANSLATORS: %s is a distance in pixels.
        return sayf("把樱桃炸弹扔到射手前方 %s 像素处", {number(CherryBombThrowDistance)});
    case Action::PauseGame:
        return say("暂停；窗口失去焦点（切换到别的窗口）或拔下正在使用的手柄时，游戏也会自动暂停");
    case Action::OpenAlmanac:
        // The options screen's label of the action is the same Chinese.
        return sayAs("manual: what a key does", "打开图鉴");
    case Action::NoAction:
        break;
    }
    giveUp("the manual has no words for action %d", static_cast<int>(action));
}

std::string kitKeyWords(std::string_view key) {
    if (key == "F9") {
        return say("关闭或重新打开声音（音乐和音效）");
    }
    if (key == "F11") {
        return say("在窗口和全屏之间切换；下次启动时保持不变");
    }
    if (key == "F12") {
        return say("截图：保存在游戏文件夹的 Screenshots 文件夹里，以日期和时间命名");
    }
    giveUp("the manual has no words for the window's key %.*s", static_cast<int>(key.size()),
           key.data());
}

std::string keysSection() {
    std::string html =
        heading("h2", "keys", sayAs("manual heading", "按键")) +
        paragraph(say("游戏中的按键（默认按键，可以<a href=\"#rebind\">更改</a>）：")) +
        "<table class=\"keys\">\n" +
        head({sayAs("manual column", "按键"), sayAs("manual column", "手柄"),
              sayAs("manual column", "作用")}) +
        "<tbody>\n";
    for (const ActionRow& action : ActionRows) {
        if (action.What == Action::NoAction) {
            continue;
        }
        html += "<tr class=\"action\" data-action=\"" + std::string(action.Name) + "\">" +
                cell(defaultKeys(action.What)) + cell(padCell(action.PadButton)) +
                cell(actionWords(action.What)) + "</tr>\n";
    }
    for (const char* key : KitKeyNames) {
        html += "<tr class=\"kitkey\" data-key=\"" + std::string(key) + "\">" +
                cell("<kbd>" + std::string(key) + "</kbd>") + cell("—") + cell(kitKeyWords(key)) +
                "</tr>\n";
    }
    html += "</tbody>\n</table>\n" +
            paragraph(
                // TRANSLATORS: %s is the fire key, in a <kbd>.
                sayf("字母键不分大小写；按住不放会一直重复，最多每帧一次：射手连续移动，按住 %s "
                     "连续发射。摇杆或十字键按住不放时也一样，每帧移动一步。F9、F11、F12 "
                     "在每个画面都能用，不能更改。",
                     {"<kbd>" + firstKey(Action::FireVolley) + "</kbd>"}));

    html += heading("h3", "screens", sayAs("manual heading", "在各个画面中")) +
            paragraph(say("每个画面都可以只用鼠标、只用键盘或只用手柄操作。用键盘或手柄时，当前按钮"
                          "外围会出现一圈金色的焦点框；移动鼠标时它就消失。菜单里按住方向不放，焦点"
                          "会以固定的速度移动。")) +
            "<table>\n" +
            head({sayAs("manual column", "画面"), sayAs("manual column", "键盘"),
                  sayAs("manual column", "手柄")}) +
            "<tbody>\n";
    // The pad's buttons and the game's own keys are placeholders: the
    // tables name them. Enter, Space, Esc and the arrows are the menus'
    // fixed keys.
    const std::string pause = "<kbd>" + firstKey(Action::PauseGame) + "</kbd>";
    const std::string a = padButton(KitPadA);
    const std::string b = padButton(KitPadB);
    const std::string start = padButton(KitPadStart);
    html += row({sayAs("manual screen", "标题画面"),
                 // TRANSLATORS: %s is the label of the title's language button, every
                 // language's name.
                 sayf("<kbd>Enter</kbd> 或 <kbd>Space</kbd> 开始；<kbd>↑</kbd> 或 <kbd>←</kbd> "
                      "把焦点移到“%s”按钮，<kbd>Enter</kbd> 切换语言，<kbd>↓</kbd> 或 "
                      "<kbd>→</kbd> 移回",
                      {languageButton()}),
                 // TRANSLATORS: %1$s is the pad's A button, %2$s its Start button.
                 sayf("%s 开始，或在语言按钮上切换语言；%s 总是开始", {a, start})});
    html += row({sayAs("manual screen", "主菜单"),
                 say("方向键在按钮之间移动焦点，<kbd>Enter</kbd> 或 <kbd>Space</kbd> 按下按钮"),
                 // TRANSLATORS: %s is the pad's A button.
                 sayf("十字键或左摇杆移动焦点，%s 按下", {a})});
    html += row({sayAs("manual screen", "暂停面板"),
                 // TRANSLATORS: %1$s is the pause panel's button, %2$s the pause key.
                 sayf("焦点先在“%s”上；<kbd>Enter</kbd> 按下按钮，<kbd>Esc</kbd> 或 %s 继续游戏",
                      {word(PauseContinueLabel), pause}),
                 // TRANSLATORS: %1$s, %2$s, %3$s are the pad's A, B and Start buttons.
                 sayf("十字键或左摇杆，%s 按下；%s 或 %s 继续游戏", {a, b, start})});
    html += row({sayAs("manual screen", "图鉴"),
                 say("<kbd>→</kbd>、<kbd>Enter</kbd> 或 <kbd>Space</kbd> 翻到下一页，<kbd>←</kbd> "
                     "翻回上一页，<kbd>Esc</kbd> 离开"),
                 // TRANSLATORS: %1$s and %2$s are the pad's A and B buttons.
                 sayf("十字键或左摇杆翻页，%s 翻到下一页，%s 离开", {a, b})});
    html += row({sayAs("manual screen", "提示框"),
                 say("<kbd>Enter</kbd> 表示“是”，<kbd>Esc</kbd> 表示“否”"),
                 // TRANSLATORS: %1$s and %2$s are the pad's A and B buttons.
                 sayf("%s 表示“是”，%s 表示“否”", {a, b})});
    html += "</tbody>\n</table>\n";
    return html;
}

std::string padsSection() {
    return heading("h2", "pads", sayAs("manual heading", "手柄")) +
           paragraph(
               // TRANSLATORS: %s is the pad's Start button.
               sayf("手柄在游戏开始前或进行中插上都可以，也可以同时插上几个，用哪一个都行。按键表"
                    "里写着每个按钮的作用。左摇杆要推过一小段才算数，推住不放和按住方向键一样，每"
                    "帧移动一步。游戏中拔下正在使用的手柄，游戏会暂停，插回后按 %s 继续。",
                    {padButton(KitPadStart)})) +
           paragraph(say("游戏通过 SDL 认识常见的手柄。若你的手柄不被认识，把社区维护的手柄映射表 "
                         "<code>gamecontrollerdb.txt</code> 放进游戏文件夹，重新启动游戏即可。"
                         "手柄的按钮不能更改。"));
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
    std::vector<std::string> named;
    for (const KeyName& key : NamedKeys) {
        named.push_back("<code>" + escape(key.Name) + "</code>");
    }
    std::vector<std::string> kitKeys;
    for (const char* key : KitKeyNames) {
        kitKeys.push_back("<kbd>" + std::string(key) + "</kbd>");
    }
    std::vector<std::string> languageLines;
    for (int l = 0; l < LanguageCount; ++l) {
        languageLines.push_back("<code>Language=" + std::string(languageCode(Language(l))) +
                                "</code>");
    }
    const std::string example =
        listOf({"<code>" + std::string(actionRow(Action::FireVolley).Name) + "=Space</code>",
                "<code>" + std::string(actionRow(Action::MoveLeft).Name) + "=H Left</code>"});
    return heading("h2", "rebind", sayAs("manual heading", "更改按键")) +
           paragraph(
               // TRANSLATORS: %s is two example lines of the file, in <code>.
               sayf("按键记在游戏文件夹的 <code>Preferences.ini</code> "
                    "里。用文本编辑器打开它（没有就新建一个），每个动作写一行："
                    "<code>动作=按键</code>，两个按键之间用空格隔开，例如 %s。下面是默认的按键：",
                    {example})) +
           "<pre class=\"bindings\">" + defaults + "</pre>\n" +
           paragraph(
               // TRANSLATORS: %s is the list of the keys with names (Up, Space…).
               sayf("一个按键可以是字母或数字、标点键（如 <code>,</code> <code>.</code> "
                    "<code>/</code> <code>;</code>），或者 %s，不分大小写。没写的动作保持默认按键。"
                    "改完后重新启动游戏。",
                    {listOf(named)})) +
           paragraph(
               // TRANSLATORS: %s is the list of the window's own keys (F9, F11, F12).
               sayf("游戏不接受的行会在启动时用提示说出是哪一行，那个动作保持默认按键，其他行照常"
                    "生效：不认识的动作或按键；%s（它们属于窗口）；已经给了另一个动作的按键（你改动"
                    "的那个动作保持默认，两个都改了则是上表中靠后的那个）。手柄的按钮不能更改。",
                    {listOf(kitKeys)})) +
           paragraph(
               // TRANSLATORS: %% is a percent sign; %1$s is the label of the title's
               // language button, %2$s the lines it may write (Language=zh, …).
               sayf("游戏文件夹：安装后从应用菜单启动时是 "
                    "<code>~/.local/share/tolvane-ultimate</code>（或 "
                    "<code>$XDG_DATA_HOME/tolvane-ultimate</code>），每个用户各有一个；在 Windows "
                    "上是 <code>Tolvane-Ultimate.exe</code> 所在的文件夹（安装版为 "
                    "<code>%%LOCALAPPDATA%%\\Programs\\Tolvane-Ultimate</code>）。标题画面上的"
                    "“%s”按钮也把选择的语言记在这个文件里（%s）。",
                    {languageButton(), eitherOf(languageLines)}));
}

// The options screen, in the words its panel shows.
std::string optionsSection() {
    std::vector<std::string> rows;
    for (const char* label : OptionsSettingLabels) {
        rows.push_back(word(label));
    }
    return heading("h2", "options", sayAs("manual heading", "选项")) +
           paragraph(
               // TRANSLATORS: %1$s is the label of the “Options” button, %2$s the list
               // of the screen's rows, %3$s and %4$s the labels of its “Restore
               // defaults” and “Back” buttons.
               sayf(
                   "选项画面由标题画面、主菜单和暂停面板上的“%s”按钮，或者这三个画面上的 "
                   "<kbd>O</kbd> 键打开，可以用鼠标、键盘或手柄操作。它有这些行：%s，以及游戏里的"
                   "九个动作。方向键上下选择一行，左右键把音量调高或调低 10（0 到 100），或切换全屏"
                   "和语言；在动作那一行按回车，再按一个键，这个键就代替该动作原来的按键。如果这个"
                   "键已经属于另一个动作，两个动作互换按键，画面下方会说明；手柄的按钮、Esc 和没有"
                   "名字的键不能用，F9、F11、F12 一直是游戏自己的键。“%s”让所有按键回到默认，Esc、"
                   "手柄的 B 或“%s”回到打开它的画面；暂停中的游戏仍然暂停。每一项改动都马上生效，"
                   "并立即记在 <code>Preferences.ini</code> 里（<code>MusicVolume=</code>、"
                   "<code>EffectsVolume=</code>、<code>Fullscreen=</code>、<code>Language=</code> "
                   "和各个动作的行）。F9 仍然同时关掉音乐和音效，并保留音量。",
                   {word(OptionsLabel), listOf(rows), word(OptionsRestoreLabel),
                    word(OptionsBackLabel)}));
}

// ---------------------------------------------------------------------------
// What the game holds: the screens, shooters, peas, zombies, cards, stages,
// files.

std::string startSection(const Pictures& pictures) {
    return heading("h2", "start", sayAs("manual heading", "开始游戏")) +
           paragraph(
               // TRANSLATORS: %s is the label of the title screen's button.
               sayf("从应用菜单启动，或在终端里输入 <code>tolvane-ultimate</code>。在标题画面点击"
                    "“%s”，来到主菜单：",
                    {word(TitleStartLabel)})) +
           pictures.img("IMG_BACKGROUND", "MainPage.png", sayAs("manual picture", "主菜单"),
                        "screen") +
           "\n<ul>\n<li>" +
           // TRANSLATORS: %s is the menu's button, in bold.
           sayf("%s：开始一局游戏。若有存档，会先问你是否读取。", {bold(word(MenuStartLabel))}) +
           "</li>\n<li>" +
           // TRANSLATORS: %1$s is the menu's button (in bold), %2$s the pause
           // key, %3$s the pause panel's button, %4$s the menu's button again.
           sayf("%s：保存进度并退出游戏（先问是否存档）。游戏中想存档：按 %s 暂停，点“%s”，再点"
                "“%s”。",
                {bold(word(MenuSaveLabel)), firstKey(Action::PauseGame), word(PauseMenuLabel),
                 word(MenuSaveLabel)}) +
           "</li>\n<li>" +
           // TRANSLATORS: %1$s is the menu's button, in bold; %2$s the almanac's key.
           sayf("%s：翻看五页图鉴，游戏中按 %s 也能打开。",
                {bold(word(MenuAlmanacLabel)), firstKey(Action::OpenAlmanac)}) +
           "</li>\n<li>" +
           // TRANSLATORS: %s is the menu's button, in bold.
           sayf("%s：用编辑器打开设置文件 Config.ini，改完后重新读取。",
                {bold(word(MenuDeveloperLabel))}) +
           "</li>\n</ul>\n" + paragraph(say("关闭窗口时，游戏会问你是否存档。"));
}

// "1 颗豌豆", "12 颗豌豆": a language that says one pea apart from several
// ("1 pea", "2 peas") has the first entry for it.
std::string peasWord(int count) {
    // TRANSLATORS: a volley of one pea; the next text is a volley of %s peas.
    return count == 1 ? say("1 颗豌豆") : sayf("%s 颗豌豆", {number(count)});
}

// How a shooter class is reached: by its card, shown at a kill count or at
// the sun milestone, once the player has the class before it.
std::string howToGet(int shooterClass) {
    if (shooterClass == 0) {
        return say("开局时的射手");
    }
    const UpgradeCard& card = cardTo(shooterClass);
    if (card.FromClass == 0) {
        return card.NeedsSunMilestone
                   // TRANSLATORS: %s is an amount of sun.
                   ? sayf("阳光达到 %s 时出现它的升级卡", {number(SunMilestoneSun)})
                   // TRANSLATORS: %s is a number of kills.
                   : sayf("击杀 %s 只僵尸时出现它的升级卡", {number(card.ShowKills)});
    }
    const std::string from = word(ShooterClasses[card.FromClass].Name);
    return card.NeedsSunMilestone
               // TRANSLATORS: %1$s is the shooter class before, %2$s an amount of sun.
               ? sayf("成为%s后，阳光达到 %s 时出现它的升级卡", {from, number(SunMilestoneSun)})
               // TRANSLATORS: %1$s is the shooter class before, %2$s a number of kills.
               : sayf("成为%s后，击杀 %s 只僵尸时出现它的升级卡", {from, number(card.ShowKills)});
}

std::string shootersSection(const Pictures& pictures) {
    std::string html =
        heading("h2", "shooters", sayAs("manual heading", "射手")) +
        paragraph(
            sayf("射手一共 %s 级，拾取草坪上的升级卡就能升一级。", {number(ShooterClassCount)})) +
        "<table>\n" +
        head({sayAs("manual column", "图片"), sayAs("manual column", "名称"),
              sayAs("manual column", "一次齐射"), sayAs("manual column", "怎样得到")}) +
        "<tbody>\n";
    for (int shooterClass = 0; shooterClass < ShooterClassCount; ++shooterClass) {
        const ShooterClass& s = ShooterClasses[shooterClass];
        const std::string volley =
            s.Rows > 1
                // TRANSLATORS: the peas of a volley in rows: %1$s peas, %2$s rows, %3$s
                // peas in a row.
                ? sayf("%s 颗豌豆（%s 行，每行 %s 颗）",
                       {number(volleySize(s)), number(s.Rows), number(s.Columns)})
                : peasWord(volleySize(s));
        html +=
            row({pictures.img(s.Folder, std::string(s.RightStem) + "0.png", pictureWord(s.Name)),
                 word(s.Name), volley, howToGet(shooterClass)},
                "shooter");
    }
    return html + "</tbody>\n</table>\n";
}

// "7 阳光": an amount of sun.
std::string sun(int32_t amount) {
    return sayf("%s 阳光", {number(amount)});
}

std::string peasSection(const Pictures& pictures) {
    std::string html = heading("h2", "peas", sayAs("manual heading", "豌豆")) +
                       // TRANSLATORS: %s is the key that changes the pea kind.
                       paragraph(sayf("按 %s 换豌豆。价格按一次齐射算，不论多少颗。",
                                      {firstKey(Action::NextPeaKind)})) +
                       "<table>\n" +
                       head({sayAs("manual column", "图片"), sayAs("manual column", "名称"),
                             sayAs("manual column", "价格"), sayAs("manual column", "伤害"),
                             sayAs("manual column", "效果")}) +
                       "<tbody>\n";
    for (const PeaKindRow& kind : PeaKinds) {
        std::string effect = "—";
        if (kind.SlowsTo > 0) {
            const std::string speed = pixelsPerPass(static_cast<int32_t>(kind.SlowsTo * 10 + 0.5f));
            // TRANSLATORS: %s is a speed in pixels a frame, “0.6”.
            effect = sayf("被击中的僵尸减速到每帧 %s 像素", {speed});
        } else if (kind.Thaws) {
            effect = say("让减速的僵尸恢复原来的速度");
        }
        html += row({pictures.img(PeaFolder, kind.Right[0], pictureWord(kind.Name)),
                     word(kind.Name), sun(kind.Cost), number(kind.Damage), effect},
                    "pea");
    }
    return html + "</tbody>\n</table>\n";
}

std::string zombiesSection(const Pictures& pictures) {
    std::string html =
        heading("h2", "zombies", sayAs("manual heading", "僵尸")) +
        paragraph(
            say("僵尸从右边的五条路走来。消灭一只得到它的阳光奖励；走到最左边的僵尸同样给奖励"
                "、计入击杀，却会让你失去一条生命。以下为默认数值，可在 Config.ini 中调整。")) +
        "<table>\n" +
        head({sayAs("manual column", "图片"), sayAs("manual column", "名称"),
              sayAs("manual column", "生命"), sayAs("manual column", "速度（像素/帧）"),
              sayAs("manual column", "奖励"), sayAs("manual column", "登场")}) +
        "<tbody>\n";
    for (int kind = 0; kind < ZombieKindCount; ++kind) {
        const ZombieKind& z = ZombieKinds[kind];
        const std::string from =
            z.ReleaseKills
                // TRANSLATORS: when a zombie kind first comes; %s is a number of kills.
                ? sayf("击杀 %s 只后", {number(*z.ReleaseKills)})
                : sayAs("manual: a zombie kind comes", "开局");
        std::string name = word(z.DisplayName);
        if (z.ShieldFacesRight) {
            name += "<br><small>" +
                    std::string(say("铁盾挡住向右飞的豌豆：绕到它右边，转身向左射击")) + "</small>";
        }
        html += row(
            {pictures.img(z.Folder, std::string(z.WalkStem) + "0.png", pictureWord(z.DisplayName)),
             name, number(stateOf(z).HP), pixelsPerPass(stateOf(z).Speed), sun(z.Reward), from},
            "zombie");
    }
    return html + "</tbody>\n</table>\n";
}

// The kind the cherry bomb's paragraph names: the one whose shield the peas
// cannot get past from the front, which the bomb destroys all the same.
const ZombieKind& shieldedKind() {
    for (const ZombieKind& kind : ZombieKinds) {
        if (kind.ShieldFacesRight) {
            return kind;
        }
    }
    giveUp("the manual names a shielded zombie kind, and the game has none");
}

std::string itemsSection(const Pictures& pictures) {
    std::string html = heading("h2", "cards", sayAs("manual heading", "升级卡与樱桃炸弹")) +
                       "<table>\n" +
                       head({sayAs("manual column", "图片"), sayAs("manual column", "升级为"),
                             sayAs("manual column", "出现条件")}) +
                       "<tbody>\n";
    for (const UpgradeCard& card : UpgradeCards) {
        const std::string name = pictureWord(ShooterClasses[card.ToClass].Name);
        html += row({pictures.img(CardFolder, card.File, name), escape(name),
                     card.NeedsSunMilestone
                         // TRANSLATORS: when an upgrade card appears; %s is an amount of sun.
                         ? sayf("阳光达到 %s", {number(SunMilestoneSun)})
                         // TRANSLATORS: when an upgrade card appears; %s is a number of kills.
                         : sayf("击杀 %s 只僵尸", {number(card.ShowKills)})},
                    "card");
    }
    html += "</tbody>\n</table>\n" + paragraph(say("把射手走到卡片上就能拾取。")) + "<p>" +
            pictures.img(CherryBombFolder, std::string(CherryBombStem) + "0.png",
                         pictureWord("樱桃炸弹")) +
            "</p>\n" +
            paragraph(
                // TRANSLATORS: %1$s is a number of kills, %2$s the bomb's key, %3$s a
                // distance in pixels, %4$s the name of the shielded zombie kind.
                sayf("每击杀 %s 只僵尸得到一颗樱桃炸弹（默认）。按 %s 扔出，片刻后爆炸，消灭周围 "
                     "%s 像素内的所有僵尸，%s也逃不掉；被炸掉的僵尸同样计入击杀，也有阳光奖励。",
                     {number(KillsPerCherryBomb), firstKey(Action::ThrowBomb),
                      number(CherryBombBlastReach), word(shieldedKind().DisplayName)}));
    return html;
}

std::string stagesSection() {
    std::string html =
        heading("h2", "stages", sayAs("manual heading", "波次")) +
        paragraph(
            // TRANSLATORS: %s is the number of waves.
            sayf("击杀数越多，草坪上同时出现的僵尸就越多。共 %s 个波次；<b>粗体</b>是这一波改变的"
                 "上限。",
                 {number(StageStepCount)})) +
        "<table>\n";
    // A column per zombie kind, between the kills and the music.
    std::vector<std::string> names = {sayAs("manual column", "波次"),
                                      sayAs("manual column", "击杀数")};
    for (const ZombieKind& kind : ZombieKinds) {
        names.push_back(word(kind.DisplayName));
    }
    names.push_back(sayAs("manual column", "音乐"));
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
    html += stageRow(sayAs("manual: the waves before the first", "开局"), "0", 0, false,
                     say("开局音乐"), "start");
    for (int step = 0; step < StageStepCount; ++step) {
        const char* music = musicName(StageSteps[step].Music);
        html += stageRow(
            number(step + 1), number(StageSteps[step].Kills), static_cast<size_t>(step) + 1, true,
            music[0] != '\0' ? "<span class=\"music\">♪ " + word(music) + "</span>" : "", "stage");
    }
    return html + "</tbody>\n</table>\n";
}

std::string filesSection() {
    return heading("h2", "files", sayAs("manual heading", "设置、存档与截图")) + "<ul>\n<li>" +
           say("<b>Config.ini</b>：游戏的设置，每行一个数字，按行号读取。只改数字，不要增删行；每个"
               "数字后面的括号里写着它的范围。超出范围或无法读取的数字会换成默认值，游戏会告诉你是"
               "哪一行。") +
           "</li>\n<li>" +
           // TRANSLATORS: %s is the label of the menu's button that saves.
           sayf(
               "<b>User_*.ini</b>：五个存档文件（阳光、击杀数、射手等级、樱桃炸弹数、生命），由菜单"
               "的“%s”一起写入。每次开始游戏时会问你是否读取。",
               {word(MenuSaveLabel)}) +
           "</li>\n<li>" +
           say("<b>Preferences.ini</b>：你选择的语言、按键（见<a "
               "href=\"#rebind\">更改按键</a>），以及是否全屏启动（F11）。") +
           "</li>\n<li>" + say("<b>Screenshots</b>：按 F12 保存的截图。") + "</li>\n</ul>\n" +
           paragraph(say("这些文件都在游戏文件夹里。安装后从应用菜单启动的游戏，游戏文件夹是 "
                         "<code>~/.local/share/tolvane-ultimate</code>，每个用户各有一个。在 "
                         "Windows 上，游戏文件夹就是 <code>Tolvane-Ultimate.exe</code> "
                         "所在的文件夹。")) +
           // TRANSLATORS: %s is the number of lives a game starts with.
           paragraph(sayf("阳光小于 0 或生命耗尽（默认 %s 条）时游戏结束。", {number(Life)}));
}

// ---------------------------------------------------------------------------
// The pages: Chinese in the manual's folder, every other language in the
// folder of its code beside it.

std::string pageFolder(const std::string& outDir, Language language) {
    return language == Language::Chinese ? outDir : outDir + "/" + languageCode(language);
}

// The page's language as HTML names it.
std::string languageTag(Language language) {
    // TRANSLATORS: your language's tag for HTML's lang attribute (BCP 47:
    // “en”, “fr”, “pt-BR”).
    return sayIn(language, sayLater("zh-CN"));
}

// Links to the pages of the other languages, each named in its own language.
std::string otherPages() {
    std::string html;
    for (int l = 0; l < LanguageCount; ++l) {
        const Language other = Language(l);
        if (other == Page) {
            continue;
        }
        const std::string up = Page == Language::Chinese ? "" : "../";
        const std::string to = other == Language::Chinese
                                   ? "index.html"
                                   : std::string(languageCode(other)) + "/index.html";
        html += " · <a href=\"" + escape(up + to) + "\" hreflang=\"" + escape(languageTag(other)) +
                "\">" + escape(languageName(other)) + "</a>";
    }
    return html;
}

std::string contents() {
    struct Entry {
        const char* Id;
        std::string Words;
    };
    const Entry entries[] = {
        {"start", sayAs("manual contents", "开始游戏")},
        {"keys", sayAs("manual contents", "按键")},
        {"pads", sayAs("manual contents", "手柄")},
        {"options", sayAs("manual contents", "选项")},
        {"rebind", sayAs("manual contents", "更改按键")},
        {"shooters", sayAs("manual contents", "射手")},
        {"peas", sayAs("manual contents", "豌豆")},
        {"zombies", sayAs("manual contents", "僵尸")},
        {"cards", sayAs("manual contents", "升级卡与樱桃炸弹")},
        {"stages", sayAs("manual contents", "波次")},
        {"files", sayAs("manual contents", "设置与存档")},
    };
    std::string html = "<nav>";
    for (const Entry& entry : entries) {
        html += "<a href=\"#" + std::string(entry.Id) + "\">" + entry.Words + "</a>";
    }
    return html + "</nav>\n";
}

void writePage(const std::string& root, const std::string& outDir) {
    const std::string path = outputPath(outDir, "index.html");
    const Pictures pictures(root, outDir);
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"" + escape(languageTag(Page)) +
        "\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>" +
        say("Tolvane-Ultimate 游戏手册") + "</title>\n<style>\n" + style() +
        "</style>\n</head>\n<body>\n<header><h1>Tolvane-Ultimate</h1><p>" + word(Subtitle) + " · " +
        sayAs("manual header", "游戏手册") + otherPages() + "</p></header>\n<main>\n" +
        pictures.img("IMG_BACKGROUND", "Start.png", sayAs("manual picture", "标题画面"), "screen") +
        "\n" + contents() +
        paragraph(say("操纵豌豆射手在草坪上移动，向从右边五条路走来的僵尸发射豌豆。发射要花阳光，"
                      "消灭僵尸能赚回阳光；击杀数带来更多的僵尸、樱桃炸弹和升级卡。")) +
        startSection(pictures) + keysSection() + padsSection() + optionsSection() +
        rebindSection() + shootersSection(pictures) + peasSection(pictures) +
        zombiesSection(pictures) + itemsSection(pictures) + stagesSection() + filesSection() +
        "</main>\n<footer><p>" +
        say("Tolvane-Ultimate 是自由软件，以 MIT 许可发布，版权归 The Tolvane-Ultimate "
            "developers 所有；游戏的图片、声音和这份手册也一样。") +
        "</p></footer>\n</body>\n</html>\n";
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
    for (int l = 0; l < LanguageCount; ++l) {
        Page = Language(l);
        PlayerLanguage = Page;
        writePage(root, pageFolder(outDir, Page));
    }
    Page = Language::Chinese;
    PlayerLanguage = Language::Chinese;
}
