// The course page's task row: its layout, the texts without tasks or a row name, the cycling
// on the virtual clock (paused while the table is dragged, stopped with the row), and a tap.
#include "course/page/LumoCourseHeaderTaskCell.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using foundation::Json;

// Builds records through the same JSON initialiser that the first test checks. Ids count up from 1
// in the order of the titles, so the task at index 0 has id 1.
LumoCourseHeaderTaskCell::TaskInfos tasks(const std::vector<std::string>& titles)
{
    LumoCourseHeaderTaskCell::TaskInfos infos;
    long long id = 1;
    for (const auto& title : titles)
        infos.push_back(LumoCourseHeaderTaskInfo::initWithCourseHeaderTaskInfo(Json{{"title", title}, {"taskId", id++}}));
    return infos;
}

// Keeps every reported index in order, so a test can see a doubled or missing call as well as a
// wrong index.
class TaskTapRecorder : public LumoCourseHeaderTaskCellDelegate {
public:
    void didClickToTaskDetailWithInfoIndex(long index) override { indexes.push_back(index); }
    std::vector<long> indexes;
};

class CourseHeaderTaskTest : public kit::testing::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // Row and label widths are measured against the screen, so its size is fixed before a test
        // makes a cell; the 375 in the expectations below is this width.
        kit::Screen::main().setSize({375, 667});
    }
    // The titles shown at the start and after each of `steps` intervals.
    std::vector<std::string> shownOver(LumoCourseHeaderTaskCell& cell, int steps)
    {
        // Returns steps + 1 titles, the first read before any time has passed. Each advance of 5
        // matches the row's showAnimationTime, so it covers exactly one tick.
        std::vector<std::string> shown{cell.taskDetialLabel()->text()};
        for (int i = 0; i < steps; ++i) {
            advance(5);
            shown.push_back(cell.taskDetialLabel()->text());
        }
        return shown;
    }
};

TEST_F(CourseHeaderTaskTest, TheRecordReadsTitleAndIdWithNullsReplaced)
{
    const auto task = LumoCourseHeaderTaskInfo::initWithCourseHeaderTaskInfo(Json{{"title", nullptr}, {"taskId", 7}});
    // A JSON null becomes an empty string that is really there: str() is empty, yet isNothing() is
    // false, so the label has a text to show.
    EXPECT_EQ(task->taskTitle.str(), "");
    EXPECT_FALSE(task->taskTitle.isNothing());
    EXPECT_EQ(task->taskId.integerValue(), 7);
}

TEST_F(CourseHeaderTaskTest, TheRowLayout)
{
    const auto cell = LumoCourseHeaderTaskCell::initCourseTaksInfo(tasks({"安全培训"}), std::string("待办"));
    EXPECT_EQ(cell->frame(), kit::Rect(0, 0, 375, 40));
    EXPECT_EQ(cell->taskName(), "待办");
    EXPECT_EQ(cell->showAnimationTime(), 5);
    EXPECT_EQ(cell->mTime(), 0);

    const auto name = cell->taskNameLabel()->frame();
    EXPECT_EQ(name.x(), 10);
    EXPECT_DOUBLE_EQ(name.midY(), 20);
    EXPECT_GT(name.width(), 0);
    EXPECT_EQ(cell->taskNameLabel()->font(), graphics::Font::named("Helvetica-Bold", 16));
    EXPECT_EQ(cell->taskNameLabel()->textColor(), graphics::Color::rgb(254, 101, 0));

    const auto bar = cell->verticalLineView()->frame();
    EXPECT_EQ(bar.width(), 1);
    EXPECT_EQ(bar.height(), 24);
    // The bar's centre, not its edge, lies 10 past the name. A name 32 wide ends at 42, the bar
    // then runs from 51.5 to 52.5, and the title starts at 62.5.
    EXPECT_DOUBLE_EQ(bar.midX(), name.maxX() + 10);
    EXPECT_DOUBLE_EQ(bar.midY(), 20);

    const auto label = cell->taskDetialLabel()->frame();
    EXPECT_DOUBLE_EQ(label.x(), bar.maxX() + 10);
    EXPECT_DOUBLE_EQ(label.midY(), 20);
    EXPECT_EQ(cell->taskDetialLabel()->text(), "安全培训");
    EXPECT_EQ(cell->taskDetialLabel()->textColor(), graphics::Color::gray());
}

TEST_F(CourseHeaderTaskTest, ALongTitleIsCutAtTheEndOfTheLine)
{
    const auto cell = LumoCourseHeaderTaskCell::initCourseTaksInfo(tasks({std::string(40, 'W') + "长任务"}), std::nullopt);
    const auto label = cell->taskDetialLabel();
    // The title gets what the name, the 1 wide bar and 35 of spacing leave over: beside a name 64
    // wide that is 375 - 100 = 275.
    const double maxWidth = 375 - (cell->taskNameLabel()->frame().width() + 1 + 35);
    EXPECT_LE(label->frame().width(), maxWidth);
    EXPECT_EQ(label->numberOfLines(), 1);
    EXPECT_EQ(label->lineBreakMode(), kit::LineBreakMode::TruncateTail);

    const auto longName = LumoCourseHeaderTaskCell::initCourseTaksInfo(tasks({"a"}), std::string(60, 'N'));
    // A long name is held to 40 percent of the screen, 150 here, so that it cannot push the title
    // out of the row.
    EXPECT_LE(longName->taskNameLabel()->frame().width(), 0.4 * 375);
}

TEST_F(CourseHeaderTaskTest, WithoutTasksOrNameTheRowSaysSoAndStepsDoNothing)
{
    const auto cell = LumoCourseHeaderTaskCell::initCourseTaksInfo({}, std::nullopt);
    EXPECT_EQ(cell->taskNameLabel()->text(), "学习任务");
    EXPECT_EQ(cell->taskDetialLabel()->text(), "暂无待办任务");
    cell->setShowAnimation(true);
    EXPECT_EQ(shownOver(*cell, 2), (std::vector<std::string>{"暂无待办任务", "暂无待办任务", "暂无待办任务"}));
    // The position must stay at 0 while there are no tasks; a step that moved it would point past
    // the end of an empty list.
    EXPECT_EQ(cell->mTime(), 0);

    // An empty name falls back to the same default text as a name that was not given.
    EXPECT_EQ(LumoCourseHeaderTaskCell::initCourseTaksInfo({}, std::string())->taskName(), "学习任务");
}

TEST_F(CourseHeaderTaskTest, TitlesCycleEveryFiveSecondsTheFirstOneTwice)
{
    const auto cell = LumoCourseHeaderTaskCell::initCourseTaksInfo(tasks({"A", "B", "C"}), std::nullopt);
    // Twelve seconds would hold two ticks, so an unchanged title shows that making the row does
    // not start the cycle.
    advance(12);
    EXPECT_EQ(cell->taskDetialLabel()->text(), "A") << "nothing cycles before it is switched on";
    cell->setShowAnimation(false);
    EXPECT_FALSE(cell->timer());

    cell->setShowAnimation(true);
    ASSERT_TRUE(cell->timer());
    // The first tick shows index 0 again, since the position starts at 0 and moves on only after a
    // title is shown. Then follow 1 and 2, and with three tasks the fourth tick wraps to 0.
    EXPECT_EQ(shownOver(*cell, 5), (std::vector<std::string>{"A", "A", "B", "C", "A", "B"}));
    // Just short of a full interval, so the title must not have changed yet.
    advance(4.9);
    EXPECT_EQ(cell->taskDetialLabel()->text(), "B");

    const auto one = LumoCourseHeaderTaskCell::initCourseTaksInfo(tasks({"only"}), std::nullopt);
    one->setShowAnimation(true);
    EXPECT_EQ(shownOver(*one, 3), (std::vector<std::string>{"only", "only", "only", "only"}));
}

TEST_F(CourseHeaderTaskTest, CyclingPausesWhileTheTableIsDragged)
{
    const auto cell = LumoCourseHeaderTaskCell::initCourseTaksInfo(tasks({"A", "B", "C"}), std::nullopt);
    cell->setShowAnimation(true);
    advance(5); // A again
    advance(5); // B
    ASSERT_EQ(cell->taskDetialLabel()->text(), "B");
    foundation::RunLoop::main().beginTracking();
    // Sixteen seconds would be at least three ticks, none of which may change the title during
    // tracking.
    advance(16);
    EXPECT_EQ(cell->taskDetialLabel()->text(), "B");
    foundation::RunLoop::main().endTracking();
    // Exactly one step follows the drag, from B to C. Ticks missed meanwhile are not made up, or
    // the title would already be further round.
    advance(5);
    EXPECT_EQ(cell->taskDetialLabel()->text(), "C");
}

TEST_F(CourseHeaderTaskTest, TheTimerEndsWithTheRow)
{
    auto cell = LumoCourseHeaderTaskCell::initCourseTaksInfo(tasks({"A", "B"}), std::nullopt);
    cell->setShowAnimation(true);
    // Held weakly, like the row below, so that the test itself does not keep either of them alive
    // and hide an ownership cycle.
    std::weak_ptr<foundation::Timer> timer = cell->timer();
    std::weak_ptr<LumoCourseHeaderTaskCell> weakCell = cell;
    cell.reset();
    EXPECT_TRUE(weakCell.expired()) << "the running timer does not keep the row";
    auto held = timer.lock();
    EXPECT_TRUE(!held || !held->isValid());
    // Two more intervals run after the row is gone; a tick still scheduled would now act on a
    // destroyed row.
    advance(10);
}

TEST_F(CourseHeaderTaskTest, ATapTellsTheIndexOfTheNextTask)
{
    const auto cell = LumoCourseHeaderTaskCell::initCourseTaksInfo(tasks({"A", "B", "C"}), std::nullopt);
    auto recorder = std::make_shared<TaskTapRecorder>();
    cell->setDelegate(recorder);
    show(std::make_shared<kit::ViewController>());
    window_->addSubview(cell);
    cell->setShowAnimation(true);
    advance(10); // A, then B: the next step shows index 2
    ASSERT_TRUE(kit::testing::tap(*cell));
    // The label shows B, index 1, but the position has already moved on to 2, and that is the
    // index a tap reports.
    EXPECT_EQ(recorder->indexes, (std::vector<long>{2}));
}

} // namespace
