/*
 * Lays out the task row and steps through its titles. initCourseTaksInfo builds the cell and then
 * calls layoutRow, which places the name, the bar and the first title from left to right, each
 * from the frame of the one before. The timer and the tap both reach the row through weak
 * pointers, so neither keeps it alive. mTime_ links them: a step shows that task and advances the
 * index, and a tap reports it.
 */
#include "course/page/LumoCourseHeaderTaskCell.h"

#include "ui/views/LumoLineView.h"

#include "platform/kit/Screen.h"
#include "platform/kit/TapGestureRecognizer.h"

#include <algorithm>

namespace {

constexpr double kTaskRowMargin = 10;
constexpr double kTaskRowNameWidthShare = 0.4;
constexpr double kTaskRowBarHeightShare = 0.6;
constexpr double kTaskRowFontSize = 16;
// Room kept beside the task label: the margins and gaps of the row.
constexpr double kTaskRowReserved = 35;

double taskRowWidth() { return kit::Screen::main().size().width; }

// A one-line label truncated at the tail, as wide as its text up to `maxWidth`, its left edge at
// `x` and centred on the row.
std::shared_ptr<kit::Label> taskRowLabel(
    const std::string& text, const graphics::Font& font, graphics::Color color, double x, double maxWidth)
{
    auto label = std::make_shared<kit::Label>();
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->setNumberOfLines(1);
    label->setLineBreakMode(kit::LineBreakMode::TruncateTail);
    // On a narrow screen the space left can be negative; it counts as 0.
    const double width = std::max(maxWidth, 0.0);
    const kit::Size fits = label->sizeThatFits({width, LumoCourseHeaderTaskCell::kHeight});
    // The measured width may exceed the limit, so it is capped: 200 in a limit of 128 gives 128. A
    // height of 20 puts the label at y = (40 - 20) / 2 = 10.
    const double labelWidth = std::min(fits.width, width);
    label->setFrame({x, (LumoCourseHeaderTaskCell::kHeight - fits.height) / 2, labelWidth, fits.height});
    return label;
}

} // namespace

// A missing name and an empty one both fall back to kDefaultTaskName. The subviews wait for
// layoutRow because shared_from_this cannot be used inside a constructor.
LumoCourseHeaderTaskCell::LumoCourseHeaderTaskCell(TaskInfos taskInfos, std::optional<std::string> taskName)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, {})
    , taskInfos_(std::move(taskInfos))
    , taskName_(taskName && !taskName->empty() ? std::move(*taskName) : std::string(kDefaultTaskName))
{
    setFrame({0, 0, taskRowWidth(), kHeight});
    setBackgroundColor(graphics::Color::white());
    contentView()->setBackgroundColor(graphics::Color::white());
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
}

// Without this the run loop could keep firing a repeating timer for a row that is gone.
LumoCourseHeaderTaskCell::~LumoCourseHeaderTaskCell()
{
    stopTimer();
}

std::shared_ptr<LumoCourseHeaderTaskCell> LumoCourseHeaderTaskCell::initCourseTaksInfo(
    TaskInfos taskInfos, std::optional<std::string> taskName)
{
    auto cell = std::make_shared<LumoCourseHeaderTaskCell>(std::move(taskInfos), std::move(taskName));
    cell->layoutRow();
    return cell;
}

// Runs once per row: a second run would add another set of views and another tap recogniser.
void LumoCourseHeaderTaskCell::layoutRow()
{
    const double width = taskRowWidth();
    contentView()->addSubview(LumoLineView::initWithSize({width, 1}, kLineColor));

    taskNameLabel_ = taskRowLabel(taskName_, graphics::Font::named("Helvetica-Bold", kTaskRowFontSize), kTaskNameColor,
        kTaskRowMargin, kTaskRowNameWidthShare * width);
    contentView()->addSubview(taskNameLabel_);

    const kit::Rect name = taskNameLabel_->frame();
    const double barHeight = kTaskRowBarHeightShare * kHeight;
    verticalLineView_ = LumoLineView::initWithSize({1, barHeight}, kLineColor);
    // On a screen 320 wide the name may take 128. If it takes 64, it ends at 74, the bar starts at
    // 83.5 and is 24 high at y = 8, and the title starts at 94.5.
    verticalLineView_->setFrame({name.maxX() + kTaskRowMargin - 0.5, (kHeight - barHeight) / 2, 1, barHeight});
    contentView()->addSubview(verticalLineView_);

    if (taskInfos_.empty())
        showTaskLabel(kNoTaskText);
    else
        showTaskLabel(taskInfos_.front() ? taskInfos_.front()->taskTitle.str() : std::string());

    // The row owns its recogniser, so a strong pointer in the closure would form a cycle and the
    // row would never be freed.
    std::weak_ptr<LumoCourseHeaderTaskCell> weak = std::static_pointer_cast<LumoCourseHeaderTaskCell>(shared_from_this());
    addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([weak](kit::GestureRecognizer&) {
        if (auto cell = weak.lock())
            cell->clickRow();
    }));
}

// Makes a new label for each title because the frame depends on the text, and removes the old one
// so the titles do not overlap. It needs the name label and the bar to be in place already.
void LumoCourseHeaderTaskCell::showTaskLabel(const std::string& text)
{
    if (taskDetialLabel_)
        taskDetialLabel_->removeFromSuperview();
    const kit::Rect bar = verticalLineView_->frame();
    // With the 64-wide name on a 320 screen: 320 - (64 + 1 + 35) = 220.
    const double maxWidth = taskRowWidth() - (taskNameLabel_->frame().width() + bar.width() + kTaskRowReserved);
    taskDetialLabel_ = taskRowLabel(text, graphics::Font::system(kTaskRowFontSize), graphics::Color::gray(),
        bar.maxX() + kTaskRowMargin, maxWidth);
    contentView()->addSubview(taskDetialLabel_);
}

void LumoCourseHeaderTaskCell::setShowAnimation(bool showAnimation)
{
    if (showAnimation)
        startTimer();
}

void LumoCourseHeaderTaskCell::startTimer()
{
    // Stopping first leaves one timer running; two would step the titles twice per interval.
    stopTimer();
    std::weak_ptr<LumoCourseHeaderTaskCell> weak = std::static_pointer_cast<LumoCourseHeaderTaskCell>(shared_from_this());
    timer_ = foundation::Timer::scheduledInDefaultMode(
        static_cast<double>(showAnimationTime_), true, [weak](foundation::Timer&) {
            if (auto cell = weak.lock())
                cell->swichTitleLabel();
        });
}

void LumoCourseHeaderTaskCell::stopTimer()
{
    if (timer_)
        timer_->invalidate();
    timer_.reset();
}

void LumoCourseHeaderTaskCell::swichTitleLabel()
{
    if (taskInfos_.empty())
        return;
    // Brings an index outside the list back to the first task before it is used.
    if (mTime_ < 0 || static_cast<std::size_t>(mTime_) >= taskInfos_.size())
        mTime_ = 0;
    const auto& task = taskInfos_[static_cast<std::size_t>(mTime_)];
    showTaskLabel(task ? task->taskTitle.str() : std::string());
    // With three tasks the index goes 0, 1, 2 and back to 0; with one it stays at 0.
    mTime_ = (mTime_ + 1) % static_cast<long>(taskInfos_.size());
}

void LumoCourseHeaderTaskCell::clickRow()
{
    // With an empty list the index is still 0, so the delegate must check it against its own
    // tasks.
    if (auto target = delegate())
        target->didClickToTaskDetailWithInfoIndex(mTime_);
}
