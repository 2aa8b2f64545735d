#pragma once

// One row of the ranking's department filter, kHeight high: the department's name at the left
// and a mark at the right, filled for the chosen department, whose row is also white while the
// others are light grey. Main thread.
#include "points/LumoDepartmentHierarchyInfo.h"

#include "platform/graphics/Color.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>

class LumoDepartmentHierarchyCell : public kit::TableViewCell {
public:
    static constexpr double kHeight = 50;
    static constexpr double kMargin = 15;
    static constexpr double kMarkSide = 15;
    static constexpr double kFontSize = 16;
    static constexpr graphics::Color kNameColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kOtherRowColor = graphics::Color::rgb(250, 250, 250);
    static constexpr const char* kSelectedMarkName = "evaluation_pre";
    static constexpr const char* kMarkName = "evaluation";

    // initWithDepartmentHierarchyInfo:isSelected:
    static std::shared_ptr<LumoDepartmentHierarchyCell> initWithDepartmentHierarchyInfo(
        std::shared_ptr<LumoDepartmentHierarchyInfo> info, bool isSelected);
    static double height() { return kHeight; }

    const std::shared_ptr<LumoDepartmentHierarchyInfo>& departmentHierarchyInfo() const { return info_; }
    bool isSelectedDepartment() const { return isSelected_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::ImageView>& markImageView() const { return markImageView_; }

    LumoDepartmentHierarchyCell();

private:
    std::shared_ptr<LumoDepartmentHierarchyInfo> info_;
    bool isSelected_ = false;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::ImageView> markImageView_;
};
