// Line-numbered value files: counting, reading lines and numbers, and the
// durable replacement of a file's value.
#include "config_scratch.h"

#include <climits>

namespace {

using ConfigValueFiles = ConfigScratch;

constexpr const char* Missing = nullptr;

TEST_F(ConfigValueFiles, ReadsLinesAndReportsErrorsInOrder) {
    struct Case {
        const char* Content; // Missing: no file at all
        int32_t Line;
        std::string Expected;
        int32_t Lines;
        LineFound Found;
    };
    const Case cases[] = {
        {"42", 1, "42", 1, LineFound::Line},
        {"7\n", 1, "7", 1, LineFound::Line},
        {"7\n", 2, LineBeyondEndErrorText, 1, LineFound::BeyondEnd},
        {"", 1, LineBeyondEndErrorText, 0, LineFound::BeyondEnd},
        {"1\n\n3", 2, "", 3, LineFound::Line},
        {"1\n\n3", 3, "3", 3, LineFound::Line},
        // A line that reads like an error text is still a line.
        {"Error 2: 文件不存在。", 1, FileMissingErrorText, 1, LineFound::Line},
        {"a\r\nb\r\n", 2, "b", 2, LineFound::Line},
        {"only\n", 0, LineNumberErrorText, 1, LineFound::BadLineNumber},
        {Missing, 0, LineNumberErrorText, 0, LineFound::BadLineNumber},
        {Missing, -1, LineNumberErrorText, 0, LineFound::BadLineNumber},
        {Missing, 1, FileMissingErrorText, 0, LineFound::Unopenable},
        {Missing, INT32_MAX, FileMissingErrorText, 0, LineFound::Unopenable},
    };
    for (const Case& c : cases) {
        std::filesystem::remove("value.ini");
        if (c.Content != Missing) {
            writeFile("value.ini", c.Content);
        }
        SCOPED_TRACE(std::string(c.Content ? c.Content : "(missing)") + " line " +
                     std::to_string(c.Line));
        LineFound found = LineFound::Line;
        EXPECT_EQ(readLine("value.ini", c.Line, &found), c.Expected);
        EXPECT_EQ(found, c.Found);
        EXPECT_EQ(countLines("value.ini"), c.Lines);
    }
}

TEST_F(ConfigValueFiles, ConvertsTheNumberAtTheStartOfALine) {
    struct Case {
        std::string Line;
        int32_t Expected;
        bool Ok;
    };
    const Case cases[] = {
        {"42", 42, true},
        {"  15abc", 15, true},
        {"600    window height", 600, true},
        {"\t+7", 7, true},
        {"-5", -5, true},
        {"0", 0, true},
        {"2147483647", INT32_MAX, true},
        {"-2147483648", INT32_MIN, true},
        {"2147483648", 0, false},
        {"-2147483649", 0, false},
        {"99999999999999999999999", 0, false},
        {"abc", 0, false},
        {"", 0, false},
        {"   ", 0, false},
        {"-", 0, false},
        {"- 5", 0, false},
    };
    for (const Case& c : cases) {
        writeFile("value.ini", c.Line + "\n");
        SCOPED_TRACE("\"" + c.Line + "\"");
        bool ok = !c.Ok;
        EXPECT_EQ(readLineInt("value.ini", 1, &ok), c.Expected);
        EXPECT_EQ(ok, c.Ok);
    }

    // Every error text fails the conversion rather than ending the program.
    bool ok = true;
    EXPECT_EQ(readLineInt("absent.ini", 1, &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(readLineInt("value.ini", 0), 0);
    EXPECT_EQ(readLineInt("value.ini", 9), 0);
}

TEST_F(ConfigValueFiles, CrLfReadsLikeLf) {
    const std::string lines[] = {"Heading", "700 note", "", "  -12", "last"};
    std::string lf, crlf;
    for (const std::string& line : lines) {
        lf += line + "\n";
        crlf += line + "\r\n";
    }
    writeFile("lf.ini", lf);
    writeFile("crlf.ini", crlf);
    EXPECT_EQ(countLines("crlf.ini"), countLines("lf.ini"));
    for (int32_t line = 1; line <= 6; ++line) {
        EXPECT_EQ(readLine("crlf.ini", line), readLine("lf.ini", line)) << "line " << line;
    }
    EXPECT_EQ(readLineInt("crlf.ini", 4), -12);
}

// The file must open for writing too: one the game could not rewrite reads as
// missing, while its lines can still be counted.
TEST_F(ConfigValueFiles, ReadOnlyFileReadsAsMissing) {
    writeFile("locked.ini", "5\n");
    makeReadOnly("locked.ini");
    if (!readOnlyHolds("locked.ini")) {
        GTEST_SKIP() << "this system lets the owner write a read-only file (Wine run as root)";
    }
    EXPECT_TRUE(runUnprivileged([] {
        return readLine("locked.ini", 1) == FileMissingErrorText &&
               readLine("locked.ini", 0) == LineNumberErrorText && countLines("locked.ini") == 1;
    }));
}

// Files a player's folder may hold in place of a value file: none may block
// the game or feed it without end, and each reads as a file that cannot be
// opened. The alarm turns a regression into a failure rather than a hang.
TEST_F(ConfigValueFiles, OddFilesNeverHangOrExhaust) {
    watchdog(30);
    struct Case {
        const char* Name;
        std::function<void()> Make;
        const char* Why; // part of describeUnopenable
    };
    std::vector<Case> cases = {
        {"folder", [] { std::filesystem::create_directory("value.ini"); }, "文件夹"},
        {"too large", [] { writeFile("value.ini", "7\n" + std::string(LargestValueFile, ' ')); },
         "太大（超过 64 KiB）"},
        {"absent", [] {}, "不存在"},
    };
    if (oddFilesCanBeMade()) {
        cases.push_back(
            {"named pipe", [] { ASSERT_TRUE(makeNamedPipe("value.ini")); }, "不是普通文件"});
        cases.push_back({"link to /dev/zero",
                         [] { ASSERT_TRUE(makeSymbolicLink("/dev/zero", "value.ini")); },
                         "不是普通文件"});
        cases.push_back({"link to nowhere",
                         [] { ASSERT_TRUE(makeSymbolicLink("absent", "value.ini")); },
                         "不存在之处"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove("value.ini");
        c.Make();
        EXPECT_EQ(readLine("value.ini", 1), FileMissingErrorText);
        EXPECT_EQ(readLine("value.ini", 0), LineNumberErrorText);
        EXPECT_EQ(countLines("value.ini"), 0);
        bool ok = true;
        EXPECT_EQ(readLineInt("value.ini", 1, &ok), 0);
        EXPECT_FALSE(ok);
        EXPECT_NE(describeUnopenable("value.ini").find(c.Why), std::string::npos)
            << describeUnopenable("value.ini");
    }

    // The bound is inclusive.
    writeFile("big.ini", "7\n" + std::string(LargestValueFile - 2, ' '));
    EXPECT_EQ(readLineInt("big.ini", 1), 7);
    EXPECT_EQ(countLines("big.ini"), 2);
    // A link to a regular file is followed.
    if (oddFilesCanBeMade()) {
        ASSERT_TRUE(makeSymbolicLink("big.ini", "linked.ini"));
        EXPECT_EQ(readLineInt("linked.ini", 1), 7);
        EXPECT_EQ(countLines("linked.ini"), 2);
    }
    watchdog(0);
}

TEST_F(ConfigValueFiles, WriteReplacesTheWholeContent) {
    struct Case {
        const char* Before; // Missing: no file yet
        int32_t Value;
        std::string After;
    };
    const Case cases[] = {
        {Missing, -3, "-3"},
        {"123456\nsecond line\n", 5, "5"},
        {"9", 0, "0"},
        {Missing, INT32_MIN, "-2147483648"},
        {Missing, INT32_MAX, "2147483647"},
    };
    const std::optional<std::filesystem::perms> permissions = newFilePermissions();
    for (const Case& c : cases) {
        std::filesystem::remove("User_Sun.ini");
        if (c.Before != Missing) {
            writeFile("User_Sun.ini", c.Before);
        }
        SCOPED_TRACE(c.After);
        EXPECT_TRUE(writeValueFile("User_Sun.ini", c.Value));
        EXPECT_EQ(readFile("User_Sun.ini"), c.After);
        EXPECT_EQ(readLineInt("User_Sun.ini", 1), c.Value);
        // A save is an ordinary file of the player's, not a private temporary.
        if (permissions) {
            EXPECT_EQ(std::filesystem::status("User_Sun.ini").permissions(), *permissions);
        }
        EXPECT_EQ(folderEntries(), std::vector<std::string>{"User_Sun.ini"});
    }

    std::filesystem::create_directory("saves");
    EXPECT_TRUE(writeValueFile("saves/User_Life.ini", 4));
    EXPECT_EQ(readFile("saves/User_Life.ini"), "4");
}

TEST_F(ConfigValueFiles, FailedWriteKeepsTheOldContentAndLeavesNoTemporary) {
    // A path in a folder that does not exist.
    EXPECT_FALSE(writeValueFile("nowhere/User_Sun.ini", 1));
    EXPECT_FALSE(std::filesystem::exists("nowhere"));

    // A target that cannot be replaced: a folder of the same name.
    std::filesystem::create_directory("User_Life.ini");
    writeFile("User_Life.ini/keep", "x");
    EXPECT_FALSE(writeValueFile("User_Life.ini", 4));
    EXPECT_EQ(readFile("User_Life.ini/keep"), "x");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"User_Life.ini"});

    // A folder the player may not write to.
    if (readOnlyFoldersHold()) {
        std::filesystem::create_directory("locked");
        writeFile("locked/User_Sun.ini", "77");
        lockFolder("locked");
        EXPECT_TRUE(runUnprivileged([] { return !writeValueFile("locked/User_Sun.ini", 5); }));
        EXPECT_EQ(readFile("locked/User_Sun.ini"), "77");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator("locked"),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

TEST(ConfigQuoteLineText, KeepsTextReadableAndShort) {
    EXPECT_EQ(quoteLineText("abc 窗口"), "abc 窗口");
    EXPECT_EQ(quoteLineText(std::string("a\x01\xff"
                                        "b",
                                        4)),
              "a??b");
    EXPECT_EQ(quoteLineText("\xe7\xaa"), "??"); // a character cut off at the end
    EXPECT_EQ(quoteLineText(std::string(30, 'x')), std::string(24, 'x') + "…");
}

} // namespace
