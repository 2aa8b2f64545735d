// Saves on a disk that is full or cannot be written: the settings store, the session archive,
// a comment draft, an exam answer and the course download index. A failed save that answers
// says it failed, the previous contents stay whole and readable, no temporary file stays behind,
// and the next save works once the disk has room again.
#include "tests/hardening/disk/DiskFault.h"

#include "app/session/LoginResultInfo.h"
#include "app/session/LumoSessionVault.h"
#include "foundations/exam/records/LumoExamContentAnswerInfo.h"
#include "storage/LumoCacheDatabase.h"
#include "storage/LumoCurrentUser.h"
#include "storage/LumoDraftRecord.h"

#include "platform/foundation/files/SettingsStore.h"
#include "tests/support/AppTest.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

namespace {

using namespace disktest;
using foundation::Value;

// Puts back the process-wide state these tests change: the write hook, the database page limit,
// the current user provider and the idle database connections.
class SaveFaultTest : public testsupport::AppTest {
protected:
    void TearDown() override
    {
        foundation::FileWriter::setWriteHookForTesting({});
        storage::Database::setPageLimitForTesting(std::nullopt);
        LumoCurrentUser::setProvider({});
        // Closes pooled connections after the limit is lifted and before the base class cleans up,
        // so that none used here is handed to a later test.
        storage::Database::closeIdleConnections();
        AppTest::TearDown();
    }
};

TEST_F(SaveFaultTest, SettingsStoreKeepsItsFile)
{
    for (const auto& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        // The error number in the name gives each fault its own file, so the second round does not
        // start from values the first one saved.
        const fs::path file = home() / "Library" / "Preferences" / ("store-" + std::to_string(fault.error) + ".plist");
        foundation::SettingsStore store(file);
        ASSERT_TRUE(store.setObject("fontSize", Value(2)));
        {
            DiskFault disk(home(), fault.error);
            EXPECT_FALSE(store.setObject("fontSize", Value(4)));
            EXPECT_FALSE(store.setObject("name", Value("新名字")));
            // Shows that the saves failed because of the fault and not for some other reason, such
            // as a bad path.
            EXPECT_GT(disk.refused(), 0);
            // A refused change must be undone in memory too. Otherwise the running app would show
            // 4 while the next launch reads 2.
            EXPECT_EQ(store.object("fontSize"), Value(2)) << "the store holds what its file holds";
            EXPECT_FALSE(store.contains("name"));
            // A second store opened on the same path reads the file itself, independent of what
            // the first store holds in memory.
            EXPECT_EQ(foundation::SettingsStore(file).object("fontSize"), Value(2)) << "the old file, whole";
            EXPECT_EQ(leftovers(file.parent_path()), std::vector<fs::path>{});
        }
        // Uses the store that was just refused, so a failed save must not leave it unable to
        // write.
        EXPECT_TRUE(store.setObject("fontSize", Value(4)));
        EXPECT_EQ(foundation::SettingsStore(file).object("fontSize"), Value(4));
    }
}

TEST_F(SaveFaultTest, SessionArchiveKeepsTheUserSignedIn)
{
    for (const auto& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        LoginResultInfo session;
        session.userId = 7;
        session.accessToken = "old-token";
        // In the second round this replaces the "new-token" session saved at the end of the first,
        // so each fault starts from user 7 with the old token.
        ASSERT_TRUE(session.save());
        {
            DiskFault disk(home(), fault.error);
            session.userId = 8;
            session.accessToken = "new-token";
            EXPECT_FALSE(session.save()) << "a save that did not reach the disk does not say it did";
            // Reading works during the fault, since the hook is asked about writes only.
            const auto restored = LoginResultInfo::archivedLoginResult();
            ASSERT_TRUE(restored);
            // Id and token are checked together, so an archive that mixed the new user with the
            // old token would fail.
            EXPECT_EQ(restored->userId, foundation::Number(7));
            EXPECT_EQ(restored->accessToken, "old-token") << "still signed in at the next launch";
            EXPECT_EQ(leftovers(home()), std::vector<fs::path>{});
        }
        // The session object still holds user 8 and the new token after the refused save, so a
        // plain retry is enough to store them.
        EXPECT_TRUE(session.save());
        const auto restored = LoginResultInfo::archivedLoginResult();
        ASSERT_TRUE(restored);
        EXPECT_EQ(restored->accessToken, "new-token");
    }
}

TEST_F(SaveFaultTest, SessionIsNotStoredWithoutItsTokensWhenTheirKeyCannotBeMade)
{
    // A first sign-in where the key that seals the tokens cannot be written (here a folder
    // holds its name; a full disk does the same). Storing the record without its tokens would
    // report a save while the next launch is signed out.
    const fs::path key = LumoSessionVault::keyPath();
    // The inner folder keeps the one at the key path from being empty, so a plain remove cannot
    // clear it out of the way. This works for root as well, without file modes.
    fs::create_directories(key / "in-the-way");
    LoginResultInfo session;
    session.userId = 7;
    session.accessToken = "token";
    EXPECT_FALSE(session.save());
    // Relies on this test having saved no session before; an earlier archive would be found here.
    EXPECT_FALSE(LoginResultInfo::archivedLoginResult()) << "nothing half stored";

    fs::remove_all(key);
    // The same object is saved again, so the failed attempt must not have cleared its token.
    ASSERT_TRUE(session.save());
    const auto restored = LoginResultInfo::archivedLoginResult();
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->accessToken, "token");
}

TEST_F(SaveFaultTest, CommentDraftKeepsTheEarlierText)
{
    auto& drafts = LumoCacheDatabase::shareInstance();
    drafts.initDB();
    const std::string table = LumoDraftDatabase::kDateBaseCommentsListName;
    // Reads the draft back from the database each time. "(none)" tells a missing row from a row
    // whose text is empty.
    const auto draftOf = [&](const std::string& posts) {
        const auto row = drafts.queryDateWithTableName(table, posts, "");
        return row ? row->content.str() : std::string("(none)");
    };
    for (const auto& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        // A separate topic for each fault keeps the second round's insert from meeting the draft
        // left by the first.
        const std::string posts = "topic-" + std::to_string(fault.error);
        auto record = LumoDraftRecord::initWithDictionary(
            foundation::Json{{"CONTENTTEXT", "第一稿"}, {"POSTS", posts}, {"REPLYINDEX", ""}, {"USERID", "7"}});
        drafts.insertDateIsReply(false, record);
        ASSERT_EQ(draftOf(posts), "第一稿");
        // The unit is 16 bytes in UTF-8, so 4000 of them make 64000 bytes. A short text might fit
        // in space the file already has and be stored in spite of the page limit.
        const std::string longer = pagesOfText("再写一段😀");
        {
            DiskFault disk(home(), fault.error);
            // The test judges this update by the text read back afterwards, not by an answer from
            // the call.
            drafts.modifyDataWithTableName(table, "CONTENTTEXT", longer, posts, "");
            EXPECT_EQ(draftOf(posts), "第一稿") << "the earlier draft, whole";
            // A topic with no row yet, so a refused insert is tried as well as the refused update
            // above.
            auto other = LumoDraftRecord::initWithDictionary(
                foundation::Json{{"CONTENTTEXT", longer}, {"POSTS", posts + "b"}, {"REPLYINDEX", ""}});
            drafts.insertDateIsReply(false, other);
            EXPECT_EQ(draftOf(posts + "b"), "(none)");
        }
        // The very text that was refused now goes in, which shows that the lack of room stopped it
        // and not its length or its emoji.
        drafts.modifyDataWithTableName(table, "CONTENTTEXT", longer, posts, "");
        EXPECT_EQ(draftOf(posts), longer);
    }
}

TEST_F(SaveFaultTest, ExamAnswerKeepsTheCommittedAnswer)
{
    // Answers are stored for a signed-in user, here user 7. TearDown removes the provider again.
    LumoCurrentUser::setProvider([] { return std::optional<std::int64_t>(7); });
    const Value paper(301);
    // Created once, before any fault, because a new table needs room in the file. Both rounds then
    // add their rows to this same paper.
    ASSERT_TRUE(LumoExamContentAnswerInfo::createAnswerTable(paper));
    const auto answerOf = [](long long question, const std::string& text) {
        LumoExamContentAnswerInfo answer;
        answer.examResultId = 5001;
        answer.usedTime = 3;
        answer.probId = std::to_string(question);
        answer.groupId = 9;
        answer.probResult = text;
        answer.optionIds = std::vector<foundation::Number>{};
        answer.questionTypeId = 6;
        return answer;
    };
    const auto storedText = [&](long long question) {
        const auto stored = LumoExamContentAnswerInfo::clickAnswerParaNumber(Value(question), paper);
        return stored ? stored->probResult.str() : std::string("(none)");
    };
    for (const auto& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        // Each fault gets its own question: where ENOSPC is 28 and EACCES is 13, these are 98 and
        // 83. The refused inserts below use 1098 and 1083, which clash with neither.
        const long long question = 70 + fault.error;
        ASSERT_TRUE(LumoExamContentAnswerInfo::storeAnswer(answerOf(question, "北京"), paper));
        // 9 bytes repeated 4000 times, 36000 in all, so storing it needs new pages.
        const std::string essay = pagesOfText("长答案");
        {
            DiskFault disk(home(), fault.error);
            // Replaces an existing answer; the second refused call, with 1000 added to the
            // question, would create a new row.
            EXPECT_FALSE(LumoExamContentAnswerInfo::storeAnswer(answerOf(question, essay), paper));
            EXPECT_EQ(storedText(question), "北京") << "the committed answer, whole";
            EXPECT_FALSE(LumoExamContentAnswerInfo::storeAnswer(answerOf(question + 1000, essay), paper));
            EXPECT_EQ(storedText(question + 1000), "(none)");
        }
        EXPECT_TRUE(LumoExamContentAnswerInfo::storeAnswer(answerOf(question, essay), paper));
        EXPECT_EQ(storedText(question), essay);
        // The position in kFaults plus one: 1 in the first round, 2 in the second, as earlier
        // answers stay in the table. The loop variable must remain a reference, since the address
        // of a copy would not point into the array.
        const auto questions = static_cast<std::size_t>(&fault - kFaults + 1);
        EXPECT_EQ(LumoExamContentAnswerInfo::answersOfPaper(paper).size(), questions)
            << "one row per question, none for the refused one";
    }
}

TEST_F(SaveFaultTest, LeftoversOfEndedWritersAreRemovedAndOthersKept)
{
    // A process that has ended: its pid names no one now.
    const pid_t ended = ::fork();
    // The child leaves through _exit, so it does not run the exit handlers or flush the buffers it
    // inherited from the test process.
    if (ended == 0)
        ::_exit(0);
    // A failed fork gives -1, and waitpid would take that as any child. The wait is needed because
    // an ended child keeps its pid until its parent has collected it.
    ASSERT_GT(ended, 0);
    ::waitpid(ended, nullptr, 0);
    const fs::path folder = home() / "Library" / "Preferences";
    fs::create_directories(folder);
    const std::string dead = std::to_string(ended);
    const std::string alive = std::to_string(::getpid());
    // Each name misses the removable form in one way: a running process, the final file itself, no
    // leading dot or pid, a pid field that is not a number, and no counter after the pid.
    const std::vector<std::string> kept{"." + std::string("store.plist.") + alive + ".3.tmp", "store.plist",
        "notes.tmp", ".store.plist.x" + dead + ".1.tmp", ".store.plist." + dead + ".tmp"};
    // The removable form is a dot, the target name, the pid of an ended process, a counter and
    // ".tmp". With pid 4321 the first would be ".store.plist.4321.0.tmp".
    const std::vector<std::string> removed{".store.plist." + dead + ".0.tmp", ".LumoSessionKey." + dead + ".12.tmp"};
    for (const auto& names : {kept, removed})
        for (const auto& name : names)
            std::ofstream(folder / name) << "x";
    // The count covers the two names in the removed list. The loops below then check that it was
    // those two and not others.
    EXPECT_EQ(foundation::FileWriter::removeLeftovers(folder), 2);
    for (const auto& name : kept)
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    for (const auto& name : removed)
        EXPECT_FALSE(fs::exists(folder / name)) << name;
}

} // namespace
