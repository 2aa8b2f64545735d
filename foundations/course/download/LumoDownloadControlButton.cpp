/*
 * Draws a button from two pieces of state: the type picks the title, and canTouch picks the
 * colours and whether taps arrive. setButtonIconAndTitle applies both, and the constructor and
 * setCanTouch go through it. The label must be created before either setter runs, since both write
 * to it.
 */
#include "foundations/course/download/LumoDownloadControlButton.h"

#include "ui/views/LumoKitStyle.h"

#include "platform/kit/Label.h"

#include <optional>
#include <string>

namespace {

constexpr graphics::Color kDisabledColor = graphics::Color::rgb(153, 153, 153);
constexpr kit::Size kLabelSize{80, 21};

// The empty optional lets setType tell an unknown type from a title; the number is stored all the
// same and type() returns it.
std::optional<std::string> titleOfType(std::int32_t type)
{
    switch (type) {
    case LumoDownloadControlButton::DownloadAll:
        return "全部下载";
    case LumoDownloadControlButton::StartAll:
        return "全部开始";
    case LumoDownloadControlButton::PauseAll:
        return "全部暂停";
    case LumoDownloadControlButton::DeleteAll:
        return "全部删除";
    default:
        return std::nullopt;
    }
}

} // namespace

LumoDownloadControlButton::LumoDownloadControlButton(std::int32_t type)
    : kit::Button(kit::Rect{0, 0, kSize.width, kSize.height})
{
    // Half the height of 32 is a radius of 16, which makes each end a half circle.
    layer().setCornerRadius(kSize.height / 2);
    layer().setMasksToBounds(true);
    setClipsToBounds(true);
    // The label starts at x = (129.5 - 80) / 2 = 24.75 and y = (32 - 21) / 2 = 5.5.
    nameLabel_ = std::make_shared<kit::Label>(kit::Rect{(kSize.width - kLabelSize.width) / 2,
        (kSize.height - kLabelSize.height) / 2, kLabelSize.width, kLabelSize.height});
    nameLabel_->setFont(graphics::Font::system(16));
    nameLabel_->setTextAlignment(graphics::TextAlignment::Center);
    nameLabel_->setBackgroundColor(graphics::Color::clear());
    addSubview(nameLabel_);
    setType(type);
    setButtonIconAndTitle();
}

std::shared_ptr<LumoDownloadControlButton> LumoDownloadControlButton::initWithType(std::int32_t type)
{
    return std::make_shared<LumoDownloadControlButton>(type);
}

void LumoDownloadControlButton::setType(std::int32_t type)
{
    type_ = type;
    if (auto title = titleOfType(type))
        nameLabel_->setText(*title);
}

void LumoDownloadControlButton::setCanTouch(bool canTouch)
{
    canTouch_ = canTouch;
    setButtonIconAndTitle();
}

void LumoDownloadControlButton::setButtonIconAndTitle()
{
    setUserInteractionEnabled(canTouch_);
    setEnabled(canTouch_);
    if (canTouch_) {
        setBackgroundColor(LumoKitStyle::themeColor());
        // Width 0 takes away the border that the disabled look sets. Each branch must set whatever
        // the other one changes visibly, or traces of the old look would remain after a switch.
        layer().setBorderWidth(0);
        nameLabel_->setTextColor(graphics::Color::white());
    } else {
        setBackgroundColor(graphics::Color::white());
        layer().setBorderColor(kDisabledColor);
        layer().setBorderWidth(1);
        nameLabel_->setTextColor(kDisabledColor);
    }
    setType(type_);
}
