#pragma once

// The row of one class member, 62 points high: a round 40-point avatar (the placeholder for the
// member's sex until the picture arrives), the name in bold over the company, both cut at 200
// points, and a separator under the texts that the list hides on its last row. The cell is
// finished when made. Main thread only.
#include "training/LumoManageClassMemberInfo.h"
#include "ui/views/LumoLineView.h"

#include "platform/graphics/Color.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>

class LumoManageClassMembersCell : public kit::TableViewCell {
public:
    static constexpr double kHeight = 62;
    static constexpr double kAvatarLeft = 15;
    static constexpr double kAvatarSide = 40;
    static constexpr double kTextLeft = kAvatarLeft + kAvatarSide + 10;
    static constexpr kit::Size kLabelSize{200, 16};
    // Between each label and the row's vertical centre.
    static constexpr double kLabelGap = 2;
    static constexpr double kLineHeight = 0.5;
    static constexpr graphics::Color kAvatarColor = graphics::Color::rgb(239, 239, 239);
    static constexpr graphics::Color kNameColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kCompanyColor = graphics::Color::rgb(102, 102, 102);
    static constexpr graphics::Color kLineColor = graphics::Color::rgb(204, 204, 204);

    LumoManageClassMembersCell();
    static std::shared_ptr<LumoManageClassMembersCell> initWithMemberInfo(
        std::shared_ptr<LumoManageClassMemberInfo> info);
    static double height() { return kHeight; }

    const std::shared_ptr<LumoManageClassMemberInfo>& memberInfo() const { return memberInfo_; }
    const std::shared_ptr<kit::ImageView>& headImageView() const { return headImageView_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& companyLabel() const { return companyLabel_; }
    const std::shared_ptr<LumoLineView>& lineView() const { return lineView_; }

private:
    void layout();

    std::shared_ptr<LumoManageClassMemberInfo> memberInfo_;
    std::shared_ptr<kit::ImageView> headImageView_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::Label> companyLabel_;
    std::shared_ptr<LumoLineView> lineView_;
};
