// Crash safety of the save: a save interrupted at every one of its file steps
// (the process killed there, or the step failing), and saves killed at random
// instants. After the next start the five files hold the whole old set or the
// whole new set, never a mix, and nothing is left behind.
#include "config_scratch.h"
#include "platform.h"

#include <cstdio>
#include <random>
#include <string>
#include <thread>

namespace {

using Set = SavedSet;

// In the order of ProgressPaths.
const char* const ProgressPaths[] = {"User_Sun.ini", "User_KillNumber.ini", "User_PeaClass.ini",
                                     "User_CherryBomb.ini", "User_Life.ini"};

std::vector<std::string> contentsOf(const Set& set) {
    return {std::to_string(set.Sun), std::to_string(set.KillNumber), std::to_string(set.PeaClass),
            std::to_string(set.CherryBombCount), std::to_string(set.Life)};
}

const Set OldSet{50, 10, 1, 1, 5};
const Set NewSet{123, 45, 2, 3, 4};
// A first save: no file before it.
const std::vector<std::string> NoFiles(5, "-");

int saveNewSet() {
    setLiveSet(NewSet);
    std::string failure;
    if (saveProgress(&failure)) {
        return 0;
    }
    // 2: the set was kept, 3: it waits for the next start.
    return failure.find("保留了原来的内容") != std::string::npos ? 2 : 3;
}

// What a child process does: save the new set, recover at start-up, or save
// two sets in turn without end until it is killed.
enum class Routine { Save, Recover, SaveForever };

int runRoutine(Routine routine) {
    switch (routine) {
    case Routine::Save:
        return saveNewSet();
    case Routine::Recover:
        recoverProgressSave();
        return 0;
    case Routine::SaveForever:
        for (int n = 0;; ++n) {
            setLiveSet(n % 2 == 0 ? NewSet : Set{7, 8, 3, 0, 1});
            std::string failure;
            saveProgress(&failure);
        }
    }
    return 1;
}

// A child's order: the plan, then the routine, as numbers on one line.
std::string orderOf(const FileStepPlan& plan, Routine routine) {
    return std::to_string(plan.FailAt) + " " + std::to_string(plan.Error) + " " +
           (plan.EndProcess ? "1" : "0") + " " + std::to_string(static_cast<int>(routine));
}

// What a child does with its order: the routine under the plan.
int runOrder(const std::string& order) {
    FileStepPlan plan;
    int end = 0;
    int routine = 0;
    std::sscanf(order.c_str(), "%d %d %d %d", &plan.FailAt, &plan.Error, &end, &routine);
    plan.EndProcess = end != 0;
    FileSteps = plan;
    return runRoutine(static_cast<Routine>(routine));
}

constexpr const char* ChildTest = "SaveCrashChild.DISABLED_Run";

// A child process in the scratch folder that runs routine under plan
// (platform.h's TestChild).
class Child : public TestChild {
public:
    Child(const FileStepPlan& plan, Routine routine)
        : TestChild(orderOf(plan, routine), ChildTest, runOrder) {}
};

// The child's side where the test program is started again for a child
// (Windows): skipped unless a Child started it.
TEST(SaveCrashChild, DISABLED_Run) {
    takeChildOrder(runOrder);
    GTEST_SKIP();
}

class SaveCrash : public ConfigScratch {
protected:
    void TearDown() override { FileSteps = FileStepPlan{}; }

    // The five files' whole contents; "-" for a missing file.
    static std::vector<std::string> onDisk() {
        std::vector<std::string> contents;
        for (const char* path : ProgressPaths) {
            contents.push_back(std::filesystem::exists(path) ? readFile(path) : "-");
        }
        return contents;
    }

    // Puts the folder in the state before a save: the given contents, nothing
    // else.
    void prepare(const std::vector<std::string>& before) {
        for (const auto& entry : std::filesystem::directory_iterator(Folder)) {
            std::filesystem::remove_all(entry.path());
        }
        for (size_t i = 0; i < before.size(); ++i) {
            if (before[i] != "-") {
                writeFile(ProgressPaths[i], before[i]);
            }
        }
    }

    // Runs routine in a child process under the plan; the child's exit code
    // (FileStepPlan::EndedExitCode when the plan ended it).
    static int inChild(const FileStepPlan& plan, Routine routine) {
        Child child(plan, routine);
        return child.wait();
    }

    // The steps of a whole save, counted on a save that runs through.
    int32_t stepsOfASave(const std::vector<std::string>& before) {
        prepare(before);
        FileSteps = FileStepPlan{};
        EXPECT_EQ(saveNewSet(), 0);
        const int32_t steps = FileSteps.Taken;
        FileSteps = FileStepPlan{};
        return steps;
    }

    // The next start: recovery, then what the folder holds. True when the
    // set is before or NewSet, whole, with nothing else left in the folder;
    // *isNew tells which.
    bool wholeAfterStart(const std::vector<std::string>& before, bool* isNew) {
        recoverProgressSave();
        bool whole = takeProgressProblems().empty();
        const std::vector<std::string> now = onDisk();
        *isNew = now == contentsOf(NewSet);
        whole = whole && (*isNew || now == before);
        for (const auto& entry : std::filesystem::directory_iterator(Folder)) {
            const std::string name = entry.path().filename().string();
            const bool progress = std::find(std::begin(ProgressPaths), std::end(ProgressPaths),
                                            name) != std::end(ProgressPaths);
            EXPECT_TRUE(progress) << name << " was left behind";
            whole = whole && progress;
        }
        EXPECT_TRUE(whole) << now[0] << " " << now[1] << " " << now[2] << " " << now[3] << " "
                           << now[4];
        return whole;
    }
};

// Every step of a save, from a whole old set and from no files at all: the
// process ends there, or the step fails with an I/O error or a full disk.
TEST_F(SaveCrash, InterruptedAtEveryStep) {
    int trials = 0, mixed = 0;
    for (const std::vector<std::string>& before : {contentsOf(OldSet), NoFiles}) {
        const int32_t steps = stepsOfASave(before);
        EXPECT_GT(steps, 20);
        for (int32_t step = 1; step <= steps; ++step) {
            struct Fate {
                bool EndProcess;
                int Error;
            };
            for (const Fate fate : {Fate{true, 0}, Fate{false, EIO}, Fate{false, ENOSPC}}) {
                SCOPED_TRACE("step " + std::to_string(step) + (fate.EndProcess ? " killed" : "") +
                             (fate.Error ? " error " + std::to_string(fate.Error) : ""));
                prepare(before);
                FileStepPlan plan;
                plan.FailAt = step;
                plan.EndProcess = fate.EndProcess;
                plan.Error = fate.Error;
                const int code = inChild(plan, Routine::Save);

                // What a game started now would load, before the recovery:
                // never a mix either.
                if (before != NoFiles) {
                    loadProgress();
                    takeProgressProblems();
                    const std::vector<std::string> loaded = {
                        std::to_string(SavedSun), std::to_string(SavedKillNumber),
                        std::to_string(SavedPeaClass), std::to_string(SavedCherryBombCount),
                        std::to_string(SavedLife)};
                    EXPECT_TRUE(loaded == before || loaded == contentsOf(NewSet));
                }
                // A save that said it worked holds the new set already; one
                // that said the set was kept, the old set with nothing left.
                if (code == 0) {
                    EXPECT_EQ(onDisk(), contentsOf(NewSet));
                }
                if (code == 2) {
                    EXPECT_EQ(onDisk(), before);
                    EXPECT_FALSE(std::filesystem::exists("User_Progress.journal"));
                }
                EXPECT_TRUE(code == (fate.EndProcess ? FileStepPlan::EndedExitCode : 0) ||
                            (!fate.EndProcess && (code == 2 || code == 3)))
                    << code;

                bool isNew = false;
                mixed += wholeAfterStart(before, &isNew) ? 0 : 1;
                ++trials;
            }
        }
    }
    RecordProperty("trials", trials);
    std::printf("%d interrupted saves, %d left a mixed or broken set\n", trials, mixed);
}

// A recovery can itself be cut short: every step of it, after a save that
// stopped at each step past its journal, and then a whole start.
TEST_F(SaveCrash, RecoveryInterruptedAtEveryStep) {
    const std::vector<std::string> before = contentsOf(OldSet);
    const int32_t steps = stepsOfASave(before);
    int trials = 0;
    for (int32_t step = 1; step <= steps; ++step) {
        prepare(before);
        FileStepPlan plan;
        plan.FailAt = step;
        plan.EndProcess = true;
        inChild(plan, Routine::Save);
        if (!std::filesystem::exists("User_Progress.journal")) {
            continue; // the old set, or already the new one: nothing to recover
        }
        // Keep this state to restore it before each interrupted recovery.
        std::vector<std::pair<std::string, std::string>> snapshot;
        for (const auto& entry : std::filesystem::directory_iterator(Folder)) {
            snapshot.emplace_back(entry.path().filename().string(),
                                  readFile(entry.path().string()));
        }
        for (int32_t recoveryStep = 1;; ++recoveryStep) {
            SCOPED_TRACE("save step " + std::to_string(step) + ", recovery step " +
                         std::to_string(recoveryStep));
            prepare({});
            for (const auto& [name, content] : snapshot) {
                writeFile(name, content);
            }
            FileStepPlan recoveryPlan;
            recoveryPlan.FailAt = recoveryStep;
            recoveryPlan.EndProcess = true;
            const int code = inChild(recoveryPlan, Routine::Recover);
            bool isNew = false;
            EXPECT_TRUE(wholeAfterStart(before, &isNew));
            EXPECT_TRUE(isNew) << "a journal in place means the new set";
            ++trials;
            if (code == 0 || HasFailure()) {
                break; // the recovery ran through before its step came
            }
        }
    }
    EXPECT_GT(trials, 0);
    std::printf("%d interrupted recoveries\n", trials);
}

// Real kills at random instants: a child saves two sets in turn without end,
// and is killed after a random wait.
TEST_F(SaveCrash, KilledAtRandomInstants) {
    const Set other{7, 8, 3, 0, 1};
    std::mt19937 random(20240611);
    int trials = 0;
    for (; trials < 100; ++trials) {
        prepare(contentsOf(OldSet));
        Child child(FileStepPlan{}, Routine::SaveForever);
        child.waitStarted();
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
        child.kill();

        recoverProgressSave();
        const std::vector<std::string> now = onDisk();
        const bool whole =
            now == contentsOf(OldSet) || now == contentsOf(NewSet) || now == contentsOf(other);
        EXPECT_TRUE(whole) << "trial " << trials << ": " << now[0] << " " << now[1] << " " << now[2]
                           << " " << now[3] << " " << now[4];
        EXPECT_EQ(folderEntries().size(), 5u) << "trial " << trials;
        if (HasFailure()) {
            break;
        }
    }
    std::printf("%d saves killed at random\n", trials);
}

// The order of the durable steps, which a killed process cannot show (it
// loses no folder entry that a power cut would): every new content written
// and flushed before the journal is renamed into place, the folder flushed
// before any file is replaced, the folder flushed again before the journal
// goes, and once more after.
TEST_F(SaveCrash, TheDurableStepsComeInTheirOrder) {
    prepare(contentsOf(OldSet));
    setLiveSet(NewSet);
    std::vector<std::string> trail;
    FileSteps.Trail = &trail;
    std::string failure;
    ASSERT_TRUE(saveProgress(&failure)) << failure;

    std::vector<std::string> expected;
    const auto written = [&](const std::string& file) {
        for (const char* step : {"create ", "write ", "flush ", "close "}) {
            expected.push_back(step + ("temporary of " + file));
        }
    };
    const char* const saveOrder[] = {"User_Sun.ini", "User_KillNumber.ini", "User_PeaClass.ini",
                                     "User_CherryBomb.ini", "User_Life.ini"};
    for (const char* file : saveOrder) {
        written(file);
    }
    written("User_Progress.journal");
    expected.push_back("rename temporary of User_Progress.journal to User_Progress.journal");
    expected.push_back("flush folder .");
    for (const char* file : saveOrder) {
        expected.push_back(std::string("rename temporary of ") + file + " to " + file);
    }
    expected.push_back("flush folder .");
    expected.push_back("remove User_Progress.journal");
    expected.push_back("flush folder .");
    EXPECT_EQ(trail, expected);
    EXPECT_EQ(onDisk(), contentsOf(NewSet));
}

} // namespace
