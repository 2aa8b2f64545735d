/*
 * Builds the card of one task as a tree of labels and views placed by arithmetic on the screen
 * width. The static maker does all the layout in one pass, adding views from back to front, and
 * leaves the status text to handleLifeTimeText. Wording and colours depend first on the task's
 * state and then on its remaining seconds. Those seconds were fixed when the TaskInfo was made, so
 * a shown cell does not count down.
 */
#include "task/TaskCell.h"

#include "task/TaskInfo.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/controls/CircularProgressView.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The card's 5 points above and 95 of height leave 5 below in the 105-point row, so neighbouring
// cards stand 10 points apart.
constexpr double kTaskCardTop = 5;
constexpr double kTaskCardHeight = 95;
constexpr double kTaskCardInset = 15;
constexpr double kTaskTitleTop = 10;
constexpr double kTaskTitleHeight = 25;
constexpr double kTaskTimeTop = 45;
constexpr double kTaskLifeTimeGap = 5;
constexpr double kTaskLifeTimeHeight = 20;
constexpr double kTaskRingTop = 35;
constexpr double kTaskRingRightInset = 10;
constexpr double kTaskDotSize = 12;
constexpr double kTaskDotTop = 20;
constexpr double kTaskLineWidth = 2;
constexpr double kTaskCardBorderWidth = 0.8;
constexpr graphics::Color kTaskCardBorderColor = graphics::Color::rgb(229, 229, 229);
constexpr graphics::Color kTaskTitleColor = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kTaskTimeColor = graphics::Color::rgb(153, 153, 153);

std::string taskCellText(const char* key) { return LumoLocalizedString::localized(key); }

} // namespace

TaskCell::TaskCell()
    : kit::TableViewCell(kit::TableViewCellStyle::Default, "")
{
}

std::shared_ptr<TaskCell> TaskCell::initWithEnterpriseTask(const TaskInfo& info)
{
    // Horizontal places are shares of the screen width, not of the table's. At 400 points the time
    // line is centred at 30, and the card starts at 60 and is 330 wide, which leaves 10 points at
    // the right.
    const double width = kit::Screen::main().size().width;
    const double lineCentre = 0.075 * width;
    auto cell = std::make_shared<TaskCell>();
    cell->setFrame({0, 0, width, kHeight});
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(kBackgroundColor);
    cell->contentView()->setBackgroundColor(kBackgroundColor);

    // The card.
    const double cardWidth = 0.85 * width - 10;
    cell->cardView_ = std::make_shared<kit::View>(kit::Rect{0.15 * width, kTaskCardTop, cardWidth, kTaskCardHeight});
    cell->cardView_->setBackgroundColor(graphics::Color::white());
    cell->cardView_->layer().setCornerRadius(2);
    cell->cardView_->layer().setBorderWidth(kTaskCardBorderWidth);
    cell->cardView_->layer().setBorderColor(kTaskCardBorderColor);
    cell->contentView()->addSubview(cell->cardView_);

    // The time line's piece and its dot.
    auto line = LumoLineView::initWithSize({kTaskLineWidth, kHeight}, kTimeLineColor);
    // The anchor {0.5, 0} puts the middle of the line's top edge at the given point. The piece is
    // as tall as the cell, so pieces of adjoining rows meet and read as one line.
    UIViewFrame::setPosition(*line, {lineCentre, 0}, {0.5, 0});
    cell->contentView()->addSubview(line);
    cell->dotView_ = UIViewFrame::initWithSize<kit::ImageView>({kTaskDotSize, kTaskDotSize});
    cell->dotView_->setImage(LumoBundleImage::named(kDotImageName));
    // The dot is added after the line and has a white ground, so the line does not show through
    // clear parts of the image.
    cell->dotView_->setBackgroundColor(graphics::Color::white());
    UIViewFrame::setPosition(*cell->dotView_, {lineCentre, kTaskDotTop}, {0.5, 0});
    cell->contentView()->addSubview(cell->dotView_);

    // Title, time and time left.
    cell->titleLabel_ = std::make_shared<kit::Label>(
        kit::Rect{kTaskCardInset, kTaskTitleTop, cardWidth - kTaskCardInset, kTaskTitleHeight});
    cell->titleLabel_->setNumberOfLines(1);
    cell->titleLabel_->setTextColor(kTaskTitleColor);
    cell->titleLabel_->setText(info.title.str());
    cell->cardView_->addSubview(cell->titleLabel_);

    const std::string timeText = LumoLocalizedString::localizedFormat(
        "时间:%@ -- %@", {info.beginTimeString.str(), info.endTimeString.str()});
    // The width limit keeps the text clear of the ring: on a 400-point screen the label may reach
    // from 15 to 255, while the ring starts at 270.
    cell->timeLabel_ = UILabelResize::initResizeLabelWithText(timeText, 0.6 * width, graphics::Font::system(11), false);
    cell->timeLabel_->setTextColor(kTaskTimeColor);
    UIViewFrame::setOrigin(*cell->timeLabel_, {kTaskCardInset, kTaskTimeTop});
    cell->cardView_->addSubview(cell->timeLabel_);

    // The status label hangs below the time label's actual height, so the time label must be built
    // first. The sum is cut to whole points: a height of 13.4 gives 45 + 13.4 + 5 = 63.4, placed
    // at 63.
    const double lifeTimeTop = std::trunc(kTaskTimeTop + UIViewFrame::height(*cell->timeLabel_) + kTaskLifeTimeGap);
    cell->lifeTimeLabel_
        = std::make_shared<kit::Label>(kit::Rect{kTaskCardInset, lifeTimeTop, 0.6 * width, kTaskLifeTimeHeight});
    cell->lifeTimeLabel_->setFont(graphics::Font::system(11));
    cell->lifeTimeLabel_->setTextAlignment(graphics::TextAlignment::Natural);
    cell->cardView_->addSubview(cell->lifeTimeLabel_);
    // Must follow the creation of lifeTimeLabel_, since handleLifeTimeText returns without effect
    // while that label is null.
    cell->handleLifeTimeText(info);

    // The ring: a pie under a white disc, so that a band 2.5 points wide shows the share.
    const double ringX = cardWidth - kTaskRingRightInset - kRingSize;
    cell->progressView_
        = std::make_shared<kit::CircularProgressView>(kit::Rect{ringX, kTaskRingTop, kRingSize, kRingSize});
    cell->progressView_->setBackgroundColor(kRingTrackColor);
    // A radius of half the side together with clipping turns the square view into a circle, so the
    // track colour does not show in the corners.
    cell->progressView_->layer().setCornerRadius(kRingSize / 2);
    cell->progressView_->setClipsToBounds(true);
    const float progress = info.progress();
    cell->progressView_->setProgress(progress);
    cell->cardView_->addSubview(cell->progressView_);
    // In card coordinates, like the ring itself. The disc and the percentage share this centre,
    // and both are added after the ring so that they lie on top of it.
    const kit::Point ringCentre{ringX + kRingSize / 2, kTaskRingTop + kRingSize / 2};
    auto disc = UIViewFrame::initWithSize<kit::View>({kDiscSize, kDiscSize});
    disc->setBackgroundColor(graphics::Color::white());
    disc->layer().setCornerRadius(kDiscSize / 2);
    UIViewFrame::setPosition(*disc, ringCentre, {0.5, 0.5});
    cell->cardView_->addSubview(disc);

    char percent[32];
    // Rounds to a whole percentage: 2 of 3 items gives 66.67 and shows "67%". The doubled percent
    // sign prints a single one.
    std::snprintf(percent, sizeof percent, "%.0f%%", static_cast<double>(progress * 100));
    cell->percentLabel_ = UILabelResize::initResizeLabelWithText(percent, kRingSize, graphics::Font::system(12), false);
    cell->percentLabel_->setTextAlignment(graphics::TextAlignment::Center);
    cell->percentLabel_->setTextColor(kGreen);
    UIViewFrame::setPosition(*cell->percentLabel_, ringCentre, {0.5, 0.5});
    cell->cardView_->addSubview(cell->percentLabel_);

    // Completion counts even when the end has passed, so a task finished late keeps a green ring.
    // The test uses the same states and the same zero limit as handleLifeTimeText; change both
    // together, or the ring and the status text will disagree.
    const bool inTimeOrDone = info.secondsLeft > 0 || info.taskStateType == TaskInfo::kStateCompleted
        || info.taskStateType == TaskInfo::kStateCompletedLate;
    cell->progressView_->setFillColor(inTimeOrDone ? kGreen : kGrey);
    if (!inTimeOrDone)
        cell->percentLabel_->setTextColor(kGrey);
    return cell;
}

// Updates the status label alone; the ring and the percentage keep what the maker gave them. Both
// completed states are tested before the seconds, because a completed task whose end has passed
// would otherwise read as expired.
void TaskCell::handleLifeTimeText(const TaskInfo& info)
{
    // A cell made with the plain constructor has no labels yet.
    if (!lifeTimeLabel_)
        return;
    lifeTimeLabel_->setTextColor(kGreen);
    if (info.taskStateType == TaskInfo::kStateCompleted) {
        lifeTimeLabel_->setText(taskCellText("已完成"));
        return;
    }
    if (info.taskStateType == TaskInfo::kStateCompletedLate) {
        lifeTimeLabel_->setText(taskCellText("超时完成"));
        return;
    }
    // Orange is set for the countdown, and the expired case below replaces it with grey.
    lifeTimeLabel_->setTextColor(kOrange);
    const long long seconds = info.secondsLeft;
    if (seconds <= 0) {
        lifeTimeLabel_->setText(taskCellText("已过期"));
        lifeTimeLabel_->setTextColor(kGrey);
        return;
    }
    // Each remainder feeds the next unit, and left-over seconds are dropped. 93784 seconds gives 1
    // day, 2 hours and 3 minutes, with 4 seconds lost; in the last minute all three numbers are 0.
    const long long days = seconds / 86400;
    const long long hours = seconds % 86400 / 3600;
    const long long minutes = seconds % 86400 % 3600 / 60;
    lifeTimeLabel_->setText(LumoLocalizedString::localizedFormat(
        "剩余%ld天%ld小时%ld分", {std::to_string(days), std::to_string(hours), std::to_string(minutes)}));
}
