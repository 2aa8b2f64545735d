#pragma once

// The course page's one-line row of the user's to-do learning tasks: the row's name in bold
// orange, a short bar, and the title of one task ("暂无待办任务" when there are none). Once its
// cycling is switched on, the row shows the next task every five seconds, in list order and
// round again; the cycling timer runs in the run loop's default mode only, so it pauses while
// the table is dragged. The first task stays for two intervals at the start (the row is made
// showing it, and the first step shows it again).
//
// The timer lives as long as the row: the row invalidates it when it goes away. A tap anywhere
// on the row tells the weak delegate the index of the task the next step shows.
#include "course/page/LumoCourseHeaderTaskInfo.h"

#include "platform/foundation/loop/Timer.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class LumoCourseHeaderTaskCellDelegate {
public:
    virtual ~LumoCourseHeaderTaskCellDelegate() = default;
    virtual void didClickToTaskDetailWithInfoIndex(long /*index*/) {}
};

class LumoCourseHeaderTaskCell : public kit::TableViewCell {
public:
    using TaskInfos = std::vector<std::shared_ptr<LumoCourseHeaderTaskInfo>>;

    static constexpr double kHeight = 40;
    static constexpr const char* kDefaultTaskName = "学习任务";
    static constexpr const char* kNoTaskText = "暂无待办任务";
    static constexpr graphics::Color kLineColor = graphics::Color::rgb(229, 229, 229);
    static constexpr graphics::Color kTaskNameColor = graphics::Color::rgb(254, 101, 0);

    LumoCourseHeaderTaskCell(TaskInfos taskInfos, std::optional<std::string> taskName);
    ~LumoCourseHeaderTaskCell() override;
    // The laid-out row, screen width x 40, showing the first task.
    static std::shared_ptr<LumoCourseHeaderTaskCell> initCourseTaksInfo(
        TaskInfos taskInfos, std::optional<std::string> taskName);

    const std::string& taskName() const { return taskName_; }
    const TaskInfos& taskInfos() const { return taskInfos_; }
    // The index of the task the next step shows.
    long mTime() const { return mTime_; }
    long showAnimationTime() const { return showAnimationTime_; }
    const std::shared_ptr<foundation::Timer>& timer() const { return timer_; }
    const std::shared_ptr<kit::Label>& taskNameLabel() const { return taskNameLabel_; }
    const std::shared_ptr<kit::Label>& taskDetialLabel() const { return taskDetialLabel_; }
    const std::shared_ptr<kit::View>& verticalLineView() const { return verticalLineView_; }

    std::shared_ptr<LumoCourseHeaderTaskCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoCourseHeaderTaskCellDelegate>& delegate) { delegate_ = delegate; }

    // True starts the cycling (again from the current task when it already runs); false does
    // nothing.
    void setShowAnimation(bool showAnimation);
    // Stops the cycling; the row keeps the task it shows.
    void stopTimer();
    // One cycling step: shows the task at mTime, then moves mTime on.
    void swichTitleLabel();

private:
    void layoutRow();
    void startTimer();
    void showTaskLabel(const std::string& text);
    void clickRow();

    TaskInfos taskInfos_;
    std::string taskName_;
    long mTime_ = 0;
    long showAnimationTime_ = 5;
    std::shared_ptr<foundation::Timer> timer_;
    std::shared_ptr<kit::Label> taskNameLabel_;
    std::shared_ptr<kit::Label> taskDetialLabel_;
    std::shared_ptr<kit::View> verticalLineView_;
    std::weak_ptr<LumoCourseHeaderTaskCellDelegate> delegate_;
};
