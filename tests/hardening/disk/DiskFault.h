#pragma once

// A disk that fails on demand: every file write through foundation::FileWriter under a folder
// fails with the given error (ENOSPC: the disk is full; EACCES: the home cannot be written), and
// the SQLite files cannot grow. Holds as root, where file modes stop nothing. The fault goes with
// the object, or at heal().
#include "platform/foundation/files/FileWriter.h"
#include "storage/Database.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

namespace disktest {

namespace fs = std::filesystem;

class DiskFault {
public:
    DiskFault(fs::path under, int error) : under_(std::move(under)), error_(error, std::generic_category())
    {
        // The hook holds what it uses: a write under way on another thread may still call it
        // after the fault has gone.
        foundation::FileWriter::setWriteHookForTesting(
            [folder = under_, fault = error_, count = refused_](const fs::path& target) {
                if (!isUnder(folder, target))
                    return std::error_code();
                ++*count;
                return fault;
            });
        storage::Database::setPageLimitForTesting(0);
    }
    DiskFault(const DiskFault&) = delete;
    DiskFault& operator=(const DiskFault&) = delete;
    ~DiskFault() { heal(); }

    void heal()
    {
        foundation::FileWriter::setWriteHookForTesting({});
        storage::Database::setPageLimitForTesting(std::nullopt);
    }
    // Writes the fault stopped so far.
    int refused() const { return *refused_; }

private:
    static bool isUnder(const fs::path& folder, const fs::path& target)
    {
        const auto relative = target.lexically_normal().lexically_relative(folder.lexically_normal());
        return !relative.empty() && *relative.begin() != "..";
    }

    fs::path under_;
    std::error_code error_;
    std::shared_ptr<std::atomic<int>> refused_ = std::make_shared<std::atomic<int>>(0);
};

// The faults every save is tried against.
struct Fault {
    const char* name;
    int error;
};
inline constexpr Fault kFaults[] = {{"full disk", ENOSPC}, {"unwritable home", EACCES}};

// The test name of a fault parameter ("FullDisk", "UnwritableHome").
inline std::string faultName(const ::testing::TestParamInfo<Fault>& info)
{
    std::string name;
    bool upper = true;
    for (const char* c = info.param.name; *c; ++c) {
        if (*c == ' ') {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return name;
}

// Temporary files a writer left in the folder tree.
inline std::vector<fs::path> leftovers(const fs::path& folder)
{
    std::vector<fs::path> found;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        const auto name = it->path().filename().string();
        if (name.size() > 4 && name.ends_with(".tmp"))
            found.push_back(it->path());
    }
    return found;
}

// Text long enough to need pages a capped database does not have.
inline std::string pagesOfText(const std::string& unit, std::size_t count = 4000)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += unit;
    return text;
}

} // namespace disktest
