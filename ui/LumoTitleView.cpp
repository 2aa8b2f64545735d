/*
 * Builds a white title bar with a centred title and a close button at the right, and optionally
 * draws a thin line along its lower edge. The constructor makes and lays out both controls; the
 * factories then fill in the title and connect the button to the caller's block. The line is
 * painted in drawRect, so it is no subview and takes no part in the layout.
 */
#include "ui/LumoTitleView.h"

#include "ui/NSObjectCreateControls.h"
#include "ui/UIViewAutoResize.h"

#include "app/LumoBundleImage.h"

#include "platform/kit/ControlSignals.h"
#include "platform/kit/Screen.h"

namespace {
constexpr graphics::Color kGrey51 = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kGrey204 = graphics::Color::rgb(204, 204, 204);
constexpr double kLineWidth = 0.3;
} // namespace

LumoTitleView::LumoTitleView(const kit::Rect& frame)
    : kit::View(frame)
{
    setBackgroundColor(graphics::Color::white());

    cancelButton_ = NSObjectCreateControls::createButtonBGImage({}, {}, std::nullopt, std::nullopt);
    const auto close = LumoBundleImage::named("sign_close");
    cancelButton_->setImage(close, kit::ControlStates::Normal);
    cancelButton_->setImage(close, kit::ControlStates::Highlighted);
    addSubview(cancelButton_);
    cancelButton_->makeConstraints([&](kit::ConstraintMaker& make) {
        make.right().equalTo(*this).offset(-15);
        make.width().equalTo(35);
        // The height follows the width, so the button stays a 35 point square if the width is
        // changed.
        make.height().equalTo(*cancelButton_, kit::LayoutAttribute::Width);
        make.top().equalTo(*this).offset(6.5);
    });

    titleLabel_ = NSObjectCreateControls::createLabelWithText(
        "", kGrey51, graphics::Color::clear(), graphics::Font::system(18), graphics::TextAlignment::Center);
    addSubview(titleLabel_);
    titleLabel_->makeConstraints([&](kit::ConstraintMaker& make) {
        make.top().bottom().equalTo(*this);
        make.left().equalTo(*this).offset(80);
        // The label ends where the button begins, so the button has to exist first. In a bar 300
        // wide the button spans 250 to 285 and the label 80 to 235.
        make.right().equalTo(*cancelButton_, kit::LayoutAttribute::Left).offset(-15);
    });
}

std::shared_ptr<LumoTitleView> LumoTitleView::initWithFrame(const kit::Rect& frame, std::string_view title)
{
    auto view = std::make_shared<LumoTitleView>(frame);
    view->titleLabel_->setText(std::string(title));
    return view;
}

std::shared_ptr<LumoTitleView> LumoTitleView::showTitleViewByTitle(
    std::string_view title, double width, std::function<void(kit::Button&)> selectedCancelBlock)
{
    auto view = initWithFrame({0, 0, width, kHeight}, title);
    // The subscription lives with the button.
    kit::signalForControlEvents(view->cancelButton_, kit::ControlEvent::TouchUpInside)
        .subscribe([block = std::move(selectedCancelBlock)](const std::shared_ptr<kit::Control>& button) {
            // An empty block makes the tap do nothing. The downcast holds because the signal is
            // taken from cancelButton_ itself, so the sender is that button.
            if (block)
                block(static_cast<kit::Button&>(*button));
        });
    return view;
}

std::shared_ptr<LumoTitleView> LumoTitleView::showTitleViewByTitle(
    std::string_view title, std::function<void(kit::Button&)> selectedCancelBlock)
{
    return showTitleViewByTitle(title, kit::Screen::main().size().width * 0.8, std::move(selectedCancelBlock));
}

void LumoTitleView::setIsDrawLine(bool drawLine)
{
    isDrawLine_ = drawLine;
    // The flag takes effect only when drawRect runs, so a redraw is requested here.
    setNeedsDisplay();
}

void LumoTitleView::drawRect(graphics::Context& context, const kit::Rect& rect)
{
    kit::View::drawRect(context, rect);
    if (!isDrawLine_)
        return;
    // Measured up from the lower edge by the line's own width: a rect 50 high puts the line at
    // 49.7.
    const double y = rect.height() - kLineWidth;
    UIViewAutoResize::drawLineWithLineWidth(context, kLineWidth, kGrey204, {0, y}, {rect.width(), y});
}
