/*
 * Builds the header in one factory call: children are made, placed and added in turn, and the
 * header's own frame is set last. The title, arrow and button are aligned on the vertical middle
 * of the accent bar, so the bar has to be positioned first. Nothing here runs again on a resize:
 * the positions keep the screen width read at creation.
 */
#include "ui/views/EnterpriseHeaderView.h"

#include "ui/views/LumoVerticalLineView.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

EnterpriseHeaderView::EnterpriseHeaderView()
{
    setBackgroundColor(graphics::Color::white());
}

std::shared_ptr<EnterpriseHeaderView> EnterpriseHeaderView::initWithLabelTitle(
    std::string_view labelTitle, std::string_view buttonTitle)
{
    auto header = std::make_shared<EnterpriseHeaderView>();
    const double width = kit::Screen::main().size().width;

    header->bar_ = std::make_shared<LumoVerticalLineView>();
    UIViewFrame::setOrigin(*header->bar_, {kMargin, kMargin});
    header->addSubview(header->bar_);
    // 15 + 13 / 2 = 21.5 points from the top.
    const double barMiddle = header->bar_->frame().midY();

    header->titleLabel_ = UILabelResize::initResizeLabelWithText(labelTitle, kMaxLabelWidth, graphics::Font::system(16), false);
    header->titleLabel_->setTextColor(graphics::Color::rgb(51, 51, 51));
    // The left edge lands at 2.5 + 4 + 15 = 21.5, which is kBarGap past the bar's right edge at
    // 17.5.
    UIViewFrame::setPosition(
        *header->titleLabel_, {LumoVerticalLineView::kSize.width + kBarGap + kMargin, barMiddle}, {0, 0.5});
    header->addSubview(header->titleLabel_);

    header->arrowImageView_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, kArrowSide, kArrowSide});
    header->arrowImageView_->setImage(LumoBundleImage::named(kArrowImageName));
    UIViewFrame::setPosition(*header->arrowImageView_, {width - kArrowRightInset, barMiddle + 1}, {1, 0.5});
    header->addSubview(header->arrowImageView_);

    header->rightButton_ = std::make_shared<kit::Button>(kit::Rect{{0, 0}, kButtonSize});
    header->rightButton_->setTitle(std::string(buttonTitle));
    header->rightButton_->setTitleColor(graphics::Color::rgb(102, 102, 102));
    header->rightButton_->titleLabel()->setFont(graphics::Font::system(15));
    header->rightButton_->setTag(kButtonTag);
    // The button spans width - 108 to width - 8 and so covers the arrow, which ends at width - 14;
    // being added last, it lies in front.
    UIViewFrame::setPosition(*header->rightButton_, {width - kButtonRightInset, barMiddle}, {1, 0.5});
    header->addSubview(header->rightButton_);

    // The height comes to 13 + 10 + 15 = 38 points.
    header->setFrame({0, 0, width, LumoVerticalLineView::kSize.height + 10 + kMargin});
    return header;
}
