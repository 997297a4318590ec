// Keys a player changes in the preferences file: a moved key plays, a broken
// line is named and changes nothing else, and a key bound twice is refused.
#include "play_support.h"

#include "config/config.h"
#include "files.h"

namespace {

class KeyBindingsTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        takePreferencesProblems();
    }
    // The preferences file with this content, read as at start-up.
    std::vector<std::string> readWith(const std::string& content) {
        writeFile(PreferencesPath, content);
        takePreferencesProblems();
        resetWorld();
        headlessReset();
        return takePreferencesProblems();
    }
    void press(int code) {
        headlessPushKey(code);
        handleKey();
    }
    static void expectDefaultsBut(std::initializer_list<Action> changed) {
        for (const ActionRow& row : ActionRows) {
            if (std::find(changed.begin(), changed.end(), row.What) != changed.end()) {
                continue;
            }
            const int index = static_cast<int>(row.What);
            EXPECT_EQ(ActionKeys[index][0], row.DefaultKeys[0]) << row.Name;
            EXPECT_EQ(ActionKeys[index][1], row.DefaultKeys[1]) << row.Name;
        }
    }
};

// Fire on Space and left on H: those keys do it, the old ones no longer do,
// and everything else stays as shipped.
TEST_F(KeyBindingsTest, FireOnSpaceAndLeftOnHPlay) {
    ASSERT_TRUE(readWith("Fire=Space\nMoveLeft=h\n").empty());
    expectDefaultsBut({Action::FireVolley, Action::MoveLeft});
    Sun = 100;
    press(' ');
    EXPECT_GT(LivePeas.Count, 0);
    const int32_t peas = LivePeas.Count;
    press('j');
    EXPECT_EQ(LivePeas.Count, peas);
    press('H');
    EXPECT_EQ(ShooterX, 290);
    EXPECT_EQ(FacingRight, 0);
    press('a');
    press(KitKeyLeft);
    EXPECT_EQ(ShooterX, 290);
    press('d');
    EXPECT_EQ(ShooterX, 300);
    // The menus follow the moved keys too.
    EXPECT_EQ(screenKeyOf('h'), ScreenKey::Left);
    EXPECT_EQ(screenKeyOf('a'), ScreenKey::None);
}

TEST_F(KeyBindingsTest, BrokenLinesAreNamedAndChangeNothingElse) {
    const std::string file = PreferencesPath;
    struct Case {
        const char* Content;
        std::vector<std::string> Problems;
    };
    const Case cases[] = {
        {"Fire=F9\nBomb=B\n", {file + " 第 1 行：“Fire”的值“F9”不能用，保持默认。"}},
        {"Fire=f12\nBomb=B\n", {file + " 第 1 行：“Fire”的值“f12”不能用，保持默认。"}},
        {"Fire=Space Enter Tab\nBomb=B\n",
         {file + " 第 1 行：“Fire”的值“Space Enter Tab”不能用，保持默认。"}},
        {"Fire=Nope\nBomb=B\n", {file + " 第 1 行：“Fire”的值“Nope”不能用，保持默认。"}},
        {"Fire=\nBomb=B\n", {file + " 第 1 行：“Fire”的值“”不能用，保持默认。"}},
        {"Jump=K\nBomb=B\n", {file + " 第 1 行：不认识的名称“Jump”，已忽略。"}},
        // J stays with Fire, which the file left alone: Pause gives way.
        {"Pause=J\nBomb=B\n", {file + "：按键“J”已给了“Fire”，“Pause”保持默认。"}},
        // Two changed actions on one key: the later one gives way.
        {"Fire=K\nAlmanac=K\nBomb=B\n", {file + "：按键“K”已给了“Fire”，“Almanac”保持默认。"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Content);
        EXPECT_EQ(readWith(c.Content), c.Problems);
        // The good line counts; the broken one leaves its action as shipped.
        EXPECT_EQ(actionOfKey('b'), Action::ThrowBomb);
        EXPECT_EQ(actionOfKey('p'), Action::NoAction);
        const bool fireMoved = std::string(c.Content).starts_with("Fire=K");
        expectDefaultsBut({Action::ThrowBomb, fireMoved ? Action::FireVolley : Action::NoAction});
    }
}

// The game writes back what the player changed, and only that.
TEST_F(KeyBindingsTest, ChangedKeysAreWrittenAndReadBack) {
    ASSERT_TRUE(readWith("MoveUp=I Up\nFire=space\n").empty());
    std::string failure;
    ASSERT_TRUE(writePreferences(&failure)) << failure;
    const std::string written = readFile(PreferencesPath);
    EXPECT_NE(written.find("MoveUp=I Up\n"), std::string::npos) << written;
    EXPECT_NE(written.find("Fire=Space\n"), std::string::npos) << written;
    EXPECT_EQ(written.find("MoveDown"), std::string::npos) << written;
    ASSERT_TRUE(readWith(written).empty());
    EXPECT_EQ(actionOfKey('I'), Action::MoveUp);
    EXPECT_EQ(actionOfKey(KitKeyUp), Action::MoveUp);
    EXPECT_EQ(actionOfKey(' '), Action::FireVolley);
}

} // namespace
