/*
 * Lays out a button whose title and smaller subtitle read as one group. The constructor builds
 * both labels, and each setter then measures its own label and runs the shared placement step,
 * which moves both. The two texts may therefore be set in either order.
 */
#include "adventure/summary/LumoSimpleButton.h"

#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"

LumoSimpleButton::LumoSimpleButton(kit::Size size) : kit::Button(kit::Rect{{0, 0}, size})
{
    layer().setCornerRadius(kCornerRadius);
    setClipsToBounds(true);

    customTitleLabel_ = std::make_shared<kit::Label>();
    customTitleLabel_->setFont(graphics::Font::system(kTitleFontSize));
    customTitleLabel_->setTextColor(graphics::Color::white());
    customTitleLabel_->setTextAlignment(graphics::TextAlignment::Left);
    addSubview(customTitleLabel_);

    subTitleLabel_ = std::make_shared<kit::Label>(kit::Rect{0, 0, 0, kSubTitleHeight});
    subTitleLabel_->setFont(graphics::Font::system(kSubTitleFontSize));
    subTitleLabel_->setTextColor(graphics::Color::white());
    subTitleLabel_->setTextAlignment(graphics::TextAlignment::Left);
    addSubview(subTitleLabel_);

    updateLabelPosition();
}

std::shared_ptr<LumoSimpleButton> LumoSimpleButton::initWithSize(kit::Size size)
{
    return std::make_shared<LumoSimpleButton>(size);
}

void LumoSimpleButton::setTitle(std::string_view title)
{
    const graphics::Font font = graphics::Font::system(kTitleFontSize);
    UIViewFrame::setSize(*customTitleLabel_, UILabelResize::measuredSize(title, UIViewFrame::width(*this), font));
    customTitleLabel_->setText(std::string(title));
    // The switch to black is one-way: a later title leaves both labels black.
    if (title == kDarkTitle) {
        customTitleLabel_->setTextColor(graphics::Color::black());
        subTitleLabel_->setTextColor(graphics::Color::black());
    }
    updateLabelPosition();
}

void LumoSimpleButton::setSubTitle(std::string_view subTitle)
{
    UIViewFrame::setSize(*subTitleLabel_,
        UILabelResize::measuredSize(subTitle, UIViewFrame::width(*this), graphics::Font::system(kSubTitleFontSize)));
    subTitleLabel_->setText(std::string(subTitle));
    updateLabelPosition();
}

void LumoSimpleButton::updateLabelPosition()
{
    const double width = UIViewFrame::width(*this);
    const double height = UIViewFrame::height(*this);
    // Half the subtitle's width is taken off the centre to make room for it. At width 100 with a
    // title of 60 and a subtitle of 20, the title's centre is 40 and it spans 10 to 70, so the
    // subtitle runs from 74 to 94.
    UIViewFrame::setPosition(
        *customTitleLabel_, {width / 2 - UIViewFrame::width(*subTitleLabel_) / 2, height / 2}, {0.5, 0.5});
    // Reads the title's right edge, so it must stay after the title's placement.
    UIViewFrame::setPosition(
        *subTitleLabel_, {UIViewFrame::right(*customTitleLabel_) + kSubTitleGap, height / 2}, {0, 0.5});
}
