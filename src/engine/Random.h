#pragma once
// The game's random source: each engine has its own generator (seeded from the system until the game
// seeds it). `--seed N` makes every draw repeatable.
#include <cstdint>
#include <random>

struct Random {
    static void InitState(uint32_t seed) { Generator().seed(seed); }
    // Integers: min inclusive, max exclusive (max <= min gives min).
    static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
        return d(Generator());
    }
    // Floats: both ends inclusive.
    static float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
        return d(Generator());
    }
    static float value() { return Range(0.0f, 1.0f); }
    // The current engine's generator; without an engine, one of the process's own.
    static std::mt19937& Generator();
};
