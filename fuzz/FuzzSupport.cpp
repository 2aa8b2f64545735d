/*
 * Gives the fuzz targets a scratch home, checks and a reader that cuts the input bytes into
 * values. LLVMFuzzerInitialize must run before a target uses the home: it makes a folder named
 * after the process, points the app's folders at it and arranges its removal at exit. Input hands
 * out bytes from the front and yields zeros or empty text once they run out, so a short input
 * still gives a full set of values.
 */
#include "fuzz/FuzzSupport.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/foundation/values/Image.h"
#include "platform/net/Reachability.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace fuzzsupport {

// The process that made the home.
pid_t homeOwner = 0;

namespace {

fs::path& homePath()
{
    // Allocated and not freed, so the path still exists when removeHome runs at exit.
    static fs::path* path = new fs::path();
    return *path;
}

// Only the process that made the home removes it (not the children of a corpus run).
void removeHome()
{
    if (::getpid() != homeOwner)
        return;
    std::error_code error;
    fs::remove_all(homePath(), error);
}

} // namespace

const fs::path& home() { return homePath(); }

fs::path emptyFolder(std::string_view name)
{
    const fs::path folder = home() / "scratch" / std::string(name);
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder, error);
    return folder;
}

void settle()
{
    auto& loop = foundation::RunLoop::main();
    // Stops after eight rounds even if work remains, so callbacks that keep posting more cannot
    // hang the target.
    for (int round = 0; round < 8 && loop.pump() > 0; ++round) {
    }
}

void writeFile(const fs::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool sameValue(const foundation::Value& a, const foundation::Value& b)
{
    using foundation::Value;
    if (a.kind() != b.kind())
        return false;
    switch (a.kind()) {
    case Value::Kind::Number:
        // NaN does not equal itself, so two NaN reals are matched here before the plain
        // comparison.
        if (a.number()->isReal() && b.number()->isReal())
            if (std::isnan(a.number()->doubleValue()) && std::isnan(b.number()->doubleValue()))
                return true;
        return a == b;
    case Value::Kind::Date:
        if (std::isnan(a.date()->timeIntervalSince1970()) && std::isnan(b.date()->timeIntervalSince1970()))
            return true;
        return a == b;
    case Value::Kind::Image:
        return a.image()->pngData() == b.image()->pngData();
    case Value::Kind::Array:
        return std::ranges::equal(*a.array(), *b.array(), sameValue);
    case Value::Kind::Dictionary:
        return std::ranges::equal(*a.dictionary(), *b.dictionary(), [](const auto& x, const auto& y) {
            return x.first == y.first && sameValue(x.second, y.second);
        });
    default:
        return a == b;
    }
}

void fail(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", condition, file, line);
    std::fflush(stderr);
    std::abort();
}

std::uint8_t Input::byte() { return used_ < size_ ? data_[used_++] : 0; }

std::uint64_t Input::integer64()
{
    // Most significant byte first, padded with zeros at the end of the input: the bytes 01 02
    // alone give 0x0102000000000000.
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = value << 8 | byte();
    return value;
}

double Input::real() { return std::bit_cast<double>(integer64()); }

std::string Input::text(std::size_t maxLength)
{
    // The list is evaluated left to right, so the length byte is already used up when the
    // remainder is measured: with 4 bytes left, a first byte of 10 and a maxLength of 8, the
    // length is 3.
    const std::size_t length = std::min<std::size_t>({byte(), maxLength, size_ - std::min(used_, size_)});
    std::string text(reinterpret_cast<const char*>(data_ + used_), length);
    used_ += length;
    return text;
}

std::string Input::rest()
{
    if (used_ >= size_)
        return {};
    std::string text(reinterpret_cast<const char*>(data_ + used_), size_ - used_);
    used_ = size_;
    return text;
}

} // namespace fuzzsupport

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The fuzzing thread owns the main run loop.
    foundation::RunLoop::main();
    auto& home = fuzzsupport::homePath();
    home = fs::temp_directory_path() / ("lumo-fuzz-" + std::to_string(::getpid()));
    std::error_code error;
    fs::remove_all(home, error);
    fs::create_directories(home, error);
    // create_directories resets the error, so a failed removal alone does not stop the run.
    if (error) {
        std::fprintf(stderr, "cannot make the scratch home %s: %s\n", home.c_str(), error.message().c_str());
        std::abort();
    }
    // Set in this process before a corpus run forks, so a child's exit finds another pid and
    // leaves the home alone.
    fuzzsupport::homeOwner = ::getpid();
    foundation::AppFolders::setHome(home);
    net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
    std::atexit(fuzzsupport::removeHome);
    return 0;
}
