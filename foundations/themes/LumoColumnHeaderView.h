#pragma once

// A cover-flow strip of column pictures: a paging strip whose centre picture is 83 % of the
// screen width (half as high as wide) with the neighbouring pictures at 75 % of that on either
// side, cycling through the topicals' pictures (after the last comes the first). Pages turn
// by dragging or by showPage.
#include "foundations/themes/LumoThemeInfo.h"

#include "platform/kit/ScrollView.h"
#include "platform/kit/View.h"

#include <memory>
#include <vector>

namespace kit {
class ImageView;
} // namespace kit

class LumoColumnHeaderView : public kit::View, public kit::ScrollViewDelegate {
public:
    using ThemeInfos = std::vector<std::shared_ptr<LumoThemeInfo>>;

    static constexpr double kCentreWidthShare = 0.83;
    static constexpr double kSideScale = 0.75;

    static std::shared_ptr<LumoColumnHeaderView> initWithThemeInfos(const ThemeInfos& themeInfos);
    explicit LumoColumnHeaderView(const ThemeInfos& themeInfos);

    // The topical whose picture is in the centre.
    std::size_t currentIndex() const { return currentIndex_; }
    void showPage(std::size_t index);

    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }
    // The pictures in strip order: a copy of the last, every topical's, a copy of the first.
    const std::vector<std::shared_ptr<kit::ImageView>>& pictures() const { return pictures_; }

    void scrollViewDidEndDragging(kit::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;
    void scrollViewDidEndScrollingAnimation(kit::ScrollView& scrollView) override;

private:
    // Takes the page the strip came to rest on as the current one.
    void settleOnPage(const kit::ScrollView& scrollView);
    void layOutPictures();

    ThemeInfos themeInfos_;
    std::shared_ptr<kit::ScrollView> scrollView_;
    std::vector<std::shared_ptr<kit::ImageView>> pictures_;
    std::size_t currentIndex_ = 0;
};
