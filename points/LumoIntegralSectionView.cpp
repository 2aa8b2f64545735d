/*
 * Draws a section title on a white bar sized at construction from the current screen width. The
 * label is limited to half that width and placed by the middle of its left edge, at y = 24.
 */
#include "points/LumoIntegralSectionView.h"

#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/Screen.h"

LumoIntegralSectionView::LumoIntegralSectionView(std::string_view title)
    : kit::View(kit::Rect{0, 0, kit::Screen::main().size().width, Height()})
{
    const double width = kit::Screen::main().size().width;
    setBackgroundColor(graphics::Color::white());
    titleLabel_ = UILabelResize::initResizeLabelWithText(title, width / 2, graphics::Font::system(17), false);
    titleLabel_->setTextColor(graphics::Color::white(0.2));
    UIViewFrame::setPosition(*titleLabel_, {14, Height() / 2}, {0, 0.5});
    addSubview(titleLabel_);
}
