/*
 * Installs a pull-down header on a scroll view and serves as its lookup. No state is kept here:
 * each call searches the subviews for the header and passes the request on, so a header removed
 * from the scroll view is simply no longer found.
 */
#include "ui/refresh/UIScrollViewLumoPullToRefresh.h"

void UIScrollViewLumoPullToRefresh::addPullToRefreshWithActionHandler(
    kit::ScrollView& scrollView, std::function<void()> handler, std::uint64_t position)
{
    if (pullToRefreshView(scrollView))
        return;
    // Tested before anything is built, so an unknown position leaves the scroll view untouched.
    if (position != LumoPullToRefreshView::kPositionTop && position != LumoPullToRefreshView::kPositionBottom)
        return;
    const double y = position == LumoPullToRefreshView::kPositionTop ? -LumoPullToRefreshView::kHeight
                                                                      : scrollView.contentSize().height;
    auto header = std::make_shared<LumoPullToRefreshView>(
        kit::Rect{0, y, scrollView.bounds().width(), LumoPullToRefreshView::kHeight});
    header->setActionHandler(std::move(handler));
    // The header gets a null scroll view if no shared pointer owns this one; setShows then shows
    // it without observing.
    header->setScrollView(std::static_pointer_cast<kit::ScrollView>(scrollView.weak_from_this().lock()));
    scrollView.addSubview(header);
    // Read before arming, while the insets are still the list's own; a load widens them later and
    // restoreInsets returns to these values.
    header->setOriginalTopInset(scrollView.contentInset().top);
    header->setOriginalBottomInset(scrollView.contentInset().bottom);
    header->setPosition(position);
    // Must come last: arming places the header by its position and scroll view.
    header->setShows(true);
}

void UIScrollViewLumoPullToRefresh::setShowsPullToRefresh(kit::ScrollView& scrollView, bool shows)
{
    if (auto header = pullToRefreshView(scrollView))
        header->setShows(shows);
}

bool UIScrollViewLumoPullToRefresh::showsPullToRefresh(const kit::ScrollView& scrollView)
{
    auto header = pullToRefreshView(scrollView);
    return header && !header->isHidden();
}

std::shared_ptr<LumoPullToRefreshView> UIScrollViewLumoPullToRefresh::pullToRefreshView(const kit::ScrollView& scrollView)
{
    // The first match wins; the add method keeps a second header from being installed.
    for (const auto& view : scrollView.subviews())
        if (auto header = std::dynamic_pointer_cast<LumoPullToRefreshView>(view))
            return header;
    return nullptr;
}

void UIScrollViewLumoPullToRefresh::triggerPullToRefresh(kit::ScrollView& scrollView)
{
    if (auto header = pullToRefreshView(scrollView))
        header->triggerRefresh();
}
