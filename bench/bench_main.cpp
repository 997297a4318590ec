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

// Pairs of benchmark families measured on the same cases: for every case
// that ran under both, Reference's time over Measured's.
struct RatioFamily {
    const char* Measured;
    const char* Reference;
    const char* Meaning;
};
const RatioFamily RatioFamilies[] = {
    {"BM_SpriteDrawAlpha/", "BM_SpriteSdlRle/", "times as fast as SDL's run-length blit"},
    {"BM_SpriteDrawAlpha/", "BM_SpriteRowCopy/", "times as fast as a plain row copy"},
    {"BM_LoadCatalogue/parallel", "BM_LoadCatalogue/serial", "times as fast as a serial load"},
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
        std::printf("\nFigures (CPU time, %s):\n", medians_.empty() ? "no runs" : "one run");
        for (const RatioFamily& family : RatioFamilies) {
            const std::string measured = family.Measured;
            for (const auto& [name, time] : times_) {
                if (name.rfind(measured, 0) != 0) {
                    continue;
                }
                const std::string item = name.substr(measured.size());
                const auto reference = times_.find(family.Reference + item);
                if (reference != times_.end() && time > 0) {
                    std::printf("  %-28s %6.2f %s\n", (measured + item).c_str(),
                                reference->second / time, family.Meaning);
                }
            }
        }
        for (const auto& [name, value] : cycles_) {
            std::printf("  %-28s %6.2f pixels per cycle\n", name.c_str(), value);
        }
    }

private:
    std::map<std::string, double> times_;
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
