#pragma once

// The drop-down filter menu of my topics: one 44-point row per entry, each a title (16 points,
// dark grey, 15 from the left; the first entry reads "title（全部）" when it is the "all" entry) and
// a tick icon at the right ("topics_mine", highlighted "topics_mine_pre"), with a thin line
// under every row but the last. A tap ticks the row alone and reports its index to the
// delegate. Main thread only.
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/View.h"

#include <memory>
#include <string>
#include <vector>

class LumoCirclesSlideMenuViewDelegate {
public:
    virtual ~LumoCirclesSlideMenuViewDelegate() = default;
    virtual void selectViewWithIndex(long index) = 0;
    virtual bool answersSelectViewWithIndex() const { return true; }
};

class LumoCirclesSlideMenuView : public kit::View {
public:
    static constexpr double kRowHeight = 44;
    static constexpr double kTitleLeft = 15;
    static constexpr double kTickRight = 15;
    static constexpr double kLineHeight = 0.3;
    static constexpr int kRowTagBase = 10000;
    static constexpr const char* kAllSuffix = "（全部）";
    static constexpr const char* kTickImageName = "topics_mine";
    static constexpr const char* kTickHighlightedImageName = "topics_mine_pre";
    static constexpr graphics::Color kTitleColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kLineColor = graphics::Color::rgb(229, 229, 229);

    LumoCirclesSlideMenuView(kit::Size size, std::vector<std::string> titles, bool isShowAllText, long selectedItemIndex);
    static std::shared_ptr<LumoCirclesSlideMenuView> initWithSize(
        kit::Size size, std::vector<std::string> titleArray, bool isShowAllText, long selectedItemIndex)
    {
        return std::make_shared<LumoCirclesSlideMenuView>(size, std::move(titleArray), isShowAllText, selectedItemIndex);
    }

    const std::vector<std::string>& titles() const { return titles_; }
    long selectedIndex() const { return selectedIndex_; }
    const std::vector<std::shared_ptr<kit::ImageView>>& imageViewArray() const { return imageViewArray_; }
    const std::vector<std::shared_ptr<kit::Button>>& rows() const { return rows_; }

    std::shared_ptr<LumoCirclesSlideMenuViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoCirclesSlideMenuViewDelegate>& delegate) { delegate_ = delegate; }

    // A row's tap.
    void didselectMentWithButton(kit::Button& button);

private:
    std::vector<std::string> titles_;
    long selectedIndex_ = 0;
    std::vector<std::shared_ptr<kit::ImageView>> imageViewArray_;
    std::vector<std::shared_ptr<kit::Button>> rows_;
    std::weak_ptr<LumoCirclesSlideMenuViewDelegate> delegate_;
};
