/*
 * Installs a load-more footer below a scroll view's content and serves as its lookup. As nothing
 * is stored here, the footer is searched for among the subviews at each call, and taking it off
 * the scroll view is enough to forget it.
 */
#include "ui/refresh/UIScrollViewLumoPushToRefresh.h"

#include "platform/kit/lists/TableView.h"

void UIScrollViewLumoPushToRefresh::addPushToRefreshWithActionHandler(
    kit::ScrollView& scrollView, std::function<void()> handler, bool showsFooterLine)
{
    if (pushToRefreshView(scrollView))
        return;
    const kit::Rect bounds = scrollView.bounds();
    auto footer = std::make_shared<LumoPushToRefreshView>(
        kit::Rect{0, scrollView.contentSize().height, bounds.width(), LumoPushToRefreshView::kHeight});
    footer->setActionHandler(std::move(handler));
    footer->setScrollView(std::static_pointer_cast<kit::ScrollView>(scrollView.weak_from_this().lock()));
    scrollView.addSubview(footer);
    footer->setOriginalTopInset(scrollView.contentInset().top);
    footer->setOriginalBottomInset(scrollView.contentInset().bottom);
    footer->setPosition(LumoPushToRefreshView::kPositionBottom);
    // Finds the footer through the subviews, so it works only after addSubview; position and
    // insets must be set by now as well, since arming uses them.
    setShowsPushToRefresh(scrollView, true);
    footer->footerViewLine()->setHidden(!showsFooterLine);
    // Only a table has a footer slot. For another scroll view the observer band is installed
    // alone.
    if (auto* table = dynamic_cast<kit::TableView*>(&scrollView)) {
        table->setTableFooterView(footer->footerView());
        footer->footerView()->setHidden(true);
    }
}

void UIScrollViewLumoPushToRefresh::setShowsPushToRefresh(kit::ScrollView& scrollView, bool shows)
{
    if (auto footer = pushToRefreshView(scrollView))
        footer->setShows(shows);
}

bool UIScrollViewLumoPushToRefresh::showsPushToRefresh(const kit::ScrollView& scrollView)
{
    auto footer = pushToRefreshView(scrollView);
    return footer && !footer->isHidden();
}

std::shared_ptr<LumoPushToRefreshView> UIScrollViewLumoPushToRefresh::pushToRefreshView(const kit::ScrollView& scrollView)
{
    for (const auto& view : scrollView.subviews())
        if (auto footer = std::dynamic_pointer_cast<LumoPushToRefreshView>(view))
            return footer;
    return nullptr;
}

void UIScrollViewLumoPushToRefresh::triggerPushToRefresh(kit::ScrollView& scrollView)
{
    if (auto footer = pushToRefreshView(scrollView))
        footer->triggerRefresh();
}

void UIScrollViewLumoPushToRefresh::setIsRemovePushRefreshView(kit::ScrollView& scrollView, bool remove)
{
    if (!remove)
        return;
    // Once removed the footer is no longer found, so a later add installs a new one with its own
    // handler and freshly read insets.
    if (auto footer = pushToRefreshView(scrollView))
        footer->removeFromSuperview();
}
