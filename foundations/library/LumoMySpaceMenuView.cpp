/*
 * Lays the menu lists side by side in one scroll view and moves between them by setting its
 * offset. initWithSize places the lists, setScrollViewWithIndex picks the one in view and
 * shownIndex reads it back from the offset. Showing and hiding touch only the overlay's
 * visibility, so the chosen list survives both.
 */
#include "foundations/library/LumoMySpaceMenuView.h"

#include "platform/kit/Screen.h"

#include <cmath>

std::shared_ptr<LumoMySpaceMenuView> LumoMySpaceMenuView::initWithSize(
    kit::Size size, const std::vector<std::shared_ptr<kit::View>>& menuItemViews)
{
    auto menu = std::make_shared<LumoMySpaceMenuView>(kit::Rect{0, 0, size.width, size.height});
    const double width = kit::Screen::main().bounds().width();
    menu->scrollView_->setContentSize({width * double(menuItemViews.size()), size.height});
    menu->backgroundButton_->setFrame({0, 0, width * double(menuItemViews.size()), size.height});
    // The action holds a plain pointer because the menu owns the button: a shared pointer here
    // would close an ownership cycle.
    auto* raw = menu.get();
    menu->backgroundButton_->addAction(
        kit::ControlEvent::TouchUpInside, [raw](kit::Control&) { raw->clickBgClose(); }, raw);
    double x = 0;
    // Each list keeps its own height and gets a screen's width: three lists on a 375-point screen
    // start at 0, 375 and 750. They are added after the button, so they lie above it.
    for (const auto& list : menuItemViews) {
        kit::Rect frame = list->frame();
        frame.origin = {x, 0};
        frame.size.width = width;
        list->setFrame(frame);
        menu->scrollView_->addSubview(list);
        x += width;
    }
    return menu;
}

LumoMySpaceMenuView::LumoMySpaceMenuView(const kit::Rect& frame) : kit::View(frame)
{
    setBackgroundColor(graphics::Color{0, 0, 0, 0.5});
    scrollView_ = std::make_shared<kit::ScrollView>(kit::Rect{0, 0, frame.width(), frame.height()});
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setBounces(false);
    scrollView_->setScrollsToTop(false);
    scrollView_->setScrollEnabled(false);
    scrollView_->setClipsToBounds(false);
    backgroundButton_ = std::make_shared<kit::Button>();
    scrollView_->addSubview(backgroundButton_);
    addSubview(scrollView_);
}

void LumoMySpaceMenuView::setScrollViewWithIndex(long index)
{
    scrollView_->setContentOffset({double(index) * kit::Screen::main().bounds().width(), 0}, false);
}

long LumoMySpaceMenuView::shownIndex() const
{
    const double width = kit::Screen::main().bounds().width();
    // Rounding absorbs small errors, as 749.9 / 375 still gives 2; a screen without width answers
    // 0 instead of dividing by zero.
    return width > 0 ? long(std::lround(scrollView_->contentOffset().x / width)) : 0;
}

void LumoMySpaceMenuView::showMenuView() { setHidden(false); }

void LumoMySpaceMenuView::HideMenuView() { setHidden(true); }

void LumoMySpaceMenuView::clickBgClose()
{
    if (auto delegate = delegate_.lock())
        delegate->didCloseMenuView();
}
