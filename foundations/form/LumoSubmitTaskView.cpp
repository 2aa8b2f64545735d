/*
 * Builds a white bar with one centred button and passes its taps to a weakly held delegate.
 * Creation goes through initWithFrame, which first makes the shared object and then adds the
 * button, since the button's target needs a shared pointer to the bar. The top hairline is not a
 * subview but is drawn in drawRect.
 */
#include "foundations/form/LumoSubmitTaskView.h"

#include "ui/controls/NSObjectCreateControls.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UIViewAutoResize.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/graphics/Font.h"

std::shared_ptr<LumoSubmitTaskView> LumoSubmitTaskView::initWithFrame(const kit::Rect& frame)
{
    auto bar = std::make_shared<LumoSubmitTaskView>(frame);
    bar->setup();
    return bar;
}

LumoSubmitTaskView::LumoSubmitTaskView(const kit::Rect& frame) : kit::View(frame)
{
    setBackgroundColor(graphics::Color::white());
}

void LumoSubmitTaskView::setup()
{
    const std::string title = LumoLocalizedString::localized(kTitle);
    submitButton_ = NSObjectCreateControls::createButtonBGImage(
        UIImageFillColor::imageWithFillColor(LumoKitStyle::themeColor()), graphics::Image(), title, title);
    submitButton_->titleLabel()->setFont(graphics::Font::system(kButtonFontSize));
    submitButton_->layer().setCornerRadius(kButtonCornerRadius);
    submitButton_->addTarget(std::static_pointer_cast<LumoSubmitTaskView>(shared_from_this()),
        &LumoSubmitTaskView::selectButton, kit::ControlEvent::TouchUpInside);
    const kit::Size size = bounds().size;
    // The button's place is worked out once, from the bounds at creation: a bar 320 wide and 53
    // high puts it at x 110, y 10, 100 wide and 33 high.
    submitButton_->setFrame(
        {(size.width - kButtonWidth) / 2, kButtonInset, kButtonWidth, size.height - 2 * kButtonInset});
    addSubview(submitButton_);
}

void LumoSubmitTaskView::selectButton(kit::Control&)
{
    if (auto delegate = delegate_.lock())
        delegate->didSelectSubmitButton();
}

void LumoSubmitTaskView::drawRect(graphics::Context& context, const kit::Rect& rect)
{
    kit::View::drawRect(context, rect);
    UIViewAutoResize::drawLineWithLineWidth(context, kLineWidth, kLineColor, {0, 0}, {bounds().size.width, 0});
}
