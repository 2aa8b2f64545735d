#pragma once

// The white section headers of the system's lists, as wide as the screen, each an accent bar
// in the theme colour and a 16-point title, in four layouts:
// - default (28 high): bar and title; the whole header is a tap area;
// - course (42 high, its section reports 42.5): bar, title, optional "更多" with its arrow
//   and tap area at the right, a bottom line, optional description below;
// - grouped (52 high): a 10-point grey gap, then the course header's row;
// - theme details (42 high): title and an open/close arrow over a full-width tap area, the
//   description shown only while the section is expanded.
// A description (in 13-point slanted grey text) makes the header grow to hold it, and its
// bottom line then starts 10 points in. Taps on a tap area call clickViewCallback. A row of
// tabs can be added at the bottom right; their taps go to the delegate.
//
// Laid out once when made; the theme colour is the one at that moment.
#include "ui/lists/LumoSectionHeaderSegmentedView.h"
#include "ui/views/LumoLineView.h"

#include "platform/kit/Control.h"
#include "platform/kit/View.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LumoSectionHeaderViewDelegate {
public:
    virtual ~LumoSectionHeaderViewDelegate() = default;
    // A tab of the header's tab row was tapped.
    virtual void clickSectionHeaderSegmentedViewAtIndex(long long /*index*/) {}
};

class LumoSectionHeaderView : public kit::View {
public:
    static constexpr double defaultSectionHeaderViewHeight() { return 28; }
    static constexpr double courseSectionHeaderViewHeight() { return 42.5; }
    static constexpr double groupedSectionHeaderViewHeight() { return 52; }
    static constexpr double themeDetailsSectionHeaderViewHeight() { return 42; }

    explicit LumoSectionHeaderView(double height);

    static std::shared_ptr<LumoSectionHeaderView> initDefaultSectionHeaderViewWithTitle(std::string_view title);
    static std::shared_ptr<LumoSectionHeaderView> initCourseSectionHeaderViewWithTitle(
        std::string_view title, bool showsMoreButton);
    static std::shared_ptr<LumoSectionHeaderView> initCourseSectionHeaderViewWithTitle(
        std::string_view title, std::string_view desc, bool showsMoreButton);
    static std::shared_ptr<LumoSectionHeaderView> initGroupedSectionHeaderViewWithTitle(
        std::string_view title, bool showsMoreButton);
    static std::shared_ptr<LumoSectionHeaderView> initGroupedSectionHeaderViewWithTitle(
        std::string_view title, std::string_view desc, bool showsMoreButton);
    // isHidden: the section is collapsed.
    static std::shared_ptr<LumoSectionHeaderView> initThemeDetailsSectionHeaderViewWithTitle(
        std::string_view title, std::string_view desc, bool isHidden);

    // The bottom line, where the header has one; callers hide or show it.
    const std::shared_ptr<LumoLineView>& bottomLineView() const { return bottomLineView_; }
    const std::shared_ptr<LumoSectionHeaderSegmentedView>& segmentedView() const { return segmentedView_; }
    std::shared_ptr<LumoSectionHeaderViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoSectionHeaderViewDelegate>& delegate) { delegate_ = delegate; }

    std::function<void()> clickViewCallback;

    // Replaces the tab row by one of the titles, its bottom-right corner 8 points in from the
    // header's bottom-right corner.
    void addSegmentedViewWithTitles(const std::vector<std::string>& titles);
    // The action of the tap areas.
    void clickButton(kit::Control& sender);

private:
    // The course row (bar, title, "更多") inside `holder`; returns the holder's height.
    double addCourseRow(kit::View& holder, std::string_view title, std::string_view desc, bool showsMoreButton,
        bool localizesMore);
    // The bottom line, and the description under it when there is one; returns the height of
    // the holder.
    double addBottomLineAndDescription(kit::View& holder, std::string_view desc);
    void addTapArea(kit::View& holder, kit::Rect frame);

    std::shared_ptr<LumoLineView> bottomLineView_;
    std::shared_ptr<LumoSectionHeaderSegmentedView> segmentedView_;
    std::weak_ptr<LumoSectionHeaderViewDelegate> delegate_;
};
