#pragma once

// One 100 x 100 button of the class widget bar: a 43-point icon with its name below, an
// optional lighter second text after the name (the two centred together), and a count badge on
// the icon's top-right corner while the count is above 0. Each setter draws at once. Main
// thread only.
#include "platform/foundation/values/Number.h"
#include "platform/graphics/Color.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"

#include <memory>
#include <string>
#include <string_view>

class LumoManageClassWidgetButton : public kit::Button {
public:
    static constexpr kit::Size kSize{100, 100};
    static constexpr kit::Size kIconSize{43, 43};
    static constexpr double kIconTop = 18;
    static constexpr double kNameGap = 7.5;
    static constexpr double kFontSize = 12;
    static constexpr kit::Size kBadgeSize{13, 13};
    static constexpr kit::Size kBadgeLabelSize{33, 13};
    static constexpr double kBadgeFontSize = 10;
    static constexpr graphics::Color kNameColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kAdditionColor = graphics::Color::rgb(102, 102, 102);
    static constexpr const char* kBadgeImageName = "cc_prompt";
    static constexpr const char* kSignedName = "(已签)";
    static constexpr const char* kUnsignedName = "(未签)";

    LumoManageClassWidgetButton();
    static std::shared_ptr<LumoManageClassWidgetButton> initWithName(std::string_view name, std::string_view imageName);

    const std::shared_ptr<kit::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    // Only while a second text is set.
    const std::shared_ptr<kit::Label>& additionNameLabel() const { return additionNameLabel_; }
    // Only while the count is above 0.
    const std::shared_ptr<kit::ImageView>& tipsNumberImageView() const { return tipsNumberImageView_; }

    const std::string& additionName() const { return additionName_; }
    const foundation::Number& tipsNumber() const { return tipsNumber_; }
    bool isSigned() const { return isSigned_; }

    // Shows the count as a badge; 0, less or nothing removes it.
    void setTipsNumber(const foundation::Number& tipsNumber);
    // Shows a second, lighter text after the name.
    void setAdditionName(std::string_view additionName);
    // "(已签)" for true, "(未签)" for false, as the second text.
    void setIsSigned(bool isSigned);

private:
    std::shared_ptr<kit::ImageView> iconImageView_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::Label> additionNameLabel_;
    std::shared_ptr<kit::ImageView> tipsNumberImageView_;
    std::string additionName_;
    foundation::Number tipsNumber_;
    bool isSigned_ = false;
};
