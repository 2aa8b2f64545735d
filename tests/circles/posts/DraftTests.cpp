// The detail's drafts in the composer's tables: today's comment draft of the topic comes back
// into the composer and the bar, an older one is deleted, a reply draft comes back only for its
// comment, and a sent comment deletes its draft.
#include "tests/circles/posts/DetailTest.h"

#include "foundations/comment/LumoCommentInputView.h"
#include "storage/LumoCacheDatabase.h"
#include "storage/LumoDraftDatabase.h"

#include "platform/foundation/process/Clock.h"
#include "platform/foundation/time/TimeZone.h"
#include "platform/kit/Button.h"
#include "platform/kit/text/TextView.h"

namespace detailtest {
namespace {

class DraftTest : public DetailTest {
protected:
    // The base runs first because it signs in user 42 and sets up the database. Draft times carry
    // no zone, so the device is put on UTC, which keeps "today" the same on every machine. Both
    // tables live in a shared database and are emptied so that rows from other tests cannot be
    // restored here.
    void SetUp() override
    {
        DetailTest::SetUp();
        foundation::TimeZone::setDevice("UTC");
        auto& drafts = LumoCacheDatabase::shareInstance();
        drafts.initDB();
        drafts.clearTableWithTableName(LumoDraftDatabase::kDateBaseCommentsListName);
        drafts.clearTableWithTableName(LumoDraftDatabase::kDateBaseReplyListName);
    }

    void TearDown() override
    {
        foundation::TimeZone::setDevice("");
        DetailTest::TearDown();
    }
};

TEST_F(DraftTest, TodaysDraftsComeBackOlderOnesGoAndASentCommentTakesItsDraft)
{
    auto& drafts = LumoCacheDatabase::shareInstance();
    const char* commentTable = LumoDraftDatabase::kDateBaseCommentsListName;
    const char* replies = LumoDraftDatabase::kDateBaseReplyListName;
    // The calendar day decides, not the draft's age. With the virtual start at midnight of the
    // written day, 86400 + 60 is 00:01 the next day, two minutes after 23:59, and the draft goes.
    // 86340 is 23:59 the same day, almost 24 hours after 00:01, and the draft stays.
    struct Case {
        const char* written;
        double now;
        bool restored;
    } cases[] = {
        {"2026-01-01 23:59:00", foundation::Clock::kDefaultVirtualStart + 86400 + 60, false},
        {"2026-01-01 00:01:00", foundation::Clock::kDefaultVirtualStart + 86340, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        // openLoaded waits for a comments request count above zero, so the previous round's
        // requests must be cleared first.
        service.clearLog();
        drafts.clearTableWithTableName(commentTable);
        drafts.insertDateWithTableName(commentTable, "没写完的观点", "42", c.written, "11", "");
        foundation::Clock::useVirtual(c.now);
        auto detail = openLoaded();
        ASSERT_NE(detail, nullptr);
        // The row itself is queried, since an old draft must be deleted and not merely left out of
        // the composer.
        EXPECT_EQ(drafts.queryDateWithTableName(commentTable, "11", {}).has_value(), c.restored);
        EXPECT_EQ(detail->commentInputView()->textView()->text(), c.restored ? "没写完的观点" : "");
        EXPECT_EQ(detail->cache(), c.restored ? "没写完的观点" : "");
    }

    // A reply draft of comment 500 comes back for 500 only.
    comments_ = comments(2);
    drafts.insertDateWithTableName(replies, "回复草稿", "42", "2026-01-01 00:01:00", "11", "500");
    auto detail = openLoaded();
    // The log still holds the last round's requests, so openLoaded may return before these two
    // comments are in.
    ASSERT_TRUE(runUntil([&] { return detail->commentInfos()->size() == 2; }));
    auto button = std::make_shared<kit::Button>();
    // Index 1 is comment 501 and index 0 is comment 500. Asking for 501 first shows that the
    // stored draft does not leak into another comment's composer.
    detail->didClickCommentCellReplyButton(*button, detail->commentInfoAt(1));
    EXPECT_EQ(detail->commentReplyInputView()->textView()->text(), "");
    detail->didClickCommentCellReplyButton(*button, detail->commentInfoAt(0));
    EXPECT_EQ(detail->commentReplyInputView()->textView()->text(), "回复草稿");
    EXPECT_EQ(detail->commentReplyInputView()->commentId().str(), "500");

    // Sent: the reply's draft row goes.
    service.on("POST", kPostCommentPath, testsupport::Reply::json(Json{{"flag", true}}));
    // The reply is sent by calling the composer's callback directly. The target comes from the
    // composer's own comment id, set by the last reply click.
    detail->commentInputViewDidFinishEditing(*detail->commentReplyInputView(), "回复草稿", std::nullopt);
    ASSERT_TRUE(runUntil([&] { return !drafts.queryDateWithTableName(replies, "11", "500").has_value(); }));
    EXPECT_EQ(service.lastRequest(kPostCommentPath)->param("targetId"), "500");
}

} // namespace
} // namespace detailtest
