// The list rows (heights from the description, badges, counts, marks that follow the item of a
// reused cell) and the filter panel (rows, the date sheet, the confirm rule, choice codes, a
// copy handed over, one panel per tab, "所有状态" sending no state on the clock-in history, trailing
// pictures that show on the white panel).
#include "tests/workbench/WorkbenchTest.h"

#include "workbench/lists/LumoBaseWorkbenchSegmentedPageViewController.h"
#include "workbench/LumoWorkbenchBaseCell.h"
#include "workbench/LumoWorkbenchPickerView.h"
#include "workbench/LumoWorkbenchRightSideView.h"

#include "ui/views/UILabelResize.h"

#include "platform/foundation/values/JsonModel.h"
#include "platform/kit/Application.h"
#include "platform/kit/Screen.h"

#include <gtest/gtest.h>

namespace workbenchtest {
namespace {

using Item = std::shared_ptr<LumoWorkbenchTaskItems>;

// Goes through the JSON mapping instead of setting fields by hand, so a key left out of the value
// reaches the cell as whatever the model holds for an absent field.
Item taskItem(Json value) { return foundation::JsonModel::fromJson<LumoWorkbenchTaskItems>(value); }

class WorkbenchCellTest : public WorkbenchTest {};

// Measures the text the way the cell is expected to, at 14 points in 375 - 30 = 345 points, and
// adds the fixed space around it. A received row is 59 + text height + 45, a sent row 65 + text
// height + 15, so a change to either margin shows up here.
TEST_F(WorkbenchCellTest, RowHeightsFollowTheDescription)
{
    // Two hundred wide letters can't fit on one 345-point line, so this covers wrapped text; the
    // single character covers the one-line height.
    const std::string longText(200, 'W');
    struct Case {
        const char* cellClass;
        std::string desc;
        double below; // points under the description
        kit::Point origin;
    };
    const Case cases[] = {
        {"LumoWorkbenchMyReceivedCell", "短", 45, {15, 59}},
        {"LumoWorkbenchMyReceivedCell", longText, 45, {15, 59}},
        {"LumoWorkbenchMySendCell", "短", 15, {15, 65}},
        {"LumoWorkbenchMeetingMySendCell", longText, 15, {15, 65}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cellClass) + " " + std::to_string(c.desc.size()));
        // The last argument asks for the corner badge: with true, labelView() exists once data is
        // set; with false, further down, it stays null.
        auto cell = LumoWorkbenchBaseCell::makeCell(c.cellClass, "row", true);
        ASSERT_TRUE(cell);
        cell->setData(taskItem(item(1, c.desc)));
        const kit::Size size = UILabelResize::measuredSize(c.desc, 375 - 30, graphics::Font::system(14));
        EXPECT_EQ(cell->contentLabel->frame(), kit::Rect(c.origin.x, c.origin.y, size.width, size.height));
        EXPECT_EQ(cell->frame(), kit::Rect(0, 0, 375, c.origin.y + size.height + c.below));
        ASSERT_TRUE(cell->labelView());
        EXPECT_EQ(cell->labelView()->titleLabel()->text(), "日报");
        // The badge starts at x = 330 and is 35 wide, leaving 10 points to the right edge of the
        // 375-point row.
        EXPECT_EQ(cell->labelView()->frame(), kit::Rect(375 - 45, 0, 35, 20));
    }
    // An unknown class name gives null, not a default cell, so callers have to check the result.
    EXPECT_FALSE(LumoWorkbenchBaseCell::makeCell("NoSuchCell", "row", false));
    auto plain = LumoWorkbenchBaseCell::makeCell("LumoWorkbenchPatrolMyReceiveCell", "row", false);
    // The text is kept even when the cell was made without a badge to draw it, and setting it must
    // not create one.
    plain->setReceived("巡店");
    EXPECT_FALSE(plain->labelView());
    EXPECT_EQ(plain->received(), "巡店");
}

TEST_F(WorkbenchCellTest, AReusedCellShowsOnlyItsNewItemsMarksAndCounts)
{
    auto received = LumoWorkbenchBaseCell::makeCell("LumoWorkbenchStoreDisplayCell", "row", false);
    auto display = std::dynamic_pointer_cast<LumoWorkbenchStoreDisplayCell>(received);
    ASSERT_TRUE(display);
    // These values differ from what the second item leads to, so anything left over from this one
    // is visible after reuse. A commentState of 2 shows the mark; 1 leaves it empty.
    display->setData(taskItem(item(1, "货架", {{"commentState", 2}, {"appraiseCount", 7}, {"commentCount", 4}})));
    EXPECT_EQ(display->commentLabel->text(), "已点评");
    EXPECT_EQ(display->likeButton->currentTitle(), "7");
    EXPECT_EQ(display->replyButton->currentTitle(), "4");
    EXPECT_EQ(display->nameLabel->text(), "王芳");
    EXPECT_EQ(display->timeLabel->text(), "01/01 00:00");
    EXPECT_EQ(display->locationLabel->text(), "华东区/上海");
    // The counts are removed, not set to zero. A setData that skipped absent fields would leave 7
    // and 4 on the buttons; the cell has to write "0" over them.
    Json bare = item(2, "陈列");
    bare.erase("appraiseCount");
    bare.erase("commentCount");
    bare["commentState"] = 1;
    display->setData(taskItem(bare));
    EXPECT_EQ(display->commentLabel->text(), "");
    EXPECT_EQ(display->likeButton->currentTitle(), "0");
    EXPECT_EQ(display->replyButton->currentTitle(), "0");
    EXPECT_FALSE(display->likeButton->isUserInteractionEnabled()) << "a tap on a counter selects the row";

    auto sent = std::dynamic_pointer_cast<LumoWorkbenchStoreReportCell>(
        LumoWorkbenchBaseCell::makeCell("LumoWorkbenchStoreReportCell", "row", false));
    ASSERT_TRUE(sent);
    // State 4 brings up the withdrawn mark. It is independent of the comment mark, so both show
    // together here, and the next setData on the same cell must take both away.
    sent->setData(taskItem(item(3, "撤回的", {{"state", 4}, {"commentState", 2}})));
    EXPECT_EQ(sent->nameLabel->text(), "我发送给:李雷,韩梅梅");
    EXPECT_FALSE(sent->revokedLabel->isHidden());
    EXPECT_EQ(sent->revokedLabel->text(), "已撤回");
    // x is 15 + 255 + 10 = 280, so the 80-point label ends at 360, 15 points short of the row's
    // right edge.
    EXPECT_EQ(sent->revokedLabel->frame(), kit::Rect(15 + 255 + 10, 40, 80, 15));
    EXPECT_EQ(sent->commentLabel->text(), "已点评");
    sent->setData(taskItem(item(4, "正常的", {{"state", 1}, {"commentState", 1}})));
    EXPECT_TRUE(sent->revokedLabel->isHidden());
    EXPECT_EQ(sent->commentLabel->text(), "");
}

class WorkbenchPanelTest : public WorkbenchTest {};

TEST_F(WorkbenchPanelTest, RowsDatesAndTheConfirmRule)
{
    // One row is passed in and three come out: the panel puts its two date rows first, which makes
    // the caller's row index 2.
    auto panel = LumoWorkbenchRightSideView::initWithDataTypes({{true, 4, "所有类型", ""}}, 1);
    ASSERT_EQ(panel->datas().size(), 3u);
    EXPECT_EQ(panel->datas()[0], (LumoWorkbenchSideRow{false, 0, "开始时间", "请选择时间"}));
    EXPECT_EQ(panel->datas()[1], (LumoWorkbenchSideRow{false, 1, "结束时间", "请选择时间"}));
    // Before it is shown, the list sits just past the right edge at x = 375, 307.5 points wide;
    // once slid in, it starts at 67.5.
    EXPECT_EQ(panel->listView()->frame(), kit::Rect(375, 0, 375 * 0.82, 667));
    EXPECT_EQ(panel->determineButton()->frame(), kit::Rect(22, 667 - 75, 375 * 0.82 - 44, 40));
    // The table is 508 points high and ends at 572, 20 points above the confirm button at 592.
    EXPECT_EQ(panel->tableView()->frame(), kit::Rect(0, 64, 375 * 0.82, 667 - 75 - 84));
    // Confirm needs some condition to be set. A name enables it and an empty name disables it
    // again; further down, a start date alone is enough.
    EXPECT_FALSE(panel->determineButton()->isEnabled());
    panel->setQuery(std::string("王"));
    EXPECT_TRUE(panel->determineButton()->isEnabled());
    panel->setQuery(std::string());
    EXPECT_FALSE(panel->determineButton()->isEnabled());

    auto& application = kit::Application::shared();
    // Starts from the light style so that both the switch to Default and the later return can be
    // told apart from no change at all.
    application.setStatusBarStyle(kit::StatusBarStyle::LightContent);
    panel->showSideAnimation();
    advance(0.5);
    kit::testing::settle();
    EXPECT_EQ(panel->listView()->frame().x(), 375 - 375 * 0.82);
    EXPECT_EQ(application.statusBarStyle(), kit::StatusBarStyle::Default) << "dark marks over the light panel";
    panel->didSelectRow(*panel->tableView(), {0, 0});
    auto* sheet = kit::testing::findOf<LumoWorkbenchPickerView>(panel->listView().get());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->titleView()->date(), "2026年01月01日星期四");
    EXPECT_EQ(sheet->datePicker()->datePickerMode(), kit::DatePickerMode::Date);
    advance(0.5);
    EXPECT_EQ(sheet->pickerView()->frame().y(), 667 - 202);
    // Three days after 1 January 2026 is Sunday the 4th, which also checks the weekday text.
    ASSERT_TRUE(kit::testing::pickDate(*sheet->datePicker(), foundation::Date(1767225600 + 3 * 86400)));
    EXPECT_EQ(sheet->titleView()->date(), "2026年01月04日星期天");
    ASSERT_TRUE(kit::testing::tap(*sheet->titleView()->submitButton()));
    advance(0.5);
    kit::testing::settle();
    // The choice is kept in two forms: the long Chinese date for the row and yyyy-MM-dd for the
    // record.
    EXPECT_EQ(panel->datas()[0].content, "2026年01月04日星期天");
    EXPECT_EQ(panel->taskItemVo()->startTime, "2026-01-04");
    EXPECT_TRUE(panel->determineButton()->isEnabled());
    EXPECT_FALSE(kit::testing::findOf<LumoWorkbenchPickerView>(panel->listView().get(), false));
    // The same row opens at the date chosen before.
    panel->didSelectRow(*panel->tableView(), {0, 0});
    // Submitting took the first sheet out of the panel, so it is looked up again; the old raw
    // pointer may no longer be valid.
    sheet = kit::testing::findOf<LumoWorkbenchPickerView>(panel->listView().get());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->date(), foundation::Date(1767225600 + 3 * 86400));
    // Showing an already open panel must not save the status bar style again. By now it is
    // Default, and saving that would make the hide restore Default in place of LightContent.
    panel->showSideAnimation();
    panel->hideSideAnimation();
    EXPECT_EQ(application.statusBarStyle(), kit::StatusBarStyle::LightContent) << "the style from before the panel";
}

// Some pixel of the picture, laid on white, is clearly darker than white.
bool standsOutOnWhite(const graphics::Image& image)
{
    for (int y = 0; y < image.pixelHeight(); ++y)
        for (int x = 0; x < image.pixelWidth(); ++x) {
            const graphics::Color c = image.pixelAt(x, y);
            const double light = (c.red + c.green + c.blue) / 3;
            // Blends the pixel over white, with colour not premultiplied by alpha. Black at alpha
            // 0.2 gives 0.8 and counts as visible; black at alpha 0.1 gives 0.9 and doesn't; a
            // white or fully transparent pixel gives 1.
            if (1 - c.alpha + c.alpha * light < 0.85)
                return true;
        }
    return false;
}

TEST_F(WorkbenchPanelTest, TheTrailingPicturesShowOnTheWhitePanel)
{
    auto panel = LumoWorkbenchRightSideView::initWithDataTypes({{true, 4, "所有类型", ""}}, 1);
    struct Case {
        long row;
        double side;
    };
    // Row 0 is a date row with an 8-point picture, row 2 the caller's choice row with a 15-point
    // one.
    for (const Case& c : {Case{0, 8}, Case{2, 15}}) {
        SCOPED_TRACE(c.row);
        auto cell = std::dynamic_pointer_cast<LumoWorkbenchSideCell>(panel->cellForRow(*panel->tableView(), {0, c.row}));
        ASSERT_TRUE(cell);
        // The cell is fetched directly, not laid out by the table, so it needs a size and a layout
        // pass before its picture frame can be read.
        cell->setFrame({0, 0, 375 * 0.82, 50});
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->logoImageView->frame().width(), c.side);
        const graphics::Image picture = cell->logoImageView->image();
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(standsOutOnWhite(picture));
    }
}

TEST_F(WorkbenchPanelTest, ChoicesGoIntoTheRecordAndConfirmHandsOverACopy)
{
    auto panel = LumoWorkbenchRightSideView::initWithDataTypes({{true, 5, "所有状态", ""}}, 0);
    // The cases share one panel, so their order matters. Known options become codes in
    // commentState, and different options may share one, as "1" does. "张三" is no known option and
    // goes to queryCond, leaving the 19 from "周报" in place; the empty choice then clears the code
    // but keeps the name.
    const std::pair<std::vector<std::string>, std::pair<const char*, const char*>> cases[] = {
        {{"异常打卡"}, {"", "999"}}, {{"正常打卡"}, {"", "1"}}, {{"所有状态"}, {"", "-1"}}, {{"已点评"}, {"", "2"}},
        {{"未点评"}, {"", "1"}}, {{"周报"}, {"", "19"}}, {{"张三"}, {"张三", "19"}},
        // No option chosen clears the choice, never the name.
        {{}, {"张三", ""}}};
    for (const auto& [texts, expected] : cases) {
        SCOPED_TRACE(texts.empty() ? "none" : texts.front());
        panel->setUpdates(texts);
        EXPECT_EQ(panel->taskItemVo()->queryCond, expected.first);
        EXPECT_EQ(panel->taskItemVo()->commentState, expected.second);
        EXPECT_EQ(panel->datas()[2].content, texts.empty() ? "" : texts.front());
    }
    std::vector<std::pair<std::shared_ptr<LumoTaskItemParamVo>, long>> confirmed;
    // With no extra rows, just the two date rows remain. The name passed in already satisfies the
    // confirm rule, so the button can be tapped at once.
    auto shown = LumoWorkbenchRightSideView::showRightSideViewByDataTypes({}, 1, "李",
        [&](const std::shared_ptr<LumoTaskItemParamVo>& record, long state) { confirmed.emplace_back(record, state); },
        {});
    advance(0.5);
    ASSERT_EQ(shown->datas().size(), 2u);
    ASSERT_TRUE(kit::testing::tap(*shown->determineButton()));
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(confirmed[0].second, 1);
    EXPECT_EQ(confirmed[0].first->queryCond, "李");
    // The callback kept a shared pointer, so if the panel had handed over its own record, this
    // edit would show through it.
    shown->setQuery(std::string("赵"));
    EXPECT_EQ(confirmed[0].first->queryCond, "李") << "later edits stay in the panel";
}

TEST_F(WorkbenchPanelTest, EachTabHasItsPanelAndAllStatesAsksTheHistoryForNoState)
{
    // Both replies are registered before the page is presented, because presenting it already
    // sends a history request.
    service.on("POST", kHistoryPath, Reply::json(answer(Json::array())));
    service.on("GET", kDefinePath, Reply::json(answer(Json::array())));
    auto page = std::make_shared<LumoWorkbenchSignInViewController>();
    present(page);
    ASSERT_TRUE(settleUntil([&] { return service.count(kHistoryPath) == 1; }));
    EXPECT_FALSE(page->reportButton());
    EXPECT_FALSE(page->scrollView()->isScrollEnabled());
    // Tab 0 opens the left panel and tab 1 the right one. Showing tab 1 again must return the same
    // object, which keeps the conditions entered in it.
    page->showRightSlideViewForState(0);
    page->showRightSlideViewForState(1);
    advance(0.5);
    kit::testing::settle();
    ASSERT_TRUE(kit::testing::keepSnapshot(home() / "workbench-filter-panel.png"));
    ASSERT_TRUE(page->leftSideView());
    ASSERT_TRUE(page->rightSideView());
    EXPECT_NE(page->leftSideView(), page->rightSideView());
    const auto kept = page->rightSideView();
    page->showRightSlideViewForState(1);
    EXPECT_EQ(page->rightSideView(), kept);
    // No expectation follows: a value without a panel of its own just has to be tolerated.
    page->showRightSlideViewForState(2);

    // The record holds codes as text while the request body carries a number: "999" becomes 999.
    // "-1" means no filter, so the state key is left out entirely instead of being sent as -1.
    const std::pair<const char*, Json> cases[] = {{"-1", Json::object()}, {"999", {{"state", 999}}}};
    for (const auto& [code, body] : cases) {
        SCOPED_TRACE(code);
        auto record = LumoTaskItemParamVo::initWithQueryCond("");
        record->commentState = code;
        // Counts relative to the requests made so far, since the page's first load and the
        // previous case have already added to the total.
        const auto before = service.count(kHistoryPath);
        page->didSeletedDetermineForItemParamVo(record, 1);
        ASSERT_TRUE(settleUntil([&] { return service.count(kHistoryPath) == before + 1; }));
        EXPECT_EQ(service.last(kHistoryPath).json(), body);
        // The page size travels as a parameter, outside the JSON body, which is why the body can
        // be compared whole above.
        EXPECT_EQ(service.last(kHistoryPath).param("pageSize"), "5");
    }
}

} // namespace
} // namespace workbenchtest
