/*
 * Makes a finite paging scroll view cycle without end by placing a copy of the last picture before
 * the first and a copy of the first after the last. The pictures are made once, in the
 * constructor; a page turn afterwards only moves the content offset and resizes frames. When
 * scrolling comes to rest, the delegate callbacks lead through settleOnPage to showPage, which
 * jumps from a copy to its original. Topical i therefore sits in slot i + 1.
 */
#include "foundations/themes/LumoColumnHeaderView.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Screen.h"

#include <cmath>

namespace {

double centreWidth() { return kit::Screen::main().size().width * LumoColumnHeaderView::kCentreWidthShare; }

} // namespace

std::shared_ptr<LumoColumnHeaderView> LumoColumnHeaderView::initWithThemeInfos(const ThemeInfos& themeInfos)
{
    auto view = std::make_shared<LumoColumnHeaderView>(themeInfos);
    // Set here because a constructor has no shared_ptr to its own object yet; a view made without
    // this factory gets no delegate and does not follow drags.
    view->scrollView_->setDelegate(view);
    return view;
}

LumoColumnHeaderView::LumoColumnHeaderView(const ThemeInfos& themeInfos)
    : themeInfos_(themeInfos)
{
    const double width = kit::Screen::main().size().width;
    const double page = centreWidth();
    setFrame({0, 0, width, page / 2});
    setClipsToBounds(true);

    // One page per picture, the centre one in the middle of the view; the neighbours show at
    // its sides because the strip does not clip.
    scrollView_ = std::make_shared<kit::ScrollView>(kit::Rect((width - page) / 2, 0, page, page / 2));
    scrollView_->setPagingEnabled(true);
    scrollView_->setClipsToBounds(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    addSubview(scrollView_);
    if (themeInfos_.empty())
        return;

    const auto placeholder = LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName);
    const std::size_t count = themeInfos_.size();
    for (std::size_t slot = 0; slot < count + 2; ++slot) {
        // With three topicals, slots 0 to 4 give the indices 2, 0, 1, 2, 0. Adding count before
        // subtracting 1 keeps the unsigned value from wrapping at slot 0.
        const std::size_t index = (slot + count - 1) % count;
        auto picture = std::make_shared<kit::ImageView>();
        picture->setClipsToBounds(true);
        const auto& info = themeInfos_[index];
        UIImageViewUrlString::setImageWithUrlString(*picture, info ? info->imageUrl : foundation::Text(), placeholder);
        scrollView_->addSubview(picture);
        pictures_.push_back(picture);
    }
    scrollView_->setContentSize({page * static_cast<double>(count + 2), page / 2});
    showPage(0);
}

void LumoColumnHeaderView::showPage(std::size_t index)
{
    if (themeInfos_.empty())
        return;
    currentIndex_ = index % themeInfos_.size();
    scrollView_->setContentOffset({centreWidth() * static_cast<double>(currentIndex_ + 1), 0});
    layOutPictures();
}

void LumoColumnHeaderView::scrollViewDidEndDragging(kit::ScrollView& scrollView, bool willDecelerate)
{
    // A strip that still glides is settled by the deceleration callback instead.
    if (!willDecelerate)
        settleOnPage(scrollView);
}

void LumoColumnHeaderView::scrollViewDidEndDecelerating(kit::ScrollView& scrollView) { settleOnPage(scrollView); }

void LumoColumnHeaderView::scrollViewDidEndScrollingAnimation(kit::ScrollView& scrollView)
{
    settleOnPage(scrollView);
}

void LumoColumnHeaderView::settleOnPage(const kit::ScrollView& scrollView)
{
    if (themeInfos_.empty())
        return;
    const double page = centreWidth();
    // Rounding picks the nearest slot. With three topicals, slot 4 gives (4 - 1 + 3) % 3 = 0 and
    // slot 0 gives 2, the originals of the two copies.
    const auto slot = static_cast<long long>(std::lround(scrollView.contentOffset().x / page));
    const auto count = static_cast<long long>(themeInfos_.size());
    // The copies at the ends stand for the first and the last picture.
    showPage(static_cast<std::size_t>((slot - 1 + count) % count));
}

void LumoColumnHeaderView::layOutPictures()
{
    const double page = centreWidth();
    for (std::size_t slot = 0; slot < pictures_.size(); ++slot) {
        const double scale = slot == currentIndex_ + 1 ? 1 : kSideScale;
        const double w = page * scale;
        const double h = page / 2 * scale;
        // Centres the picture in its slot: with a page 400 wide, a side picture is 300 by 150,
        // inset by 50 across and 25 down.
        pictures_[slot]->setFrame({page * static_cast<double>(slot) + (page - w) / 2, (page / 2 - h) / 2, w, h});
    }
}
