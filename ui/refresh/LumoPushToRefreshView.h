#pragma once

// The load-more footer's observer: a 34-point band below a list's content that watches the list
// and starts loading the next page when the user pulls the list up past its end and lets go.
// It also makes the visible footer (footerView, 55 points high, for the table's footer view):
// a thin line, a one-line text that follows the state and a spinner.
//
// Texts by state: "上拉显示更多内容" stopped, "释放显示更多内容" triggered, "       正在加载中..."
// loading, "没有更多内容" when loading more is off, "暂无任何内容" for a list without any content
// (dataType 1) whatever the state. Installed and found through UIScrollViewLumoPushToRefresh.
#include "ui/refresh/LumoRefreshObserverView.h"

#include "platform/kit/controls/ActivityIndicator.h"

#include <cstdint>
#include <memory>

class LumoPushToRefreshView : public LumoRefreshObserverView {
public:
    static constexpr double kHeight = 34;
    static constexpr double kFooterHeight = 55;
    static constexpr int kFooterLabelTag = 4836;
    static constexpr std::uint64_t kDataTypeNormal = 0;
    static constexpr std::uint64_t kDataTypeNoContent = 1;

    explicit LumoPushToRefreshView(const kit::Rect& frame);

    std::uint64_t dataType() const { return dataType_; }
    // Takes effect at the next layout or disarming.
    void setDataType(std::uint64_t dataType) { dataType_ = dataType; }
    // The label shows "暂无任何内容" with dataType 1, else "没有更多内容".
    void changeTitleIfNoLoadMoreData();

    const std::shared_ptr<kit::View>& footerView() const { return footerView_; }
    const std::shared_ptr<kit::View>& footerViewLine() const { return footerViewLine_; }
    const std::shared_ptr<kit::Label>& footerViewLabel() const { return footerViewLabel_; }
    const std::shared_ptr<kit::ActivityIndicator>& activityIndicatorView() const { return activityIndicatorView_; }

    void setActivityIndicatorViewColor(std::optional<graphics::Color> color) { activityIndicatorView_->setColor(color); }
    graphics::Color activityIndicatorViewColor() const { return activityIndicatorView_->color(); }
    void setActivityIndicatorViewStyle(kit::ActivityIndicator::Style style) { activityIndicatorView_->setStyle(style); }
    kit::ActivityIndicator::Style activityIndicatorViewStyle() const { return activityIndicatorView_->style(); }

    void layoutSubviews() override;

protected:
    void startSpinner() override { activityIndicatorView_->startAnimating(); }
    void stopSpinner() override { activityIndicatorView_->stopAnimating(); }
    double bandHeight() const override { return kHeight; }
    void didChangeShows(bool shows) override;

private:
    std::uint64_t dataType_ = kDataTypeNormal;
    std::shared_ptr<kit::View> footerView_;
    std::shared_ptr<kit::View> footerViewLine_;
    std::shared_ptr<kit::Label> footerViewLabel_;
    std::shared_ptr<kit::ActivityIndicator> activityIndicatorView_;
};

