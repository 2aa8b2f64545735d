/*
 * Keeps the picked pictures in mutableAssets_ and derives the thumbnail, the badge and the add
 * button's place from that list. changeLayoutWithImages appends to it; a tap on the thumbnail
 * opens a browser that reads the list through the data source methods and removes from it through
 * photoBrowserRemovePhotoAtIndex. Each change of the list must be followed by showLatest and
 * showCount, since nothing else brings the views up to date.
 */
#include "foundations/circles/LumoPostingSelectImageView.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIImageViewUrlString.h"

#include <string>

namespace {

constexpr kit::Rect kTopPlace{LumoPostingSelectImageView::kMargin, LumoPostingSelectImageView::kMargin,
    LumoPostingSelectImageView::kButtonSide, LumoPostingSelectImageView::kButtonSide};
// The top edge is 120 - 5 - 50 = 65, so the two 50-point places leave 10 points between them.
constexpr kit::Rect kBottomPlace{LumoPostingSelectImageView::kMargin,
    LumoPostingSelectImageView::kSize.height - LumoPostingSelectImageView::kMargin - LumoPostingSelectImageView::kButtonSide,
    LumoPostingSelectImageView::kButtonSide, LumoPostingSelectImageView::kButtonSide};

} // namespace

std::shared_ptr<LumoPostingSelectImageView> LumoPostingSelectImageView::initWithSize(kit::Size)
{
    auto view = std::make_shared<LumoPostingSelectImageView>();
    // setUp registers the view as a delegate through self(), which needs a shared_ptr that already
    // owns the view, so it cannot run in the constructor.
    view->setUp();
    return view;
}

LumoPostingSelectImageView::LumoPostingSelectImageView() : kit::View(kit::Rect{0, 0, kSize.width, kSize.height}) {}

std::shared_ptr<LumoPostingSelectImageView> LumoPostingSelectImageView::self()
{
    return std::static_pointer_cast<LumoPostingSelectImageView>(shared_from_this());
}

void LumoPostingSelectImageView::setUp()
{
    showImageView_ = LumoMixTaskShowImageView::initWithFrame(kTopPlace, LumoMixTaskShowImageView::kTypeCount);
    showImageView_->setBackgroundColor(graphics::Color::white());
    showImageView_->setHidden(true);
    showImageView_->setDelegate(self());
    addSubview(showImageView_);

    // Starts in the same place as the hidden thumbnail and is added after it, so it lies on top
    // until it moves down.
    imageButton_ = std::make_shared<kit::Button>(kTopPlace);
    imageButton_->setImage(LumoBundleImage::named(kAddImageName));
    // The view owns the button and the button owns this action; a strong pointer here would keep
    // the view alive for good.
    std::weak_ptr<LumoPostingSelectImageView> weak = self();
    imageButton_->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control& sender) {
        auto view = weak.lock();
        if (!view)
            return;
        if (auto delegate = view->delegate())
            delegate->didClickPostSelectImageView(*view, static_cast<kit::Button&>(sender));
    });
    addSubview(imageButton_);
}

void LumoPostingSelectImageView::changeLayoutWithImages(const std::vector<LumoPhotoBrowserPhoto::PhotoObject>& images)
{
    showImageView_->setHidden(false);
    for (const auto& item : images) {
        if (const auto* asset = std::get_if<std::shared_ptr<LumoAssets>>(&item)) {
            // An empty asset pointer adds nothing, so it does not count in the badge either.
            if (*asset)
                mutableAssets_.emplace_back((*asset)->photo);
        } else if (const auto* address = std::get_if<std::string>(&item)) {
            mutableAssets_.emplace_back(*address);
        }
    }
    showLatest();
    showCount();
    imageButton_->setFrame(kBottomPlace);
    // Five pictures still show the button and a sixth hides it. This limits further picking only;
    // a longer list passed in is kept whole.
    imageButton_->setHidden(mutableAssets_.size() > kMaxWithAddButton);
}

void LumoPostingSelectImageView::showLatest()
{
    // With nothing left the old picture stays in place here; didSelectCancelImageForObject is what
    // clears it.
    if (mutableAssets_.empty())
        return;
    auto& imageView = *showImageView_->contentImageView();
    const LumoMediaObject& latest = mutableAssets_.back();
    if (const auto* image = std::get_if<graphics::Image>(&latest)) {
        imageView.setImage(*image);
    } else if (const auto* address = std::get_if<std::string>(&latest)) {
        UIImageViewUrlString::setImageWithUrlString(
            imageView, foundation::Text(*address), LumoBundleImage::named(kPlaceholderImageName));
    }
}

void LumoPostingSelectImageView::showCount()
{
    if (const auto& badge = showImageView_->contentLabel())
        badge->setText(std::to_string(mutableAssets_.size()));
}

void LumoPostingSelectImageView::didSelectContentImageForObject(LumoMixTaskShowImageView&)
{
    if (mutableAssets_.empty())
        return;
    // Each tap makes a new browser, which asks this view for its pages instead of receiving a copy
    // of the list.
    auto browser = std::make_shared<LumoPhotoBrowserViewController>();
    browser->setDelegate(self());
    browser->setDataSource(self());
    browser->setToView(showImageView_);
    browser->show();
}

void LumoPostingSelectImageView::didSelectCancelImageForObject(LumoMixTaskShowImageView&)
{
    // Resets the views only and leaves mutableAssets_ alone, so photoBrowserRemovePhotoAtIndex
    // calls it once the list is already empty.
    showImageView_->contentImageView()->setImage({});
    showImageView_->setHidden(true);
    std::weak_ptr<kit::Button> button = imageButton_;
    kit::View::animate(kReturnDuration, [button] {
        if (auto b = button.lock())
            b->setFrame(kTopPlace);
    });
}

long LumoPostingSelectImageView::numberOfPhotosInPickerBrowser(LumoPhotoBrowserViewController&)
{
    return static_cast<long>(mutableAssets_.size());
}

std::shared_ptr<LumoPhotoBrowserPhoto> LumoPostingSelectImageView::photoBrowserPhotoAtIndex(
    LumoPhotoBrowserViewController&, long index)
{
    if (index < 0 || index >= static_cast<long>(mutableAssets_.size()))
        return nullptr;
    const LumoMediaObject& item = mutableAssets_[std::size_t(index)];
    std::shared_ptr<LumoPhotoBrowserPhoto> photo;
    if (const auto* image = std::get_if<graphics::Image>(&item)) {
        photo = LumoPhotoBrowserPhoto::photoAnyImageObjWith(*image);
        // The picture is already in memory, so it doubles as its own thumbnail; an address gets
        // none here.
        photo->setThumbImage(*image);
    } else if (const auto* address = std::get_if<std::string>(&item)) {
        photo = LumoPhotoBrowserPhoto::photoAnyImageObjWith(*address);
    } else {
        // An item of neither kind still yields a photo, so page numbers and list positions stay in
        // step.
        photo = LumoPhotoBrowserPhoto::photoAnyImageObjWith(std::monostate{});
    }
    return photo;
}

void LumoPostingSelectImageView::photoBrowserRemovePhotoAtIndex(LumoPhotoBrowserViewController&, long index)
{
    if (index < 0 || index >= static_cast<long>(mutableAssets_.size()))
        return;
    // Later pictures move down by one: after removing index 1 of three, the former index 2 is
    // index 1. The bounds check above matters because erasing outside the list is undefined.
    mutableAssets_.erase(mutableAssets_.begin() + index);
    showCount();
    showLatest();
    // Going from six pictures to five brings the button back; its frame is still the bottom place,
    // so only the hidden flag changes.
    if (mutableAssets_.size() <= kMaxWithAddButton)
        imageButton_->setHidden(false);
    if (mutableAssets_.empty())
        didSelectCancelImageForObject(*showImageView_);
    // Told last, once list and views agree. The block gets the whole remaining list, which is
    // empty after the last removal, and not the index removed.
    if (postImageViewRemoveImage_)
        postImageViewRemoveImage_(mutableAssets_);
}
