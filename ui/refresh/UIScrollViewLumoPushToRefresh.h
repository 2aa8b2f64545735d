#pragma once

// Load more by pulling a list up past its end: installs the load-more footer on a scroll view
// (a table in every use), arms and disarms it, and finds it again. At most one footer is ever
// attached to a scroll view; it is found among the scroll view's subviews, so the scroll view
// does not own it beyond holding it as a subview. Main thread only.
#include "ui/refresh/LumoPushToRefreshView.h"

#include "platform/kit/ScrollView.h"

#include <functional>
#include <memory>

class UIScrollViewLumoPushToRefresh {
public:
    // Adds the observer below the content, saves the insets, arms it, hides the footer's line
    // unless shown and makes the visible footer the table's (hidden) footer view. A scroll view
    // that has a footer already keeps it and its handler.
    static void addPushToRefreshWithActionHandler(
        kit::ScrollView& scrollView, std::function<void()> handler, bool showsFooterLine = true);
    // Arms (observes, label "上拉显示更多内容") or disarms (stops observing, insets restored,
    // label "没有更多内容" or "暂无任何内容"); the visible footer shows in either case.
    static void setShowsPushToRefresh(kit::ScrollView& scrollView, bool shows);
    static bool showsPushToRefresh(const kit::ScrollView& scrollView);
    static std::shared_ptr<LumoPushToRefreshView> pushToRefreshView(const kit::ScrollView& scrollView);
    // A load from code: the triggered state, then the footer's startAnimating.
    static void triggerPushToRefresh(kit::ScrollView& scrollView);
    // With YES, takes the footer off the scroll view and forgets it.
    static void setIsRemovePushRefreshView(kit::ScrollView& scrollView, bool remove);
};
