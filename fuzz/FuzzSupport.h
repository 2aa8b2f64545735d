#pragma once

// What every fuzz target shares. A target is a function over (data, size) that must never crash,
// leak, hang or trip a sanitizer, for any input; where a property must hold (a round trip, a
// value read back as it was written) it says so with FUZZ_CHECK, which ends the process.
//
// The set-up (LLVMFuzzerInitialize, the same for every target) gives the process a scratch app
// home under the temporary folder, makes the calling thread the main thread, and sets the
// network to "not reachable", so that no input ever makes a request leave the machine: every
// transfer a reader starts (a theme image address, say) fails at once. The home is removed when
// the process ends normally.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/foundation/values/Value.h"

namespace fuzzsupport {

// The scratch app home of the process.
const std::filesystem::path& home();
// A fresh empty folder inside the home, the same path on every call with the same name.
std::filesystem::path emptyFolder(std::string_view name);
// Runs what the last input left on the main run loop.
void settle();
// Writes the bytes to the file, replacing it.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

// Value equality for round trips: as ==, except that a NaN (a real or a date) matches a NaN,
// which == never does, and images match by their PNG bytes rather than by identity.
bool sameValue(const foundation::Value& a, const foundation::Value& b);

[[noreturn]] void fail(const char* condition, const char* file, int line);

// Parameters read off the front of an input; past its end every read gives zero or empty.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte();
    bool flag() { return byte() & 1; }
    // 0 .. count - 1 (0 when count is 0).
    std::size_t choose(std::size_t count) { return count ? byte() % count : 0; }
    std::uint64_t integer64();
    double real();
    // A text of at most maxLength bytes: a length byte, then that many bytes.
    std::string text(std::size_t maxLength = 255);
    // Everything not read yet.
    std::string rest();
    bool empty() const { return used_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t used_ = 0;
};

} // namespace fuzzsupport

#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            ::fuzzsupport::fail(#condition, __FILE__, __LINE__);                                                       \
    } while (false)

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
