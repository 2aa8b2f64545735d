/*
 * Checks how a signed-in user's record is parsed from a login answer, copied, archived and
 * restored, and how its two tokens are sealed under a key kept in a file of its own. A record goes
 * from loginAnswer() through parseInfoWithDictionary and save() into the settings store, and
 * archivedLoginResult() or sharedLoginResult() brings it back. The settings store and the key file
 * are the state that tests alter or remove between saving and restoring. One test starts the
 * program a second time, so that the restore has nothing left in memory to lean on.
 */
#include "app/session/LoginResultInfo.h"
#include "app/session/LumoSessionVault.h"

#include "tests/support/AppTest.h"

#include "platform/foundation/files/FileReader.h"
#include "platform/foundation/files/SettingsStore.h"
#include "platform/foundation/process/AppFolders.h"
#include "storage/LumoCurrentUser.h"
#include "storage/LumoUserDefaults.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using foundation::Json;
using foundation::Number;
using foundation::Text;

namespace {

constexpr const char* kAccessToken = "access-7f3c9e2a51d04b8e";
constexpr const char* kAuthToken = "auth-19b2c4d6e8f0a1b3";

// The user id is text while the organisation and department ids are numbers, so parsing has both
// forms to handle. svcCode fills serviceCode and deptId fills departmentId; companyName has no key
// here.
Json loginAnswer()
{
    return Json{{"userId", "4711"}, {"svcCode", "SVC-01"}, {"username", "zhang.san"}, {"mobile", "13800138000"},
        {"authToken", kAuthToken}, {"accessToken", kAccessToken}, {"accessTokenTtl", 7200}, {"nickname", "小张"},
        {"avatar", "http://img/a.png"}, {"email", "z@example.com"}, {"orgId", 1024}, {"deptId", 12}};
}

// Reads raw bytes, since the key file is not text and its length is compared. A file that cannot
// be opened gives an empty string.
std::string fileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void expectSameFields(const LoginResultInfo& a, const LoginResultInfo& b)
{
    // Walks the class's own property list, so a field added there is compared with no change here.
    // EXPECT lets the loop go on and name each field that differs.
    for (const auto& property : a.objectClass().properties())
        EXPECT_EQ(property.get(a), property.get(b)) << property.name();
}

class SessionTest : public testsupport::AppTest { };

TEST_F(SessionTest, ParsesALoginAnswer)
{
    LoginResultInfo session;
    session.companyName = "Lumo";
    session.parseInfoWithDictionary(loginAnswer());
    EXPECT_EQ(session.userId, Number(4711)) << "a text of digits becomes the number";
    EXPECT_EQ(session.serviceCode, "SVC-01");
    EXPECT_EQ(session.departmentId, Number(12));
    EXPECT_EQ(session.accessToken, kAccessToken);
    EXPECT_EQ(session.accessTokenTtl, Number(7200));
    EXPECT_EQ(session.companyName, "Lumo") << "no server key fills it";
    EXPECT_TRUE(session.hasAccessToken());

    // Parses into the filled object on purpose, as values of the first answer must not survive. A
    // null text becomes "", a null or missing user id becomes 0, and a missing text key leaves its
    // field absent.
    session.parseInfoWithDictionary(Json{{"nickname", nullptr}, {"orgId", nullptr}});
    EXPECT_EQ(session.userId, Number(0)) << "an absent user id is 0, not empty";
    EXPECT_TRUE(session.userId.hasValue());
    EXPECT_EQ(session.nickname, "") << "null becomes the empty text";
    EXPECT_EQ(session.orgId, Number(0));
    EXPECT_TRUE(session.avatar.isAbsent()) << "a missing key empties the field";
    EXPECT_TRUE(session.accessToken.isAbsent());
    EXPECT_FALSE(session.hasAccessToken());
    EXPECT_EQ(session.companyName, "Lumo");

    session.parseInfoWithDictionary(Json{{"userId", nullptr}});
    EXPECT_EQ(session.userId, Number(0));
}

TEST_F(SessionTest, CopiesAndResetsAllFields)
{
    LoginResultInfo source;
    source.parseInfoWithDictionary(loginAnswer());
    source.companyName = "Lumo";
    LoginResultInfo copy;
    copy.copyInfoWithLoginResultInfo(&source);
    expectSameFields(copy, source);
    copy.resetInfo();
    for (const auto& property : copy.objectClass().properties())
        EXPECT_TRUE(property.get(copy).isNothing()) << property.name();
}

TEST_F(SessionTest, ArchivesWithTheTokensSealed)
{
    LoginResultInfo session;
    session.parseInfoWithDictionary(loginAnswer());
    session.companyName = "Lumo";
    session.save();

    const auto stored = fileText(foundation::SettingsStore::standard().path());
    // Has to hold before the next two checks: a search in an empty or missing file finds no token
    // either, so they would pass with no record saved.
    ASSERT_NE(stored.find("zhang.san"), std::string::npos) << "the rest of the record archives as it is";
    EXPECT_EQ(stored.find(kAccessToken), std::string::npos);
    EXPECT_EQ(stored.find(kAuthToken), std::string::npos);

    struct stat info { };
    ASSERT_EQ(::stat(LumoSessionVault::keyPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(LumoSessionVault::keyPath().parent_path(), foundation::SettingsStore::standard().path().parent_path());

    const auto restored = LoginResultInfo::archivedLoginResult();
    ASSERT_TRUE(restored);
    expectSameFields(*restored, session);
}

TEST_F(SessionTest, TokensOfAnotherInstallRestoreAsAbsent)
{
    LoginResultInfo session;
    session.parseInfoWithDictionary(loginAnswer());
    session.save();
    // Without its key file the stored record is like one brought from another install: the sealed
    // tokens are there, but the key that made them is gone.
    fs::remove(LumoSessionVault::keyPath());

    const auto restored = LoginResultInfo::archivedLoginResult();
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->userId, Number(4711));
    EXPECT_TRUE(restored->accessToken.isAbsent());
    EXPECT_TRUE(restored->authToken.isAbsent());
    EXPECT_FALSE(restored->hasAccessToken());

    // A token kept as plain text is not taken either.
    LoginResultInfo decoded;
    // Hands the decoder its fields directly, going round save(), which would have sealed the
    // token. Decoding succeeds and takes the user id 5.
    ASSERT_TRUE(decoded.initWithCoder(foundation::KeyedUnarchiver(
        {{"userId", foundation::Value(5)}, {"accessToken", foundation::Value("plain-token")}})));
    EXPECT_EQ(decoded.userId, Number(5));
    EXPECT_TRUE(decoded.accessToken.isAbsent());
}

TEST_F(SessionTest, KeyFileIsKeptOnceMadeAndReplacedWhenDamaged)
{
    const auto sealed = LumoSessionVault::seal("secret", "accessToken");
    ASSERT_TRUE(sealed);
    const std::string key = fileText(LumoSessionVault::keyPath());
    ASSERT_EQ(key.size(), 32u);

    // A later seal uses the same key; a key file others may read is closed again.
    ::chmod(LumoSessionVault::keyPath().c_str(), 0644);
    ASSERT_TRUE(LumoSessionVault::seal("more", "authToken"));
    EXPECT_EQ(fileText(LumoSessionVault::keyPath()), key);
    struct stat info { };
    ASSERT_EQ(::stat(LumoSessionVault::keyPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Opens the value sealed before the second seal, which works only while the key in use has
    // stayed the same.
    EXPECT_EQ(LumoSessionVault::open(*sealed, "accessToken"), "secret");

    // A key file cut short is no key: it is replaced by a whole new one.
    std::ofstream(LumoSessionVault::keyPath(), std::ios::binary | std::ios::trunc) << "short";
    // The stream above is a temporary that closes at the end of its statement, so the five bytes
    // are on disk by now.
    EXPECT_FALSE(LumoSessionVault::open(*sealed, "accessToken"));
    const auto resealed = LumoSessionVault::seal("secret", "accessToken");
    ASSERT_TRUE(resealed);
    EXPECT_EQ(fileText(LumoSessionVault::keyPath()).size(), 32u);
    EXPECT_EQ(LumoSessionVault::open(*resealed, "accessToken"), "secret");
    // The count of 1 relies on this test not saving a session: the settings store lives in the
    // same folder and would add an entry.
    EXPECT_EQ(std::distance(fs::directory_iterator(LumoSessionVault::keyPath().parent_path()), fs::directory_iterator()), 1)
        << "no temporary file is left beside the key";
}

TEST_F(SessionTest, AnythingButOurArchiveRestoresNothing)
{
    using foundation::Value;
    // Bytes that are no archive, a text, a bare dictionary, and a proper archive whose root is a
    // dictionary instead of a session record. The last shows that an archive that decodes is not
    // enough; what it holds counts too.
    for (const auto& stored :
        {Value(foundation::bytesOf("not an archive")), Value("text"), Value(Value::Dictionary{{"userId", Value(1)}}),
            Value(foundation::KeyedArchiver::archivedData(Value(Value::Dictionary{{"userId", Value(1)}})))}) {
        LumoUserDefaults::setObject(stored, LumoUserDefaults::kLoginResultInfo);
        EXPECT_FALSE(LoginResultInfo::archivedLoginResult());
    }
    LumoUserDefaults::removeObjectForKey(LumoUserDefaults::kLoginResultInfo);
    EXPECT_FALSE(LoginResultInfo::archivedLoginResult());
}

TEST_F(SessionTest, ArchiveHoldingAnInvalidTextRestoresAndStaysSignedInWhenSavedAgain)
{
    const auto path = fs::path(LUMO_TEST_DATA_DIR) / "session-with-invalid-text.bplist";
    auto file = foundation::FileReader::read(path, 1 << 20);
    ASSERT_TRUE(file);
    LumoUserDefaults::setObject(foundation::Value(*file.bytes), LumoUserDefaults::kLoginResultInfo);

    // The launch restores the record, its invalid text read as U+FFFD; its tokens, sealed by
    // another install, are absent.
    const auto session = LoginResultInfo::sharedLoginResult();
    const auto restored = LoginResultInfo::archivedLoginResult();
    ASSERT_TRUE(restored);
    expectSameFields(*session, *restored);
    EXPECT_EQ(session->mobile, "\uFFFD@x");
    EXPECT_EQ(session->userId, Number(7));
    EXPECT_FALSE(session->hasAccessToken());

    // Signing in saves the record with that field again; the next launch finds the user signed in.
    session->accessToken = kAccessToken;
    session->authToken = kAuthToken;
    // Seals the new tokens under this install's key, which is why the next restore can open them.
    session->save();
    const auto relaunched = LoginResultInfo::archivedLoginResult();
    ASSERT_TRUE(relaunched);
    expectSameFields(*session, *relaunched);
    EXPECT_TRUE(relaunched->hasAccessToken());
}

// Runs this test program again as a new process that restores the session from `home`.
int restoreInNewProcess(const fs::path& home, bool signedIn)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry)
        variables.emplace_back(*entry);
    variables.push_back("LUMO_SESSION_CHILD_HOME=" + home.string());
    variables.push_back(std::string("LUMO_SESSION_CHILD_SIGNED_IN=") + (signedIn ? "1" : "0"));
    // Pointers are taken after the last string is added, because a push_back may move the strings
    // and leave earlier pointers dangling.
    std::vector<char*> envp;
    for (auto& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    std::string program = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=SessionInNewProcess.RestoresTheArchivedSession";
    // The arguments must be writable char pointers, hence the local strings. The filter names the
    // test below and has to change with it.
    char* argv[] = {program.data(), filter.data(), nullptr};
    pid_t child = 0;
    if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return -1;
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return -1;
    // Google Test exits with 0 when no check failed. A child ended by a signal has no exit status
    // and gives -1, as a failed start or wait does.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SessionTest, RestoredAcrossANewProcessAndAfterLogout)
{
    LoginResultInfo session;
    session.parseInfoWithDictionary(loginAnswer());
    session.companyName = "Lumo";
    session.save();
    EXPECT_EQ(restoreInNewProcess(home(), true), 0);

    // Logout clears the two tokens and archives the record again.
    session.authToken = "";
    session.accessToken = "";
    session.save();
    EXPECT_EQ(restoreInNewProcess(home(), false), 0);
}

// The second process of the test above; skipped when run on its own.
TEST(SessionInNewProcess, RestoresTheArchivedSession)
{
    const char* home = std::getenv("LUMO_SESSION_CHILD_HOME");
    if (!home)
        GTEST_SKIP() << "runs as the second process of SessionTest.RestoredAcrossANewProcessAndAfterLogout";
    // Needs no null check because restoreInNewProcess sets both variables together; a std::string
    // must not be built from null.
    const bool signedIn = std::string(std::getenv("LUMO_SESSION_CHILD_SIGNED_IN")) == "1";
    // Has to come before the first use of the session, which is restored from this home.
    foundation::AppFolders::setHome(home);

    const auto session = LoginResultInfo::sharedLoginResult();
    EXPECT_EQ(session, LoginResultInfo::sharedLoginResult()) << "one instance for the run";
    EXPECT_EQ(session->userId, Number(4711));
    EXPECT_EQ(session->username, "zhang.san");
    EXPECT_EQ(session->orgId, Number(1024));
    EXPECT_EQ(session->companyName, "Lumo");
    EXPECT_EQ(session->accessToken, signedIn ? kAccessToken : "");
    EXPECT_EQ(session->authToken, signedIn ? kAuthToken : "");
    EXPECT_EQ(session->hasAccessToken(), signedIn);
    // Asked without handing over the session. It holds in both runs, since logout clears the
    // tokens but leaves the user id.
    EXPECT_EQ(LumoCurrentUser::userId(), std::optional<std::int64_t>(4711));
}

} // namespace
