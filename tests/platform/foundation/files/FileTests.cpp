/*
 * Exercises FileWriter and FileReader on real files in the fixture's home. The writer tests look
 * at the target's bytes, its mode and the listing of its folder, because a write must end with
 * either the new file or the old state and no temporary beside it. The reader tests pair each
 * refusal with its reason and, for secrets, check owner, links and mode. Some tests change
 * process-wide state, the umask or the file size limit, and have to put it back before others run.
 */
#include "platform/foundation/files/FileReader.h"
#include "platform/foundation/files/FileWriter.h"
#include "tests/support/AppTest.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using namespace foundation;
namespace fs = std::filesystem;

namespace {

using Existing = FileWriter::Existing;
using Outcome = FileWriter::Outcome;
using Failure = FileReader::Failure;

// Gives an empty string for a file that cannot be opened, the same as for an empty file. The tests
// therefore also check the outcome or the folder's listing.
std::string fileContents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void putFile(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Keeps the permission, set-id and sticky bits and drops the file type. Returns 0 if the file
// cannot be examined, which matches none of the modes expected below.
unsigned modeOf(const fs::path& file)
{
    struct stat info { };
    return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The names in a folder, sorted.
std::vector<std::string> entries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no particular order, and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

FileWriter::Options writing(Existing existing, bool sync = true, unsigned mode = 0644)
{
    FileWriter::Options options;
    options.existing = existing;
    options.sync = sync;
    options.mode = mode;
    return options;
}

// Sets the umask for one test and puts the old one back.
class ScopedUmask {
public:
    // umask() sets the new mask and returns the previous one in the same call. The mask belongs to
    // the whole process, so no other thread should be creating files while an object of this class
    // lives.
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }

private:
    mode_t old_;
};

using FileWriterTest = testsupport::AppTest;
using FileReaderTest = testsupport::AppTest;

TEST_F(FileWriterTest, ReplaceTakesTheNameAndKeepFirstLeavesWhatWasThere)
{
    struct Case {
        const char* name;
        Existing existing;
        bool sync;
        // No value means that there is no file beforehand, while an empty string means an empty
        // file. The last case needs the difference: an empty file still counts as the first one
        // and is kept.
        std::optional<std::string> before;
        Outcome outcome;
        std::string after;
    };
    const Case cases[] = {
        {"replace, new file", Existing::Replace, true, std::nullopt, Outcome::Written, "new"},
        {"replace, old file", Existing::Replace, true, "old contents", Outcome::Written, "new"},
        {"replace without sync", Existing::Replace, false, "old", Outcome::Written, "new"},
        {"keep first, new file", Existing::KeepFirst, true, std::nullopt, Outcome::Written, "new"},
        {"keep first, old file", Existing::KeepFirst, true, "old", Outcome::Kept, "old"},
        {"keep first without sync", Existing::KeepFirst, false, "", Outcome::Kept, ""},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Folders that are not there yet are made.
        const fs::path folder = home() / std::to_string(index++) / "a" / "b";
        const fs::path target = folder / "file.dat";
        if (c.before)
            putFile(target, *c.before);

        const auto result = FileWriter::write(target, std::string_view("new"), writing(c.existing, c.sync));
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_FALSE(result.error);
        EXPECT_EQ(fileContents(target), c.after);
        // The listing would show a temporary file left behind under whatever name it had.
        EXPECT_EQ(entries(folder), std::vector<std::string>{"file.dat"}) << "no temporary file is left";
    }
}

TEST_F(FileWriterTest, WritersRacingForOneNameLeaveOneWholeFile)
{
    // Each writer fills its file with its own letter, 'A' to 'H', so mixed contents can be told
    // from whole ones. At 256 KiB a write takes long enough for the writers to overlap.
    constexpr int kWriters = 8;
    constexpr std::size_t kSize = 256 * 1024;
    for (const Existing existing : {Existing::KeepFirst, Existing::Replace}) {
        SCOPED_TRACE(existing == Existing::KeepFirst ? "keep first" : "replace");
        const fs::path folder = home() / (existing == Existing::KeepFirst ? "first" : "last");
        const fs::path target = folder / "key";
        // Starts as Failed, so a writer that never stored its result cannot pass for a success.
        // Each thread writes only its own element and the vector is read after the joins, so no
        // lock is needed.
        std::vector<Outcome> outcomes(kWriters, Outcome::Failed);
        std::latch start(kWriters);
        std::vector<std::thread> writers;
        for (int i = 0; i < kWriters; ++i)
            writers.emplace_back([&, i] {
                const Bytes bytes(kSize, static_cast<std::uint8_t>('A' + i));
                // Holds every thread until all eight have their bytes ready, so that they reach
                // write() close together.
                start.arrive_and_wait();
                outcomes[static_cast<std::size_t>(i)] = FileWriter::write(target, bytes, writing(existing)).outcome;
            });
        for (auto& writer : writers)
            writer.join();

        const std::string stored = fileContents(target);
        ASSERT_EQ(stored.size(), kSize);
        // If all bytes equal the first one, they come from a single writer.
        EXPECT_EQ(std::count(stored.begin(), stored.end(), stored.front()), static_cast<long>(kSize))
            << "the file is one writer's bytes, whole";
        const auto written = std::count(outcomes.begin(), outcomes.end(), Outcome::Written);
        if (existing == Existing::KeepFirst) {
            EXPECT_EQ(written, 1);
            EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), Outcome::Kept), kWriters - 1);
            const auto winner = std::find(outcomes.begin(), outcomes.end(), Outcome::Written) - outcomes.begin();
            // The index of the writer told Written gives the expected letter: 'D' for index 3.
            EXPECT_EQ(stored.front(), 'A' + winner) << "the file is the bytes of the writer told it won";
        } else {
            // A later writer replaces an earlier one, so all eight succeed, and which one's bytes
            // remain is not fixed.
            EXPECT_EQ(written, kWriters);
        }
        EXPECT_EQ(entries(folder), std::vector<std::string>{"key"});
    }
}

TEST_F(FileWriterTest, NewFileHasTheRequestedModeLessTheUmask)
{
    // Set here so that the expected modes do not depend on the environment the tests run in.
    const ScopedUmask mask(022);
    struct Case {
        unsigned mode, expected;
    };
    // The umask takes away write access for group and others: 0666 becomes 0644. The other three
    // modes hold none of those bits and stay as they are.
    for (const auto& c : {Case{0600, 0600}, Case{0644, 0644}, Case{0666, 0644}, Case{0640, 0640}}) {
        SCOPED_TRACE(c.mode);
        // The old file's looser mode does not carry over to the new one.
        const fs::path target = home() / "mode" / std::to_string(c.mode);
        putFile(target, "old");
        ::chmod(target.c_str(), 0666);
        ASSERT_TRUE(FileWriter::write(target, std::string_view("new"), writing(Existing::Replace, true, c.mode)).written());
        EXPECT_EQ(modeOf(target), c.expected);
    }
}

TEST_F(FileWriterTest, WithoutARequestedModeOnlyTheOwnerMayReadTheFile)
{
    // Whatever the umask lets through, other users and apps of the device read nothing.
    const ScopedUmask mask(0);
    const fs::path target = home() / "Library" / "Caches" / "answer";
    ASSERT_TRUE(FileWriter::write(target, std::string_view("the user's data"), FileWriter::Options()).written());
    // With a umask of 0 nothing is masked out, so 0600 must come from the writer's own default.
    EXPECT_EQ(modeOf(target), 0600u);
}

TEST_F(FileWriterTest, FailedWriteLeavesTheTargetAsItWasAndNoTemporary)
{
    struct Case {
        const char* name;
        // Makes the write fail; returns what undoes that.
        std::function<std::function<void()>(const fs::path& target)> arrange;
        std::errc error;
    };
    const Case cases[] = {
        {"the disk refuses the bytes",
            [](const fs::path&) -> std::function<void()> {
                // A file size limit makes write() fail part way, as a full disk would.
                const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
                rlimit old { };
                ::getrlimit(RLIMIT_FSIZE, &old);
                rlimit small = old;
                // Only the soft limit is lowered. An ordinary process may raise that again up to
                // the hard limit, which is what the undo relies on. The 1 MiB of test bytes is
                // well past 64 KiB.
                small.rlim_cur = 64 * 1024;
                ::setrlimit(RLIMIT_FSIZE, &small);
                // Captured by value, since the function runs after these locals are gone.
                return [old, oldHandler] {
                    ::setrlimit(RLIMIT_FSIZE, &old);
                    std::signal(SIGXFSZ, oldHandler);
                };
            },
            std::errc::file_too_large},
        {"a folder holds the name",
            [](const fs::path& target) -> std::function<void()> {
                // The old file has to go first, as a folder cannot be made while a file has its
                // name. putFile then makes the target itself a folder, with one file inside.
                fs::remove(target);
                putFile(target / "inside", "old");
                return [] {};
            },
            std::errc::is_a_directory},
    };
    const std::string bytes(1 << 20, 'n');
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = home() / std::to_string(index++);
        const fs::path target = folder / "file.dat";
        putFile(target, "old");
        // Taken before arrange() runs. It still fits the second case, where a folder takes over
        // the file's name and the listing stays {"file.dat"}.
        const auto before = entries(folder);

        const auto undo = c.arrange(target);
        const auto result = FileWriter::write(target, std::string_view(bytes), writing(Existing::Replace));
        // Comes before any check, because the size limit and signal setting hold for the whole
        // process, and a failing check may itself write output.
        undo();

        EXPECT_EQ(result.outcome, Outcome::Failed);
        EXPECT_TRUE(result.error == c.error) << result.error.message();
        EXPECT_EQ(entries(folder), before) << "no temporary file is left";
        EXPECT_EQ(fileContents(fs::is_directory(target) ? target / "inside" : target), "old");
    }

    // A folder that cannot be made: a file stands where it would go.
    putFile(home() / "blocker", "old");
    const auto result = FileWriter::write(home() / "blocker" / "file.dat", std::string_view("new"), writing(Existing::KeepFirst));
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_EQ(fileContents(home() / "blocker"), "old");
}

TEST_F(FileReaderTest, ReadsWholeFilesWithinTheLimitAndTellsWhyNotOtherwise)
{
    putFile(home() / "ten", "0123456789");
    putFile(home() / "empty", "");
    fs::create_directories(home() / "folder");
    // Nothing ever writes to the pipe, so a reader that opened it in the ordinary blocking way
    // would hang the test.
    ASSERT_EQ(::mkfifo((home() / "pipe").c_str(), 0600), 0);

    struct Case {
        const char* path;
        std::uintmax_t limit;
        Failure failure;
        std::optional<std::string> bytes;
    };
    // The limit is inclusive: ten bytes pass with a limit of 10 and fail with 9, and an empty file
    // passes with 0. A path that runs through a regular file, "ten/below", counts as missing.
    const Case cases[] = {
        {"ten", 100, Failure::None, "0123456789"},
        {"ten", 10, Failure::None, "0123456789"},
        {"ten", 9, Failure::TooLarge, std::nullopt},
        {"empty", 0, Failure::None, ""},
        {"missing", 100, Failure::Missing, std::nullopt},
        {"ten/below", 100, Failure::Missing, std::nullopt},
        {"folder", 100, Failure::NotAFile, std::nullopt},
        {"pipe", 100, Failure::NotAFile, std::nullopt}, // refused, not waited on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " limit " + std::to_string(c.limit));
        const auto read = FileReader::read(home() / c.path, c.limit);
        EXPECT_EQ(read.failure, c.failure);
        EXPECT_EQ(static_cast<bool>(read), c.bytes.has_value());
        // Guarded so that a wrong result is reported by the checks above instead of dereferencing
        // an empty value.
        if (read && c.bytes) {
            EXPECT_EQ(textOf(*read.bytes), *c.bytes);
        }
        // Among these cases only the missing paths carry a system error. The refusals for size and
        // file type are told by the failure value alone.
        EXPECT_EQ(static_cast<bool>(read.error), c.failure == Failure::Missing);
    }
}

TEST_F(FileReaderTest, SecretsAreReadOnlyFromTheOwnersOwnFile)
{
    const fs::path secret = home() / "secret";
    putFile(secret, "key");
    ::chmod(secret.c_str(), 0644);
    const fs::path link = home() / "link";
    fs::create_symlink(secret, link);

    // Both options are turned on together. The default options are used beside them to show that
    // the restrictions are opt-in.
    FileReader::Options strict;
    strict.followLinks = false;
    strict.ownerOnly = true;

    EXPECT_TRUE(FileReader::read(link, 10)) << "links are followed unless asked not to";
    const auto throughLink = FileReader::read(link, 10, strict);
    EXPECT_EQ(throughLink.failure, Failure::Unreadable);
    EXPECT_TRUE(throughLink.error == std::errc::too_many_symbolic_link_levels) << throughLink.error.message();
    // The refused read must not have reached through the link and tightened the file behind it.
    EXPECT_EQ(modeOf(secret), 0644u);

    const auto read = FileReader::read(secret, 10, strict);
    ASSERT_TRUE(read);
    EXPECT_EQ(textOf(*read.bytes), "key");
    // A strict read has a side effect: it does not refuse the 0644 file of the right owner but
    // reads it and narrows its mode.
    EXPECT_EQ(modeOf(secret), 0600u) << "others lose their access";

    // Gives the file to another user id, with -1 leaving the group alone. An ordinary user is not
    // allowed to do this, so the two checks after it usually run only as the superuser, who can
    // still read the file at mode 0600.
    if (::chown(secret.c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)) != 0)
        GTEST_SKIP() << "only the superuser can give a file away";
    EXPECT_EQ(FileReader::read(secret, 10, strict).failure, Failure::NotOwner);
    EXPECT_TRUE(FileReader::read(secret, 10)) << "any readable file is read without ownerOnly";
}

} // namespace
