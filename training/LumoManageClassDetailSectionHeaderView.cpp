/*
 * Assembles a stage header from a full-size button, an arrow and a name label, in that order, so
 * the button lies beneath the other two. A tap travels from the button through weak references to
 * the delegate, with the section number read from the button's tag. The view keeps no fold state:
 * isHide is used once, for the arrow, so a changed state shows only in a newly built header.
 */
#include "training/LumoManageClassDetailSectionHeaderView.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

#include <numbers>

LumoManageClassDetailSectionHeaderView::LumoManageClassDetailSectionHeaderView()
    : kit::View(kit::Rect{0, 0, kit::Screen::main().size().width, kHeight})
{
}

std::shared_ptr<LumoManageClassDetailSectionHeaderView> LumoManageClassDetailSectionHeaderView::initWithSectionInfo(
    const LumoManageClassDetailSectionInfo& sectionInfo, long section, bool isHide)
{
    auto header = std::make_shared<LumoManageClassDetailSectionHeaderView>();
    const double width = UIViewFrame::width(*header);

    header->button_ = std::make_shared<kit::Button>(kit::Rect{0, 0, width, kHeight}, kit::Button::Type::Custom);
    header->button_->setBackgroundImage(UIImageFillColor::imageWithFillColor(kBackgroundColor));
    header->button_->setTag(static_cast<int>(section));
    // The header owns the button and the button holds this action, so a strong capture would form
    // a cycle and keep the header alive.
    header->button_->addAction(
        kit::ControlEvent::TouchUpInside,
        [weak = std::weak_ptr(header)](kit::Control& sender) {
            auto owner = weak.lock();
            if (!owner)
                return;
            // The delegate is weak too; once it is gone a tap does nothing.
            if (auto listener = owner->delegate.lock())
                listener->clickSectionHeaderViewAtSection(sender.tag());
        },
        header.get());
    header->addSubview(header->button_);

    header->arrowImageView_ = std::make_shared<kit::ImageView>(
        kit::Rect{kArrowLeft, (kHeight - kArrowSize) / 2, kArrowSize, kArrowSize});
    // The picture is used unturned for a folded stage; an open one gets a quarter turn.
    header->arrowImageView_->setImage(LumoBundleImage::named(kArrowImageName));
    if (!isHide)
        header->arrowImageView_->setTransform(kit::Transform::rotation(std::numbers::pi / 2));
    header->addSubview(header->arrowImageView_);

    // The number is the count sent by the service, not the size of the item list, so the two can
    // differ.
    const std::string name = sectionInfo.stageName.str() + "（" + std::to_string(sectionInfo.count) + "）";
    // One line; a long stage name ends in an ellipsis before the right margin.
    header->nameLabel_ = UILabelResize::initLabelWithMaxLines(
        1, name, width - kNameLeft - kArrowLeft, graphics::Font::system(kFontSize));
    header->nameLabel_->setNumberOfLines(1);
    header->nameLabel_->setLineBreakMode(graphics::LineBreakMode::TruncateTail);
    UIViewFrame::setPosition(*header->nameLabel_, {kNameLeft, kHeight / 2}, {0, 0.5});
    header->nameLabel_->setTextColor(kNameColor);
    header->nameLabel_->setBackgroundColor(graphics::Color::clear());
    header->addSubview(header->nameLabel_);
    return header;
}
