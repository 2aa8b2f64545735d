/*
 * Lays out a title bar from a close button and a label, and forwards taps on the button to a
 * block. The constructor builds and constrains both subviews, initWithFrame adds the text, and
 * showTitleViewByTitle adds the tap subscription, so a view made by the first two alone has a
 * close button with no action. The separator is not a subview but is painted in drawRect when
 * isDrawLine_ is set.
 */
#include "ui/alerts/LumoTitleView.h"

#include "ui/controls/NSObjectCreateControls.h"
#include "ui/views/UIViewAutoResize.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/kit/Screen.h"
#include "platform/kit/controls/ControlSignals.h"

namespace {
constexpr graphics::Color kTitleGrey51 = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kTitleGrey204 = graphics::Color::rgb(204, 204, 204);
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
    // Height follows the button's own width, so it stays square. At 6.5 from the top, 35 points
    // leave another 6.5 below in a bar of kHeight 48, which centres it.
    cancelButton_->makeConstraints([&](kit::ConstraintMaker& make) {
        make.right().equalTo(*this).offset(-15);
        make.width().equalTo(35);
        make.height().equalTo(*cancelButton_, kit::LayoutAttribute::Width);
        make.top().equalTo(*this).offset(6.5);
    });

    titleLabel_ = NSObjectCreateControls::createLabelWithText(
        "", kTitleGrey51, graphics::Color::clear(), graphics::Font::system(18), graphics::TextAlignment::Center);
    addSubview(titleLabel_);
    // The right edge hangs on the close button, so that button must be made first. In a bar 300
    // wide the button starts at 250 and the label runs from 80 to 235.
    titleLabel_->makeConstraints([&](kit::ConstraintMaker& make) {
        make.top().bottom().equalTo(*this);
        make.left().equalTo(*this).offset(80);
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
            if (block)
                block(static_cast<kit::Button&>(*button));
        });
    return view;
}

std::shared_ptr<LumoTitleView> LumoTitleView::showTitleViewByTitle(
    std::string_view title, std::function<void(kit::Button&)> selectedCancelBlock)
{
    // A screen 375 wide gives a bar of 300.
    return showTitleViewByTitle(title, kit::Screen::main().size().width * 0.8, std::move(selectedCancelBlock));
}

// The line appears or goes only when drawRect runs, so a redraw has to be asked for.
void LumoTitleView::setIsDrawLine(bool drawLine)
{
    isDrawLine_ = drawLine;
    setNeedsDisplay();
}

void LumoTitleView::drawRect(graphics::Context& context, const kit::Rect& rect)
{
    kit::View::drawRect(context, rect);
    if (!isDrawLine_)
        return;
    // Lifted by the line's width to stay inside the view: y is 47.7 for a height of 48.
    const double y = rect.height() - kLineWidth;
    UIViewAutoResize::drawLineWithLineWidth(context, kLineWidth, kTitleGrey204, {0, y}, {rect.width(), y});
}
