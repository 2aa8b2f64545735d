/*
 * Builds a new footer on each call, so a page can add its own controls to the one it gets; the
 * width is the screen's at that moment.
 */
#include "foundations/course/download/LumoDownloadGeneralFunctions.h"

#include "ui/views/LumoLineView.h"

#include "platform/kit/Screen.h"
#include "platform/kit/View.h"

std::shared_ptr<kit::View> LumoDownloadGeneralFunctions::footerView()
{
    const double W = kit::Screen::main().size().width;
    auto footer = std::make_shared<kit::View>(kit::Rect{0, 0, W, kFooterHeight});
    footer->setBackgroundColor(graphics::Color::rgb(239, 239, 239));
    auto line = LumoLineView::initWithSize({W, 0.5}, graphics::Color::rgb(167, 167, 167));
    line->setFrame({0, 0, W, 0.5});
    footer->addSubview(line);
    return footer;
}
