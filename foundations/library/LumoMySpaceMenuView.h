#pragma once

// The drop-down menu of the materials lists: a dimmed overlay (black at 50%) holding a paging
// scroll view with one menu list per page, side by side, each a screen wide. The user does not
// page it: the list screen scrolls it to the list of the tapped filter. A tap on the dimmed area
// below a short list tells the delegate didCloseMenuView. Main thread only.
#include "platform/kit/Button.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/View.h"

#include <memory>
#include <vector>

class LumoMySpaceMenuViewDelegate {
public:
    virtual ~LumoMySpaceMenuViewDelegate() = default;
    virtual void didCloseMenuView() {}
};

class LumoMySpaceMenuView : public kit::View {
public:
    static constexpr double kShowDuration = 0.3;

    static std::shared_ptr<LumoMySpaceMenuView> initWithSize(
        kit::Size size, const std::vector<std::shared_ptr<kit::View>>& menuItemViews);
    explicit LumoMySpaceMenuView(const kit::Rect& frame);

    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }
    std::weak_ptr<LumoMySpaceMenuViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<LumoMySpaceMenuViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // Shows list number index at once; the index is not kept.
    void setScrollViewWithIndex(long index);
    // The list the overlay shows now.
    long shownIndex() const;
    void showMenuView();
    void HideMenuView();
    void clickBgClose();

private:
    std::shared_ptr<kit::ScrollView> scrollView_;
    std::shared_ptr<kit::Button> backgroundButton_;
    std::weak_ptr<LumoMySpaceMenuViewDelegate> delegate_;
};
