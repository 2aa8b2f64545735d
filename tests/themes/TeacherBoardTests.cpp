// A famous teacher's message board against the fake service: the count header and the pages,
// the drafts of new messages and replies, posting, the board's own rows, the composers in the
// key window, failed answers, and a picture of a board.
#include "tests/api/RequestTest.h"
#include "tests/foundations/comment/CommentScreenTest.h"
#include "tests/support/fakeservice/AnswerGate.h"
#include "tests/themes/ThemesTest.h"

#include "foundations/themes/LumoFamousTeacherMessageVC.h"
#include "foundations/themes/LumoFamousTeacherSectionHeaderView.h"
#include "foundations/themes/LumoTeaMsgCell.h"

#include "app/common/LumoCommonMethod.h"
#include "app/common/LumoShellHooks.h"
#include "storage/LumoCacheDatabase.h"
#include "storage/LumoDraftDatabase.h"
#include "ui/lists/LumoSectionHeaderView.h"

#include "platform/foundation/process/Clock.h"
#include "platform/kit/Application.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Window.h"
#include "platform/kit/lists/TableView.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

namespace {

using foundation::Json;
using testsupport::Reply;
namespace driver = kit::testing;

// Runs the message board from opening to posting: text typed into one of its two composers is
// stored as a draft, sent by POST and dropped from the draft table once the service accepts it.
// The list route has to be registered before the board opens, because the board asks for page 1
// straight away. New messages keep their draft under the teacher id, replies under the id of the
// message they answer. The composers sit in the key window and not in the board's own view, so
// their lifetime is tested apart from the board's.
constexpr const char* kBoardListPath = "teacher/message/list";
constexpr const char* kBoardPostPath = "teacher/message/postComment";
// The tests also use this number as text: "7" is both the query value and the draft key for new
// messages.
constexpr long long kBoardTeacher = 7;

// The extra fields are merged last, so they can add keys or replace the defaults: passing
// anonymousFlag 1 turns a named message into an anonymous one.
Json boardMessage(int id, Json extra = Json::object())
{
    Json message = {{"commentId", id}, {"userId", 100 + id}, {"userName", "学员" + std::to_string(id)},
        {"commentRemark", "第" + std::to_string(id) + "条留言，想请老师讲讲"}, {"createTime", 1767225600000LL},
        {"anonymousFlag", 0}, {"level", 3}};
    message.update(extra);
    return message;
}

// A reply carries its text under another key than a message does, and its user ids start from 200:
// reply 51 comes from user 251.
Json boardReply(int id, const std::string& position = "")
{
    return {{"commentId", id}, {"userId", 200 + id}, {"userName", "讲师" + std::to_string(id)},
        {"replyComment", "回复" + std::to_string(id)}, {"createTime", 1767225600000LL}, {"terPosition", position}};
}


class TeacherBoardTest : public commenttest::CommentScreenTest {
protected:
    void SetUp() override
    {
        CommentScreenTest::SetUp();
        // The hooks are shared, so they are removed before and after each test; a hook left behind
        // by another test would run again in the session-end test.
        LumoShellHooks::removeSessionEndHooks();
    }
    void TearDown() override
    {
        // The failure tests change these shared settings. Putting them back here also covers a
        // test that stops early on an assertion.
        LumoNetworkRequest::networkManager().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        net::Reachability::shared().useProbe();
        LumoShellHooks::removeSessionEndHooks();
        CommentScreenTest::TearDown();
    }

    // Serves `total` messages ten to a page.
    void serveMessages(int total)
    {
        // The total is captured by value, because the handler is called long after this function
        // has returned.
        service.on("GET", kBoardListPath, [total](const testsupport::RecordedRequest& request) {
            const int page = std::atoi(request.param("page").c_str());
            Json rows = Json::array();
            // With 23 messages, page 3 gives ids 21 to 23. Page 4 would start at 31, which is past
            // the total, so it is an empty list.
            for (int id = (page - 1) * 10 + 1; id <= std::min(total, page * 10); ++id)
                rows.push_back(boardMessage(id));
            // The size is the total over all pages and not the rows in this one; the count header
            // is built from it.
            return Reply::json({{"flag", true}, {"result", rows}, {"size", total}});
        });
    }

    std::shared_ptr<LumoFamousTeacherMessageVC> openBoard(bool isColumnTeacher = false, kit::Size size = {375, 667})
    {
        auto board = std::make_shared<LumoFamousTeacherMessageVC>();
        // The teacher id has to be set before the board is presented, since the first request
        // carries it.
        board->teacherId = foundation::Number(kBoardTeacher);
        board->isColumnTeacher = isColumnTeacher;
        navigation = present(board, size);
        // The request is waited for first: a spinner that has not started yet would look just like
        // one that has finished.
        EXPECT_TRUE(service.waitForRequests(kBoardListPath));
        EXPECT_TRUE(runUntil([&] { return !board->activityIndicatorView()->isAnimating(); }));
        driver::settle();
        return board;
    }

    // Asks for the next page and runs until its rows are in.
    void loadMore(LumoFamousTeacherMessageVC& board, std::size_t expectedRows)
    {
        board.reloadTableViewDataSourceIsLoadMore(true);
        EXPECT_TRUE(runUntil([&] { return board.messageListInfos.size() == expectedRows; }));
        driver::settle();
    }

    // Asks the board for a cell directly, so it works for a row that is scrolled away and picks up
    // a change just made to the model. Such a cell need not be the one on screen, so taps go
    // through shownRow.
    std::shared_ptr<LumoTeaMsgCell> row(LumoFamousTeacherMessageVC& board, long index)
    {
        return std::dynamic_pointer_cast<LumoTeaMsgCell>(board.cellForRow(*board.tableView(), kit::IndexPath{0, index}));
    }

    // The row the table shows, for taps.
    std::shared_ptr<LumoTeaMsgCell> shownRow(LumoFamousTeacherMessageVC& board, long index)
    {
        return std::dynamic_pointer_cast<LumoTeaMsgCell>(board.tableView()->cellForRow(kit::IndexPath{0, index}));
    }

    // False for a missing composer or window, and true just when the composer is a direct child of
    // the key window; deeper nesting does not count.
    static bool inKeyWindow(const std::shared_ptr<LumoCommentInputView>& composer)
    {
        const auto window = kit::Application::shared().keyWindow();
        return composer && window && composer->superview() == window.get();
    }

    // Empty when no draft is stored. A new message is looked up by teacher id with an empty reply
    // index, a reply by message id with an empty teacher id.
    static std::optional<LumoDraftRecord> draft(const char* table, const char* posts, const char* replyIndex)
    {
        return LumoCacheDatabase::shareInstance().queryDateWithTableName(table, posts, replyIndex);
    }

    std::shared_ptr<LumoBaseNavigationController> navigation;
};

TEST_F(TeacherBoardTest, CountHeaderAndPagesOfTen)
{
    struct Case {
        bool isColumnTeacher;
        const char* header;
    } cases[] = {{false, "全部留言(23)"}, {true, "共有23条留言"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        service.clearLog();
        serveMessages(23);
        auto board = openBoard(c.isColumnTeacher);
        // The raw query is decoded here, so the check covers what was really sent in the address.
        const auto query = apitest::decodedQuery(service.last(kBoardListPath).query);
        EXPECT_EQ(query.at("teacherId"), "7");
        EXPECT_EQ(query.at("orderType"), "1");
        EXPECT_EQ(query.at("page"), "1");
        EXPECT_EQ(query.at("pageSize"), "10");
        EXPECT_EQ(board->tableView()->numberOfSections(), 1);
        EXPECT_EQ(board->tableView()->numberOfRows(0), 10);

        const auto& header = board->tableView()->tableHeaderView();
        ASSERT_TRUE(header);
        if (c.isColumnTeacher) {
            auto count = std::dynamic_pointer_cast<LumoFamousTeacherSectionHeaderView>(header);
            ASSERT_TRUE(count);
            EXPECT_EQ(count->label()->text(), c.header);
            ASSERT_TRUE(count->label()->attributedText());
            // Position 2 in 共有23条留言 is the first digit, after the two characters before the
            // number.
            EXPECT_EQ(count->label()->attributedText()->attributesAt(2).foregroundColor,
                LumoFamousTeacherSectionHeaderView::kNumberColor) << "the count in orange";
        } else {
            auto title = std::dynamic_pointer_cast<LumoSectionHeaderView>(header);
            ASSERT_TRUE(title);
            EXPECT_THAT(driver::dump(*title), ::testing::HasSubstr(c.header));
            EXPECT_TRUE(!title->bottomLineView() || title->bottomLineView()->isHidden());
        }

        loadMore(*board, 20);
        EXPECT_EQ(service.last(kBoardListPath).param("page"), "2");
        loadMore(*board, 23);
        EXPECT_EQ(board->messageListInfos.back()->commentId, foundation::Number(23));
        EXPECT_EQ(board->tableView()->numberOfRows(0), 23);
        // All 23 rows are in, yet the board still asks for page 4; it is the empty answer that
        // brings the message that there is no more.
        board->reloadTableViewDataSourceIsLoadMore(true);
        EXPECT_TRUE(runUntil([&] { return service.last(kBoardListPath).param("page") == "4"; }));
        EXPECT_TRUE(runUntil([&] { return ::testing::Value(messages(), ::testing::Contains("无更多内容")); }));
        EXPECT_EQ(board->messageListInfos.size(), 23u);
        // Lets go of this round's navigation controller before the next round presents another
        // board.
        navigation.reset();
        driver::settle();
    }
}

TEST_F(TeacherBoardTest, TodaysDraftComesBackAndYesterdaysIsDeleted)
{
    // The rule tested is the calendar day and not the age. With the virtual clock starting at
    // midnight of the written day, the first draft is two minutes old but from yesterday and goes,
    // while the second is almost a day old but from today and stays.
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
        auto& drafts = LumoCacheDatabase::shareInstance();
        // Both rounds use the same key, so the table is emptied first and a draft from before
        // cannot decide the result.
        drafts.clearTableWithTableName(LumoDraftDatabase::kDateBaseCommentsListName);
        drafts.insertDateWithTableName(LumoDraftDatabase::kDateBaseCommentsListName, "老师好，想问个问题", "42", c.written, "7", "");
        // The clock has to be set before the board opens, because opening is when an old draft is
        // restored or deleted.
        foundation::Clock::useVirtual(c.now);
        serveMessages(3);
        auto board = openBoard();
        // Looks in the database itself: an old draft must be gone from the table and not merely
        // left out of the field.
        EXPECT_EQ(draft(LumoDraftDatabase::kDateBaseCommentsListName, "7", "").has_value(), c.restored);
        const auto& field = *board->commentTextField();
        if (c.restored) {
            EXPECT_EQ(board->commentInputView()->textView()->text(), "老师好，想问个问题");
            // The field carries a draft marker, while the composer and the cache hold the bare
            // text, so the marker stays out of what would be sent.
            EXPECT_EQ(field.text(), "[草稿]老师好，想问个问题");
            ASSERT_TRUE(field.attributedText());
            EXPECT_EQ(field.attributedText()->attributesAt(0).foregroundColor, graphics::Color::rgb(255, 0, 0));
            EXPECT_EQ(board->cache(), "老师好，想问个问题");
        } else {
            EXPECT_EQ(board->commentInputView()->textView()->text(), "");
            EXPECT_EQ(field.text(), "");
        }
        navigation.reset();
        driver::settle();
    }
}

TEST_F(TeacherBoardTest, AReplyPostsItsTargetAndANewMessageDoesNot)
{
    serveMessages(3);
    auto board = openBoard();
    service.on("POST", kBoardPostPath, Reply::json({{"flag", true}, {"result", 1}}));

    // A reply to the second message.
    auto cell = shownRow(*board, 1);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver::tap(*cell->replyButton()));
    driver::settle();
    ASSERT_TRUE(board->isReply());
    auto& reply = *board->commentReplyInputView();
    EXPECT_EQ(reply.commentId().str(), "2") << "the reply draft key";
    ASSERT_TRUE(driver::typeInto(*reply.textView(), "谢谢老师的解答"));
    // The draft is already stored by typing, before anything is sent; without this check its
    // absence after the post would prove nothing.
    ASSERT_TRUE(draft(LumoDraftDatabase::kDateBaseReplyListName, "", "2"));
    reply.clickSendButton();
    ASSERT_TRUE(service.waitForRequests(kBoardPostPath));
    auto post = service.last(kBoardPostPath);
    EXPECT_EQ(post.param("teacherId"), "7");
    // The target id is the id of the message replied to: row index 1 is message 2. The ids travel
    // as request parameters, the text and the user id in the JSON body.
    EXPECT_EQ(post.param("targetId"), "2");
    EXPECT_EQ(post.json().value("content", ""), "谢谢老师的解答");
    // Compared as JSON, so the user id has to be the number 42; the string "42" would not match.
    EXPECT_EQ(post.json().value("userId", Json()), Json(42));
    // Leaving reply mode marks the end of a successful post, so the draft and the message are
    // checked after it.
    ASSERT_TRUE(runUntil([&] { return !board->isReply(); }));
    EXPECT_FALSE(draft(LumoDraftDatabase::kDateBaseReplyListName, "", "2"));
    EXPECT_THAT(messages(), ::testing::Contains("提交成功"));

    // A new message, once the rate limit has passed.
    advance(LumoCommentInputView::kOtherTextLimitSeconds + 1);
    // Cleared so that the waits below cannot be met by the reply's post or by earlier list
    // requests.
    service.clearLog();
    auto& composer = *board->commentInputView();
    ASSERT_TRUE(driver::tap(*board->commentTextField()));
    driver::settle();
    ASSERT_TRUE(driver::typeInto(*composer.textView(), "期待老师的新课"));
    ASSERT_TRUE(draft(LumoDraftDatabase::kDateBaseCommentsListName, "7", ""));
    composer.clickSendButton();
    ASSERT_TRUE(service.waitForRequests(kBoardPostPath));
    post = service.last(kBoardPostPath);
    EXPECT_EQ(post.param("teacherId"), "7");
    // Counting the key in the decoded query proves that targetId is absent and not just sent
    // empty.
    EXPECT_EQ(apitest::decodedQuery(post.query).count("targetId"), 0u);
    EXPECT_TRUE(runUntil([&] { return !draft(LumoDraftDatabase::kDateBaseCommentsListName, "7", ""); }));
    EXPECT_TRUE(service.waitForRequests(kBoardListPath)) << "page 1 again";
}

// The composers stand in the key window, over the whole screen: they open again all the same.
TEST_F(TeacherBoardTest, TheComposersOpenAgainAfterEveryWayOfLeavingThem)
{
    serveMessages(3);
    auto board = openBoard();
    auto startReply = [&] {
        // The cell is fetched anew in each pass, since a reload may have replaced it, and the tap
        // is repeated until the board is in reply mode.
        ASSERT_TRUE(runUntil([&] {
            driver::settle();
            const auto cell = shownRow(*board, 0);
            return cell && driver::tap(*cell->replyButton()) && board->isReply();
        }));
    };
    // The shared check gets the board's field, both composers, the way to start a reply and the
    // two paths that publishing uses.
    commenttest::expectComposersOpenEveryTime({board->commentTextField(), board->commentInputView(),
        board->commentReplyInputView(), startReply, publishingAt(kBoardPostPath, kBoardListPath)});
}

TEST_F(TeacherBoardTest, AFailedPostKeepsTextReplyModeAndDraft)
{
    serveMessages(3);
    auto board = openBoard();
    // The service answers, but with a false flag: this is a refusal and not a broken connection.
    service.on("POST", kBoardPostPath, Reply::json({{"flag", false}, {"msg", "服务忙"}}));
    ASSERT_TRUE(driver::tap(*shownRow(*board, 0)->replyButton()));
    driver::settle();
    auto& reply = *board->commentReplyInputView();
    ASSERT_TRUE(driver::typeInto(*reply.textView(), "同意这个看法"));
    reply.clickSendButton();
    ASSERT_TRUE(service.waitForRequests(kBoardPostPath));
    driver::settle();
    EXPECT_TRUE(board->isReply());
    EXPECT_EQ(reply.textView()->text(), "同意这个看法");
    // The reply went to row 0, which is message 1, so its draft is looked up under "1".
    EXPECT_TRUE(draft(LumoDraftDatabase::kDateBaseReplyListName, "", "1"));
    // Neither of these two texts may appear, since the refusal brings a message of its own.
    EXPECT_THAT(messages(), ::testing::Not(::testing::Contains("提交失败")));
    EXPECT_THAT(messages(), ::testing::Not(::testing::Contains("提交成功")));
}

TEST_F(TeacherBoardTest, RowsShowPostTitlesCreamRepliesAndTheServersName)
{
    Json replies = Json::array();
    // Five replies with ids 51 to 55, of which just the first has a post title. Five is more than
    // the folded row shows, so folded and expanded differ.
    for (int i = 1; i <= 5; ++i)
        replies.push_back(boardReply(50 + i, i == 1 ? "讲师" : ""));
    Json rows = {boardMessage(1, {{"terPosition", "高级讲师"}, {"comtReplyLs", replies}}), boardMessage(2),
        boardMessage(3, {{"anonymousFlag", 1}, {"userName", "真名"}})};
    service.on("GET", kBoardListPath, Reply::json({{"flag", true}, {"result", rows}, {"size", 3}}));
    auto board = openBoard();

    auto first = row(*board, 0);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->praiseButton()->isHidden());
    // The button's right edge has to stay 16 from the row's edge, whatever the row's width.
    EXPECT_EQ(first->replyButton()->frame().size, kit::Size(44, 44));
    EXPECT_DOUBLE_EQ(first->replyButton()->frame().maxX(), first->frame().width() - 16);
    EXPECT_EQ(first->userNameLabel()->text(), "学员1");
    ASSERT_TRUE(first->positionLabel());
    EXPECT_EQ(first->positionLabel()->text(), "高级讲师");
    EXPECT_EQ(first->positionLabel()->backgroundColor(), graphics::Color::rgb(255, 122, 31));
    EXPECT_DOUBLE_EQ(first->positionLabel()->frame().minX(), first->userNameLabel()->frame().maxX() + 5);
    // Folded: the two reply rows shown are cream; the first carries its tag.
    ASSERT_EQ(first->commentReplyCells().size(), 2u);
    for (const auto& reply : first->commentReplyCells())
        EXPECT_EQ(reply->backgroundColor(), graphics::Color::rgb(254, 249, 235));
    EXPECT_THAT(driver::dump(*first->commentReplyCells()[0]), ::testing::HasSubstr("讲师"));

    EXPECT_FALSE(row(*board, 1)->positionLabel()) << "no post title, no tag";
    // The invented name is worked out from the message id, 3, and not from the user id, 103, so
    // the name the server sent must not show.
    EXPECT_EQ(row(*board, 2)->userNameLabel()->text(), LumoCommonMethod::randomNameWithId(foundation::Number(3)))
        << "an anonymous message keeps its invented name";

    // Expanded, all five replies are decorated.
    board->messageListInfos[0]->isExpand = true;
    auto expanded = row(*board, 0);
    std::size_t cream = 0;
    for (const auto& reply : expanded->commentReplyCellsExpands())
        cream += reply->backgroundColor() == graphics::Color::rgb(254, 249, 235);
    EXPECT_EQ(cream, 5u);
    // The height the table is given has to match the expanded cell, or the row would be cut off or
    // leave a gap.
    EXPECT_DOUBLE_EQ(*board->heightForRow(*board->tableView(), {0, 0}), expanded->height());
}

TEST_F(TeacherBoardTest, ComposersLeaveTheWindowWithTheBoardAndWithTheSession)
{
    serveMessages(3);
    {
        auto board = openBoard();
        EXPECT_TRUE(inKeyWindow(board->commentInputView()));
        EXPECT_TRUE(inKeyWindow(board->commentReplyInputView()));
        EXPECT_EQ(board->commentInputView()->placeholderString(), "请输入你的评论");
        EXPECT_TRUE(board->commentInputView()->canReplyImg());
        // The board is still alive here, so the composers leave the window because of the hooks
        // and not because the board went.
        LumoShellHooks::runSessionEndHooks();
        EXPECT_FALSE(board->commentInputView()->superview());
        EXPECT_FALSE(board->commentReplyInputView()->superview());
    }
    navigation.reset();
    driver::settle();

    // Popped: the board goes, and its composers with it.
    auto root = std::make_shared<kit::ViewController>();
    // A plain root controller this time, so that the board can be pushed and popped.
    navigation = present(root);
    std::weak_ptr<LumoCommentInputView> composer;
    std::weak_ptr<LumoFamousTeacherMessageVC> gone;
    {
        auto board = std::make_shared<LumoFamousTeacherMessageVC>();
        board->teacherId = foundation::Number(kBoardTeacher);
        navigation->pushViewController(board, false);
        driver::settle();
        // The log still holds the first board's request, so the second board's is number 2.
        ASSERT_TRUE(service.waitForRequests(kBoardListPath, 2));
        // Weak pointers, so that the test itself does not keep the board or its composer alive.
        composer = board->commentInputView();
        gone = board;
        EXPECT_TRUE(inKeyWindow(composer.lock()));
    }
    navigation->popViewController(false);
    runUntil([&] { return gone.expired(); }, 2);
    driver::settle();
    EXPECT_TRUE(gone.expired());
    // Searches the window itself: it could still hold a composer after the board has gone, and the
    // board's own expiry would not show that.
    for (auto* view : driver::findAllOf<LumoCommentInputView>(kit::Application::shared().keyWindow().get(), false))
        ADD_FAILURE() << "a composer stays in the window " << view;
}

TEST_F(TeacherBoardTest, FailedAnswersEndLoadingAndKeepTheRows)
{
    for (const auto& failure : themestest::failures()) {
        SCOPED_TRACE(failure.name);
        // Registered anew in each round, because the failure arranged in the round before was set
        // on the same path.
        serveMessages(23);
        auto board = openBoard();
        ASSERT_EQ(board->messageListInfos.size(), 10u);
        service.clearLog();
        failure.arrange(service, kBoardListPath);
        board->reloadTableViewDataSourceIsLoadMore(true);
        // At most one request is accepted, as without a network there may be none. A failed page 2
        // has to leave the page number at 1; at 2, the next load more would skip to page 3.
        EXPECT_TRUE(runUntil([&] { return board->pageNumber() == 1 && service.count(kBoardListPath) <= 1; }, 6));
        themestest::failureEnds(failure);
        EXPECT_EQ(board->messageListInfos.size(), 10u);
        EXPECT_EQ(board->tableView()->numberOfRows(0), 10);
        EXPECT_EQ(board->pageNumber(), 1) << "the same page is asked for again";
        EXPECT_THAT(messages(), ::testing::Not(::testing::Contains("提交失败")));
        // Restored inside the loop too, since the next round has to load its first ten rows over a
        // working network.
        LumoNetworkRequest::networkManager().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        net::Reachability::shared().useProbe();
        navigation.reset();
        driver::settle();
    }
}

TEST_F(TeacherBoardTest, ABoardGoneBeforeItsAnswerIsNotCalledBack)
{
    testsupport::AnswerGate gate;
    // The held answer contains a message, so there would be a row to add if the board were still
    // called back.
    service.on("GET", kBoardListPath, gate.hold(Reply::json({{"flag", true}, {"result", Json::array({boardMessage(1)})}})));
    std::weak_ptr<LumoFamousTeacherMessageVC> gone;
    {
        auto board = std::make_shared<LumoFamousTeacherMessageVC>();
        board->teacherId = foundation::Number(kBoardTeacher);
        gone = board;
        navigation = present(board);
        ASSERT_TRUE(service.waitForRequests(kBoardListPath));
    }
    // Presenting another screen releases the navigation controller that held the board.
    navigation = present(std::make_shared<kit::ViewController>());
    runUntil([&] { return gone.expired(); });
    // Checked before the gate opens, so the answer is certain to arrive when the board no longer
    // exists.
    EXPECT_TRUE(gone.expired());
    // The answer comes after the board went.
    gate.open();
    driver::settle();
}

// A board, for a look by eye; written to $LUMO_COURSE_PNG_DIR when set.
TEST_F(TeacherBoardTest, ThePicture)
{
    Json replies = Json::array({boardReply(51, "讲师"), boardReply(52)});
    Json rows = {boardMessage(1, {{"terPosition", "高级讲师"}, {"comtReplyLs", replies}}), boardMessage(2),
        boardMessage(3, {{"anonymousFlag", 1}})};
    service.on("GET", kBoardListPath, Reply::json({{"flag", true}, {"result", rows}, {"size", 3}}));
    auto board = openBoard(false, {320, 568});
    const char* folder = std::getenv("LUMO_COURSE_PNG_DIR");
    // Without the variable the picture goes to the folder that home() gives, so the test needs no
    // setup.
    const std::filesystem::path out = folder ? std::filesystem::path(folder) : home();
    // Fails just when the picture cannot be made; its content is not compared with anything.
    ASSERT_TRUE(driver::snapshot(out / "teacher-board-320x568.png"));
}

} // namespace
