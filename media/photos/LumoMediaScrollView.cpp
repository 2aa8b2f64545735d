/*
 * Shows a horizontal strip of square thumbnails beside a button for adding more. Addresses are
 * laid out by slot number and set the content width outright, while pictures are appended at the
 * current content end. Both kinds get their thumbnail from one factory that makes the strip its
 * delegate, so taps come back here and are passed to the owner's callbacks. The thumbnails are
 * also kept in images_, which completed() uses to hide their cancel marks.
 */
#include "media/photos/LumoMediaScrollView.h"

#include "ui/controls/NSObjectCreateControls.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UIViewFrame.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/kit/Screen.h"

#include <algorithm>

namespace {

double screenWidth() { return kit::Screen::main().size().width; }

} // namespace

std::shared_ptr<LumoMediaScrollView> LumoMediaScrollView::initWithFrame(const kit::Rect& frame)
{
    // Two steps, because setup() calls shared_from_this(), which throws until a shared_ptr owns
    // the strip. Constructing a strip directly leaves it without its button and scroll view.
    auto strip = std::make_shared<LumoMediaScrollView>(frame);
    strip->setup();
    return strip;
}

LumoMediaScrollView::LumoMediaScrollView(const kit::Rect& frame) : kit::View(frame) { }

void LumoMediaScrollView::setup()
{
    images_.clear();
    // Only saves reallocations; it is not a limit on the thumbnails.
    images_.reserve(10);
    const double h = side();
    auto self = std::static_pointer_cast<LumoMediaScrollView>(shared_from_this());

    addImageButton_ = NSObjectCreateControls::createButtonBackgroudImage(
        "btn_addImage", "btn_addImage_pre", std::nullopt, std::nullopt);
    addImageButton_->setFrame({kGap, 0, h, h});
    addImageButton_->addTarget(self, &LumoMediaScrollView::addImage, kit::ControlEvent::TouchUpInside);
    addSubview(addImageButton_);

    // Leaves one gap on each side of the scroll view. With a side of 60, a gap of 10 and a screen
    // of 320, the button ends at 70, the view starts at 80 and is 320 - 90 = 230 wide, ending at
    // 310.
    const double x = UIViewFrame::right(*addImageButton_) + kGap;
    scrollView_ = std::make_shared<kit::ScrollView>(kit::Rect{x, UIViewFrame::y(*addImageButton_),
        screenWidth() - (UIViewFrame::right(*addImageButton_) + 2 * kGap), UIViewFrame::height(*addImageButton_)});
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setPagingEnabled(false);
    scrollView_->setBounces(true);
    scrollView_->setDelegate(self);
    addSubview(scrollView_);
}

void LumoMediaScrollView::addSubviewForObjects(const std::vector<LumoMediaObject>& objects)
{
    std::vector<std::string> urls;
    std::vector<graphics::Image> pictures;
    for (const auto& object : objects) {
        if (const auto* picture = std::get_if<graphics::Image>(&object))
            pictures.push_back(*picture);
        else if (const auto* text = std::get_if<std::string>(&object))
            urls.push_back(*text);
    }
    // Addresses must go first: addSubviews() overwrites the content size, and addImages()
    // continues from it. In a mixed list all addresses therefore precede all pictures, each kind
    // in its own order.
    addSubviews(urls);
    addImages(pictures);
}

void LumoMediaScrollView::addSubviews(const std::vector<std::string>& urls)
{
    const std::size_t n = urls.size();
    if (n == 0)
        return;
    const double h = side();
    UIViewFrame::setSize(*scrollView_, {setScrollViewToWidthForImagesCount(n, UIViewFrame::x(*scrollView_)), h});
    for (std::size_t i = 0; i < n; ++i) {
        if (urls[i].empty())
            continue; // the slot stays empty; the next thumbnail keeps its place
        auto thumbnail = makeThumbnail(urls[i]);
        UIImageViewUrlString::setImageWithUrlString(
            *thumbnail->contentImageView(), urls[i], LumoBundleImage::named("image_placeholder"));
        // Slot i starts at i sides plus i gaps: with side 60 and gap 10, slot 2 starts at 120 + 20
        // = 140. Slot 0 starts at 0.
        UIViewFrame::setOrigin(*thumbnail, {static_cast<double>(i) * h + static_cast<double>(i) * getPositionForIndex(i), 0});
        scrollView_->addSubview(thumbnail);
        images_.push_back(std::move(thumbnail));
    }
    // Counts the empty slots too: three slots of 60 with gaps of 10 give 180 + 20 = 200. The
    // unsigned n - 1 cannot wrap, because n == 0 returned above.
    scrollView_->setContentSize({static_cast<double>(n) * h + static_cast<double>(n - 1) * kGap, 0});
    placeScrollView();
}

void LumoMediaScrollView::addImages(const std::vector<graphics::Image>& pictures)
{
    if (pictures.empty())
        return;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Read again in each round, since the call below adds a child and the visible width
        // depends on the new count.
        const std::size_t held = scrollView_->subviews().size();
        UIViewFrame::setSize(*scrollView_, {setScrollViewToWidthForImagesCount(held + 1, UIViewFrame::x(*scrollView_)),
                                               UIViewFrame::height(*addImageButton_)});
        // The index only decides the gap: 0 means none. Adding one when the strip already has
        // children keeps the first new picture from touching the last old one.
        addSubview(pictures[i], held > 0 ? i + 1 : i);
    }
    // The offset that brings the end of the content to the view's right edge: content 340 in a
    // view of 230 gives 110.
    const double end = scrollView_->contentSize().width - UIViewFrame::width(*scrollView_);
    scrollView_->setContentOffset({end, 0}, true);
    placeScrollView();
}

void LumoMediaScrollView::addSubview(const graphics::Image& image, std::size_t index)
{
    const double h = side();
    auto thumbnail = makeThumbnail(image);
    thumbnail->contentImageView()->setImage(image);
    const double gap = getPositionForIndex(index);
    // The content width doubles as the append position. At width 130 with gap 10 and side 60, the
    // thumbnail starts at 140 and the width becomes 200.
    auto content = scrollView_->contentSize();
    UIViewFrame::setOrigin(*thumbnail, {content.width + gap, 0});
    scrollView_->addSubview(thumbnail);
    content.width += gap + h;
    scrollView_->setContentSize(content);
    images_.push_back(std::move(thumbnail));
}

void LumoMediaScrollView::completed(bool completed)
{
    if (!completed)
        return;
    // Takes over the button's place as well, leaving one gap at each screen edge.
    scrollView_->setFrame({kGap, UIViewFrame::y(*scrollView_), screenWidth() - 2 * kGap, side()});
    // addImageButton_ still owns the button afterwards, so code that reads its frame keeps a valid
    // object.
    addImageButton_->removeFromSuperview();
    for (const auto& thumbnail : images_)
        thumbnail->hideCancelImageView();
}

void LumoMediaScrollView::addImage(kit::Control& sender)
{
    if (addImage_)
        addImage_(sender);
}

// One or two thumbnails get an exact fit, with side 60 and gap 10 that is 60 or 130; from three
// on, the view takes the rest of the screen less one gap. The count must be at least 1, as 0 would
// give a negative width; both callers ensure this.
double LumoMediaScrollView::setScrollViewToWidthForImagesCount(std::size_t count, double scrollViewX) const
{
    const double h = side();
    if (count < 3) {
        const double n = static_cast<double>(count);
        return count == 1 ? h : n * h + (n - 1) * kGap;
    }
    return screenWidth() - (scrollViewX + kGap);
}

double LumoMediaScrollView::getPositionForIndex(std::size_t index) const { return index == 0 ? 0 : kGap; }

void LumoMediaScrollView::didSelectCancelImageForObject(LumoMixTaskShowImageView& thumbnail)
{
    // Kept alive through the callback, which may drop the owner's last reference.
    auto keep = std::static_pointer_cast<LumoMixTaskShowImageView>(thumbnail.shared_from_this());
    // Matches by pointer identity and drops only the strip's own record. The scroll view's
    // children and content size are not changed here; the callback receives the children as they
    // stand.
    std::erase(images_, keep);
    if (didSelectCancel_)
        didSelectCancel_(thumbnail, scrollView_->subviews(), *this);
}

void LumoMediaScrollView::didSelectContentImageForObject(LumoMixTaskShowImageView& thumbnail)
{
    if (didSelectContent_)
        didSelectContent_(thumbnail, *this);
}

// Needs a strip owned by a shared_ptr, like setup(). The item, an address or a picture, is stored
// on the thumbnail; showing it is left to the caller.
std::shared_ptr<LumoMixTaskShowImageView> LumoMediaScrollView::makeThumbnail(LumoMediaObject item)
{
    const double h = side();
    auto thumbnail = LumoMixTaskShowImageView::initWithSize({h, h}, LumoMixTaskShowImageView::kTypePlain);
    thumbnail->setDelegate(std::static_pointer_cast<LumoMediaScrollView>(shared_from_this()));
    thumbnail->setImageType(std::move(item));
    return thumbnail;
}

// Moves only the origin; the size set by the callers stays.
void LumoMediaScrollView::placeScrollView()
{
    UIViewFrame::setOrigin(
        *scrollView_, {UIViewFrame::right(*addImageButton_) + kGap, UIViewFrame::y(*addImageButton_)});
}
