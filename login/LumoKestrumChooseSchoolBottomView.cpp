/*
 * Builds a bar with a tip label and, to its right, a trial button. The constructor works left to
 * right: the label is sized to its text and centred, then the button takes its position from the
 * finished label frame. A tap runs select(), which passes it to the delegate if one is still
 * alive.
 */
#include "login/LumoKestrumChooseSchoolBottomView.h"

#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UILabelResize.h"

#include "platform/kit/Button.h"
#include "platform/kit/Label.h"

LumoKestrumChooseSchoolBottomView::LumoKestrumChooseSchoolBottomView(const kit::Rect& frame) : kit::View(frame)
{
    setBackgroundColor(graphics::Color::white());
    const kit::Rect b = bounds();
    const auto font = graphics::Font::system(14);
    const std::string text = LumoLocalizedString::localized("找不到自己的学校?");
    // The width is measured with the same font the label gets below; another font would make the
    // frame misfit the text.
    const double width = UILabelResize::measuredSize(text, 150, font).width;
    label_ = std::make_shared<kit::Label>(kit::Rect{0, 0, width, b.height()});
    label_->setText(text);
    label_->setFont(font);
    label_->setTextColor(graphics::Color::rgb(153, 153, 153));
    label_->setBackgroundColor(graphics::Color::clear());
    label_->setTextAlignment(kit::TextAlignment::Right);
    // Shifted 20 pt left to leave room for the button. In a 320 pt wide bar a 130 pt label spans
    // 75 to 205, and the button then spans 208 to 273.
    label_->setCenter({b.midX() - 20, b.midY()});
    addSubview(label_);

    const std::string title = LumoLocalizedString::localized("点击试用");
    button_ = std::make_shared<kit::Button>(kit::Button::Type::Custom);
    button_->setFrame({label_->frame().maxX() + 3, (b.height() - 23) / 2, 65, 23});
    button_->setTitle(title, kit::ControlStates::Normal);
    button_->setTitle(title, kit::ControlStates::Highlighted);
    button_->setBackgroundImage(UIImageFillColor::imageWithFillColor(graphics::Color::white()), kit::ControlStates::Normal);
    button_->setBackgroundImage(UIImageFillColor::imageWithFillColor(kTrialGreen), kit::ControlStates::Highlighted);
    button_->setTitleColor(kTrialGreen, kit::ControlStates::Normal);
    button_->setTitleColor(graphics::Color::white(), kit::ControlStates::Highlighted);
    button_->layer().setBorderWidth(0.3);
    button_->layer().setBorderColor(kTrialGreen);
    button_->layer().setCornerRadius(4);
    button_->setClipsToBounds(true);
    button_->titleLabel()->setFont(font);
    button_->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { select(); }, this);
    addSubview(button_);
}

void LumoKestrumChooseSchoolBottomView::select()
{
    // The delegate is held weakly, so a tap does nothing when none is set or it is gone.
    if (auto d = delegate())
        d->didSelectButtonSiganl();
}
