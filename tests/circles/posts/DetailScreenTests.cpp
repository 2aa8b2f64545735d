// The post detail: opening by id, by record and by name in each mode (its requests, titles and
// comment target types), the own-post item and menu, deleting, praising a topic, the order
// switch with only the latest load shown, and sending comments and class answers.
#include "tests/circles/posts/DetailTest.h"
#include "tests/foundations/comment/ComposerRounds.h"
#include "tests/support/fakeservice/AnswerGate.h"

#include "circles/posts/LumoCirclesDiscussDetailPraiseViewController.h"

#include "foundations/circles/LumoCirclesActionSheet.h"
#include "foundations/circles/LumoManageClassCommentDetailHeaderView.h"
#include "foundations/comment/LumoCommentInputView.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Window.h"
#include "platform/kit/lists/TableView.h"

#include <gmock/gmock.h>

namespace detailtest {
namespace driver = kit::testing;
namespace {

using DetailScreenTest = DetailTest;

// Covers viewType 0, where the type in the handed-over record decides the title, the comment
// target type and the section title. A vote gives 10 and the vote wording. Any other type, or no
// record at all, falls back to 8 and the topic's section title but leaves the screen title empty.
TEST_F(DetailScreenTest, ModesDecideTitlesTargetTypesAndRequests)
{
    struct Case {
        const char* name;
        Json arguments;
        std::string title;
        unsigned long targetType;
        std::string section;
    };
    Json vote = topic(11, "VT03");
    Json other = topic(11, "XX09");
    const Case cases[] = {
        {"topic record", {{"subjectId", 11}, {"viewType", 0}, {"info", topic(11)}}, "话题详情", 8, "话题评论"},
        {"vote record", {{"subjectId", 11}, {"viewType", 0}, {"info", vote}}, "投票详情", 10, "投票评论"},
        {"other kind", {{"subjectId", 11}, {"viewType", 0}, {"info", other}}, "", 8, "话题评论"},
        {"id alone", {{"subjectId", 11}, {"viewType", 0}}, "", 8, "话题评论"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round opens a new screen against the same service. Without clearing, lastRequest
        // could return a request of the previous round and the checks below would pass on it.
        service.clearLog();
        auto detail = openLoaded(c.arguments);
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->title(), c.title);
        EXPECT_EQ(detail->commentTargetType(), c.targetType);
        // Only the start is compared, which leaves open what the section title carries after these
        // words.
        EXPECT_THAT(detail->sectionTitle(), ::testing::StartsWith(c.section));
        ASSERT_TRUE(service.lastRequest(kDetailPath));
        EXPECT_EQ(service.lastRequest(kDetailPath)->param("subjectId"), "11");
        ASSERT_TRUE(service.lastRequest(kPraiseListPath));
        EXPECT_EQ(service.lastRequest(kPraiseListPath)->param("page"), "1");
        EXPECT_EQ(service.lastRequest(kCommentsPath)->param("orderType"), "02") << "hottest first";
        EXPECT_EQ(service.count(kAnswersPath), 0u);
    }
}

TEST_F(DetailScreenTest, ClassQuestionLoadsOnlyItsAnswersUnderTheClassHeader)
{
    // The class question travels under "topicInfo" with viewType 1, not under "info" as the topics
    // do. The wait that follows is on the answers path, since in this mode neither the detail nor
    // the comments are requested.
    Json question = {{"subjectId", 77}, {"title", "考勤怎么算"}, {"content", "请问迟到怎么算"},
        {"user", {{"nickName", "王五"}}}, {"createDate", 1700000000000LL}};
    auto detail = open({{"subjectId", 77}, {"viewType", 1}, {"topicInfo", question}});
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(service.waitForRequests(kAnswersPath));
    letSettle();
    EXPECT_EQ(detail->title(), "问答详情");
    EXPECT_THAT(detail->sectionTitle(), ::testing::StartsWith("全部回答"));
    EXPECT_EQ(service.lastRequest(kAnswersPath)->param("subjectId"), "77");
    // The two zero counts mean something only because the answers request has been awaited and the
    // screen has settled before them.
    EXPECT_EQ(service.count(kDetailPath), 0u);
    EXPECT_EQ(service.count(kCommentsPath), 0u);
    EXPECT_NE(std::dynamic_pointer_cast<LumoManageClassCommentDetailHeaderView>(detail->tableView()->tableHeaderView()),
        nullptr);
    EXPECT_TRUE(detail->navigationItem().rightBarButtonItems().empty());
    EXPECT_TRUE(detail->commentInputView()->photoCountButton()->isHidden()) << "answers carry no pictures";

    // An answer goes to the class request, without pictures or courses, target 0.
    service.on("POST", kPostAnswerPath, testsupport::Reply::json(Json{{"flag", true}}));
    detail->commentInputViewDidFinishEditing(*detail->commentInputView(), "按半天算", std::nullopt);
    ASSERT_TRUE(service.waitForRequests(kPostAnswerPath));
    const auto sent = *service.lastRequest(kPostAnswerPath);
    EXPECT_EQ(sent.param("subjectId"), "77");
    EXPECT_EQ(sent.param("targetCommendId"), "0");
    // The whole body is compared, so an added picture, course or anonymity field would fail the
    // test, not just a wrong text.
    EXPECT_EQ(sent.json(), (Json{{"comment", "按半天算"}}));
}

TEST_F(DetailScreenTest, OwnPostMenuByCommentsAnonymityOfferAndReward)
{
    // `red` is the index in `titles` of the entry shown in red, here always "删除", or -1 when there
    // is none. `item` is the expected navButtonType of the navigation bar.
    struct Case {
        const char* name;
        const char* type;
        int comments;
        int anonymous;
        const char* offer;
        const char* reward;
        long long author;
        std::vector<std::string> titles;
        int red;
        long item;
    };
    // A topic loses "删除" once it has comments, or when it is named, carries a reward and the offer
    // attribute is "Y". With reward "3" the menu is just "编辑"; making the topic anonymous or
    // setting the offer to "N" brings "删除" back at index 1. A vote keeps "删除" even with comments,
    // but its item changes from 29 to 4. The author affects the item alone: another user's topic
    // has the same menu and item 0.
    const Case cases[] = {
        {"topic, nothing", "UR01", 0, 0, "Y", "0", 42, {"编辑", "删除"}, 1, 29},
        {"topic with comments", "UR01", 2, 0, "Y", "0", 42, {"编辑"}, -1, 29},
        {"rewarded named topic", "UR01", 0, 0, "Y", "3", 42, {"编辑"}, -1, 29},
        {"rewarded anonymous topic", "UR01", 0, 1, "Y", "3", 42, {"编辑", "删除"}, 1, 29},
        {"rewarded, offer off", "UR01", 0, 0, "N", "3", 42, {"编辑", "删除"}, 1, 29},
        {"vote without comments", "VT03", 0, 0, "Y", "0", 42, {"删除"}, 0, 29},
        {"vote with comments", "VT03", 2, 0, "Y", "0", 42, {"删除"}, 0, 4},
        {"other kind", "XX09", 0, 0, "Y", "0", 42, {}, -1, 0},
        {"another user's topic", "UR01", 0, 0, "Y", "0", 43, {"编辑", "删除"}, 1, 0},
        // Only the low 32 bits agree with the user's id: not the user's post.
        {"large id of another user", "UR01", 0, 0, "Y", "0", (1LL << 32) + 42, {"编辑", "删除"}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearLog();
        // The attributes, the topic and the comments are all set before the screen opens, because
        // its first load already works with them.
        useTopicAttributes({{"DISCUSS_SUBJECT_OFFER_BUTTON", c.offer}});
        topic_ = topic(11, c.type);
        topic_["anonymousFlag"] = c.anonymous;
        topic_["offeredCoinNums"] = c.reward;
        topic_["user"]["userId"] = c.author;
        comments_ = comments(c.comments);
        auto detail = openLoaded();
        ASSERT_NE(detail, nullptr);
        // The item of a vote depends on the number of comments, so they have to be in before it is
        // read. With no comments expected this holds at once, and the settling below does the
        // rest.
        ASSERT_TRUE(runUntil([&] { return detail->commentInfos()->size() == std::size_t(c.comments); }));
        letSettle();
        EXPECT_EQ(detail->navButtonType(), c.item);
        // The menu is asked for directly and does not look at who wrote the post, so the rows of
        // other users expect titles as well; the item is what keeps the menu from them.
        const auto [titles, red] = detail->ownTopicMenu();
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(red, c.red);
    }
}

TEST_F(DetailScreenTest, VoteItemIsDecidedAgainWhenTheCommentsArriveLate)
{
    topic_ = topic(11, "VT03");
    topic_["user"]["userId"] = 42;
    comments_ = comments(1);
    // The comments answer after the detail: the item first offers the menu, then is taken away.
    testsupport::AnswerGate late;
    service.on("GET", kCommentsPath, late.hold(testsupport::Reply::json(Json{{"flag", true}, {"result", comments_}, {"size", 1}})));
    auto detail = open({{"subjectId", 11}, {"viewType", 0}});
    // The header appears once the detail has been handled, while the comments are still held. The
    // vote then counts as one without comments, which is why the item is 29 here and 4 after the
    // single comment arrives.
    ASSERT_TRUE(runUntil([&] { return detail->headerView() != nullptr; }));
    EXPECT_EQ(detail->navButtonType(), 29);
    late.open();
    ASSERT_TRUE(runUntil([&] { return detail->commentInfos()->size() == 1; }));
    EXPECT_EQ(detail->navButtonType(), 4);
}

TEST_F(DetailScreenTest, DeletingAskedThenRefusedThenDone)
{
    topic_["user"]["userId"] = 42;
    auto detail = openLoaded();
    ASSERT_NE(detail, nullptr);
    std::vector<std::string> posted;
    // The block refers to the local `posted`, so the observer is removed at the end of the test by
    // its token.
    const auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        "LumoCirclePostSubjectRefresh", [&](const foundation::Notification& note) { posted.push_back(note.name); });

    // "删除" of the menu asks first.
    auto sheet = LumoCirclesActionSheet::initWithTitle(std::nullopt, {"编辑", "删除"}, 1, {});
    detail->actionSheet(*sheet, 101);
    ASSERT_NE(detail->deleteView(), nullptr);
    EXPECT_EQ(detail->deleteView()->descrptionString(), "确认删除这条话题?");

    // Refused: the screen stays, without its overlay.
    service.on("GET", kDeletePath, testsupport::Reply::json(Json{{"flag", false}, {"msg", "无权删除"}}));
    ASSERT_TRUE(driver::tap(*detail->deleteView()->okButton()));
    // The refusal has to be handled, not merely requested, before the checks below; otherwise the
    // screen would still be there simply because nothing had happened yet.
    waitForAnswers(kDeletePath);
    EXPECT_EQ(service.lastRequest(kDeletePath)->param("subjectId"), "11");
    EXPECT_EQ(service.lastRequest(kDeletePath)->param("userId"), "42");
    EXPECT_EQ(navigation_->topViewController(), detail);
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(spinners(), 0u);

    // Done: the lists are told and the screen pops.
    service.on("GET", kDeletePath, testsupport::Reply::json(Json{{"flag", 1}}));
    // Called directly, past the question, which the first half has already covered.
    detail->deleteSubject();
    // The log is not cleared in between, so the refused request is the first and this one the
    // second.
    waitForAnswers(kDeletePath, 2);
    // One notice over both attempts: the refusal posted none, as checked above, and the success
    // posted exactly one.
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_TRUE(runUntil([&] { return navigation_->topViewController() != detail; }, 5));
    foundation::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(DetailScreenTest, PraiseOnceCountFromSizeAndTheHeaderGrowsByTheStrip)
{
    auto detail = openLoaded();
    ASSERT_NE(detail, nullptr);
    auto header = detail->headerView();
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(header->praiseView());
    EXPECT_TRUE(header->praiseView()->isHidden()) << "no praise yet";
    // The height with the praise strip still hidden; the growth of 96 after the first praise is
    // measured from here.
    const double before = header->frame().height();
    EXPECT_DOUBLE_EQ(before, detail->measuredHeaderHeight());

    testsupport::AnswerGate praised;
    // The gate keeps the request unanswered so that the state in between can be seen: the button
    // must be disabled until the answer has come.
    service.on("POST", kPraisePath,
        praised.hold(testsupport::Reply::json(Json{{"flag", true}, {"size", 1}, {"result", praiseUsers(1)}})));
    ASSERT_TRUE(driver::tap(*header->praiseBtn()));
    // A second tap while the request runs is not taken.
    EXPECT_FALSE(header->praiseBtn()->isEnabled());
    praised.open();
    ASSERT_TRUE(runUntil([&] { return header->praiseBtn()->isPraised(); }));
    letSettle();
    ASSERT_EQ(service.count(kPraisePath), 1u);
    const auto sent = *service.lastRequest(kPraisePath);
    EXPECT_EQ(sent.param("subjectId"), "11");
    EXPECT_EQ(sent.param("userId"), "42");
    EXPECT_TRUE(header->praiseBtn()->isPraised());
    // The number is the "size" of the answer, and the strip shows one head image for the one user
    // in "result".
    EXPECT_EQ(header->praiseBtn()->number(), 1);
    EXPECT_FALSE(header->praiseView()->isHidden());
    EXPECT_EQ(header->praiseView()->headImageViews().size(), 1u);
    // The strip was hidden before and now takes up room, so the header is higher by exactly 96.
    EXPECT_DOUBLE_EQ(detail->headerView()->frame().height(), before + 96);

    // Praised already: said so, nothing sent.
    ASSERT_TRUE(driver::tap(*header->praiseBtn()));
    letSettle();
    EXPECT_THAT(messages(), ::testing::Contains("你已点赞过此话题"));
    // The button can be tapped again by now, so the second praise is stopped by the praised state:
    // a message appears and the count of requests stays at one.
    EXPECT_EQ(service.count(kPraisePath), 1u);

    // The strip opens the praise list, which pages the users.
    praises_ = praiseUsers(3);
    header->praiseView()->didClickHeadImageView();
    driver::settle();
    auto list = std::dynamic_pointer_cast<LumoCirclesDiscussDetailPraiseViewController>(navigation_->topViewController());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), "已赞用户");
    ASSERT_TRUE(runUntil([&] { return list->tableView()->numberOfRows(0) == 3; }));
}

TEST_F(DetailScreenTest, PraiseSizeMissingRaisesTheCountByOne)
{
    // The topic starts with four praises and four users, so the strip is visible from the
    // beginning and `before` already includes its height.
    topic_["awasomCount"] = 4;
    praises_ = praiseUsers(4);
    auto detail = openLoaded();
    auto header = detail->headerView();
    ASSERT_NE(header, nullptr);
    EXPECT_FALSE(header->praiseView()->isHidden());
    const double before = header->frame().height();
    // No "size" in this answer: the new number has to come from the old one, 4 + 1 = 5, while the
    // five head images come from "result".
    service.on("POST", kPraisePath, testsupport::Reply::json(Json{{"flag", true}, {"result", praiseUsers(5)}}));
    ASSERT_TRUE(driver::tap(*header->praiseBtn()));
    ASSERT_TRUE(runUntil([&] { return header->praiseBtn()->isPraised(); }));
    EXPECT_EQ(header->praiseBtn()->number(), 5);
    EXPECT_DOUBLE_EQ(header->frame().height(), before) << "only the first praise grows the header";
    EXPECT_EQ(header->praiseView()->headImageViews().size(), 5u);
}

TEST_F(DetailScreenTest, OnlyTheLatestOrderSwitchFillsTheList)
{
    auto detail = openLoaded();
    ASSERT_NE(detail, nullptr);
    // From here on the counts 1 and 2 awaited below stand for the two switches, without the
    // comments request of the first load.
    service.clearLog();
    // "最新" answers late, "最热" right away: the rows must be those of the last switch.
    auto slow = std::make_shared<testsupport::AnswerGate>();
    service.on("GET", kCommentsPath, [slow](const testsupport::RecordedRequest& request) {
        const bool newest = request.param("orderType") == "01";
        // Different row counts tell the answers apart: three rows for "01", one for "02". A list
        // of three at the end would mean that the earlier switch had won.
        Json rows = comments(newest ? 3 : 1);
        auto reply = testsupport::Reply::json(Json{{"flag", true}, {"result", rows}, {"size", rows.size()}});
        // hold() turns the reply into a handler, which is called at once with this request, so
        // only the "01" answer waits at the gate.
        if (newest)
            return slow->hold(std::move(reply))(request);
        return reply;
    });
    // Segment 1 sends orderType "01" and segment 0 sends "02", so the index and the order number
    // run in opposite directions.
    detail->clickSectionHeaderSegmentedViewAtIndex(1);
    EXPECT_THAT(messages(), ::testing::Contains("正在刷新"));
    advance(0.618);
    ASSERT_TRUE(service.waitForRequests(kCommentsPath, 1));
    EXPECT_EQ(service.lastRequest(kCommentsPath)->param("orderType"), "01");
    detail->clickSectionHeaderSegmentedViewAtIndex(0);
    advance(0.618);
    ASSERT_TRUE(service.waitForRequests(kCommentsPath, 2));
    EXPECT_EQ(service.lastRequest(kCommentsPath)->param("orderType"), "02");
    // Lets the "02" answer fill the list before the gate opens. Without this step both answers
    // could be handled together and the "01" answer would not surely be the late one.
    letSettle();
    slow->open();
    letSettle();
    // The order stays 2, that of the last switch, in agreement with the "02" that was sent.
    EXPECT_EQ(detail->commentOrderType(), 2u);
    EXPECT_EQ(detail->commentInfos()->size(), 1u) << "the slow earlier answer is dropped";
    EXPECT_TRUE(driver::overlays().empty() || spinners() == 0);
}

TEST_F(DetailScreenTest, CommentsCarryTargetAnonymityPicturesAndCourses)
{
    auto detail = openLoaded();
    ASSERT_NE(detail, nullptr);
    service.on("POST", kPostCommentPath, testsupport::Reply::json(Json{{"flag", true}}));
    // Counts the notices that tell the composer to drop its chosen pictures; a single sent comment
    // must post exactly one.
    int removals = 0;
    const auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        LumoCommentInputView::kRemoveSelectImageNotification, [&](const foundation::Notification&) { ++removals; });

    // Courses handed back by the course search by key.
    auto course = std::make_shared<LumoCourseInfo>();
    course->courseId = 31;
    course->title = foundation::Text("安全生产");
    course->smallIcon = foundation::Text("http://x/c.png");
    // Set through the property's name, as the course search does it, so the test also covers the
    // conversion of a generic array into the typed courseInfos. The assertion that follows stops
    // the test if the name or the element type no longer fits.
    foundation::setValueForKey(*detail, "courseInfos", foundation::Value(foundation::Value::Array{foundation::Value(course)}));
    ASSERT_EQ(detail->courseInfos.size(), 1u);

    detail->commentInputViewDidFinishEditing(
        *detail->commentInputView(), "很有用", std::vector<std::string>{"http://x/a.png"});
    ASSERT_TRUE(service.waitForRequests(kPostCommentPath));
    // The request alone is not enough: the courses are cleared and the notice is posted as a
    // result of sending, so the answer is given time to be handled before those checks.
    letSettle();
    auto sent = *service.lastRequest(kPostCommentPath);
    EXPECT_EQ(sent.param("subjectId"), "11");
    EXPECT_EQ(sent.param("targetId"), "") << "a new comment has no target";
    EXPECT_EQ(sent.json()["content"], "很有用");
    EXPECT_EQ(sent.json()["anonymousFlag"], 0);
    EXPECT_EQ(sent.json()["imgURLs"], Json::array({"http://x/a.png"}));
    // The array is compared as a whole, so each course has to carry exactly these three fields.
    EXPECT_EQ(sent.json()["attachCourses"],
        Json::array({{{"courseId", 31}, {"title", "安全生产"}, {"smallIcon", "http://x/c.png"}}}));
    EXPECT_TRUE(detail->courseInfos.empty()) << "the next comment carries none";
    EXPECT_EQ(removals, 1);

    // A reply names its target.
    detail->setIsReply(true);
    detail->commentReplyInputView()->setReplyCommentId(500);
    detail->commentInputViewDidFinishEditing(*detail->commentReplyInputView(), "同意", std::nullopt);
    ASSERT_TRUE(service.waitForRequests(kPostCommentPath, 2));
    sent = *service.lastRequest(kPostCommentPath);
    EXPECT_EQ(sent.param("targetId"), "500");
    // The first comment used up the courses, and with none left the key is absent from the body
    // rather than sent as an empty array.
    EXPECT_FALSE(sent.json().contains("attachCourses"));
    foundation::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(DetailScreenTest, FailedOrBrokenDetailKeepsThePreviousHeader)
{
    auto detail = openLoaded();
    ASSERT_NE(detail, nullptr);
    // Keeps the header object itself. The check in the loop is on identity, so a header rebuilt
    // with the same content would fail too.
    const auto header = detail->headerView();
    // Three different failures: a body that is not JSON, an error status, and well-formed JSON
    // whose flag is false.
    for (auto reply : {testsupport::Reply::text("<html>oops</html>"), testsupport::Reply::withStatus(500),
             testsupport::Reply::json(Json{{"flag", false}, {"msg", "不存在"}})}) {
        // Without clearing, the wait below would be met by a request of an earlier round and the
        // header would be checked before this reply had come.
        service.clearLog();
        service.on("GET", kDetailPath, reply);
        detail->requstHeadData();
        ASSERT_TRUE(service.waitForRequests(kDetailPath));
        // The bad reply must have been handled before the comparison; right after the request the
        // header is unchanged in any case.
        letSettle();
        EXPECT_EQ(detail->headerView(), header);
    }
}

TEST_F(DetailScreenTest, TheComposersOpenAgainAfterEveryWayOfLeavingThem)
{
    // There must be comments, since the reply composer is opened from the reply button of a row.
    comments_ = comments(2);
    auto detail = openLoaded();
    ASSERT_NE(detail, nullptr);
    // Sends what the given composer holds through its own button and waits for the success
    // message. A failed ASSERT in here leaves only the lambda, not the whole test.
    auto publish = [&](LumoCommentInputView& composer) {
        service.on("POST", kPostCommentPath, testsupport::Reply::json(Json{{"flag", true}}));
        // Cleared before the tap, so that the wait sees the request of this sending and not one
        // from an earlier round.
        service.clearLog();
        composer.clickSendButton();
        ASSERT_TRUE(service.waitForRequests(kPostCommentPath));
        // testing::Value only tells whether the matcher fits, without recording a failure, so it
        // can be asked repeatedly until the message appears.
        ASSERT_TRUE(runUntil([] { return ::testing::Value(messages(), ::testing::Contains("提交成功")); }));
        letSettle();
        advance(5);
    };
    // The shared rounds get the text field, both composers, a way to open the reply composer and
    // `publish` as the way to send. Tapping the reply button is retried because the rows may not
    // be laid out yet when a round begins.
    commenttest::expectComposersOpenEveryTime({detail->commentTextField(), detail->commentInputView(),
        detail->commentReplyInputView(),
        [&] { ASSERT_TRUE(runUntil([&] { return commenttest::tapFirstReplyButton(detail); })); }, publish});
}

} // namespace
} // namespace detailtest
