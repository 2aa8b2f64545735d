/*
 * Builds a horizontal row of avatar-and-name items from a list of persons and rebuilds the whole
 * row whenever the list is set. initWithFrame makes the scroll view first and then calls setItems,
 * which stores the list and hands it to addViewToScrollViewByTiems. That method removes the old
 * items, places the new ones at a fixed step and scrolls to the end if the row is too wide.
 */
#include "foundations/form/LumoCustomSendObjectView.h"

#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UIViewFrame.h"

#include "app/common/LumoCommonMethod.h"
#include "app/session/LumoCreatorInfo.h"

#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ScrollView.h"

#include <algorithm>

namespace {

constexpr double kNameFontSize = 10;

} // namespace

LumoCustomSendObjectItem::LumoCustomSendObjectItem(const kit::Rect& frame) : kit::View(frame) {}

std::shared_ptr<LumoCustomSendObjectItem> LumoCustomSendObjectItem::initWithFrame(
    const kit::Rect& frame, const foundation::Text& imgUrl, const std::string& title, const foundation::Number& sex)
{
    auto item = std::make_shared<LumoCustomSendObjectItem>(frame);
    item->imageView_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, kImageSize, kImageSize});
    // Half the side as corner radius turns the square picture into a circle, which needs the
    // clipping set below to show.
    item->imageView_->layer().setCornerRadius(kImageSize / 2);
    item->imageView_->setClipsToBounds(true);
    UIImageViewUrlString::setImageWithUrlString(*item->imageView_, imgUrl, LumoCommonMethod::returnSexHead(sex));
    item->addSubview(item->imageView_);

    // The name starts at 30 + 3 = 33. In the row's height of 46 it gets 13 points, and in a frame
    // lower than 33 the maximum keeps its height at 0 instead of negative.
    const double labelY = kImageSize + kLabelGap;
    item->label_ = std::make_shared<kit::Label>(
        kit::Rect{0, labelY, kImageSize, std::max(0.0, frame.height() - labelY)});
    item->label_->setText(title);
    item->label_->setFont(graphics::Font::system(kNameFontSize));
    item->label_->setTextColor(kNameColor);
    item->label_->setTextAlignment(graphics::TextAlignment::Center);
    item->label_->setLineBreakMode(graphics::LineBreakMode::Clip);
    item->label_->setClipsToBounds(true);
    item->addSubview(item->label_);
    return item;
}

LumoCustomSendObjectView::LumoCustomSendObjectView(const kit::Rect& frame) : kit::View(frame) {}

std::shared_ptr<LumoCustomSendObjectView> LumoCustomSendObjectView::initWithFrame(const kit::Rect& frame, Items items)
{
    auto view = std::make_shared<LumoCustomSendObjectView>(frame);
    view->setBackgroundColor(graphics::Color::white());
    // The width comes from the screen and not from the frame: a screen 375 wide gives a row of
    // 310.
    const double width = kit::Screen::main().size().width - kScrollWidthInset;
    view->scrollView_ = std::make_shared<kit::ScrollView>(kit::Rect{kScrollX, kScrollY, width, kScrollHeight});
    view->scrollView_->setBackgroundColor(view->backgroundColor());
    view->scrollView_->setPagingEnabled(true);
    view->scrollView_->setBounces(true);
    view->scrollView_->setShowsHorizontalScrollIndicator(false);
    view->addSubview(view->scrollView_);
    // This has to follow the creation of the scroll view, because the layout returns early without
    // one and the row would stay empty.
    view->setItems(std::move(items));
    return view;
}

void LumoCustomSendObjectView::setItems(Items items)
{
    items_ = std::move(items);
    addViewToScrollViewByTiems(items_);
}

void LumoCustomSendObjectView::addViewToScrollViewByTiems(const Items& items)
{
    if (!scrollView_)
        return;
    // The loop runs over a copy of the subview list, since removing a view changes the list it is
    // taken from.
    for (const auto& subview : std::vector(scrollView_->subviews()))
        subview->removeFromSuperview();

    const double height = UIViewFrame::height(*scrollView_);
    double contentWidth = 0;
    double x = 0;
    for (const auto& info : items) {
        // A null entry is skipped before x moves on, so it leaves no gap in the row.
        if (!info)
            continue;
        scrollView_->addSubview(LumoCustomSendObjectItem::initWithFrame(
            {x, 0, kItemWidth, height}, info->avasterURL, info->realName.str(), info->sex));
        // The width ends at the last avatar, without the gap after it: three persons stand at 0,
        // 45 and 90 and give 90 + 30 = 120.
        contentWidth = x + kItemWidth;
        x += kItemStep;
    }
    scrollView_->setContentSize({contentWidth, height});
    // With 310 visible, seven persons need 300 and stay put; eight need 345, so the row scrolls by
    // 35.
    const double visible = UIViewFrame::width(*scrollView_);
    if (contentWidth > visible)
        scrollView_->setContentOffset({contentWidth - visible, 0}, true);
}
