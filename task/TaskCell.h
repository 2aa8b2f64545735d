#pragma once

// The card of one task on the task lists' vertical time line: the line's piece with a dot at
// the left, and a white card with the title, "时间:begin -- end", the time left or the
// completion state, and a ring with the share of finished items and its percentage. The ring is
// green while the task is open and in time or once it is completed, grey for an open task past
// its end. A new cell is built for every row; it is 105 points high.
#include "platform/graphics/Color.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>

namespace kit {
class CircularProgressView;
class ImageView;
class Label;
} // namespace kit

class TaskInfo;

class TaskCell : public kit::TableViewCell {
public:
    static constexpr double kHeight = 105;
    static constexpr double kRingSize = 50;
    static constexpr double kDiscSize = 45;
    static constexpr graphics::Color kGreen = graphics::Color::rgb(19, 187, 63);
    static constexpr graphics::Color kOrange = graphics::Color::rgb(255, 149, 16);
    static constexpr graphics::Color kGrey = graphics::Color::rgb(180, 180, 180);
    static constexpr graphics::Color kRingTrackColor = graphics::Color::rgb(222, 222, 222);
    static constexpr graphics::Color kTimeLineColor = graphics::Color::rgb(220, 220, 220);
    static constexpr graphics::Color kBackgroundColor = graphics::Color::rgb(250, 250, 250);
    static constexpr const char* kDotImageName = "task_ta";

    TaskCell();
    static double Height() { return kHeight; }
    static std::shared_ptr<TaskCell> initWithEnterpriseTask(const TaskInfo& info);

    // Fills the remaining-time label from the task: "已完成", "超时完成", "已过期" or
    // "剩余<d>天<h>小时<m>分", in green, orange or grey.
    void handleLifeTimeText(const TaskInfo& info);

    const std::shared_ptr<kit::View>& cardView() const { return cardView_; }
    const std::shared_ptr<kit::ImageView>& dotView() const { return dotView_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<kit::Label>& lifeTimeLabel() const { return lifeTimeLabel_; }
    const std::shared_ptr<kit::CircularProgressView>& progressView() const { return progressView_; }
    const std::shared_ptr<kit::Label>& percentLabel() const { return percentLabel_; }

private:
    std::shared_ptr<kit::View> cardView_;
    std::shared_ptr<kit::ImageView> dotView_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<kit::Label> lifeTimeLabel_;
    std::shared_ptr<kit::CircularProgressView> progressView_;
    std::shared_ptr<kit::Label> percentLabel_;
};
