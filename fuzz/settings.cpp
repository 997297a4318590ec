// settings.cpp -- fuzz target: the settings load over an arbitrary Config.ini.
//
// Whatever the file holds, every setting ends inside the range the game
// needs, each line takes its own number when that is usable and the shipped
// value otherwise, every unusable line is named, and the reload keeps the
// kill count.
#include "fuzz_support.h"

#include "config/config.h"
#include "config_expected_settings.h"
#include "world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InScratchFolder inScratch;
    writeFile("Config.ini", std::string(reinterpret_cast<const char*>(data), size));

    for (const bool reload : {false, true}) {
        const int32_t killsBefore = KillNumber = 4321;
        if (reload) {
            reloadSettings();
        } else {
            readSettings();
        }
        const std::vector<std::string> problems = takeSettingsProblems();
        fuzz::quiet();

        size_t unusable = 0;
        for (const ExpectedSetting& e : ExpectedSettings) {
            if (reload && e.Value == &KillNumber) {
                fuzz::check(KillNumber == killsBefore, "the reload keeps the kill count");
                continue;
            }
            bool ok = false;
            const int32_t number = readLineInt("Config.ini", e.Line, &ok);
            const bool usable = ok && number >= e.Least && number <= e.Most;
            fuzz::check(*e.Value == (usable ? number : e.Shipped),
                        "a line gives its number or the shipped value");
            fuzz::check(*e.Value >= e.Least && *e.Value <= e.Most, "every setting is in its range");
            unusable += usable ? 0 : 1;
        }
        fuzz::quiet();
        // One message for an unusable file, else one per unusable line.
        LineFound found = LineFound::Line;
        readLine("Config.ini", 1, &found);
        const bool fileUnusable = found == LineFound::Unopenable;
        fuzz::check(problems.size() == (fileUnusable ? 1 : unusable),
                    "each unusable line is named");
        for (const std::string& problem : problems) {
            fuzz::check(problem.find("Config.ini") != std::string::npos,
                        "a message names the file");
            fuzz::check(fuzz::validUtf8(problem), "a message is valid UTF-8");
        }
        if (reload) {
            fuzz::check(ShooterStep == ShooterStepSetting, "the shooter's step follows the reload");
        }
    }
    return 0;
}
