// xorshift.h -- the fixed-seed generator behind every scatter of grass,
// cloud, spark and noise: the same seed gives the same bytes on every run
// and every machine, so the generated tree can be compared file by file.
#pragma once

#include <cstdint>

struct XorShift {
    uint32_t State; // never 0, or the sequence sticks there

    uint32_t next() {
        State ^= State << 13;
        State ^= State >> 17;
        State ^= State << 5;
        return State;
    }
    // [0, 1) in steps of 2^-24, for positions and sizes.
    double unit() { return (next() & 0xffffff) / 16777216.0; }
    // [-1, 1) from the whole word: white noise for the sound effects.
    double bipolar() { return next() / 2147483648.0 - 1.0; }
    // [lo, hi) in 100000 steps.
    double between(double lo, double hi) { return lo + (hi - lo) * (next() % 100000u) / 100000.0; }
};
