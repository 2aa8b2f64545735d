// The older paper list and its cards (kinds, badge, title heights, the table's look, the reload
// on "RefreshExamination") and the rules screen.
#include "exam/lists/ExaminationCell.h"
#include "exam/lists/LumoExaminationRuleViewController.h"
#include "exam/lists/LumoExaminationViewController.h"
#include "foundations/exam/records/Exam.h"

#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/RefreshControl.h"
#include "tests/ui/ScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace kit::testing;

namespace {

constexpr graphics::Color kPracticeGrey = graphics::Color::rgb(170, 170, 170);

// The times, practice count and score are the same whatever the kind, so which of them a card
// shows depends on the kind alone. Each call builds a fresh object, so rows never share a paper.
std::shared_ptr<Exam> practicePaper(const std::string& topic, int kind, int flag = 0)
{
    auto exam = std::make_shared<Exam>();
    exam->topic = topic;
    exam->examType = kind;
    exam->flag = flag;
    exam->startTime = "8月1日09:00";
    exam->endTime = "8月9日18:00";
    exam->doneRetry = 3;
    exam->score = "88";
    return exam;
}

// The expected title height: 20 points go to the card's margins and 60 more inside the card. On a
// 375-point screen the title therefore wraps at 295, on a 320-point one at 240.
double practiceTitleHeight(const std::string& topic, double screenWidth)
{
    return UILabelResize::measuredSize(topic, screenWidth - 20 - 60, graphics::Font::system(17)).height;
}

// Counts the query steps on the main thread, as a list that requests would (the first one comes
// from the base's own queue).
class CountingExaminationList : public LumoExaminationViewController {
public:
    // One entry per query step, in order: false for a request of page 1, true for loading more.
    std::vector<bool> queries;
    void queryDataSourceIsLoadMore(bool isLoadMore) override
    {
        // Recording at once on the main thread lets a test post a notification and read the result
        // on the next line, without running the loop.
        if (foundation::RunLoop::isMainThread()) {
            queries.push_back(isLoadMore);
            return;
        }
        // Off the main thread the entry is handed over, so the vector is touched on one thread
        // only. The weak pointer keeps a waiting block from prolonging the list's life.
        // shared_from_this needs a list owned by a shared_ptr, as make_shared gives.
        auto weak = std::weak_ptr(std::static_pointer_cast<CountingExaminationList>(shared_from_this()));
        foundation::DispatchQueue::main().async([weak, isLoadMore] {
            if (auto screen = weak.lock())
                screen->queries.push_back(isLoadMore);
        });
    }
};

class PracticeListTest : public uitest::ScreenTest {
protected:
    // Presents a list that already holds its rows. The override of the query step requests
    // nothing, so the wait is just for its first entry, which arrives from another queue. The
    // reload and settle come after it, so that a test measures rows that are laid out and starts
    // with the first query already counted.
    std::shared_ptr<CountingExaminationList> open(std::vector<std::shared_ptr<Exam>> rows, kit::Size size = {375, 667})
    {
        auto screen = std::make_shared<CountingExaminationList>();
        screen->setExams(std::move(rows));
        navigation_ = present(screen, size);
        EXPECT_TRUE(runUntil([&] { return !screen->queries.empty(); }));
        screen->tableView()->reloadData();
        settle();
        return screen;
    }

    // Asks the controller for the cell itself, so a row need not be scrolled into view. The cast
    // gives null for a cell of another class, which callers must check before use.
    static std::shared_ptr<ExaminationCell> cardAt(LumoExaminationViewController& screen, long row)
    {
        return std::dynamic_pointer_cast<ExaminationCell>(
            screen.cellForRow(*screen.tableView(), kit::IndexPath{0, row}));
    }

    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

TEST_F(PracticeListTest, CardsShowTheRowsOfTheirKind)
{
    struct Case {
        int kind;
        int flag;
        bool timeRow;
        bool practiceRow;
        bool badge;
    };
    // Flags 0, 1 and 2 all occur, and only 1 brings the badge. Kind 4 has neither a time row nor a
    // practice row, yet carries the badge with flag 1, so the badge does not hang on the rows.
    const Case cases[] = {
        {1, 1, true, false, true},
        {2, 0, false, true, false},
        {3, 2, true, false, false},
        {4, 1, false, false, true},
    };
    std::vector<std::shared_ptr<Exam>> rows;
    for (const auto& c : cases)
        rows.push_back(practicePaper("安全生产月测验", c.kind, c.flag));
    auto screen = open(rows);
    const double titleHeight = practiceTitleHeight("安全生产月测验", 375);
    ASSERT_EQ(screen->tableView()->numberOfRows(0), 4);
    for (long row = 0; row < 4; ++row) {
        const auto& c = cases[row];
        SCOPED_TRACE(c.kind);
        auto card = cardAt(*screen, row);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->reuseIdentifier(), "Cell");
        EXPECT_EQ(card->topic->text(), "安全生产月测验");
        // The card is the screen less 10 points on each side, 375 - 20 = 355. Its height is the
        // title's plus 46, and the table row adds 10 to that.
        EXPECT_EQ(card->groundView->frame(), (kit::Rect{10, 11, 355, titleHeight + 46}));
        EXPECT_DOUBLE_EQ(screen->tableView()->rectForRow(kit::IndexPath{0, row}).height(), titleHeight + 56);
        EXPECT_EQ(card->flagImage->isHidden(), !c.badge);
        // 323 + 32 = 355, so the badge ends at the card's right edge. Its frame is the same on
        // cards where it is hidden.
        EXPECT_EQ(card->flagImage->frame(), (kit::Rect{323, 0, 32, 32}));
        // Centred by height: with a title 21 points high the card is 67, and the arrow starts at
        // (67 - 27) / 2 = 20.
        EXPECT_EQ(card->enterImageView->frame(), (kit::Rect{315, (titleHeight + 46 - 27) / 2, 27, 27}));

        // The labels of another kind are not created at all, rather than hidden. These must be
        // ASSERTs, since the block below dereferences the pointers.
        ASSERT_EQ(card->timeLabel != nullptr, c.timeRow);
        ASSERT_EQ(card->iconImage != nullptr, c.timeRow);
        if (c.timeRow) {
            EXPECT_EQ(card->timeLabel->text(), "8月1日09:00～8月9日18:00");
            EXPECT_EQ(card->timeLabel->frame(), (kit::Rect{30, titleHeight + 20, 200, 21}));
            // The icon shares the label's middle line: 23 + 15 / 2 and 20 + 21 / 2 both give 30.5
            // below the title height.
            EXPECT_EQ(card->iconImage->frame(), (kit::Rect{10, titleHeight + 23, 15, 15}));
            EXPECT_EQ(card->timeLabel->textColor(), kPracticeGrey);
            EXPECT_EQ(card->timeLabel->font(), graphics::Font::system(12));
        }
        ASSERT_EQ(card->numberLabel != nullptr, c.practiceRow);
        ASSERT_EQ(card->topScoreLabel != nullptr, c.practiceRow);
        if (c.practiceRow) {
            EXPECT_EQ(card->numberLabel->text(), "已练习:3次");
            EXPECT_EQ(card->topScoreLabel->text(), "最高分:88分");
            EXPECT_EQ(card->numberLabel->frame(), (kit::Rect{10, titleHeight + 20, 85, 21}));
            EXPECT_EQ(card->topScoreLabel->frame(), (kit::Rect{122, titleHeight + 20, 100, 21}));
            EXPECT_EQ(card->topScoreLabel->textColor(), kPracticeGrey);
        }
    }
}

TEST_F(PracticeListTest, ALongerTitleMakesTheCardTallerAndKeepsTheArrowCentred)
{
    const std::string shortTitle = "消防知识";
    const std::string longTitle = "二〇二六年度全体员工消防安全知识与应急疏散演练考核";
    for (double width : {320.0, 414.0}) {
        SCOPED_TRACE(width);
        // Neither the cell's constructor nor cellHeightWithExam takes a width; both follow the
        // main screen. The size must be set before either is called.
        kit::Screen::main().setSize({width, 736});
        const double oneLine = practiceTitleHeight(shortTitle, width);
        const double twoLines = practiceTitleHeight(longTitle, width);
        // Stops the test if the long title fits on one line, because the checks below would then
        // say nothing about growth.
        ASSERT_GT(twoLines, oneLine) << "the long title wraps";
        ExaminationCell card(kit::TableViewCellStyle::Default, "Cell", practicePaper(longTitle, 1));
        EXPECT_DOUBLE_EQ(UIViewFrame::height(*card.groundView), twoLines + 46);
        EXPECT_DOUBLE_EQ(UIViewFrame::width(*card.topic), width - 80);
        EXPECT_DOUBLE_EQ(card.enterImageView->center().y, (twoLines + 46) / 2);
        EXPECT_EQ(card.topic->text(), "") << "the list sets the title";
        // The row height is worked out from the paper alone, without a cell. Kind 4, which has no
        // row under its title, still gets the same 56 points.
        EXPECT_DOUBLE_EQ(ExaminationCell::cellHeightWithExam(practicePaper(longTitle, 1)), twoLines + 56);
        EXPECT_DOUBLE_EQ(ExaminationCell::cellHeightWithExam(practicePaper(shortTitle, 4)), oneLine + 56);
    }
}

TEST_F(PracticeListTest, TheTableSitsBelowTheBarWithoutSeparators)
{
    auto screen = open({practicePaper("消防知识", 2)});
    const auto& table = *screen->tableView();
    EXPECT_EQ(table.backgroundColor(), graphics::Color::rgb(240, 240, 240));
    EXPECT_EQ(table.separatorStyle(), kit::TableViewSeparatorStyle::None);
    EXPECT_DOUBLE_EQ(UIViewFrame::y(table), 36);
    // On the 667-point screen this leaves 567 points for the table.
    EXPECT_DOUBLE_EQ(UIViewFrame::height(table), 667 - 64 - 36);
    EXPECT_NE(screen->pullToRefreshControl(), nullptr);
    EXPECT_EQ(screen->queries, (std::vector<bool>{false})) << "the first load asks for page 1";
}

TEST_F(PracticeListTest, RefreshExaminationReloadsThePageOneWhileTheListLives)
{
    auto screen = open({});
    // Drops the entry of the first load, so that what follows counts notifications alone.
    screen->queries.clear();
    // Posted once by the constant and once by the literal, so a change to the constant's text
    // fails here: the literal post would no longer reach the list.
    foundation::NotificationCenter::defaultCenter().post(LumoExaminationViewController::kRefreshExaminationNotification);
    foundation::NotificationCenter::defaultCenter().post("RefreshExamination");
    EXPECT_EQ(screen->queries, (std::vector<bool>{false, false}));

    // A list that is gone is not called, and leaves no observer behind.
    auto gone = std::make_shared<CountingExaminationList>();
    // Loading the view without presenting it leaves this pointer as the test's only hold on the
    // list.
    gone->loadViewIfNeeded();
    std::weak_ptr<CountingExaminationList> weak = gone;
    gone.reset();
    // Waited for rather than checked at once, as work still under way for the first load may hold
    // the list for a moment.
    EXPECT_TRUE(runUntil([&] { return weak.expired(); }));
    foundation::NotificationCenter::defaultCenter().post("RefreshExamination");
    // Two entries from the posts above and one from this post, all on the list that still lives.
    EXPECT_EQ(screen->queries.size(), 3u);
}

class RuleScreenTest : public uitest::ScreenTest {};

TEST_F(RuleScreenTest, EachRuleIsACardTwentyFourShorterThanItsRow)
{
    // A short rule, one long enough to wrap at both widths, and an empty one, which must still get
    // a card with two labels.
    const foundation::Json rules = foundation::Json::array({
        {{"Title", "考试规则"}, {"Rule", "每场考试限时作答，超时自动交卷。"}},
        {{"Title", "练习规则"}, {"Rule", "练习不限次数，记录最高分。练习题目随机抽取，每次作答的题目可能不同，请认真作答。"}},
        {{"Title", "其他"}, {"Rule", ""}},
    });
    for (double width : {320.0, 375.0}) {
        SCOPED_TRACE(width);
        auto screen = LumoExaminationRuleViewController::initWithStyle(kit::TableViewStyle::Plain);
        screen->setRules(rules);
        present(screen, {width, 667});
        EXPECT_EQ(screen->title(), "考试练习说明");
        EXPECT_EQ(screen->tableView()->backgroundColor(), graphics::Color::rgb(239, 239, 239));
        EXPECT_EQ(screen->tableView()->separatorStyle(), kit::TableViewSeparatorStyle::None);
        ASSERT_EQ(screen->tableView()->numberOfRows(0), 3);
        // 296 at 320 and 351 at 375, which leaves 12 points on either side.
        const double cardWidth = std::trunc(width - 24);
        for (long row = 0; row < 3; ++row) {
            SCOPED_TRACE(row);
            const auto& rule = rules[static_cast<std::size_t>(row)];
            // The text column is 12 points in from each card edge: 272 points wide at 320 and 327
            // at 375.
            const double titleHeight = UILabelResize::measuredSize(
                rule["Title"].get<std::string>(), cardWidth - 24, graphics::Font::system(16)).height;
            const double ruleHeight = UILabelResize::measuredSize(
                rule["Rule"].get<std::string>(), cardWidth - 24, graphics::Font::system(14)).height;
            auto card = screen->creatTheRuleViewWithIndex(row);
            // The 36 points are 12 above the title, 12 between title and rule, and 12 below the
            // rule. The card starts 12 down in its row, and the 24 extra points of the row give
            // the same gap beneath it.
            EXPECT_EQ(card->frame(), (kit::Rect{(width - cardWidth) / 2, 12, cardWidth, titleHeight + 36 + ruleHeight}));
            EXPECT_DOUBLE_EQ(screen->tableView()->rectForRow(kit::IndexPath{0, row}).height(),
                UIViewFrame::height(*card) + 24);
            auto labels = findAllOf<kit::Label>(card.get(), false);
            // Sorted by position, so the title comes first whatever order the labels were added
            // in.
            std::ranges::sort(labels, {}, [](const kit::Label* label) { return label->frame().y(); });
            ASSERT_EQ(labels.size(), 2u);
            EXPECT_EQ(labels[0]->text(), rule["Title"].get<std::string>());
            EXPECT_EQ(labels[0]->frame().origin, (kit::Point{12, 12}));
            EXPECT_EQ(labels[1]->frame().origin, (kit::Point{12, titleHeight + 24}));
            EXPECT_LE(UIViewFrame::width(*labels[1]), cardWidth - 24);
        }
        EXPECT_GT(screen->tableView()->rectForRow(kit::IndexPath{0, 1}).height(),
            screen->tableView()->rectForRow(kit::IndexPath{0, 0}).height())
            << "the longer rule wraps";
    }
}

TEST_F(RuleScreenTest, TheSurveyExplanationHasItsTitleAndOtherListsNoRows)
{
    auto screen = LumoExaminationRuleViewController::initWithStyle(kit::TableViewStyle::Plain);
    screen->setIsSurvey(true);
    // A lone title instead of an array of rules: the table must stay empty rather than take it for
    // a row.
    screen->setRules(foundation::Json{{"Title", "不是列表"}});
    present(screen);
    EXPECT_EQ(screen->title(), "调研说明");
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 0);
    // The title follows the flag even after the screen has been presented.
    screen->setIsSurvey(false);
    EXPECT_EQ(screen->title(), "考试练习说明");
}

} // namespace
