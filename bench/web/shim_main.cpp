// shim_main.cpp -- runs the benchmarks registered through the shim's
// benchmark.h and prints one line per benchmark for bench/web_figures.sh:
//
//   RESULT <name> <median us> <fastest us> <slowest us> <iterations>
//
// A benchmark's iteration count grows until one run takes at least a fifth of
// a second; then that many iterations run `repetitions` times, and the figure
// is the median of the repetitions' mean iteration times (the time the
// benchmark measured itself where it does). Arguments: a comma-separated list
// of name prefixes to run (all when empty) and the repetitions (5).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double MinSeconds = 0.2;

bool wanted(const std::string& name, const std::string& filter) {
    if (filter.empty()) {
        return true;
    }
    size_t from = 0;
    while (from <= filter.size()) {
        const size_t comma = std::min(filter.find(',', from), filter.size());
        const std::string prefix = filter.substr(from, comma - from);
        if (!prefix.empty() && name.rfind(prefix, 0) == 0) {
            return true;
        }
        from = comma + 1;
    }
    return false;
}

// Seconds per iteration of one run of the given length, or a negative value
// when the benchmark gave up.
double runOnce(const benchmark::internal::Benchmark& bench, int64_t iterations) {
    benchmark::State state(iterations);
    bench.Run(state);
    if (!state.error().empty()) {
        std::printf("SKIPPED %s: %s\n", bench.Name.c_str(), state.error().c_str());
        return -1;
    }
    const double seconds = bench.ManualTime ? state.manualSeconds() : state.wallSeconds();
    return seconds / static_cast<double>(iterations);
}

} // namespace

int main(int argc, char** argv) {
    const std::string filter = argc > 1 ? argv[1] : "";
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    int ran = 0;
    for (const benchmark::internal::Benchmark* bench : benchmark::internal::registry()) {
        if (!wanted(bench->Name, filter)) {
            continue;
        }
        int64_t iterations = 1;
        double each = runOnce(*bench, iterations);
        while (each >= 0 && each * static_cast<double>(iterations) < MinSeconds &&
               iterations < (int64_t{1} << 30)) {
            iterations *=
                each > 0 ? std::clamp<int64_t>(
                               static_cast<int64_t>(MinSeconds / (each * iterations) * 1.4), 2, 10)
                         : 10;
            each = runOnce(*bench, iterations);
        }
        if (each < 0) {
            continue;
        }
        std::vector<double> times;
        for (int r = 0; r < repetitions && each >= 0; ++r) {
            each = runOnce(*bench, iterations);
            times.push_back(each * 1e6);
        }
        if (each < 0) {
            continue;
        }
        std::sort(times.begin(), times.end());
        std::printf("RESULT %s %.3f %.3f %.3f %lld\n", bench->Name.c_str(), times[times.size() / 2],
                    times.front(), times.back(), static_cast<long long>(iterations));
        std::fflush(stdout);
        ++ran;
    }
    std::printf("DONE %d\n", ran);
    return ran > 0 ? 0 : 1;
}
