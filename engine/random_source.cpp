#include "engine/random_source.h"

#include <chrono>
#include <cmath>
#include <random>

namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator;
    return generator;
}

}  // namespace

Extended RandomUniform() {
    // 64 random bits fill the 64-bit significand exactly, so the value stays below 1.
    return std::ldexp(static_cast<Extended>(Generator()()), -64);
}

void SeedRandomFromClock() {
    SeedRandom(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

void SeedRandom(std::uint64_t seed) { Generator().seed(seed); }
