#pragma once

// One item of a task: the required mark (when the item is required), the item's name and, at the
// right, the tag with its type name ("课程", "考试", ...). A finished item's name is light grey
// while the task as a whole is not complete; in a complete task every name is dark. A new cell
// is built for every row; it is 50 points high.
#include "platform/graphics/Color.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>

namespace kit {
class ImageView;
class Label;
} // namespace kit

class TaskDetailInfo;

class TaskDetailCell : public kit::TableViewCell {
public:
    static constexpr double kHeight = 50;
    static constexpr double kTagWidth = 40;
    static constexpr double kMarkSize = 18;
    static constexpr double kInset = 15;
    static constexpr double kVerticalInset = 16;
    static constexpr double kGap = 10;
    static constexpr graphics::Color kNameColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kFinishedNameColor = graphics::Color::rgb(170, 170, 170);
    static constexpr const char* kRequiredImageName = "task_bx";

    TaskDetailCell();
    static std::shared_ptr<TaskDetailCell> initWithEnterpriseNewTaskDetail(
        const TaskDetailInfo& info, bool taskIsCompletion);

    // Null when the item is not required.
    const std::shared_ptr<kit::ImageView>& requiredView() const { return requiredView_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& typeLabel() const { return typeLabel_; }

private:
    std::shared_ptr<kit::ImageView> requiredView_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::Label> typeLabel_;
};
