#pragma once

// Random numbers for the client's small draws (icon file names, anonymous names, option order):
// uniform, seeded from the system's random source, safe from any thread. Not for secrets
// (LumoCipher has those).
#include <cstdint>

class LumoRandom {
public:
    static std::uint32_t uniform32();
    // A number from `from` to `to`, both included; `from` when the range is empty.
    static long long between(long long from, long long to);
};
