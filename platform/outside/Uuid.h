#pragma once

// A 128-bit universally unique identifier, such as a beacon's proximity UUID. It is made only
// from the canonical text form, 32 hexadecimal digits (either case) in groups of 8, 4, 4, 4 and
// 12 joined by "-"; its text is that form with upper-case digits.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace outside {

class Uuid {
public:
    // Nothing for any other text (wrong groups, a character that is not a hexadecimal digit).
    static std::optional<Uuid> parse(std::string_view text);

    std::string uuidString() const;
    const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }
    bool operator==(const Uuid&) const = default;

private:
    Uuid() = default;

    std::array<std::uint8_t, 16> bytes_{};
};

} // namespace outside
