/*
 * Draws from one generator per thread, seeded at its first use, so no lock is needed.
 */
#include "app/helpers/LumoRandom.h"

#include <random>

namespace {

std::mt19937& engine()
{
    thread_local std::mt19937 generator{std::random_device{}()};
    return generator;
}

} // namespace

std::uint32_t LumoRandom::uniform32() { return static_cast<std::uint32_t>(engine()()); }

long long LumoRandom::between(long long from, long long to)
{
    // The distribution is undefined when its lower bound exceeds the upper.
    if (to <= from)
        return from;
    return std::uniform_int_distribution<long long>(from, to)(engine());
}
