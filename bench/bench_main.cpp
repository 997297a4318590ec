// bench_main.cpp -- runs the benchmarks as usual, then prints every figure
// that has its reference in the same run as one ratio, taken from the medians
// when the run has repetitions (for example --benchmark_repetitions=9
// --benchmark_enable_random_interleaving=true on a busy machine).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Pairs of benchmark families measured side by side: for every case that ran
// under both, the reference's time over the measured one's. A reference
// without a case is one benchmark that every case is compared with. Times are
// processor time, or wall-clock time where the work is spread over threads.
struct RatioFamily {
    const char* Measured;
    const char* Reference;
    bool SameCase;
    bool WallClock;
    const char* Meaning;
};
const RatioFamily RatioFamilies[] = {
    {"BM_SpriteDrawAlpha/", "BM_SpriteSdlRle/", true, false,
     "times as fast as SDL's run-length blit"},
    {"BM_SpriteDrawAlpha/", "BM_SpriteRowCopy/", true, false, "times as fast as a plain row copy"},
    {"BM_Decode/", "BM_Decode/sdl_image_filtered", false, false,
     "times as fast as SDL_image on adaptively filtered files"},
    {"BM_LoadCatalogue/parallel", "BM_LoadCatalogue/serial", true, true,
     "times as fast as a load on one core"},
    {"BM_MixSecondLevelled/", "BM_MixSecondFull", false, false,
     "times as fast as the mix at full levels (the samples as they were without levels)"},
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type == Run::RT_Aggregate && !median)) {
                continue;
            }
            const std::string name = run.run_name.str();
            // A median replaces the single runs it summarises.
            if (median || times_.count(name) == 0 || !medians_[name]) {
                times_[name] = run.GetAdjustedCPUTime();
                wallTimes_[name] = run.GetAdjustedRealTime();
                medians_[name] = median;
                for (const auto& [counter, value] : run.counters) {
                    if (counter == "pixels_per_cycle") {
                        cycles_[name] = value;
                    }
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const {
        std::printf("\nFigures, each against its reference in this run:\n");
        for (const RatioFamily& family : RatioFamilies) {
            const std::string measured = family.Measured;
            const std::map<std::string, double>& times = family.WallClock ? wallTimes_ : times_;
            for (const auto& [name, time] : times) {
                if (name.rfind(measured, 0) != 0) {
                    continue;
                }
                const std::string item = name.substr(measured.size());
                const auto reference =
                    times.find(family.SameCase ? family.Reference + item : family.Reference);
                if (reference != times.end() && time > 0) {
                    std::printf("  %-40s %6.2f %s\n", (measured + item).c_str(),
                                reference->second / time, family.Meaning);
                }
            }
        }
        for (const auto& [name, value] : cycles_) {
            std::printf("  %-40s %6.2f pixels per cycle\n", name.c_str(), value);
        }
    }

private:
    std::map<std::string, double> times_;
    std::map<std::string, double> wallTimes_;
    std::map<std::string, bool> medians_;
    std::map<std::string, double> cycles_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
