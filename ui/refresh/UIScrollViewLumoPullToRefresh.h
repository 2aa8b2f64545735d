#pragma once

// Refresh by pulling a list down: installs the pull-down header on a scroll view, arms and
// disarms it, finds it again and starts a refresh from code. At most one header is attached to
// a scroll view; it is found among the scroll view's subviews. Without a header every operation
// does nothing. Main thread only.
#include "ui/refresh/LumoPullToRefreshView.h"

#include "platform/kit/ScrollView.h"

#include <cstdint>
#include <functional>
#include <memory>

class UIScrollViewLumoPullToRefresh {
public:
    // Adds the header above the content (position 0) or below it (1), saves the insets and arms
    // it. Nothing when a header is attached already or for another position.
    static void addPullToRefreshWithActionHandler(
        kit::ScrollView& scrollView, std::function<void()> handler, std::uint64_t position = 0);
    static void setShowsPullToRefresh(kit::ScrollView& scrollView, bool shows);
    static bool showsPullToRefresh(const kit::ScrollView& scrollView);
    static std::shared_ptr<LumoPullToRefreshView> pullToRefreshView(const kit::ScrollView& scrollView);
    // The triggered state, then the header's startAnimating: the handler runs 0.5 s later.
    static void triggerPullToRefresh(kit::ScrollView& scrollView);
};
