#pragma once

// The header of one stage in the class detail, as wide as the screen and 45 high: a pale blue
// button over the whole header whose tap asks the delegate to fold or unfold the stage, an arrow
// (pointing down while the stage is open) and "name（count）". Main thread only.
#include "training/LumoManageClassDetailSectionInfo.h"

#include "platform/graphics/Color.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <memory>

class LumoManageClassDetailSectionHeaderViewDelegate {
public:
    virtual ~LumoManageClassDetailSectionHeaderViewDelegate() = default;
    virtual void clickSectionHeaderViewAtSection(long section) = 0;
};

class LumoManageClassDetailSectionHeaderView : public kit::View {
public:
    static constexpr double kHeight = 45;
    static constexpr double kArrowSize = 13;
    static constexpr double kArrowLeft = 15;
    static constexpr double kNameLeft = kArrowLeft + kArrowSize + 10;
    static constexpr double kFontSize = 16;
    static constexpr graphics::Color kBackgroundColor = graphics::Color::rgb(237, 246, 252);
    static constexpr graphics::Color kNameColor = graphics::Color::rgb(51, 51, 51);
    static constexpr const char* kArrowImageName = "class_close";

    LumoManageClassDetailSectionHeaderView();
    static std::shared_ptr<LumoManageClassDetailSectionHeaderView> initWithSectionInfo(
        const LumoManageClassDetailSectionInfo& sectionInfo, long section, bool isHide);
    static double height() { return kHeight; }

    std::weak_ptr<LumoManageClassDetailSectionHeaderViewDelegate> delegate;

    const std::shared_ptr<kit::Button>& button() const { return button_; }
    const std::shared_ptr<kit::ImageView>& arrowImageView() const { return arrowImageView_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }

private:
    std::shared_ptr<kit::Button> button_;
    std::shared_ptr<kit::ImageView> arrowImageView_;
    std::shared_ptr<kit::Label> nameLabel_;
};
