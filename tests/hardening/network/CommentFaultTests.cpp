// A comment written and posted while the service fails in every way: the text stays in the
// composer and its draft in the draft table, one message shows and no spinner, and sending again
// posts the same text, thanks, and forgets the draft.
#include "tests/foundations/comment/CommentScreenTest.h"
#include "tests/hardening/network/FaultTest.h"

#include "foundations/comment/LumoBaseCommentViewController.h"
#include "foundations/comment/LumoCommentInputView.h"

#include "storage/LumoCacheDatabase.h"
#include "storage/LumoDraftDatabase.h"

#include "platform/kit/text/TextView.h"

#include <gmock/gmock.h>

namespace {

using foundation::Json;
using testsupport::Reply;
using testsupport::ServiceFault;

// Runs a small comment screen for one item against a fake service and posts a comment under each
// service fault. The list loads first and without a fault; then text is typed, which stores a
// draft, and the send button posts it. The test follows the text in three places: the composer,
// the draft table and the body of the recorded request. The item id ties these together, since it
// is both the composer's topic and the key of the draft.
constexpr const char* kCommentListPath = "newBasicCourse/getCommentLs";
constexpr const char* kCommentPublishPath = "basicCourse/publishComment";
constexpr long kCommentItemId = 31;
constexpr const char* kCommentText = "这门课值得一学 👍";

// An item's comments, as a feature screen sets them up.
class FaultItemComments : public LumoBaseCommentViewController {
public:
    FaultItemComments() : LumoBaseCommentViewController(1) {}
    void viewDidLoad() override
    {
        setCommentOrderType(2);
        LumoBaseCommentViewController::viewDidLoad();
        // The topic id is the same string commentDraftKept looks up, so the two must change
        // together.
        commentInputView()->setTopicId(std::to_string(kCommentItemId));
        checkTimestampWithTipicId(std::to_string(kCommentItemId), {});
    }
    void queryDataSourceIsLoadMore(bool isLoadMore) override
    {
        queryCommentPage(isLoadMore, foundation::Value(kCommentItemId));
    }
    // Called with the composer's text, which it posts under the fixed item id; the optional list
    // of strings is ignored.
    void commentInputViewDidFinishEditing(LumoCommentInputView& view, const std::string& content,
        const std::optional<std::vector<std::string>>&) override
    {
        publishComment(view, foundation::Value(kCommentItemId), content);
    }
};

// The total equals the number of rows, so this one page is the whole list. Row 2, for example, has
// comment id 2, user id 102 and 2 hits.
Json commentFaultPage()
{
    Json rows = Json::array();
    for (int id = 1; id <= 3; ++id)
        rows.push_back(Json{{"commentId", id}, {"userId", 100 + id}, {"userName", "同事" + std::to_string(id)},
            {"commentRemark", "第" + std::to_string(id) + "条评论"}, {"createTime", 1767225600000LL}, {"hits", id},
            {"anonymousFlag", 0}});
    return Json{{"flag", true}, {"result", rows}, {"totalCount", 3}, {"size", 3}};
}

const Reply& commentPosted()
{
    static const Reply reply = Reply::json(Json{{"flag", true}, {"result", 1}});
    return reply;
}

// Asks the draft table directly, so the answer does not depend on what the composer shows.
bool commentDraftKept()
{
    return LumoCacheDatabase::shareInstance()
        .queryDateWithTableName(LumoDraftDatabase::kDateBaseCommentsListName, std::to_string(kCommentItemId), {})
        .has_value();
}

class CommentFaultTest : public faulttest::FaultTestOver<commenttest::CommentScreenTest>,
                         public ::testing::WithParamInterface<ServiceFault> { };

TEST_P(CommentFaultTest, KeepsTheTextAndItsDraftAndTheRetryPostsIt)
{
    const ServiceFault fault = GetParam();
    service.on("GET", kCommentListPath, Reply::json(commentFaultPage()));
    auto screen = std::make_shared<FaultItemComments>();
    auto navigation = present(screen);
    // The list is answered and shown before the fault is set, so that only the posting meets it.
    waitForAnswers(kCommentListPath);
    ASSERT_TRUE(runUntil([&] { return !screen->sectionInfos().empty(); }));
    kit::testing::settle();

    playFault(fault, "POST", kCommentPublishPath, commentPosted());
    auto& composer = *screen->commentInputView();
    ASSERT_TRUE(kit::testing::tap(*screen->commentTextField()));
    kit::testing::settle();
    ASSERT_TRUE(kit::testing::typeInto(*composer.textView(), kCommentText));
    // The draft must exist before sending; otherwise its absence after a successful post would
    // prove nothing.
    ASSERT_TRUE(commentDraftKept());
    composer.clickSendButton();
    ASSERT_TRUE(service.waitForRequests(kCommentPublishPath));
    runUntil([] { return spinners() == 0; }, 10);
    faultEnds(fault);

    const auto seen = expectOneClearMessage(fault);
    RecordProperty("message", seen);
    EXPECT_EQ(navigation->topViewController(), screen);
    // When the answer still arrives whole, the post has succeeded: the one message is the thanks,
    // the draft is gone, and no retry follows.
    if (testsupport::arrivesWhole(fault)) {
        EXPECT_EQ(seen, "提交成功");
        EXPECT_FALSE(commentDraftKept());
        return;
    }
    EXPECT_EQ(composer.textView()->text(), kCommentText) << "the text stays";
    EXPECT_TRUE(commentDraftKept()) << "the draft stays";

    letMessagesGo();
    takeFaultBack("POST", kCommentPublishPath, commentPosted());
    composer.clickSendButton();
    // Two counts the faulted request as well, so this waits for the retry, and the last recorded
    // body is the one it sent.
    ASSERT_TRUE(service.waitForRequests(kCommentPublishPath, 2));
    EXPECT_EQ(service.last(kCommentPublishPath).json().value("remark", ""), kCommentText);
    // The draft is removed only after the answer has been handled, which comes later than the
    // request's arrival, so it is polled for up to 5 seconds.
    EXPECT_TRUE(runUntil([&] { return !commentDraftKept(); }, 5)) << "the draft goes once posted";
    kit::testing::settle();
    EXPECT_THAT(messages(), ::testing::Contains("提交成功"));
    EXPECT_EQ(spinners(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Faults, CommentFaultTest, ::testing::ValuesIn(testsupport::allServiceFaults()),
    faulttest::faultName);

} // namespace
