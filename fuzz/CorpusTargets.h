#pragma once

// The fuzz targets of the corpus runner, by name: each target's entry point, renamed so that
// they all fit one program. The table is written when the build is configured.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

struct CorpusTarget {
    std::string_view name;
    int (*run)(const std::uint8_t* data, std::size_t size);
};

std::span<const CorpusTarget> corpusTargets();
