/*
 * Builds a separate footer view with a line, a label and a spinner, and keeps its text and spinner
 * in step with the refresh state. The footer is not added to this view; it is handed out through
 * footerView. Layout picks the text in order of precedence: a custom view, then the no-content
 * data type, then the state. Switching loading more on or off also changes the text directly,
 * through didChangeShows.
 */
#include "ui/refresh/LumoPushToRefreshView.h"

#include "ui/refresh/UIScrollViewLumoPushToRefresh.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

namespace {

constexpr graphics::Color kPushTextColor = graphics::Color::rgb(153, 153, 153);
constexpr graphics::Color kFooterLineColor = graphics::Color::rgb(215, 215, 215);

// These values index the title list given to the base constructor, so both must keep the same
// order.
enum Title : std::size_t { PullUp = 0, Release = 1, Loading = 2, NoContent = 3, NoMore = 4 };

} // namespace

LumoPushToRefreshView::LumoPushToRefreshView(const kit::Rect& frame)
    : LumoRefreshObserverView(frame,
          {"上拉显示更多内容", "释放显示更多内容", "       正在加载中...", "暂无任何内容", "没有更多内容"},
          kPushTextColor)
{
    setPosition(kPositionBottom);

    auto arrow = std::make_shared<kit::ImageView>();
    UIViewFrame::setPosition(*arrow, {50, kHeight / 2}, {0, 0.5});
    setArrow(std::move(arrow));

    const double width = kit::Screen::main().size().width;
    footerView_ = std::make_shared<kit::View>(kit::Rect{0, 0, width, kFooterHeight});
    footerViewLine_ = std::make_shared<kit::View>(kit::Rect{0, 0, width, 0.5});
    footerViewLine_->setBackgroundColor(kFooterLineColor);
    footerView_->addSubview(footerViewLine_);

    footerViewLabel_ = UIViewFrame::initWithSize<kit::Label>({width, 20});
    // The centre is at y 27.5, so the 20-point label covers 17.5 to 37.5.
    footerViewLabel_->setCenter({width / 2, kFooterHeight / 2});
    UILabelResize::setText(*footerViewLabel_, titles()[PullUp], graphics::Font::system(16), kPushTextColor,
        graphics::TextAlignment::Center);
    footerViewLabel_->setTag(kFooterLabelTag);
    footerView_->addSubview(footerViewLabel_);

    activityIndicatorView_ = std::make_shared<kit::ActivityIndicator>(kit::ActivityIndicator::Style::Gray);
    activityIndicatorView_->setHidesWhenStopped(true);
    activityIndicatorView_->setCenter({width / 2 - 50, 27});
    footerView_->addSubview(activityIndicatorView_);
}

void LumoPushToRefreshView::layoutSubviews()
{
    kit::View::layoutSubviews();
    if (layoutCustomView())
        return;
    // Checked before the state and returns early, so an empty list keeps its text and a stopped
    // spinner even while loading.
    if (dataType_ == kDataTypeNoContent) {
        footerViewLabel_->setText(titles()[NoContent]);
        stopSpinner();
        return;
    }
    switch (state()) {
    case kStateStopped:
    case kStateAll:
        // A hidden observer means that loading more is off, so the footer announces the end of the
        // list instead of inviting a pull.
        footerViewLabel_->setText(titles()[isHidden() ? NoMore : PullUp]);
        stopSpinner();
        break;
    case kStateTriggered:
        footerViewLabel_->setText(titles()[Release]);
        break;
    case kStateLoading:
        footerViewLabel_->setText(titles()[Loading]);
        startSpinner();
        break;
    default:
        break;
    }
}

void LumoPushToRefreshView::didChangeShows(bool shows)
{
    // The footer stays visible even when loading more is switched off, since it then carries the
    // closing text.
    footerView_->setHidden(false);
    if (shows)
        footerViewLabel_->setText(titles()[PullUp]);
    else
        changeTitleIfNoLoadMoreData();
}

void LumoPushToRefreshView::changeTitleIfNoLoadMoreData()
{
    footerViewLabel_->setText(titles()[dataType_ == kDataTypeNoContent ? NoContent : NoMore]);
}
