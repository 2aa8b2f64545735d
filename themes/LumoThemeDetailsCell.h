#pragma once

// The header of a theme's details page (the table's header view, not a row): the picture (half
// as high as it is wide), the name, a hairline, the description, for a column with a teacher the
// teacher's round head and name on the right, and a 10-point grey gap at the bottom. Laid out
// once when made, as wide as the screen; its height is that of its content.
#include "themes/LumoThemeDetailsCellDelegate.h"
#include "themes/LumoThemeDetailsInfo.h"

#include "platform/graphics/Color.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>

namespace kit {
class Button;
class Control;
class ImageView;
class Label;
} // namespace kit

class LumoThemeDetailsCell : public kit::TableViewCell {
public:
    static constexpr double kMargin = 10;
    static constexpr double kTeacherHeadSize = 30;
    static constexpr double kTeacherNameHeight = 15;
    static constexpr double kGapHeight = 10;
    static constexpr graphics::Color kNameColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kTextColor = graphics::Color::rgb(102, 102, 102);
    static constexpr graphics::Color kLineColor = graphics::Color::rgb(229, 229, 229);
    static constexpr graphics::Color kGapColor = graphics::Color::rgb(238, 238, 238);

    // The interface type is kept for the callers; the header does not depend on it.
    LumoThemeDetailsCell(unsigned long long interfaceType, std::shared_ptr<LumoThemeDetailsInfo> info);
    static std::shared_ptr<LumoThemeDetailsCell> initWithInterfaceType(
        unsigned long long interfaceType, std::shared_ptr<LumoThemeDetailsInfo> info)
    {
        return std::make_shared<LumoThemeDetailsCell>(interfaceType, std::move(info));
    }

    const std::shared_ptr<LumoThemeDetailsInfo>& themeDetailsInfo() const { return themeDetailsInfo_; }
    std::shared_ptr<LumoThemeDetailsCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoThemeDetailsCellDelegate>& delegate) { delegate_ = delegate; }

    const std::shared_ptr<kit::ImageView>& pictureView() const { return pictureView_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& descLabel() const { return descLabel_; }
    // Null without a teacher row.
    const std::shared_ptr<kit::ImageView>& teacherHeadView() const { return teacherHeadView_; }
    const std::shared_ptr<kit::Label>& teacherNameLabel() const { return teacherNameLabel_; }
    const std::shared_ptr<kit::Button>& teacherHeadButton() const { return teacherHeadButton_; }

    // Tells the delegate of the tap, with the header's record.
    void clickTeacherHeadButton(kit::Control& button);

private:
    // Lays out the teacher row under `top`; answers where the content ends.
    double addTeacherRow(double top, double width);

    std::shared_ptr<LumoThemeDetailsInfo> themeDetailsInfo_;
    std::weak_ptr<LumoThemeDetailsCellDelegate> delegate_;
    std::shared_ptr<kit::ImageView> pictureView_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::Label> descLabel_;
    std::shared_ptr<kit::ImageView> teacherHeadView_;
    std::shared_ptr<kit::Label> teacherNameLabel_;
    std::shared_ptr<kit::Button> teacherHeadButton_;
};
