/*
 * Packs small archives into the test's home folder, unpacks them again and compares what lands on
 * disk with what went in. The helpers turn a result into plain values: a sorted list of relative
 * names for a folder, and the raw bytes for a file. Refusals are checked from both sides, by the
 * false return and by the absence of written files. The rules for entry names are also tried
 * directly, without an archive, and the backup mark is tested apart from zip handling.
 */
#include "platform/foundation/files/BackupExclusion.h"
#include "platform/foundation/files/ZipArchive.h"
#include "tests/support/AppTest.h"
#include "tests/support/zip/ZipMaker.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

using namespace foundation;
using testsupport::ZipEntry;
namespace fs = std::filesystem;

namespace {

std::string unpackedContents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every path under the folder, relative and sorted.
std::vector<std::string> tree(const fs::path& folder)
{
    std::vector<std::string> names;
    // A missing folder gives an empty list; the directory iterator would throw on it.
    if (!fs::exists(folder))
        return names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(entry.path(), folder).string());
    // Directory iteration has no defined order, so the names are sorted before they are compared
    // with a literal list.
    std::sort(names.begin(), names.end());
    return names;
}

using ZipArchiveTest = testsupport::AppTest;

TEST_F(ZipArchiveTest, UnpacksEveryEntryAndReplacesExistingFiles)
{
    const fs::path archive = home() / "course.zip";
    // The img entry comes without entries for its parent folders, so unpacking has to create img
    // and img/a itself. The "./js//app.js" name must land at js/app.js.
    ASSERT_TRUE(testsupport::makeZip(archive,
        {{"index.html", "<html>"}, {"css/", ""}, {"css/site.css", "body{}"}, {"img/a/b.png", std::string(70000, 'x')},
            {"./js//app.js", "run()", 0, false}}));
    const fs::path folder = home() / "files";
    fs::create_directories(folder);
    std::ofstream(folder / "index.html") << "old";

    ASSERT_TRUE(ZipArchive::unpack(archive, folder));
    EXPECT_EQ(tree(folder), (std::vector<std::string>{"css", "css/site.css", "img", "img/a", "img/a/b.png",
                                "index.html", "js", "js/app.js"}));
    EXPECT_EQ(unpackedContents(folder / "index.html"), "<html>");
    EXPECT_EQ(unpackedContents(folder / "img/a/b.png"), std::string(70000, 'x'));
    EXPECT_EQ(unpackedContents(folder / "js/app.js"), "run()");
}

TEST_F(ZipArchiveTest, RefusesArchivesWithEntriesOutsideTheFolderOrLinks)
{
    struct Case {
        const char* name;
        ZipEntry bad;
    };
    const Case cases[] = {
        {"parent segment", {"../escape.txt", "x"}},
        {"inner parent segment", {"a/../../escape.txt", "x"}},
        {"backslash parent segment", {"a\\..\\..\\escape.txt", "x"}},
        {"absolute name", {"/tmp/escape.txt", "x"}},
        {"absolute backslash name", {"\\escape.txt", "x"}},
        {"link", {"link", "/etc/passwd", S_IFLNK | 0777}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path archive = home() / "bad.zip";
        fs::remove(archive);
        // The safe entry comes first: nothing at all is written.
        ASSERT_TRUE(testsupport::makeZip(archive, {{"first.txt", "fine"}, c.bad}));
        // The destination lies two levels below home, so a name that climbs one level lands in
        // inner, where the listing below sees it.
        const fs::path folder = home() / "inner" / "files";
        fs::remove_all(home() / "inner");
        EXPECT_FALSE(ZipArchive::unpack(archive, folder));
        // Listing the parent instead of the destination is stricter: a destination folder created
        // before the refusal would show up as "files".
        EXPECT_EQ(tree(home() / "inner"), std::vector<std::string>{});
    }
    EXPECT_FALSE(fs::exists(home() / "escape.txt"));
}

TEST_F(ZipArchiveTest, EntryNamesAsPaths)
{
    struct Case {
        std::string name;
        std::optional<fs::path> path;
    };
    // An empty path and no path differ: "./" is valid and names the folder itself, while "" is
    // refused. Dots that are only part of a name, as in "..a", are kept, but "a/.." is refused
    // although it would resolve inside the folder. The explicit length 3 keeps the zero byte,
    // which would otherwise end the string after "a".
    const Case cases[] = {
        {"a/b.txt", fs::path("a/b.txt")},
        {"a\\b.txt", fs::path("a/b.txt")},
        {"./a/./b", fs::path("a/b")},
        {"dir/", fs::path("dir")},
        {"..a/b..", fs::path("..a/b..")},
        {"./", fs::path()},
        {"", std::nullopt},
        {"..", std::nullopt},
        {"a/..", std::nullopt},
        {"/a", std::nullopt},
        {std::string("a\0b", 3), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZipArchive::relativePathOfEntry(c.name), c.path);
    }
}

TEST_F(ZipArchiveTest, DamagedArchivesFail)
{
    const fs::path archive = home() / "damaged.zip";
    const std::string payload = "stored payload that will be changed";
    ASSERT_TRUE(testsupport::makeZip(archive, {{"a.txt", payload, 0, false}}));
    auto bytes = unpackedContents(archive);
    const auto at = bytes.find(payload);
    ASSERT_NE(at, std::string::npos);
    // Flipping this bit turns the first "s" into "S". Lengths and headers stay as they were, so
    // only the check of the contents against the entry's checksum can notice.
    bytes[at] ^= 0x20;
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_FALSE(ZipArchive::unpack(archive, home() / "out"));
    EXPECT_FALSE(fs::exists(home() / "out" / "a.txt"));

    std::ofstream(home() / "not.zip") << "not a zip archive at all";
    EXPECT_FALSE(ZipArchive::unpack(home() / "not.zip", home() / "out"));
    EXPECT_FALSE(ZipArchive::unpack(home() / "missing.zip", home() / "out"));
}

TEST_F(ZipArchiveTest, BackupExclusionMarksFilesAndFolders)
{
    const fs::path file = home() / "file";
    std::ofstream(file) << "x";
    // A real write probes the file system, so the test is skipped where user attributes are
    // unsupported instead of failing there.
    if (::setxattr(file.c_str(), "user.probe", "1", 1, 0) != 0)
        GTEST_SKIP() << "no user attributes on this file system";
    EXPECT_FALSE(BackupExclusion::isExcluded(file));
    EXPECT_TRUE(BackupExclusion::exclude(file));
    EXPECT_TRUE(BackupExclusion::isExcluded(file));
    EXPECT_TRUE(BackupExclusion::exclude(home()));
    EXPECT_TRUE(BackupExclusion::isExcluded(home()));
    EXPECT_FALSE(BackupExclusion::exclude(home() / "missing"));
}

} // namespace
