// benchmark.h -- the few parts of Google Benchmark's interface that the pass
// and blend benchmarks use, for a build that has no libbenchmark (the wasm
// build: Debian ships it for the host alone). The same benchmark sources then
// time the same work in wasm and natively, through the same loop
// (bench/web/shim_main.cpp runs them).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace benchmark {

enum TimeUnit { kNanosecond, kMicrosecond, kMillisecond, kSecond };

class State {
public:
    explicit State(int64_t iterations) : max_(iterations) {}

    // The range-for loop over the iterations; the wall clock runs from the
    // first step to the last.
    struct Iterator {
        State* state;
        int64_t left;
        bool operator!=(const Iterator&) const {
            if (left > 0) {
                return true;
            }
            state->finish();
            return false;
        }
        void operator++() { --left; }
        int operator*() const { return 0; }
    };
    Iterator begin() {
        start_ = std::chrono::steady_clock::now();
        return Iterator{this, max_};
    }
    Iterator end() { return Iterator{this, 0}; }

    void SetIterationTime(double seconds) { manualSeconds_ += seconds; }
    int64_t iterations() const { return max_; }
    void SkipWithError(const char* message) { error_ = message; }
    void SetItemsProcessed(int64_t) {}

    std::map<std::string, double> counters;

    double wallSeconds() const { return wallSeconds_; }
    double manualSeconds() const { return manualSeconds_; }
    const std::string& error() const { return error_; }

private:
    void finish() {
        wallSeconds_ =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    int64_t max_;
    std::chrono::steady_clock::time_point start_;
    double wallSeconds_ = 0;
    double manualSeconds_ = 0;
    std::string error_;
};

namespace internal {

struct Benchmark {
    std::string Name;
    std::function<void(State&)> Run;
    bool ManualTime = false;
    Benchmark* UseManualTime() {
        ManualTime = true;
        return this;
    }
    // Every figure is printed in microseconds.
    Benchmark* Unit(TimeUnit) { return this; }
};

inline std::vector<Benchmark*>& registry() {
    static std::vector<Benchmark*> benchmarks;
    return benchmarks;
}

inline Benchmark* add(std::string name, std::function<void(State&)> run) {
    registry().push_back(new Benchmark{std::move(name), std::move(run)});
    return registry().back();
}

} // namespace internal

// Keeps the compiler from dropping work whose result nothing reads: the
// value's address escapes into a volatile, and memory is taken as read.
template <class T> inline void DoNotOptimize(T&& value) {
    static const void* volatile sink;
    sink = &value;
    std::atomic_signal_fence(std::memory_order_seq_cst);
}
inline void ClobberMemory() {
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

} // namespace benchmark

#define TOLVANE_SHIM_CAT2(a, b) a##b
#define TOLVANE_SHIM_CAT(a, b) TOLVANE_SHIM_CAT2(a, b)
#define BENCHMARK(fn)                                                                              \
    [[maybe_unused]] static ::benchmark::internal::Benchmark* TOLVANE_SHIM_CAT(shimBench,          \
                                                                               __LINE__) =         \
        ::benchmark::internal::add(#fn, [](::benchmark::State& s) { fn(s); })
#define BENCHMARK_CAPTURE(fn, label, ...)                                                          \
    [[maybe_unused]] static ::benchmark::internal::Benchmark* TOLVANE_SHIM_CAT(shimBench,          \
                                                                               __LINE__) =         \
        ::benchmark::internal::add(#fn "/" #label,                                                 \
                                   [](::benchmark::State& s) { fn(s, __VA_ARGS__); })
