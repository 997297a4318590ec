// The text catalogue: the compiled translations, the choice of language, and
// texts that are put together only when they are shown.
#include "config_scratch.h"
#include "support.h"

#include "render/render.h"
#include "world/tables.h"
#include "world/texts.h"

#include "world/language_catalogues.h"

#include <gtest/gtest.h>

#include <algorithm>

// The broken translation the tests read (tests/CMakeLists.txt embeds it).
extern const LanguageCatalogue BrokenCatalogues[];
extern const int BrokenCataloguesCount;

namespace {

// Every test leaves the game in its first language, as the others expect.
class Texts : public GameTest {
protected:
    void TearDown() override { PlayerLanguage = Language::Chinese; }
};

TEST_F(Texts, ChineseIsSaidAsWrittenAndEnglishFromItsCatalogue) {
    const char* text = "游戏结束，是否重新开始";
    EXPECT_EQ(sayIn(Language::Chinese, text), text);
    EXPECT_STREQ(sayIn(Language::English, text), "Game over. Play again?");
    EXPECT_STREQ(sayIn(Language::English, "是"), "Yes");
    // A text the catalogue does not hold is said in Chinese rather than lost.
    EXPECT_STREQ(sayIn(Language::English, "没有这句话"), "没有这句话");
    EXPECT_FALSE(hasTranslation(Language::English, "没有这句话"));
    // The header entry of a catalogue is no translation of the empty text.
    EXPECT_STREQ(sayIn(Language::Chinese, ""), "");
}

TEST_F(Texts, PatternsFillTheirPlaceholders) {
    struct Case {
        const char* Pattern;
        std::initializer_list<std::string> Args;
        const char* Filled;
    };
    const Case cases[] = {
        {"%s 第 %d 行（%s）", {"Config.ini", "5", "x"}, "Config.ini 第 5 行（x）"},
        {"%2$s then %1$s", {"a", "b"}, "b then a"},
        {"100%% %s", {"done"}, "100% done"},
        {"%s and %s", {"only"}, "only and "},
        {"no placeholder", {"unused"}, "no placeholder"},
        {"trailing %", {}, "trailing %"},
        {"%x stays", {"a"}, "%x stays"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fillPattern(c.Pattern, c.Args), c.Filled) << c.Pattern;
    }
}

TEST_F(Texts, TheDesktopsFirstNamedLanguageIsChosen) {
    struct Case {
        std::vector<std::string> Locales;
        Language Chosen;
    };
    const Case cases[] = {
        {{}, Language::Chinese},
        {{"C"}, Language::Chinese},
        {{"POSIX"}, Language::Chinese},
        {{"zh_CN"}, Language::Chinese},
        {{"zh-Hant-TW"}, Language::Chinese},
        {{"en_US"}, Language::English},
        {{"de"}, Language::English},
        {{"C", "fr_FR"}, Language::English},
        {{"en_GB", "zh_CN"}, Language::English},
        {{"zh", "en"}, Language::Chinese},
        // "zhx" is no Chinese
        {{"zhx"}, Language::English},
    };
    for (const Case& c : cases) {
        headlessSetPreferredLocales(c.Locales);
        chooseLanguage();
        EXPECT_EQ(PlayerLanguage, c.Chosen) << (c.Locales.empty() ? "" : c.Locales[0]);
    }
}

// A translation with holes and faults (tests/fixtures/broken_texts.po) in
// place of the English one: each text it cannot give is said in Chinese, and
// standard error names the file and the text, once.
TEST_F(Texts, ABrokenTranslationFallsBackToChineseTextByTextAndSaysWhich) {
    ASSERT_EQ(BrokenCataloguesCount, 1);
    useCatalogue(Language::English, BrokenCatalogues[0].Data, BrokenCatalogues[0].Size, "po/xx.po");
    struct Case {
        const char* Chinese;
        std::initializer_list<std::string> Args;
        const char* Said;
        const char* Fault; // what is told, or null for a text said as translated
    };
    const Case cases[] = {
        {"生命", {}, "Lifes", nullptr},
        {"暂停 %s", {"P"}, "P to pause", nullptr},
        {"游戏结束，是否重新开始", {}, "游戏结束，是否重新开始", "no translation of"},
        {"减速", {}, "减速", "no translation of"},         // fuzzy: left out
        {"击杀僵尸", {}, "击杀僵尸", "no translation of"}, // empty
        {" 击杀 %d  ", {"7"}, " 击杀 7  ", "broken translation (other placeholders) of"},
        {"伤害 %d", {"3"}, "伤害 3", "broken translation (other placeholders) of"},
    };
    for (int twice = 0; twice < 2; ++twice) {
        for (const Case& c : cases) {
            EXPECT_EQ(sayfIn(Language::English, c.Chinese, c.Args), c.Said) << c.Chinese;
        }
    }
    const std::vector<std::string> told = textProblems();
    for (const Case& c : cases) {
        const auto count = std::count_if(told.begin(), told.end(), [&](const std::string& line) {
            return line.find(std::string("\"") + c.Chinese + "\"") != std::string::npos;
        });
        if (c.Fault == nullptr) {
            EXPECT_EQ(count, 0) << c.Chinese;
            continue;
        }
        EXPECT_EQ(count, 1) << c.Chinese << " is told once";
        const std::string line =
            "po/xx.po: " + std::string(c.Fault) + " \"" + c.Chinese + "\"; it is said in Chinese";
        EXPECT_NE(std::find(told.begin(), told.end(), line), told.end()) << line;
    }
    // A text with a context is its own entry: found under its context only.
    EXPECT_STREQ(sayAsIn(Language::English, "a column", "按键"), "Key");
    EXPECT_STREQ(sayAsIn(Language::English, "a heading", "按键"), "按键");
    EXPECT_STREQ(sayIn(Language::English, "按键"), "按键");
    const std::vector<std::string> toldLater = textProblems();
    EXPECT_NE(std::find(toldLater.begin(), toldLater.end(),
                        "po/xx.po: no translation of \"按键\" (a heading); it is said in Chinese"),
              toldLater.end());
    EXPECT_EQ(languageName(Language::English), "Testish");

    useCatalogue(Language::English, nullptr, 0, "");
    EXPECT_STREQ(sayIn(Language::English, "减速"), "Slows");
    EXPECT_EQ(languageName(Language::English), "English");
}

// The languages are a list the build writes from po/, Chinese first: each
// found again by its code, the step round from the last to the first.
TEST_F(Texts, TheLanguagesAreAListRoundFromTheLastToTheFirst) {
    ASSERT_GE(LanguageCount, 2);
    EXPECT_STREQ(languageCode(Language::Chinese), "zh");
    EXPECT_STREQ(languageCode(Language::English), "en");
    EXPECT_EQ(languageName(Language::Chinese), "中文");
    EXPECT_FALSE(languageOfCode("xx").has_value());
    EXPECT_FALSE(languageOfCode("").has_value());
    Language at = Language::Chinese;
    for (int l = 0; l < LanguageCount; ++l) {
        EXPECT_EQ(at, Language(l));
        EXPECT_EQ(languageOfCode(languageCode(at)), at);
        EXPECT_EQ(nextLanguage(nextLanguage(at, 1), -1), at);
        at = nextLanguage(at, 1);
    }
    EXPECT_EQ(at, Language::Chinese);
    EXPECT_EQ(nextLanguage(Language::Chinese, -1), Language(LanguageCount - 1));
}

// Every text of the game's tables that the HUD or a notice names.
TEST_F(Texts, EveryTableTextHasAnEnglishTranslation) {
    for (const PeaKindRow& row : PeaKinds) {
        EXPECT_TRUE(hasTranslation(Language::English, row.Name)) << row.Name;
    }
    for (const ZombieKind& kind : ZombieKinds) {
        EXPECT_TRUE(hasTranslation(Language::English, kind.DisplayName)) << kind.DisplayName;
    }
}

// The settings are read before the player can choose a language on the
// title screen; what was wrong is told in the language chosen by then.
TEST_F(Texts, ProblemsFoundBeforeTheChoiceAreToldInTheChosenLanguage) {
    writeFile("Config.ini", "\n\n\n\n   \n");
    readSettings();
    PlayerLanguage = Language::English;
    const std::vector<std::string> problems = takeSettingsProblems();
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0], "Config.ini line 2 (window height) is empty; 700 is used instead.");
    EXPECT_NE(std::find(problems.begin(), problems.end(),
                        "Config.ini has only 5 lines; line 6 (kills per cherry bomb) is missing; "
                        "30 is used instead."),
              problems.end());
}

TEST_F(Texts, TheHudSpeaksThePlayersLanguage) {
    PlayerLanguage = Language::English;
    drawHud();
    const std::vector<std::string> texts = headlessLogLines("text ");
    std::string all;
    for (const std::string& line : texts) {
        all += line.substr(line.find('|') + 1) + "\n";
    }
    EXPECT_NE(all.find("Pea kind          Stats\n"), std::string::npos) << all;
    EXPECT_NE(all.find("Pause E\n"), std::string::npos) << all;
    const std::string cost = " Cost " + std::to_string(PeaKinds[PeaKind].Cost) + "  \n";
    EXPECT_NE(all.find(cost), std::string::npos) << all;
    EXPECT_EQ(all.find_first_of("\xe4\xe5\xe6\xe7\xe8\xe9"), std::string::npos)
        << "a Chinese text left in the English HUD:\n"
        << all;
}

} // namespace

namespace {

// Every picture with words has its English twin, of the same size, so that
// the game's regions fit it; pictures without words are not duplicated.
TEST_F(Texts, EveryWordedPictureExistsInEnglishAtTheChineseSize) {
    if (!linkGameResources()) {
        GTEST_SKIP() << "no RESOURCE tree in " << TOLVANE_GAME_DIR;
    }
    int worded = 0;
    for (const CatalogueEntry& entry : imageCatalogue()) {
        const std::string english = cataloguePathIn(entry, Language::English);
        const std::string chinese = cataloguePathIn(entry, Language::Chinese);
        if (!catalogueWorded(entry)) {
            EXPECT_EQ(english, chinese);
            continue;
        }
        ++worded;
        KitImage zh, en;
        ASSERT_TRUE(kitLoadImage(zh, chinese.c_str(), 0, 0)) << chinese;
        ASSERT_TRUE(kitLoadImage(en, english.c_str(), 0, 0)) << english;
        EXPECT_EQ(en.Width, zh.Width) << english;
        EXPECT_EQ(en.Height, zh.Height) << english;
        EXPECT_NE(en.Pixels, zh.Pixels) << english << " has the Chinese picture's pixels";
    }
    // The title, the menu, the pause panel, the options and the game over.
    EXPECT_EQ(worded, 5 + 2 * AlmanacPageCount + UpgradeCardCount);
}

// A language without its own picture shows the Chinese one; with its own,
// that one.
TEST_F(Texts, TheCatalogueLoadsThePlayersLanguageAndFallsBackToChinese) {
    const CatalogueEntry* start = nullptr;
    for (const CatalogueEntry& entry : imageCatalogue()) {
        start = entry.Image == &ImgStart ? &entry : start;
    }
    ASSERT_NE(start, nullptr);
    PlayerLanguage = Language::English;
    EXPECT_EQ(cataloguePath(*start), "RESOURCE/IMG/IMG_BACKGROUND/Start.png");
    std::filesystem::create_directories("RESOURCE/lang/en/IMG/IMG_BACKGROUND");
    writeFile("RESOURCE/lang/en/IMG/IMG_BACKGROUND/Start.png", "");
    EXPECT_EQ(cataloguePath(*start), "RESOURCE/lang/en/IMG/IMG_BACKGROUND/Start.png");
    PlayerLanguage = Language::Chinese;
    EXPECT_EQ(cataloguePath(*start), "RESOURCE/IMG/IMG_BACKGROUND/Start.png");
}

} // namespace

namespace {

TEST_F(Texts, TheTitlesLanguageButtonSwitchesAtOnceAndIsRemembered) {
    headlessSetPreferredLocales({"zh_CN"});
    chooseLanguage();
    clickAt(TitleLanguageRegion.X0, TitleLanguageRegion.Y0);
    clickAt(TitleStartArea.X1, TitleStartArea.Y1);
    runTitleScreen();
    EXPECT_EQ(PlayerLanguage, Language::English);
    EXPECT_NE(readFile("Preferences.ini").find("Language=en\n"), std::string::npos);
    const std::vector<std::string> texts = headlessLogLines("text ");
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts.back().find("中文 / English"), std::string::npos) << texts.back();

    // A new start keeps the player's choice over the desktop's language.
    headlessReset();
    headlessSetPreferredLocales({"zh_CN"});
    resetWorld();
    EXPECT_EQ(PlayerLanguage, Language::English);

    // And back: a click just outside the button does nothing.
    freshKit();
    clickAt(titleLanguageRegion().X1 + 1, titleLanguageRegion().Y0);
    clickAt(titleLanguageRegion().X1, titleLanguageRegion().Y1);
    clickAt(TitleStartArea.X0, TitleStartArea.Y0);
    runTitleScreen();
    EXPECT_EQ(PlayerLanguage, Language::Chinese);
    EXPECT_NE(readFile("Preferences.ini").find("Language=zh\n"), std::string::npos);
}

} // namespace
