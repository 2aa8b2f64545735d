/*
 * Tests that SettingsStore keeps its values in memory and on disk in step. The usual pattern is to
 * change one store, then open a second one on the same path, which can know only what reached the
 * file. Other tests feed it damaged, oversized or oddly encoded files, and expect a store that
 * still works and saves. Two tests start this program again as a child process, passing a path and
 * a mode through the environment, to show that another process's file can be read and that dying
 * during a save leaves the old file intact.
 */
#include "tests/platform/foundation/PropertyListSamples.h"

#include "platform/foundation/files/FileWriter.h"
#include "platform/foundation/files/PropertyList.h"
#include "platform/foundation/files/SettingsStore.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/foundation/values/Reflection.h"
#include "tests/support/AppTest.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

using namespace foundation;
namespace fs = std::filesystem;

// A record for the refusal test below, which puts it inside an array that must then not be saved.
struct UnarchivableInfo : foundation::Object {
    LUMO_OBJECT(UnarchivableInfo)
};

namespace {

// Names of the environment variables that runChild sets and the child test reads. Without both of
// them the child test skips itself.
constexpr const char* kChildFile = "LUMO_SETTINGS_CHILD_FILE";
constexpr const char* kChildMode = "LUMO_SETTINGS_CHILD_MODE";

// Runs the child test below in a new process of this program; returns its exit status.
int runChild(const fs::path& file, const char* mode)
{
    // The environment array holds pointers into these strings, so they must stay alive and
    // unchanged until the child has been spawned.
    std::string fileVar = std::string(kChildFile) + "=" + file.string();
    std::string modeVar = std::string(kChildMode) + "=" + mode;
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        env.push_back(*e);
    env.push_back(fileVar.data());
    env.push_back(modeVar.data());
    // Both the environment and the argument array must end with a null pointer, which is how
    // posix_spawn finds their end.
    env.push_back(nullptr);
    // Resolves the path of the running program, so the child is the same test binary wherever it
    // was started from.
    std::string self = fs::read_symlink("/proc/self/exe").string();
    // The filter names just the one test. It is disabled so that ordinary runs pass over it, hence
    // the second flag.
    std::string filter = "--gtest_filter=SettingsStoreChild.DISABLED_WritesForItsParent";
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns an error number, not -1, so anything but 0 means that there is no child
    // to wait for.
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, env.data()) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal also gives -1, which none of the callers accepts.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Nests a date with a fraction, a number and an array with non-ASCII text, so one comparison
// covers several kinds of value below the top level.
Value sampleDictionary()
{
    return Value(Value::Dictionary{{"commentLimiteTime", Value(Date(1462665600.5))}, {"count", Value(3)},
        {"names", Value(Value::Array{Value("a"), Value("中")})}});
}

class SettingsStoreTest : public testsupport::AppTest {
protected:
    // The path at which standard() is expected to save under the current home. It is worked out on
    // each call, so it follows a change of home.
    fs::path file() const { return AppFolders::preferences() / "com.lumo.client.plist"; }
};

TEST_F(SettingsStoreTest, EveryKindOfValueSurvivesANewStore)
{
    auto& store = SettingsStore::standard();
    ASSERT_TRUE(store.setObject("text", Value("lumokx")));
    // Too large in magnitude for 32 bits, so a narrowed integer would show.
    ASSERT_TRUE(store.setObject("integer", Value(-5000000000LL)));
    ASSERT_TRUE(store.setObject("real", Value(0.1)));
    ASSERT_TRUE(store.setObject("truth", Value(true)));
    ASSERT_TRUE(store.setObject("date", Value(Date(1462665600.25))));
    ASSERT_TRUE(store.setObject("data", Value(Bytes{0, 1, 255})));
    ASSERT_TRUE(store.setObject("array", Value(Value::Array{Value("1.0"), Value("1.1")})));
    ASSERT_TRUE(store.setObject("dictionary", sampleDictionary()));
    ASSERT_TRUE(store.setObject("empty", Value("")));

    // Opened by path instead of through standard(), so the values below come from the file and not
    // from the first store's memory.
    SettingsStore reopened(file());
    EXPECT_EQ(reopened.object("text"), Value("lumokx"));
    EXPECT_EQ(reopened.object("integer"), Value(-5000000000LL));
    EXPECT_EQ(reopened.object("real"), Value(0.1));
    EXPECT_EQ(reopened.object("truth"), Value(true));
    EXPECT_EQ(reopened.object("date"), Value(Date(1462665600.25)));
    EXPECT_EQ(reopened.object("data"), Value(Bytes{0, 1, 255}));
    EXPECT_EQ(reopened.object("array"), Value(Value::Array{Value("1.0"), Value("1.1")}));
    EXPECT_EQ(reopened.object("dictionary"), sampleDictionary());
    EXPECT_EQ(reopened.object("empty"), Value(""));
    EXPECT_TRUE(reopened.object("missing").isNothing());
    // One key for each of the nine values set. The lookup of "missing" just before must not have
    // added a tenth.
    EXPECT_EQ(reopened.keys().size(), 9u);
}

TEST_F(SettingsStoreTest, FileIsTheOwnersOnly)
{
    ASSERT_TRUE(SettingsStore::standard().setObject("key", Value("v")));
    struct stat info {};
    ASSERT_EQ(::stat(file().c_str(), &info), 0);
    // Group and others get no access at all, although the store was given no mode.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    // No temporary files are left next to it.
    EXPECT_EQ(std::distance(fs::directory_iterator(file().parent_path()), fs::directory_iterator()), 1);
}

TEST_F(SettingsStoreTest, RemovingKeysAndTheWholeStore)
{
    auto& store = SettingsStore::standard();
    store.setObject("a", Value(1));
    store.setObject("b", Value(2));
    EXPECT_TRUE(store.removeObject("a"));
    // Setting an empty Value counts as removing the key. Removing a key that was never there
    // succeeds too.
    EXPECT_TRUE(store.setObject("b", Value()));
    EXPECT_TRUE(store.removeObject("never there"));
    EXPECT_TRUE(store.keys().empty());
    // The removals must have reached the file as well, not only the store's memory.
    EXPECT_TRUE(SettingsStore(file()).keys().empty());

    store.setObject("c", Value(3));
    EXPECT_TRUE(store.removeAll());
    // removeAll() deletes the file itself, whereas removing the last key need only leave no keys
    // to read.
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_TRUE(store.object("c").isNothing());
}

// Calls standard() afresh after each change of home. The last check shows that the first home's
// value outlived the switch and that the second home's value did not overwrite it.
TEST_F(SettingsStoreTest, StandardStoreFollowsTheHome)
{
    SettingsStore::standard().setObject("where", Value("first home"));
    fs::path secondHome = home() / "second";
    AppFolders::setHome(secondHome);
    EXPECT_TRUE(SettingsStore::standard().object("where").isNothing());
    SettingsStore::standard().setObject("where", Value("second home"));
    AppFolders::setHome(home());
    EXPECT_EQ(SettingsStore::standard().object("where"), Value("first home"));
}

TEST_F(SettingsStoreTest, FailedWriteKeepsThePreviousContents)
{
    fs::path blocker = home() / "not-a-folder";
    std::ofstream(blocker) << "x";
    // The store's folder would have to be made where a regular file stands, so the save cannot
    // succeed.
    SettingsStore store(blocker / "settings.plist");
    EXPECT_FALSE(store.setObject("key", Value(1)));
    // The value must not stay in memory after the failed save, or the store would report something
    // that was never written.
    EXPECT_TRUE(store.object("key").isNothing());

    // A value holding a record that cannot be archived is refused as a whole.
    auto& standard = SettingsStore::standard();
    ASSERT_TRUE(standard.setObject("kept", Value(1)));
    // The array's first element could be saved on its own. Neither it nor a partial array may take
    // the place of the earlier 1, in memory or in the file.
    EXPECT_FALSE(standard.setObject("kept", Value(Value::Array{Value(2), Value(std::make_shared<UnarchivableInfo>())})));
    EXPECT_EQ(standard.object("kept"), Value(1));
    EXPECT_EQ(SettingsStore(file()).object("kept"), Value(1));
}

TEST_F(SettingsStoreTest, DamagedFileReadsAsEmpty)
{
    fs::create_directories(file().parent_path());
    // Begins with the signature of a binary property list, so the damage shows only when the rest
    // is parsed.
    std::ofstream(file(), std::ios::binary) << "bplist00 but not really";
    EXPECT_TRUE(SettingsStore(file()).keys().empty());
}

TEST_F(SettingsStoreTest, FilesHoldingInvalidTextsLoadSaveAndReadBack)
{
    for (const char* name : {"settings-with-invalid-text.bplist", "settings-with-invalid-text.xml"}) {
        ASSERT_TRUE(FileWriter::write(file(), samples::dataFile(name), FileWriter::Options()).written());
        SettingsStore store(file());
        // U+FFFD is the Unicode replacement character. It stands for the invalid text, so the key
        // survives instead of the whole file being rejected.
        EXPECT_EQ(store.object("a"), Value("\uFFFD")) << name;
        EXPECT_TRUE(store.setObject("b", Value(2))) << name << ": the store keeps saving";

        SettingsStore reopened(file());
        EXPECT_EQ(reopened.object("a"), Value("\uFFFD")) << name;
        EXPECT_EQ(reopened.object("b"), Value(2)) << name;
    }
}

TEST_F(SettingsStoreTest, FileBeyondTheLimitsStartsEmptyAndSaysSoOnce)
{
    // The blob alone has as many bytes as may be read, and the encoding around it pushes the file
    // over the limit.
    const Value large(Value::Dictionary{{"blob", Value(Bytes(PropertyList::kMaxReadSize, 7))}});
    const std::pair<const char*, Bytes> files[] = {
        {"binary, 90000 levels", samples::nestedBinaryList(90'000)},
        {"XML, 180000 levels", samples::nestedXmlList(180'000)},
        {"over the size limit", *PropertyList::encode(large)},
    };
    for (const auto& [what, bytes] : files) {
        ASSERT_TRUE(FileWriter::write(file(), bytes, FileWriter::Options()).written());
        testing::internal::CaptureStderr();
        SettingsStore store(file());
        // A second read of the same file. The capture spans both reads, so the message is counted
        // across the pair.
        store.reload();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(store.keys().empty()) << what;
        const auto first = said.find(file().string());
        EXPECT_NE(first, std::string::npos) << what << ": " << said;
        // Looks for the path again past its first occurrence. If it was not found at all, first +
        // 1 wraps to 0 and this search finds nothing either, so only the check above fails.
        EXPECT_EQ(said.find(file().string(), first + 1), std::string::npos) << what << ": said once\n" << said;

        ASSERT_TRUE(store.setObject("k", Value(1))) << what;
        // The whole dictionary is compared, to show that the new save replaced the unusable file.
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        EXPECT_EQ(SettingsStore(file()).dictionaryRepresentation(), (Value::Dictionary{{"k", Value(1)}})) << what;
    }
}

TEST_F(SettingsStoreTest, FileWrittenByOneProcessIsReadByAnother)
{
    ASSERT_EQ(runChild(file(), "write"), 0);

    // Makes the store take up what the child wrote, whatever this process had loaded for that path
    // before.
    SettingsStore::standard().reload();
    EXPECT_EQ(SettingsStore::standard().object("sYtgiEDUpJXfMVrk"), Value(Bytes{1, 2, 3}));
    EXPECT_EQ(SettingsStore::standard().object("dictionary"), sampleDictionary());
}

TEST_F(SettingsStoreTest, WriteInterruptedBeforeTheRenameLeavesTheOldFileWhole)
{
    ASSERT_TRUE(SettingsStore::standard().setObject("before", Value("old value")));
    // Compares raw bytes rather than values, so even a rewrite with the same meaning would be
    // noticed.
    auto oldBytes = [&] {
        std::ifstream in(file(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    std::string before = oldBytes();

    // The child dies after writing and syncing the new file, just before replacing the old one.
    EXPECT_EQ(runChild(file(), "interrupt"), 42);

    EXPECT_EQ(oldBytes(), before);
    SettingsStore reopened(file());
    EXPECT_EQ(reopened.object("before"), Value("old value"));
    EXPECT_TRUE(reopened.object("sYtgiEDUpJXfMVrk").isNothing());
}

// Not a test of its own: the writing process of the two tests above.
TEST(SettingsStoreChild, DISABLED_WritesForItsParent)
{
    const char* file = std::getenv(kChildFile);
    const char* mode = std::getenv(kChildMode);
    if (!file || !mode)
        GTEST_SKIP();
    // Installed before the store saves anything. The first setObject then ends the process, so
    // "dictionary" is never reached in this mode. With "write" no hook is set and both values are
    // saved.
    if (std::string(mode) == "interrupt")
        SettingsStore::setBeforeReplaceHook([](const fs::path&) { std::_Exit(42); });
    SettingsStore store(file);
    bool ok = store.setObject("sYtgiEDUpJXfMVrk", Value(Bytes{1, 2, 3})) && store.setObject("dictionary", sampleDictionary());
    // Ends the process at once with a status the parent can read, skipping the test framework's
    // own ending. 1 means that one of the two saves failed.
    std::_Exit(ok ? 0 : 1);
}

} // namespace
