#pragma once

// Pieces the page containers of the kit share: the horizontal pager and the scroll-to-top rule.
// Included only from ui/.
#include "ui/pagers/LumoPageFactory.h"

#include "platform/kit/Screen.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/ViewController.h"

#include <memory>
#include <vector>

namespace lumo::ui::internal {

// The status and navigation bars above a page container, and the tab bar below one at a tab's root.
constexpr double kBarsHeight = 64;
constexpr double kTabBarHeight = 49;

// A pager of whole pages: paging, no bounce, no indicators, no clipping, not scrolling to the
// top on a status-bar tap (the shown page's table does that).
inline std::shared_ptr<kit::ScrollView> makePager(
    const kit::Rect& frame, const std::shared_ptr<kit::ScrollViewDelegate>& delegate)
{
    auto pager = std::make_shared<kit::ScrollView>(frame);
    pager->setPagingEnabled(true);
    pager->setDelegate(delegate);
    pager->setClipsToBounds(false);
    pager->setShowsVerticalScrollIndicator(false);
    pager->setShowsHorizontalScrollIndicator(false);
    pager->setBounces(false);
    pager->setScrollsToTop(false);
    return pager;
}

// Only the current page's table scrolls to the top on a status-bar tap.
inline void letCurrentPageScrollToTop(
    const std::vector<std::shared_ptr<kit::ViewController>>& pages, const kit::ViewController* current)
{
    for (const auto& page : pages)
        if (kit::TableView* table = LumoPageFactory::tableViewOf(*page))
            table->setScrollsToTop(page.get() == current);
}

// Scrolls the pager (animated) to the page of the index and makes that page current; false when
// the index names no page, which leaves the current page as it is.
inline bool showPage(kit::ScrollView& pager, long index, const std::vector<std::shared_ptr<kit::ViewController>>& pages,
    std::shared_ptr<kit::ViewController>& current)
{
    const double width = kit::Screen::main().size().width;
    const kit::Size size = pager.frame().size;
    pager.scrollRectToVisible({double(index) * width, 0, size.width, size.height}, true);
    if (index < 0 || std::size_t(index) >= pages.size())
        return false;
    current = pages[std::size_t(index)];
    letCurrentPageScrollToTop(pages, current.get());
    return true;
}

// Gives the page's table (when it has one) the height.
inline void setTableHeight(kit::ViewController& page, double height)
{
    if (kit::TableView* table = LumoPageFactory::tableViewOf(page)) {
        kit::Rect frame = table->frame();
        frame.size.height = height;
        table->setFrame(frame);
    }
}

} // namespace lumo::ui::internal
