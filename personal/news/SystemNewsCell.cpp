/*
 * Lays out a notice in one of two forms, picked by the constructor's flag. The constructor
 * measures the title, which both forms share, then hands over to one build method; that method
 * places the remaining views from top to bottom and sets the row's height last. Later positions
 * are computed from earlier frames, so the order of the steps matters.
 */
#include "personal/news/SystemNewsCell.h"

#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/Screen.h"

#include <cmath>

namespace {

constexpr double kCardInset = 8;
constexpr double kCardRadius = 8;
constexpr double kPictureHeight = 84;

std::shared_ptr<kit::Label> smallLabel(const std::string& text, double width, graphics::Color color)
{
    auto label = UILabelResize::initResizeLabelWithText(text, width, graphics::Font::system(12), false);
    label->setTextColor(color);
    return label;
}

std::shared_ptr<kit::View> card(double x, double y, double width, double height)
{
    auto view = std::make_shared<kit::View>(kit::Rect{x, y, width, height});
    view->setBackgroundColor(graphics::Color::white());
    view->layer().setCornerRadius(kCardRadius);
    view->setClipsToBounds(true);
    return view;
}

} // namespace

SystemNewsCell::SystemNewsCell(const SystemNewsInfo& info, bool isActOrSysNews)
{
    const double width = kit::Screen::main().size().width;
    // The height of 0 is provisional; the build method chosen below replaces it.
    setFrame({0, 0, width, 0});
    // The 32 points are the card's inset of 8 and an inner margin of 8 on both sides: on a
    // 375-point screen the card is 359 wide and the title gets 343.
    titleLabel_ = UILabelResize::initResizeLabelWithText(info.newsTitle.str(), width - 32, graphics::Font::system(15), true);
    titleLabel_->setTextColor(graphics::Color::rgb(102, 102, 102));
    if (isActOrSysNews)
        buildAnnouncement(info, width);
    else
        buildNotification(info, width);
}

void SystemNewsCell::buildNotification(const SystemNewsInfo& info, double width)
{
    setBackgroundColor(graphics::Color::clear());
    contentView()->addSubview(LumoLineView::initWithSize({width, 8}, kBandColor));

    // The title starts at 8, so adding 20 leaves 12 points under it, less any fraction cut off: a
    // title 18.5 high puts the line at 38.
    const double line = std::trunc(UIViewFrame::height(*titleLabel_) + 20);
    const double cardWidth = width - 2 * kCardInset;
    UIViewFrame::setOrigin(*titleLabel_, {8, 8});
    kindLabel_ = smallLabel(LumoLocalizedString::localized("系统通知"), 100, graphics::Color::rgb(51, 51, 51));
    UIViewFrame::setOrigin(*kindLabel_, {8, line});
    timeLabel_ = smallLabel(info.publishTimeString.str(), 200, graphics::Color::rgb(51, 51, 51));
    // The point is given for the label's top right corner, so the time ends 8 points before the
    // card's edge whatever its length.
    UIViewFrame::setPosition(*timeLabel_, {cardWidth - 8, line}, {1, 0});

    const double cardHeight = line + UIViewFrame::height(*kindLabel_) + 8;
    cardView_ = card(kCardInset, kCardInset, cardWidth, cardHeight);
    cardView_->addSubview(titleLabel_);
    cardView_->addSubview(kindLabel_);
    cardView_->addSubview(timeLabel_);
    contentView()->addSubview(cardView_);
    // The extra 8 is the band above the card; the row ends at the card's bottom edge.
    UIViewFrame::setHeight(*this, cardHeight + 8);
}

void SystemNewsCell::buildAnnouncement(const SystemNewsInfo& info, double width)
{
    setBackgroundColor(kBandColor);
    contentView()->setBackgroundColor(kBandColor);
    contentView()->addSubview(LumoLineView::initWithSize({width, 16}, kBandColor));

    timeLabel_ = smallLabel(info.publishTimeString.str(), width, graphics::Color::rgb(153, 153, 153));
    timeLabel_->setTextAlignment(graphics::TextAlignment::Center);
    UIViewFrame::setPosition(*timeLabel_, {width / 2, 16}, {0.5, 0});
    contentView()->addSubview(timeLabel_);

    const double titleHeight = UIViewFrame::height(*titleLabel_);
    const double cardWidth = width - 2 * kCardInset;
    // The 116 points are 8 + 84 + 12 above the title and 12 below it, so a title 18 high gives a
    // card of 134.
    cardView_ = card(kCardInset, UIViewFrame::bottom(*timeLabel_) + 8, cardWidth, std::trunc(titleHeight + 116));
    pictureView_ = std::make_shared<kit::ImageView>(kit::Rect{8, 8, cardWidth - 16, kPictureHeight});
    UIImageViewUrlString::setImageWithUrlString(*pictureView_, info.sourceUrl.str());
    cardView_->addSubview(pictureView_);
    // Reads the picture's bottom edge, so the picture needs its frame first; the title lands at 8
    // + 84 + 12 = 104.
    UIViewFrame::setOrigin(*titleLabel_, {8, UIViewFrame::bottom(*pictureView_) + 12});
    cardView_->addSubview(titleLabel_);
    contentView()->addSubview(cardView_);
    // The 140 points are 16 above the time, 8 below it and the card's 116. With a time 15 high and
    // a title 18 high the card starts at 39 and the row is 173, which is 39 + 134.
    UIViewFrame::setHeight(*this, titleHeight + 140 + UIViewFrame::height(*timeLabel_));
}
