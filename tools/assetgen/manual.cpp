// manual.cpp -- the game's manual: one web page in the game folder, which the
// almanac offers to open. Its tables are the game's own tables and shipped
// settings and its pictures are the RESOURCE tree's, linked where they lie,
// so the page cannot disagree with the game it describes.
#include "game_text.h"
#include "screen_art.h"

#include "world/tables.h"
#include "world/world.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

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
            break; // a label's line break on a button
        default:
            out += c;
        }
    }
    return out;
}

std::string css(Rgb c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<unsigned>(c.R * 255 + 0.5),
                  static_cast<unsigned>(c.G * 255 + 0.5), static_cast<unsigned>(c.B * 255 + 0.5));
    return text;
}

// The page's pictures are links into the RESOURCE tree beside the manual's
// folder; each must be there when the page is written.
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

    // An <img> of RESOURCE/IMG/folder/file.
    std::string img(const std::string& folder, const std::string& file, const std::string& alt,
                    const char* cssClass = "sprite") const {
        const std::string inTree = "IMG/" + folder + "/" + file;
        std::error_code error;
        if (!fs::is_regular_file(fs::path(root_) / inTree, error)) {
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

std::string row(std::initializer_list<std::string> cells, const char* cssClass = nullptr) {
    std::string html =
        cssClass != nullptr ? "<tr class=\"" + std::string(cssClass) + "\">" : "<tr>";
    for (const std::string& c : cells) {
        html += cell(c);
    }
    return html + "</tr>\n";
}

std::string head(std::initializer_list<const char*> names) {
    std::string html = "<thead><tr>";
    for (const char* name : names) {
        html += "<th>" + std::string(name) + "</th>";
    }
    return html + "</tr></thead>\n";
}

std::string style() {
    return "body{margin:0;background:" + css(Parchment) + ";color:" + css(Ink) +
           ";font-family:\"WenQuanYi Micro Hei\",\"Noto Sans CJK SC\",sans-serif;"
           "line-height:1.6}\n"
           "main{max-width:58em;margin:0 auto;padding:1em 1.5em 3em}\n"
           "header{background:" +
           css(DeepGreen) + ";color:" + css(White) +
           ";padding:1em 1.5em}\n"
           "header h1{margin:0;font-size:2em}\n"
           "header p{margin:.2em 0 0}\n"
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
           "img.sprite{max-height:90px}\n"
           "img.screen{width:100%;max-width:40em;border:3px solid " +
           css(WoodDark) +
           ";border-radius:8px}\n"
           ".changed{font-weight:bold}\n"
           ".music{color:" +
           css(IceBlue) + "}\n";
}

std::string keyRow(const std::string& keys, const std::string& what) {
    return row({keys, what});
}

std::string keysSection() {
    std::string prices;
    for (const PeaKindRow& kind : PeaKinds) {
        prices += std::string(prices.empty() ? "" : "、") + kind.Name + " " + number(kind.Cost);
    }
    std::string html =
        "<h2 id=\"keys\">按键</h2>\n<table>\n" + head({"按键", "作用"}) + "<tbody>\n";
    html += keyRow("<kbd>W</kbd> <kbd>A</kbd> <kbd>S</kbd> <kbd>D</kbd> 或方向键",
                   "移动射手；按 A 或 D 时射手转向那一边");
    html += keyRow("<kbd>J</kbd>", "发射一次齐射，不论多少颗豌豆只扣一次阳光（" + prices + "）");
    html += keyRow("<kbd>Q</kbd>", "换豌豆：普通、寒冰、火焰，依次轮换");
    html += keyRow("<kbd>P</kbd>",
                   "把樱桃炸弹扔到射手前方 " + number(CherryBombThrowDistance) + " 像素处");
    html += keyRow("<kbd>E</kbd>", "暂停；窗口失去焦点（切换到别的窗口）时游戏也会自动暂停");
    html += keyRow("<kbd>M</kbd>", "打开图鉴");
    html += keyRow("<kbd>F9</kbd>", "关闭或重新打开声音（音乐和音效）");
    html += keyRow("<kbd>F11</kbd>", "在窗口和全屏之间切换");
    html +=
        keyRow("<kbd>F12</kbd>", "截图：保存在游戏文件夹的 Screenshots 文件夹里，以日期和时间命名");
    html += "</tbody>\n</"
            "table>\n<p>字母键不分大小写；按住不放会一直重复，最多每帧一次：射手连续移动，按住 "
            "<kbd>J</kbd> 连续发射。提示框中 "
            "<kbd>Enter</kbd> 表示“是”，<kbd>Esc</kbd> 表示“否”。</p>\n";
    return html;
}

std::string startSection(const Pictures& pictures) {
    return "<h2 id=\"start\">开始游戏</h2>\n"
           "<p>从应用菜单启动，或在终端里输入 <code>tolvane-ultimate</code>。在标题画面点击“" +
           escape(TitleStartLabel) + "”，来到主菜单：</p>\n" +
           pictures.img("IMG_BACKGROUND", "MainPage.png", "主菜单", "screen") + "\n<ul>\n<li><b>" +
           escape(MenuStartLabel) +
           "</b>：开始一局游戏。若有存档，会先问你是否读取。</li>\n<li><b>" +
           escape(MenuSaveLabel) +
           "</b>：保存进度并退出游戏（先问是否存档）。游戏中想存档：按 E 暂停，点“" +
           escape(PauseMenuLabel) + "”，再点“" + escape(MenuSaveLabel) + "”。</li>\n<li><b>" +
           escape(MenuAlmanacLabel) + "</b>：翻看五页图鉴，游戏中按 M 也能打开。</li>\n<li><b>" +
           escape(MenuDeveloperLabel) +
           "</b>：用编辑器打开设置文件 Config.ini，改完后重新读取。</li>\n</ul>\n"
           "<p>关闭窗口时，游戏会问你是否存档。</p>\n";
}

std::string shootersSection(const Pictures& pictures) {
    std::string html = "<h2 id=\"shooters\">射手</h2>\n<p>射手一共 " + number(ShooterClassCount) +
                       " 级，拾取草坪上的升级卡就能升一级。</p>\n<table>\n" +
                       head({"图片", "名称", "一次齐射", "怎样得到"}) + "<tbody>\n";
    for (int shooterClass = 0; shooterClass < ShooterClassCount; ++shooterClass) {
        const ShooterClass& s = ShooterClasses[shooterClass];
        std::string volley = number(volleySize(s)) + " 颗豌豆";
        if (s.Rows > 1) {
            volley += "（" + number(s.Rows) + " 行，每行 " + number(s.Columns) + " 颗）";
        }
        std::string how = "开局时的射手";
        if (shooterClass > 0) {
            const UpgradeCard& card = cardTo(shooterClass);
            how = (card.FromClass > 0
                       ? "成为" + std::string(ShooterClasses[card.FromClass].Name) + "后，"
                       : std::string()) +
                  (card.NeedsSunMilestone ? "阳光达到 " + number(SunMilestoneSun) + " 时"
                                          : "击杀 " + number(card.ShowKills) + " 只僵尸时") +
                  "出现它的升级卡";
        }
        html += row({pictures.img(s.Folder, std::string(s.RightStem) + "0.png", s.Name), s.Name,
                     volley, how},
                    "shooter");
    }
    return html + "</tbody>\n</table>\n";
}

std::string peasSection(const Pictures& pictures) {
    std::string html =
        "<h2 id=\"peas\">豌豆</h2>\n<p>按 Q 换豌豆。价格按一次齐射算，不论多少颗。</p>\n<table>\n" +
        head({"图片", "名称", "价格", "伤害", "效果"}) + "<tbody>\n";
    for (const PeaKindRow& kind : PeaKinds) {
        std::string effect = "—";
        if (kind.SlowsTo > 0) {
            effect = "被击中的僵尸减速到每帧 " +
                     pixelsPerPass(static_cast<int32_t>(kind.SlowsTo * 10 + 0.5f)) + " 像素";
        } else if (kind.Thaws) {
            effect = "让减速的僵尸恢复原来的速度";
        }
        html += row({pictures.img(PeaFolder, kind.Right[0], kind.Name), kind.Name,
                     number(kind.Cost) + " 阳光", number(kind.Damage), effect},
                    "pea");
    }
    return html + "</tbody>\n</table>\n";
}

std::string zombiesSection(const Pictures& pictures) {
    std::string html =
        "<h2 id=\"zombies\">僵尸</h2>\n<p>僵尸从右边的五条路走来。消灭一只得到它的阳光奖励；"
        "走到最左边的僵尸同样给奖励、计入击杀，却会让你失去一条生命。以下为默认数值，可在 "
        "Config.ini 中调整。</p>\n<table>\n" +
        head({"图片", "名称", "生命", "速度（像素/帧）", "奖励", "登场"}) + "<tbody>\n";
    for (int kind = 0; kind < ZombieKindCount; ++kind) {
        const ZombieKind& z = ZombieKinds[kind];
        std::string from = z.ReleaseKills ? "击杀 " + number(*z.ReleaseKills) + " 只后" : "开局";
        std::string name = ZombieKinds[kind].DisplayName;
        if (z.ShieldFacesRight) {
            name += "<br><small>铁盾挡住向右飞的豌豆：绕到它右边，转身向左射击</small>";
        }
        html += row({pictures.img(z.Folder, std::string(z.WalkStem) + "0.png",
                                  ZombieKinds[kind].DisplayName),
                     name, number(*z.HPSetting), pixelsPerPass(*z.SpeedSetting),
                     number(z.Reward) + " 阳光", from},
                    "zombie");
    }
    return html + "</tbody>\n</table>\n";
}

std::string itemsSection(const Pictures& pictures) {
    std::string html = "<h2 id=\"cards\">升级卡与樱桃炸弹</h2>\n<table>\n" +
                       head({"图片", "升级为", "出现条件"}) + "<tbody>\n";
    for (const UpgradeCard& card : UpgradeCards) {
        const std::string name = ShooterClasses[card.ToClass].Name;
        html += row({pictures.img(CardFolder, card.File, name), name,
                     card.NeedsSunMilestone ? "阳光达到 " + number(SunMilestoneSun)
                                            : "击杀 " + number(card.ShowKills) + " 只僵尸"},
                    "card");
    }
    html += "</tbody>\n</table>\n<p>把射手走到卡片上就能拾取。</p>\n<p>" +
            pictures.img(CherryBombFolder, std::string(CherryBombStem) + "0.png", "樱桃炸弹") +
            "</p>\n<p>每击杀 " + number(KillsPerCherryBomb) +
            " 只僵尸得到一颗樱桃炸弹（默认）。按 "
            "P 扔出，片刻后爆炸，消灭周围 " +
            number(CherryBombBlastReach) + " 像素内的所有僵尸，" + ZombieKinds[2].DisplayName +
            "也逃不掉；被炸掉的僵尸同样计入击杀，也有阳光奖励。</p>\n";
    return html;
}

std::string stagesSection() {
    std::string html = "<h2 id=\"stages\">波次</h2>\n<p>击杀数越多，草坪上同时出现的僵尸就越多。"
                       "共 " +
                       number(StageStepCount) +
                       " 个波次；<b>粗体</b>是这一波改变的上限。</p>\n<table>\n" +
                       head({"波次", "击杀数", ZombieKinds[0].DisplayName,
                             ZombieKinds[1].DisplayName, ZombieKinds[2].DisplayName, "音乐"}) +
                       "<tbody>\n";
    const std::vector<StageCaps> caps = stageCaps();
    const auto capCells = [&](size_t at, bool mark) {
        std::string cells[ZombieKindCount];
        for (int kind = 0; kind < ZombieKindCount; ++kind) {
            const bool changed = mark && caps[at].Caps[kind] != caps[at - 1].Caps[kind];
            cells[kind] = changed
                              ? "<span class=\"changed\">" + number(caps[at].Caps[kind]) + "</span>"
                              : number(caps[at].Caps[kind]);
        }
        return std::array<std::string, ZombieKindCount>{cells[0], cells[1], cells[2]};
    };
    const auto start = capCells(0, false);
    html += row({"开局", "0", start[0], start[1], start[2], "开局音乐"}, "start");
    for (int step = 0; step < StageStepCount; ++step) {
        const auto cells = capCells(static_cast<size_t>(step) + 1, true);
        const char* music = musicName(StageSteps[step].Music);
        html += row(
            {number(step + 1), number(StageSteps[step].Kills), cells[0], cells[1], cells[2],
             music[0] != '\0' ? "<span class=\"music\">♪ " + std::string(music) + "</span>" : ""},
            "stage");
    }
    return html + "</tbody>\n</table>\n";
}

std::string filesSection() {
    return "<h2 id=\"files\">设置、存档与截图</h2>\n<ul>\n"
           "<li><b>Config.ini</b>：游戏的设置，每行一个数字，按行号读取。只改数字，不要增删行；"
           "每个数字后面的括号里写着它的范围。超出范围或无法读取的数字会换成默认值，游戏会告诉你是"
           "哪一行。"
           "</li>\n"
           "<li><b>User_*.ini</"
           "b>：五个存档文件（阳光、击杀数、射手等级、樱桃炸弹数、生命），由菜单的“" +
           escape(MenuSaveLabel) +
           "”一起写入。每次开始游戏时会问你是否读取。</li>\n"
           "<li><b>Screenshots</b>：按 F12 保存的截图。</li>\n</ul>\n"
           "<p>这些文件都在游戏文件夹里。安装后从应用菜单启动的游戏，游戏文件夹是 "
           "<code>~/.local/share/tolvane-ultimate</code>，每个用户各有一个。</p>\n"
           "<p>阳光小于 0 或生命耗尽（默认 " +
           number(Life) + " 条）时游戏结束。</p>\n";
}

} // namespace

void makeManual(const std::string& root, const std::string& outDir) {
    const std::string path = outputPath(outDir, "index.html");
    const Pictures pictures(root, outDir);
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>Tolvane-Ultimate 游戏手册</title>\n<style>\n" +
        style() + "</style>\n</head>\n<body>\n<header><h1>Tolvane-Ultimate</h1><p>" +
        escape(Subtitle) + " · 游戏手册</p></header>\n<main>\n" +
        pictures.img("IMG_BACKGROUND", "Start.png", "标题画面", "screen") +
        "\n<nav><a href=\"#start\">开始游戏</a><a href=\"#keys\">按键</a>"
        "<a href=\"#shooters\">射手</a><a href=\"#peas\">豌豆</a>"
        "<a href=\"#zombies\">僵尸</a><a href=\"#cards\">升级卡与樱桃炸弹</a>"
        "<a href=\"#stages\">波次</a><a href=\"#files\">设置与存档</a></nav>\n" +
        "<p>操纵豌豆射手在草坪上移动，向从右边五条路走来的僵尸发射豌豆。发射要花阳光，"
        "消灭僵尸能赚回阳光；击杀数带来更多的僵尸、樱桃炸弹和升级卡。</p>\n" +
        startSection(pictures) + keysSection() + shootersSection(pictures) + peasSection(pictures) +
        zombiesSection(pictures) + itemsSection(pictures) + stagesSection() + filesSection() +
        "</main>\n</body>\n</html>\n";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        cannotWrite(path, "cannot open for writing");
    }
    const bool written = std::fwrite(html.data(), 1, html.size(), file) == html.size();
    if (std::fclose(file) != 0 || !written) {
        cannotWrite(path, "the disk refused it");
    }
}
