// The class question board against the fake service: its pages, the ask bar that waits for the
// first valid answer, the reload on every return, answers that are no page, the question
// cards' heights and the screens a card and the bar open.
#include "tests/training/QuestionTest.h"

#include "training/LumoManageClassInterlocutionCell.h"
#include "training/LumoManageClassInterlocutionViewController.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/foundation/loop/Activity.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Button.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/NavigationController.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace questiontest {
namespace driver = kit::testing;
namespace {

// Drives the question board through its whole life against a scripted service: each test sets the
// answers for the board path, opens the board for class 31 as the root of a navigation stack, and
// waits for a visible effect before checking. Handlers run while the test body goes on, so values
// that both sides touch are atomic. A request count tells only that the board asked; tests that
// need the answer wait for rows, a message or the activity indicator to change. The board must
// stay at the bottom of the stack, because the ask button is looked up from there.
class QuestionBoardTest : public QuestionTest {
protected:
    std::shared_ptr<LumoManageClassInterlocutionViewController> open()
    {
        auto board = LumoManageClassInterlocutionViewController::initWithClassId(31);
        navigation_ = present(board, {375, 667});
        return board;
    }

    // Answers page n with pages[n - 1] and an empty list past the last page.
    void servePages(std::vector<Json> pages)
    {
        pages_ = std::move(pages);
        service.on("GET", kBoardPath, [this](const testsupport::RecordedRequest& request) {
            // Pages count from 1 and the index is unsigned, so page 3 of two pages gives index 2
            // and an empty list. A page of 0 would wrap to a huge index and also give an empty
            // list.
            const auto page = static_cast<std::size_t>(std::stoll(request.param("page")));
            // A held first page waits until the test lets it go (at most 30 s); held on purpose, it
            // does not keep the screen from rest.
            if (page == 1 && firstPageHeld_) {
                const auto held = foundation::Activity::begin(foundation::Activity::Kind::Held, request.path);
                // The flag is read again every 10 ms, so the answer goes out soon after the test
                // clears it.
                for (int waited = 0; firstPageHeld_ && waited < 3000; ++waited)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            return testsupport::Reply::json(page - 1 < pages_.size() ? pages_[page - 1] : answer(Json::array()));
        });
    }

    // Ids run upwards from first: questions(11, 2) gives 11 and 12, so a test can tell from an id
    // which page a row came from.
    static Json questions(long long first, int count)
    {
        Json list = Json::array();
        for (int i = 0; i < count; ++i)
            list.push_back(question(first + i, "问题" + std::to_string(first + i), "内容"));
        return list;
    }

    // Takes the first button in the footer bar of the stack's root. The cast is unchecked, so the
    // root must be the board, as open() arranges. Gives null when nothing is open, or when the bar
    // or its button is absent, so callers assert before using it.
    kit::Button* askButton() const
    {
        const auto& bar = navigation_ ? std::static_pointer_cast<LumoManageClassInterlocutionViewController>(
                                            navigation_->viewControllers().front())->footerView()
                                      : nullptr;
        const auto buttons = bar ? driver::findAllOf<kit::Button>(bar.get(), false) : std::vector<kit::Button*>{};
        return buttons.empty() ? nullptr : buttons.front();
    }

    // The handler reads this member through the fixture, so the pages are set before the handler
    // is installed and not changed while a board is loading.
    std::vector<Json> pages_;
    // Written by the test body while the handler loops on it, hence atomic.
    std::atomic<bool> firstPageHeld_{false};
    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

TEST_F(QuestionBoardTest, PagesOfTheClassAndTheAskBarAfterTheFirstValidAnswer)
{
    // Must be set before the board opens. Otherwise the first answer could arrive before the check
    // that the bar is still hidden.
    firstPageHeld_ = true;
    servePages({answer(questions(1, 10)), answer(questions(11, 2))});
    auto board = open();
    EXPECT_EQ(board->title(), "班级问答");
    ASSERT_TRUE(board->footerView());
    EXPECT_TRUE(board->footerView()->isHidden());
    firstPageHeld_ = false;
    ASSERT_TRUE(settleUntil([&] { return board->circlesTopicInfos().size() == 10; }));
    const auto first = service.last(kBoardPath);
    EXPECT_EQ(first.param("userId"), "7");
    EXPECT_EQ(first.param("classId"), "31");
    EXPECT_EQ(first.param("page"), "1");
    // The board reloads whenever it comes back, so its first appearance must not add a second
    // request to the initial load.
    EXPECT_EQ(service.count(kBoardPath), 1u) << "the first appearance has the first load only";

    EXPECT_FALSE(board->footerView()->isHidden());
    // The top edge is 667 - 64 - 50 = 553, so the 50 point bar ends at 603, 64 short of the
    // screen's height.
    EXPECT_EQ(board->footerView()->frame(), (kit::Rect{0, 667 - 64 - 50, 375, 50}));
    auto* ask = askButton();
    ASSERT_TRUE(ask);
    // Centred both ways: (375 - 280) / 2 = 47.5 at each side, and 7 + 36 + 7 fills the bar's 50
    // points.
    EXPECT_EQ(ask->frame(), (kit::Rect{(375 - 280) / 2.0, 7, 280, 36}));
    EXPECT_EQ(ask->currentTitle(), "发起问答");
    EXPECT_EQ(board->tableView()->separatorStyle(), kit::TableViewSeparatorStyle::None);

    board->reloadTableViewDataSourceIsLoadMore(true);
    ASSERT_TRUE(settleUntil([&] { return board->circlesTopicInfos().size() == 12; }));
    EXPECT_EQ(service.last(kBoardPath).param("page"), "2");
    // Index 10 is the first row after the ten of page one, so id 11 there shows that page two was
    // appended in order.
    EXPECT_EQ(board->circlesTopicInfos()[10]->subjectId.integerValue(), 11);
}

TEST_F(QuestionBoardTest, EveryReturnAsksForPageOneAgain)
{
    std::atomic<int> asked{0};
    service.on("GET", kBoardPath, [&](const testsupport::RecordedRequest&) {
        // Each answer differs in length and ids: the first has one row, id 100, the second two
        // rows, 200 and 201. Appending would give three rows, and the wait for two would fail.
        const int n = ++asked;
        return testsupport::Reply::json(answer(questions(n * 100, n)));
    });
    auto board = open();
    ASSERT_TRUE(settleUntil([&] { return board->circlesTopicInfos().size() == 1; }));
    navigation_->pushViewController(std::make_shared<kit::ViewController>(), false);
    // Lets the board leave the screen before the pop, so that the pop counts as a return.
    driver::settle();
    navigation_->popViewController(false);
    ASSERT_TRUE(settleUntil([&] { return board->circlesTopicInfos().size() == 2; }));
    EXPECT_EQ(service.last(kBoardPath).param("page"), "1");
    EXPECT_EQ(board->circlesTopicInfos().front()->subjectId.integerValue(), 200) << "replaced, not appended";
}

TEST_F(QuestionBoardTest, AnAnswerThatIsNoPageKeepsTheRowsAndThePageNumber)
{
    std::atomic<bool> refuse{false};
    service.on("GET", kBoardPath, [&](const testsupport::RecordedRequest& request) {
        if (refuse)
            return testsupport::Reply::json(Json{{"msg", "班级已关闭"}});
        const long long page = std::stoll(request.param("page"));
        return testsupport::Reply::json(answer(questions(page * 10, 10)));
    });
    auto board = open();
    ASSERT_TRUE(settleUntil([&] { return board->circlesTopicInfos().size() == 10; }));

    refuse = true;
    board->pullToRefresh();
    ASSERT_TRUE(settleUntil([&] { return service.count(kBoardPath) == 2; }));
    // The request is counted before its answer has been handled, so the test waits for the message
    // before it looks at the rows.
    ASSERT_TRUE(settleUntil([&] { return !messages().empty(); }));
    EXPECT_THAT(messages(), ::testing::Contains("班级已关闭"));
    EXPECT_EQ(board->circlesTopicInfos().size(), 10u) << "a refusal does not empty the board";
    EXPECT_FALSE(board->footerView()->isHidden());

    board->reloadTableViewDataSourceIsLoadMore(true); // page 2, refused
    ASSERT_TRUE(settleUntil([&] { return service.count(kBoardPath) == 3; }));
    // Gives the refusal time to be handled before the handler starts answering normally again.
    drain();
    EXPECT_EQ(service.last(kBoardPath).param("page"), "2");
    refuse = false;
    board->reloadTableViewDataSourceIsLoadMore(true);
    ASSERT_TRUE(settleUntil([&] { return board->circlesTopicInfos().size() == 20; }));
    // The row count alone could not prove this: had the refused load moved the page number on,
    // page 3 would also have brought ten rows and a total of 20.
    EXPECT_EQ(service.last(kBoardPath).param("page"), "2") << "the refused page is asked for again";
}

TEST_F(QuestionBoardTest, TheBarStaysHiddenUntilALoadSucceedsAndAnEmptyBoardOffersIt)
{
    // The bar and the empty picture go together here: both appear when the answer is a valid page
    // without rows, and neither appears when the load failed or was refused. A true flag is enough
    // for a valid page, even with a null or absent result.
    struct Case {
        const char* name;
        testsupport::Reply reply;
        bool barShown;
        bool emptyPicture;
    };
    const Case cases[] = {
        {"server failure", testsupport::Reply::withStatus(500), false, false},
        {"refused", testsupport::Reply::json(Json{{"flag", false}, {"msg", "无权限"}}), false, false},
        {"empty list", testsupport::Reply::json(answer(Json::array())), true, true},
        {"null result", testsupport::Reply::json(Json{{"flag", true}, {"result", nullptr}}), true, true},
        {"no result", testsupport::Reply::json(Json{{"flag", true}}), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the request of the case before would already satisfy the wait for one
        // request.
        service.clearLog();
        service.on("GET", kBoardPath, c.reply);
        auto board = open();
        ASSERT_TRUE(service.waitForRequests(kBoardPath, 1, 5));
        // In the failing cases neither rows nor bar appear, so the end of the load can be seen
        // only by the indicator stopping.
        ASSERT_TRUE(settleUntil([&] { return !board->activityIndicatorView()->isAnimating(); }));
        drain();
        EXPECT_EQ(!board->footerView()->isHidden(), c.barShown);
        EXPECT_EQ(!board->noContentImageView()->isHidden(), c.emptyPicture);
        EXPECT_TRUE(board->circlesTopicInfos().empty());
        // Lets go of the old stack before the next case opens its own board.
        navigation_.reset();
        drain();
    }
}

TEST_F(QuestionBoardTest, ACardOpensTheQuestionAndTheBarOpensTheEditorInClassQuestionMode)
{
    // Both names are replaced before any tap, so the taps create recording screens whose arguments
    // can be read from made, in the order of the taps.
    standIn(LumoManageClassInterlocutionViewController::kDetailClassName);
    standIn(LumoManageClassInterlocutionViewController::kEditorClassName);
    service.on("GET", kBoardPath, testsupport::Reply::json(answer(Json::array({question(801, "动火作业票有效期？", "多久")}))));
    auto board = open();
    ASSERT_TRUE(settleUntil([&] { return board->circlesTopicInfos().size() == 1; }));

    auto* card = driver::findOf<LumoManageClassInterlocutionCell>();
    ASSERT_TRUE(card);
    ASSERT_TRUE(driver::tap(*card));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->name, "LumoCirclesDiscussDetailViewController");
    EXPECT_EQ(made[0]->arguments["viewType"], 1);
    EXPECT_EQ(made[0]->arguments["subjectId"], 801);
    // Compares pointers, so the detail must receive the very record the board holds, not an equal
    // copy.
    EXPECT_EQ(made[0]->topicInfo, board->circlesTopicInfos()[0]) << "the question record goes along";
    // The push must have reached the stack before the pop, or there would be nothing above the
    // board to remove.
    ASSERT_TRUE(settleUntil([&] { return navigation_->viewControllers().size() == 2; }));
    navigation_->popViewController(false);
    driver::settle();

    auto* ask = askButton();
    ASSERT_TRUE(ask);
    ASSERT_TRUE(driver::tap(*ask));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1]->name, "LumoCirclesPostSubjectViewController");
    EXPECT_EQ(made[1]->arguments["viewType"], 1);
    EXPECT_EQ(made[1]->arguments["classId"], 31);
}

TEST_F(QuestionBoardTest, CardsGrowWithTitleAndTextUpToThreeLinesEach)
{
    const std::string longText(400, 'x');
    Json withoutCount = question(803, "没有回答数", "内容");
    // Removing the key differs from sending zero: row 0 sends a count of 0 and row 2 sends none,
    // and both must show "0". Row 1 uses the helper's default of 2.
    withoutCount.erase("countOfComments");
    service.on("GET", kBoardPath,
        testsupport::Reply::json(answer(Json::array({question(801, "短标题", "短内容", Json::array(), 0),
            question(802, std::string(300, 'T'), longText), withoutCount}))));
    auto board = open();
    ASSERT_TRUE(settleUntil([&] { return board->circlesTopicInfos().size() == 3; }));
    auto& table = *board->tableView();
    std::vector<std::string> counts;
    for (long row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        auto cell = std::static_pointer_cast<LumoManageClassInterlocutionCell>(table.cellForRow({0, row}));
        ASSERT_TRUE(cell);
        // The label frames are read next, so the layout has to be up to date first.
        cell->layoutIfNeeded();
        const double title = cell->titleLabel()->frame().height();
        const double content = cell->contentLabel()->frame().height();
        // The row height comes from the table and the label heights from the laid-out cell, so
        // this catches a height calculation that drifts from the layout. The fixed part is 115
        // points.
        EXPECT_NEAR(table.rectForRow({0, row}).height(), 115 + title + content, 0.5);
        // Comparing with four line heights leaves room for rounding in a three-line label, while a
        // fourth full line would still fail.
        EXPECT_LT(title, 4 * graphics::Font::system(14).lineHeight()) << "three lines at most";
        EXPECT_LT(content, 4 * graphics::Font::system(15).lineHeight()) << "three lines at most";
        EXPECT_EQ(cell->headerImageView()->frame(), (kit::Rect{10, 15, 40, 40}));
        EXPECT_EQ(cell->nameLabel()->text(), "赵敏");
        counts.push_back(cell->replyLabel()->text());
    }
    EXPECT_GT(table.rectForRow({0, 1}).height(), table.rectForRow({0, 0}).height());
    EXPECT_THAT(counts, ::testing::ElementsAre("0", "2", "0"));
}

// Checks only that the picture can be written; how the board looks is left to whoever opens the
// file.
TEST_F(QuestionBoardTest, SnapshotOfABoard)
{
    service.on("GET", kBoardPath,
        testsupport::Reply::json(answer(Json::array({question(801, "动火作业票有效期是多久？",
                                                          "培训里说一般不超过8小时，特级动火是不是更短？[微笑]", Json::array(), 3),
            question(802, "灭火器压力表指针在黄区还能用吗？", "月检时发现两具灭火器指针偏黄，是否需要立即更换？", Json::array(), 0)}))));
    auto board = open();
    ASSERT_TRUE(settleUntil([&] { return board->circlesTopicInfos().size() == 2; }));
    drain();
    ASSERT_TRUE(driver::keepSnapshot(home() / "class-questions.png"));
}

} // namespace
} // namespace questiontest
