// The received report's detail against the fake service: its request, the sender head and the
// read-only form, the thumbs-up, comments in both orders with replies under the top comment,
// comment praise, drafts by age, and the scoring of a display report's photos through the panel
// (grades, remark, submit rule, the score body, "已点评", a cancel with the keyboard up); plus
// snapshots of the scored report and the open panel.
#include "tests/foundations/comment/ComposerRounds.h"
#include "tests/task/TaskScreenTest.h"

#include "workbench/LumoDetailsJSONModel.h"
#include "workbench/LumoWorkbenchTaskItems.h"
#include "workbench/reports/LumoWorkbenchMyReceiveViewController.h"
#include "workbench/reports/LumoWorkbenchReportStartup.h"
#include "workbench/reports/LumoWorkbenchScoreView.h"

#include "foundations/form/ElementsItemsRecordVo.h"
#include "foundations/form/LumoBaseMixTaskCell.h"
#include "storage/LumoCacheDatabase.h"
#include "storage/LumoDraftDatabase.h"
#include "ui/data/NSDateTimestamp.h"

#include "platform/foundation/process/Clock.h"
#include "platform/foundation/values/JsonModel.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/Keyboard.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/lists/TableView.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace receivedreporttest {

using foundation::Json;

// Thumbs-up for the report and praise for a comment go to two different paths, so the tests can
// count them apart.
constexpr const char* kFullPath = "task/getFormFullInfoVoByUser";
constexpr const char* kCommentsPath = "newBasicCourse/getCommentLs";
constexpr const char* kPublishPath = "task/publishComment";
constexpr const char* kPraisePath = "task/userAppraise";
constexpr const char* kCommentPraisePath = "basicCourse/userAppraise.action";
constexpr const char* kScorePath = "task/setFormElementsItemsScore";

// A display report: a text field and an unscored photo field.
Json displayReport()
{
    // The ids 777, 61 and 71 come as text here, yet the scoring test expects 777 and 71 back as
    // numbers. The count of 2 with hasAppraised 0 is where the thumbs-up test starts, and both
    // fields are sent as not read-only so that the screen has to lock them itself.
    return {{"flag", true},
        {"result",
            {{"formExtendInfoVo", {{"userId", 3}, {"realName", "王芳"}, {"sendTime", 1767225600000LL}, {"feedBackUsers", "李雷,韩梅"},
                                      {"favour", 2}, {"hasAppraised", 0}, {"sex", 2}}},
                {"formDefinitionVo",
                    {{"id", "777"}, {"objType", "14"}, {"taskItemId", 40}, {"taskItemUserId", 41}, {"objId", 42},
                        {"taskItemObjName", "人民广场店陈列"}, {"feedbackUsers", Json::array({{{"userId", 8}}})},
                        {"containers",
                            Json::array({{{"fieldType", "text"},
                                             {"field", {{"id", "61"}, {"label", "陈列说明"}, {"type", "2"}, {"readonly", "0"},
                                                           {"defaultValue", "主推新品"}}}},
                                {{"fieldType", "photo"},
                                    {"field", {{"id", "71"}, {"label", "陈列照片"}, {"type", "8"}, {"readonly", "0"},
                                                  {"selectedItems", Json::array({"shelf.png"})}}}}})}}}}}};
}

Json commentsAnswer()
{
    // The second comment is a reply to the first, as its parentId 501 says. The same two come back
    // whichever order is asked for, so tests tell the orders apart by the request.
    return {{"flag", true},
        {"result", Json::array({{{"commentId", 501}, {"parentId", 0}, {"userName", "李雷"}, {"commentRemark", "陈列很整齐"},
                                    {"createTime", 1767225600000LL}, {"hits", 1}},
                       {{"commentId", 502}, {"parentId", 501}, {"userName", "韩梅"}, {"commentRemark", "同意"},
                           {"createTime", 1767225600000LL}, {"hits", 0}}})}};
}

// The ids match those in displayReport. The sender, 3, is also the user the score is given to
// later on.
std::shared_ptr<LumoWorkbenchTaskItems> receivedItem(long long type)
{
    auto item = std::make_shared<LumoWorkbenchTaskItems>();
    item->taskItemId = 40;
    item->taskItemUserId = 41;
    item->objId = 42;
    item->sendUser = 3;
    item->type = type;
    return item;
}

// Opens the report's detail against canned answers. Tests go through open(), which fills screen_
// and navigation_; the helpers below it use screen_ or the key window and therefore need open()
// first.
class ReceivedReportTest : public tasktest::TaskScreenTest {
protected:
    void SetUp() override
    {
        TaskScreenTest::SetUp();
        // A failed assertion here skips the test's body, so a missing registration shows up as
        // such and not as a string of odd failures.
        ASSERT_TRUE(LumoWorkbenchReportStartup::registered());
        // The thumbs-up path gets no answer here, because its test installs one for each of its
        // cases.
        service.on("GET", kFullPath, [](const testsupport::RecordedRequest&) { return testsupport::Reply::json(displayReport()); });
        service.on("GET", kCommentsPath, [](const testsupport::RecordedRequest&) { return testsupport::Reply::json(commentsAnswer()); });
        service.on("POST", kPublishPath, [](const testsupport::RecordedRequest&) { return testsupport::Reply::json({{"flag", true}}); });
        service.on("POST", kCommentPraisePath, [](const testsupport::RecordedRequest&) {
            return testsupport::Reply::json({{"flag", true}, {"result", 2}});
        });
        std::ifstream photo(std::string(LUMO_DEFAULT_RESOURCE_DIR) + "/demo/photo-library/camera/IMG_0002.png", std::ios::binary);
        // Served under the name that the photo field lists in its selectedItems. The whole file is
        // read into the answer here, so the stream is not needed afterwards.
        service.on("GET", "shelf.png",
            testsupport::Reply::bytes(std::string(std::istreambuf_iterator<char>(photo), {}), "image/png"));
        service.on("POST", kScorePath, [](const testsupport::RecordedRequest&) {
            return testsupport::Reply::json({{"flag", true}, {"msg", "点评成功"}});
        });
    }

    void TearDown() override
    {
        // The screen and its navigation go first, while what the base fixture set up is still in
        // place.
        screen_.reset();
        navigation_.reset();
        TaskScreenTest::TearDown();
    }

    // The detail of the type pushed over a root screen, with its report and comments.
    LumoWorkbenchMyReceiveViewController& open(long long type = 14)
    {
        auto root = std::make_shared<kit::ViewController>();
        navigation_ = present(root, {375, 667});
        screen_ = LumoWorkbenchMyReceiveViewController::initWithWorkbenchType(type, receivedItem(type));
        navigation_->pushViewController(screen_, false);
        // Report and comments come from two requests in no fixed order, so both are awaited. It is
        // an EXPECT because an ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(settleUntil([&] { return screen_->report() && screen_->comments().size() == 2; }));
        drain();
        return *screen_;
    }

    kit::TableView& table() { return *screen_->tableView(); }

    template <class Cell>
    Cell* cellAt(long section, long row)
    {
        // A table hands out cells for rows in view, so the row is scrolled there first. The result
        // is null when there is no cell or it is of another type; callers check for that.
        table().scrollToRow({section, row}, kit::TableViewScrollPosition::Middle, false);
        kit::testing::settle();
        return dynamic_cast<Cell*>(table().cellForRow({section, row}).get());
    }

    // The photo field's score button (row 2: title, text, photos).
    kit::Button* scoreButton()
    {
        auto* cell = cellAt<LumoBaseMixTaskCell>(0, 2);
        // Null stands for both no cell and a cell without a score button, and the test of the
        // other report type relies on the latter.
        return cell ? cell->scoreButton().get() : nullptr;
    }

    static LumoWorkbenchScoreView* panel()
    {
        // Looks in the key window and not in the screen's view, and gives null once the panel is
        // closed.
        auto panels = kit::testing::findAllOf<LumoWorkbenchScoreView>(kit::Application::shared().keyWindow().get());
        return panels.empty() ? nullptr : panels.front();
    }

    std::shared_ptr<LumoBaseNavigationController> navigation_;
    std::shared_ptr<LumoWorkbenchMyReceiveViewController> screen_;
};

TEST_F(ReceivedReportTest, ShowsTheSenderAndTheReportReadOnly)
{
    auto& shown = open();
    EXPECT_EQ(shown.title(), "陈列详情");
    const auto request = service.last(kFullPath);
    // These values come from the item the screen was opened with, not from the report, which had
    // not been loaded yet.
    for (const auto& [key, value] : std::vector<std::pair<const char*, const char*>>{
             {"taskItemId", "40"}, {"taskItemUserId", "41"}, {"objId", "42"}, {"sendUser", "3"}, {"type", "14"}})
        EXPECT_EQ(request.param(key), value) << key;
    const auto comments = service.last(kCommentsPath);
    EXPECT_EQ(comments.param("objType"), "9");
    // Comments hang on the taskItemUserId, 41, and not on the item's objId, 42; posts, the
    // thumbs-up and drafts use 41 too.
    EXPECT_EQ(comments.param("objId"), "41");
    EXPECT_EQ(comments.param("commentType"), "2") << "最热 first";
    EXPECT_FALSE(comments.param("orgId").empty());

    ASSERT_TRUE(shown.headView());
    EXPECT_EQ(shown.headView()->nameLabel()->text(), "王芳");
    EXPECT_EQ(shown.headView()->contentLabel()->text(), "汇报对象:李雷,韩梅");
    EXPECT_EQ(table().numberOfSections(), 2);
    EXPECT_EQ(table().numberOfRows(0), 4) << "title, two fields, thumbs-up";
    EXPECT_EQ(table().numberOfRows(1), 2);
    // The screen puts a title row in front of the two fields sent. The photo field is therefore at
    // 2 here but at 1 in cacheJson, which has no such row.
    const auto& rows = *shown.containers();
    EXPECT_EQ(rows[0]->field->label, std::string("标题"));
    EXPECT_EQ(rows[0]->field->defaultValue, std::string("人民广场店陈列"));
    for (const auto& row : rows)
        EXPECT_TRUE(row->field->getReadonly());
    EXPECT_TRUE(shown.isTaskTimeOut());
    // The editable copy keeps the fields as sent.
    EXPECT_FALSE(shown.cacheJson()->result->formDefinitionVo->containers->at(1)->field->getReadonly());
}

TEST_F(ReceivedReportTest, TheListIndicatorEndsWithTheCommentsAlsoWhenTheReportCameFirst)
{
    auto& shown = open();
    const auto& indicator = *shown.activityIndicatorView();
    EXPECT_FALSE(indicator.isAnimating()) << "no spinner turns over the loaded report";

    // The list's first load starts after the report has come (its queue ran late): the report's
    // answer has ended nothing, and the list's page is the comments.
    const std::size_t asked = service.requests(kCommentsPath).size();
    // Starts the first load again with the report already there, so the comments' answer is the
    // one thing left that can stop the spinner.
    shown.requestForTheFirstTime();
    EXPECT_TRUE(indicator.isAnimating());
    ASSERT_TRUE(service.waitForRequests(kCommentsPath, asked + 1));
    kit::testing::settle();
    // Still 2 and not 4: the first page replaces the comments already shown.
    EXPECT_EQ(shown.comments().size(), 2u);
    EXPECT_FALSE(indicator.isAnimating()) << "the comments' answer ends the first load's indicator";
}

TEST_F(ReceivedReportTest, ThumbsUpShowsTheCountOrTheServersMessage)
{
    struct Case {
        const char* name;
        Json answer;
        long count;
        bool praised;
        std::vector<std::string> shown;
    };
    // The report starts with a count of 2. A result of 3 is shown as the new count, while a null
    // result, although flag is true, leaves 2 and unpraised and brings up the server's message.
    const Case cases[] = {
        {"counted", {{"flag", true}, {"result", 3}}, 3, true, {}},
        {"null result", {{"flag", true}, {"result", nullptr}, {"msg", "您已点过赞"}}, 2, false, {"您已点过赞"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.on("POST", kPraisePath, [answer = c.answer](const testsupport::RecordedRequest&) {
            return testsupport::Reply::json(answer);
        });
        // The log runs on through both cases, so the wait below asks for one request more than
        // before; a fixed number would be met by the first case's request.
        const std::size_t before = service.requests(kPraisePath).size();
        auto& shown = open();
        auto* foot = cellAt<LumoWorkbenchMySendDetailsFootCell>(0, 3);
        ASSERT_TRUE(foot && foot->footView());
        auto& button = *foot->footView()->praiseButton();
        ASSERT_TRUE(kit::testing::tap(button));
        ASSERT_TRUE(service.waitForRequests(kPraisePath, before + 1));
        drain();
        const auto request = service.last(kPraisePath).json();
        EXPECT_EQ(request["objType"], 9);
        EXPECT_EQ(request["objId"], 41);
        EXPECT_EQ(button.isPraised(), c.praised);
        EXPECT_EQ(button.number(), c.count);
        EXPECT_EQ(messages(), c.shown);
        // Steps past the 3 s so that no message is left over for the next case's comparison.
        advance(3.1);
        kit::testing::settle();
        EXPECT_TRUE(messages().empty()) << "the message lasts 3 s";
        (void)shown;
    }
}

TEST_F(ReceivedReportTest, CommentsRepliesAndPraise)
{
    auto& shown = open();
    // "最新" asks the other order and keeps it after a post.
    const std::size_t loaded = service.requests(kCommentsPath).size();
    // Segment 1 stands for commentType 1; the screen opened with type 2. From here on each reload
    // must ask for 1.
    shown.clickSectionHeaderSegmentedViewAtIndex(1);
    ASSERT_TRUE(service.waitForRequests(kCommentsPath, loaded + 1));
    EXPECT_EQ(service.last(kCommentsPath).param("commentType"), "1");

    struct Case {
        const char* name;
        long replyTo; // -1: a comment
        long long parentId;
    };
    // The third case replies to comment 502, itself a reply to 501, and still posts 501: replies
    // stay one level deep under their top comment.
    const Case cases[] = {{"comment", -1, 0}, {"reply to a comment", 0, 501}, {"reply to a reply", 1, 501}};
    kit::Button button;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both counts are taken before posting, because the post and the reload that follows it
        // are each recognised by a count that grows.
        const std::size_t posts = service.requests(kPublishPath).size();
        const std::size_t lists = service.requests(kCommentsPath).size();
        // Choosing what to reply to comes first, since it puts the screen into reply mode. Replies
        // and plain comments have separate composers, and the matching one must be handed to the
        // delegate call.
        if (c.replyTo >= 0)
            shown.didClickCommentCellReplyButton(button, shown.comments().at(std::size_t(c.replyTo)));
        auto& composer = c.replyTo >= 0 ? *shown.replyView() : *shown.commentView();
        // A picture is passed along on purpose, to show that it does not get into the body.
        shown.commentInputViewDidFinishEditing(composer, "陈列不错", std::vector<std::string>{"picked.jpg"});
        ASSERT_TRUE(service.waitForRequests(kPublishPath, posts + 1));
        const auto body = service.last(kPublishPath).json();
        EXPECT_EQ(body["parentId"], c.parentId);
        EXPECT_EQ(body["objType"], 9);
        EXPECT_EQ(body["objId"], 41);
        EXPECT_EQ(body["remark"], "陈列不错");
        EXPECT_FALSE(body.contains("imgUrls") || body.contains("imageUrls")) << "no pictures";
        ASSERT_TRUE(settleUntil([&] { return service.requests(kCommentsPath).size() > lists; })) << "the list reloads";
        EXPECT_EQ(service.last(kCommentsPath).param("commentType"), "1");
        drain();
        // Reply mode must end with the post, or a plain comment written next would be sent as a
        // reply.
        EXPECT_FALSE(shown.isReply());
        advance(2);
    }

    // Praise of a comment: object type 2 with the comment's id.
    auto* cell = cellAt<LumoCommentCell>(1, 0);
    ASSERT_TRUE(cell && cell->praiseButton());
    shown.didClickCommentCellPraiseButton(*cell->praiseButton(), shown.comments().at(0));
    ASSERT_TRUE(service.waitForRequests(kCommentPraisePath));
    const auto praise = service.last(kCommentPraisePath).json();
    EXPECT_EQ(praise["objType"], 2);
    EXPECT_EQ(praise["objId"], 501);
}

TEST_F(ReceivedReportTest, TheComposersOpenAgainAfterEveryWayOfLeavingThem)
{
    auto& shown = open();
    // Repeated until it works, because the cell may be missing or replaced while the list reloads.
    // A failed ASSERT leaves just the lambda, not the test.
    auto startReply = [&] {
        ASSERT_TRUE(settleUntil([&] {
            auto* cell = cellAt<LumoCommentCell>(1, 0);
            return cell && kit::testing::tap(*cell->replyButton()) && shown.isReply();
        }));
    };
    // Waits for the post and then for the reload it causes, so the next round does not start on a
    // list about to be replaced.
    auto publish = [&](LumoCommentInputView& composer) {
        const std::size_t posts = service.requests(kPublishPath).size();
        const std::size_t lists = service.requests(kCommentsPath).size();
        composer.clickSendButton();
        ASSERT_TRUE(service.waitForRequests(kPublishPath, posts + 1));
        ASSERT_TRUE(settleUntil([&] { return service.requests(kCommentsPath).size() > lists; })) << "the list reloads";
        drain();
        advance(5);
    };
    commenttest::expectComposersOpenEveryTime(
        {shown.commentTextField(), shown.commentView(), shown.replyView(), startReply, publish});
}

TEST_F(ReceivedReportTest, DraftsOfADayComeBackOlderOnesGo)
{
    auto& drafts = LumoCacheDatabase::shareInstance();
    const char* table = LumoDraftDatabase::kDateBaseCommentsListName;
    struct Case {
        double hoursAgo;
        bool restored;
    };
    // One hour on either side of a day: 23 h is 82,800 s and 25 h is 90,000 s, against 86,400 s.
    for (const auto& c : {Case{23, true}, Case{25, false}}) {
        SCOPED_TRACE(c.hoursAgo);
        drafts.clearTableWithTableName(table);
        const double written = foundation::Clock::kDefaultVirtualStart;
        // The time is multiplied by 1000 because the stamp is made from milliseconds, whereas the
        // clock counts seconds. The "41" is the key by which the draft is looked up again.
        drafts.insertDateWithTableName(table, "陈列还可以更好", "7",
            NSDateTimestamp::stringyyyyMMddHHmmssFromDateByTimestamp(written * 1000), "41", "");
        // The clock is moved before the screen opens, as the age of the draft is judged then.
        foundation::Clock::useVirtual(written + c.hoursAgo * 3600);
        auto& shown = open();
        // An old draft must be gone from the table too, not merely left out of the screen.
        EXPECT_EQ(drafts.queryDateWithTableName(table, "41", {}).has_value(), c.restored);
        EXPECT_EQ(shown.commentView()->textView()->text(), c.restored ? "陈列还可以更好" : "");
        EXPECT_EQ(shown.commentTextField()->text(), c.restored ? "[草稿]陈列还可以更好" : "");
        // The screen is let go before the next case clears and rewrites the table, so the old one
        // cannot store its text there again.
        navigation_.reset();
        screen_.reset();
        kit::testing::settle();
    }
}

TEST_F(ReceivedReportTest, ScoringPanelGradesFollowTheRecord)
{
    struct Case {
        const char* name;
        Json record; // null: never scored
        long selected;
        bool enabled;
        std::string text;
    };
    // The scores 3, 6 and 10 belong to the grades 0, 1 and 2. A score of 5 matches none, so
    // nothing is selected and submitting stays off, just as without a record.
    const Case cases[] = {
        {"never scored", Json(), -1, false, ""},
        {"scored 6 with a remark", {{"score", 6}, {"value", "value"}, {"remark", "整齐"}}, 1, true, "整齐"},
        {"scored 10", {{"score", 10}}, 2, true, ""},
        {"scored 3", {{"score", 3}}, 0, true, ""},
        {"scored 5", {{"score", 5}}, -1, false, ""},
    };
    auto root = std::make_shared<kit::ViewController>();
    navigation_ = present(root, {375, 667});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A null record is passed on as such and means that the field was never scored.
        const auto record = c.record.is_null() ? nullptr : foundation::JsonModel::fromJson<ElementsItemsRecordVo>(c.record);
        auto view = LumoWorkbenchScoreView::initWithItem(record);
        long selected = -1;
        for (std::size_t i = 0; i < view->buttons().size(); ++i)
            if (view->buttons()[i].selected)
                selected = long(i);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(view->submitButton()->isEnabled(), c.enabled);
        EXPECT_EQ(view->textView()->text(), c.text);
        EXPECT_EQ(view->textView()->placeholder(), "请输入评价");
    }
    // A tap selects exclusively; a second tap on the selected grade deselects it.
    auto view = LumoWorkbenchScoreView::initWithItem(nullptr);
    // Choosing grade 2 after grade 0 must release grade 0. Choosing 2 again releases it as well
    // and leaves nothing to submit.
    view->didSelectItem(*view->collectionView(), kit::IndexPath::forItem(0, 0));
    view->didSelectItem(*view->collectionView(), kit::IndexPath::forItem(2, 0));
    EXPECT_FALSE(view->buttons()[0].selected);
    EXPECT_TRUE(view->buttons()[2].selected);
    EXPECT_TRUE(view->submitButton()->isEnabled());
    view->didSelectItem(*view->collectionView(), kit::IndexPath::forItem(2, 0));
    EXPECT_FALSE(view->submitButton()->isEnabled());
    // On the 375 wide screen this is 375 * 0.86 = 322.5, less 69.6 is 252.9, a third of that is
    // 84.3, and less 10 leaves 74.3.
    EXPECT_NEAR(view->size().width, (375 * 0.86 - 69.6) / 3 - 10, 0.01);
}

TEST_F(ReceivedReportTest, ScoringADisplayPhotoSendsTheScoreAndMarksTheField)
{
    auto& shown = open(14);
    auto* button = scoreButton();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->currentTitle(), "点评");
    ASSERT_TRUE(kit::testing::tap(*button));
    kit::testing::settle();
    advance(0.6);
    auto* scoring = panel();
    ASSERT_TRUE(scoring);
    EXPECT_TRUE(shown.isEvaluate);
    EXPECT_FALSE(scoring->submitButton()->isEnabled());
    // The third grade, which is sent as a score of 10.
    scoring->didSelectItem(*scoring->collectionView(), kit::IndexPath::forItem(2, 0));
    ASSERT_TRUE(kit::testing::typeInto(*scoring->textView(), "很好"));
    advance(1);
    kit::testing::settle();
    // This picture is kept only on request through the environment variable; the one at the end of
    // the test is taken in every run.
    if (const char* folder = std::getenv("LUMO_KEEP_SNAPSHOTS"); folder && *folder)
        ASSERT_TRUE(kit::testing::keepSnapshot(home() / "workbench-score-panel.png"));
    ASSERT_TRUE(kit::testing::tap(*scoring->submitButton()));
    ASSERT_TRUE(service.waitForRequests(kScorePath));
    drain();
    advance(1);
    const auto body = service.last(kScorePath).json();
    // The field and form ids go out as numbers although the report had them as text, and
    // gradeForUserId is the report's sender.
    const Json expected = {{"score", 10}, {"gradeForUserId", 3}, {"elementsId", 71}, {"objId", 42}, {"formId", 777},
        {"remark", "很好"}, {"taskItemUserId", 41}};
    // Compares the listed keys alone, so the body may hold more. A missing key reads as null and
    // fails.
    for (const auto& [key, value] : expected.items())
        EXPECT_EQ(body.value(key, Json()), value) << key;
    EXPECT_FALSE(shown.isEvaluate);
    // Index 2 because of the title row in front; the record must be on the shown field without the
    // report being loaded again by the test.
    const auto& record = shown.containers()->at(2)->field->formElementsItemsRecordVo;
    ASSERT_TRUE(record && record->isScored());
    EXPECT_EQ(record->remark, std::string("很好"));
    // Fetched again, because the scroll and a reload may have put another cell in the row and the
    // old pointer may no longer be valid.
    button = scoreButton();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->currentTitle(), "已点评");
    // Lets the message of the score's answer run out and scrolls to the top, so the snapshot shows
    // the report alone.
    advance(3.1);
    table().setContentOffset({0, 0}, false);
    drain();
    ASSERT_TRUE(kit::testing::keepSnapshot(home() / "workbench-received-scored.png"));
}

TEST_F(ReceivedReportTest, ScoringOnlyOnDisplayReportsAndCancelLeavesTheCommentBarWorking)
{
    // The service still answers with the display report, so it is the type the screen was opened
    // with that takes the button away.
    open(18);
    EXPECT_EQ(scoreButton(), nullptr) << "no scoring outside display reports";

    auto& shown = open(14);
    ASSERT_TRUE(kit::testing::tap(*scoreButton()));
    kit::testing::settle();
    advance(0.6);
    auto* scoring = panel();
    ASSERT_TRUE(scoring);
    ASSERT_TRUE(kit::testing::tap(*scoring->textView()));
    kit::testing::settle();
    // The panel's text view brings up the keyboard as well, and the comment composer must not come
    // up with it.
    EXPECT_TRUE(shown.commentView()->isHidden()) << "the panel owns the keyboard";
    ASSERT_TRUE(kit::testing::tap(*scoring->titleView()->cancelButton()));
    kit::testing::settle();
    advance(1);
    EXPECT_FALSE(shown.isEvaluate);
    EXPECT_EQ(panel(), nullptr);
    // After the cancel the keyboard has to belong to the comment bar again; a leftover scoring
    // state would keep the composer hidden.
    ASSERT_TRUE(kit::testing::tap(*shown.commentTextField()));
    kit::testing::settle();
    advance(1);
    EXPECT_FALSE(shown.commentView()->isHidden()) << "the comment composer opens again";
}

} // namespace receivedreporttest
