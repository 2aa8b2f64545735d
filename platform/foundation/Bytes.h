#pragma once

// Raw bytes (file contents, archives, image encodings) and their Base64 text form.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::string_view text);
std::string textOf(const Bytes& bytes);

std::string base64Encode(const Bytes& bytes);
// Nothing when the text is not Base64 (white space is skipped).
std::optional<Bytes> base64Decode(std::string_view text);

} // namespace foundation
