/*
 * Builds a category header once, from the category's state at that moment, and passes taps to a
 * callback. The fold mark is not updated afterwards: LumoSearchViewController flips isExpand and
 * reloads the table, which asks for new headers. The order in which the subviews are added
 * matters, since later ones lie on top.
 */
#include "foundations/course/search/LumoSearchSectionHeaderView.h"

#include "app/config/LumoThemeConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "ui/views/LumoLineView.h"

#include "platform/kit/Screen.h"

#include <utility>

namespace {

constexpr double kSectionHeaderBarWidth = 3;
constexpr double kSectionHeaderNameX = 11;
constexpr double kSectionHeaderFoldSize = 17;
constexpr double kSectionHeaderFoldRight = 14;
constexpr double kSectionHeaderFontSize = 15;

} // namespace

LumoSearchSectionHeaderView::LumoSearchSectionHeaderView(std::shared_ptr<LumoSearchCompetencyCategoryInfo> info)
    : kit::View(kit::Rect(0, 0, kit::Screen::main().size().width, kHeight))
    , categoryInfo_(std::move(info))
{
    const double width = kit::Screen::main().size().width;
    setBackgroundColor(graphics::Color::white());
    auto cover = std::make_shared<kit::View>(kit::Rect(0, 0, width, kHeight));
    cover->setBackgroundColor(graphics::Color::rgb(241, 241, 241));
    addSubview(cover);

    auto bar = LumoLineView::initWithSize({kSectionHeaderBarWidth, kHeight}, LumoThemeConfig::currentThemeColor());
    bar->setFrame(kit::Rect(0, 0, kSectionHeaderBarWidth, kHeight));
    addSubview(bar);

    nameLabel_ = std::make_shared<kit::Label>();
    nameLabel_->setFont(graphics::Font::system(kSectionHeaderFontSize));
    nameLabel_->setTextColor(graphics::Color::rgb(51, 51, 51));
    nameLabel_->setText(categoryInfo_ ? categoryInfo_->name.str() : std::string());
    // The name fills the space up to the fold mark: on a width of 320 it is 320 - 11 - 14 - 17 =
    // 278 wide and ends at 289, where the mark begins.
    const double nameWidth = width - kSectionHeaderNameX - kSectionHeaderFoldRight - kSectionHeaderFoldSize;
    nameLabel_->setFrame(kit::Rect(kSectionHeaderNameX, 0, nameWidth, kHeight));
    addSubview(nameLabel_);

    // A null category is drawn as folded, with an empty name.
    const bool expanded = categoryInfo_ && categoryInfo_->isExpand;
    foldView_ = std::make_shared<kit::ImageView>(kit::Rect(width - kSectionHeaderFoldRight - kSectionHeaderFoldSize,
        (kHeight - kSectionHeaderFoldSize) / 2, kSectionHeaderFoldSize, kSectionHeaderFoldSize));
    foldView_->setImage(LumoBundleImage::named(expanded ? "icon_unfold" : "icon_fold"));
    addSubview(foldView_);

    // A white line one unit high along the bottom edge, at y 33, sets stacked headers apart; added
    // after the bar, it crosses the bar too.
    auto line = LumoLineView::initWithSize({width, 1}, graphics::Color::white());
    line->setFrame(kit::Rect(0, kHeight - 1, width, 1));
    addSubview(line);

    // The clear button is added last so that it covers everything and takes taps across the full
    // header.
    coverButton_ = std::make_shared<kit::Button>(kit::Rect(0, 0, width, kHeight));
    coverButton_->setBackgroundColor(graphics::Color::clear());
    coverButton_->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control& sender) { clickButton(sender); },
        this);
    addSubview(coverButton_);
}

std::shared_ptr<LumoSearchSectionHeaderView> LumoSearchSectionHeaderView::initSearchSectionHeaderViewWithCompetencyCategoryInfo(
    const std::shared_ptr<LumoSearchCompetencyCategoryInfo>& info)
{
    return std::make_shared<LumoSearchSectionHeaderView>(info);
}

void LumoSearchSectionHeaderView::clickButton(kit::Control&)
{
    // The callback is set after construction, so it may still be empty; a tap then does nothing.
    if (clickSectionViewCallback)
        clickSectionViewCallback(*this);
}
