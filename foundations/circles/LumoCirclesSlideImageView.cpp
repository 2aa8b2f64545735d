/*
 * Shows remote pictures as square thumbnails or one wide picture and opens a viewer when one is
 * tapped. The grid and the vote picture reuse the buttons made once in setUp(), while the
 * scrolling row makes its own. Loads are kept by index so that they can be cancelled before a
 * button gets new content, and their callbacks hold views weakly. A button's tag indexes
 * imageUrls_, which the photo browser then reads back through the data source methods. The strip
 * must be owned by a shared_ptr before pictures are laid out, because self() depends on it.
 */
#include "foundations/circles/LumoCirclesSlideImageView.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UIImageViewClickAction.h"

#include "platform/kit/Screen.h"
#include "platform/net/ImageLoader.h"

#include <algorithm>
#include <cmath>

namespace {

// A thumbnail button whose picture fills it, cropped by aspect fill.
class FillButton : public kit::Button {
public:
    explicit FillButton(const kit::Rect& frame = {}) : kit::Button(frame)
    {
        setClipsToBounds(true);
        imageView()->setContentMode(kit::ContentMode::ScaleAspectFill);
        imageView()->setClipsToBounds(true);
    }
    // Gives the picture the whole button instead of a rectangle fitted to its own size, so the
    // aspect fill set above has the full square to crop to.
    kit::Rect imageRectForContentRect(const kit::Rect& contentRect) const override { return contentRect; }
};

// The centred square of the picture itself.
graphics::Image centredSquare(const graphics::Image& image)
{
    // Crops work on the pixel grid.
    return UIImageFillColor::getPartOfImage(image, {0, 0, double(image.pixelWidth()), double(image.pixelHeight())});
}

// Loads the address: `show` gets the placeholder (or a memory hit) at once and the centred square
// of the downloaded picture later; a failed download keeps the placeholder.
template <typename Show>
std::shared_ptr<net::ImageLoad> loadSquare(const std::string& address, Show show)
{
    const graphics::Image placeholder = LumoBundleImage::named(LumoCirclesSlideImageView::kPlaceholderImageName);
    // No load starts for an empty address. The null result is stored like a real one, which works
    // because cancel() skips null entries.
    if (address.empty()) {
        show(placeholder);
        return nullptr;
    }
    net::ImageLoader::Options options;
    options.retryFailed = true;
    const std::string url = LumoCommonMethod::sourceUrlWithString(foundation::Value(address));
    return net::ImageLoader::shared().loadInto(
        url, placeholder, [](const graphics::Image&) {}, options,
        [show](const net::ImageLoadResult& result) {
            if (!result.error && !result.image.isNull())
                show(centredSquare(result.image));
        });
}

// Accepts an index past the end and an empty slot, so callers need no checks. The slot is reset
// after the cancel, which makes a second call do nothing.
void cancel(std::vector<std::shared_ptr<net::ImageLoad>>& loads, std::size_t index)
{
    if (index < loads.size() && loads[index]) {
        loads[index]->cancel();
        loads[index].reset();
    }
}

} // namespace

std::shared_ptr<LumoCirclesSlideImageView> LumoCirclesSlideImageView::init()
{
    auto strip = std::make_shared<LumoCirclesSlideImageView>();
    strip->setUp();
    return strip;
}

LumoCirclesSlideImageView::LumoCirclesSlideImageView() = default;

LumoCirclesSlideImageView::~LumoCirclesSlideImageView()
{
    // Slots that hold no load, such as those of empty addresses, are skipped by cancel().
    for (std::size_t i = 0; i < gridLoads_.size(); ++i)
        cancel(gridLoads_, i);
    for (std::size_t i = 0; i < scrollLoads_.size(); ++i)
        cancel(scrollLoads_, i);
}

std::shared_ptr<LumoCirclesSlideImageView> LumoCirclesSlideImageView::self()
{
    // Works only while a shared_ptr owns the strip, so it can't be called from the constructor or
    // the destructor.
    return std::static_pointer_cast<LumoCirclesSlideImageView>(shared_from_this());
}

void LumoCirclesSlideImageView::setUp()
{
    for (int i = 0; i < kGridButtonCount; ++i) {
        auto button = std::make_shared<FillButton>();
        // The tag is the button's place in the address list; clickButton() uses it as the page to
        // open.
        button->setTag(i);
        button->setHidden(true);
        addSubview(button);
        imageViewsArray_.push_back(button);
    }
    // One slot per button, so the grid and vote code can assign loads by index without growing the
    // vector.
    gridLoads_.resize(kGridButtonCount);
}

// Four pictures make a 2 by 2 block instead of a row of three with one left over. An empty list
// gives 0, so a caller that divides by the result must handle that case first.
long LumoCirclesSlideImageView::perRowItemCountForPicPathArray(const std::vector<std::string>& addresses)
{
    const long count = static_cast<long>(addresses.size());
    if (count < 4)
        return count;
    return count == 4 ? 2 : 3;
}

void LumoCirclesSlideImageView::setPicPathStringsArray(const std::vector<std::string>& addresses, double width)
{
    picPathStringsArray_ = addresses;
    // The full list is kept here, not just the shown part, so the browser can page on to pictures
    // past the 15th.
    imageUrls_ = addresses;
    // The grid has 15 buttons: it lays out and shows the first 15 addresses.
    const std::vector<std::string> shown(
        addresses.begin(), addresses.begin() + std::min<std::ptrdiff_t>(addresses.size(), kGridButtonCount));
    const auto count = static_cast<long>(shown.size());
    // Returns before the layout below, where zero thumbnails per row would mean a division by
    // zero. Running loads are cancelled, and the strip keeps its position and width but drops to
    // height 0.
    if (count == 0) {
        for (std::size_t i = 0; i < imageViewsArray_.size(); ++i) {
            cancel(gridLoads_, i);
            imageViewsArray_[i]->setHidden(true);
        }
        const kit::Rect frame = this->frame();
        setFrame({frame.x(), frame.y(), frame.width(), 0});
        return;
    }
    const long perRow = perRowItemCountForPicPathArray(shown);
    // The side always assumes three columns, so one or two pictures are no larger than those of a
    // full grid. A width of 330 gives 330 / 3 - 5 = 105, and a row of three then takes 3 * 105 + 2
    // * 5 = 325.
    const double side = width / 3 - kGap;
    std::weak_ptr<LumoCirclesSlideImageView> weak = self();
    for (long i = 0; i < static_cast<long>(imageViewsArray_.size()); ++i) {
        const auto& button = imageViewsArray_[std::size_t(i)];
        // Done for each button, also those about to be hidden; otherwise a late download for the
        // previous list could put its picture into a reused button.
        cancel(gridLoads_, std::size_t(i));
        if (i >= count) {
            button->setHidden(true);
            continue;
        }
        button->setHidden(false);
        // Column is the remainder and row the quotient: with three per row and a side of 105,
        // button 4 lands in column 1, row 1, at (110, 110).
        button->setFrame({double(i % perRow) * (side + kGap), double(i / perRow) * (side + kGap), side, side});
        // The buttons outlive each fill, so without this every refill would add one more tap
        // action. It also removes the vote picture's action from the first button.
        button->removeActions(this);
        button->addAction(
            kit::ControlEvent::TouchUpInside,
            [weak](kit::Control& sender) {
                if (auto strip = weak.lock())
                    strip->clickButton(sender);
            },
            this);
        std::weak_ptr<kit::Button> weakButton = button;
        // Replaces the picture of the previous address while the new one is loading. It has to
        // come before the load, or it could overwrite a picture delivered at once.
        button->setImage(LumoBundleImage::named(kPlaceholderImageName));
        gridLoads_[std::size_t(i)] = loadSquare(shown[std::size_t(i)], [weakButton](const graphics::Image& image) {
            if (auto b = weakButton.lock())
                b->setImage(image);
        });
    }
    // Division rounded up: five pictures at three per row give (5 + 2) / 3 = 2 rows, and with a
    // side of 105 a height of 2 * 105 + 5 = 215.
    const long rows = (count + perRow - 1) / perRow;
    const kit::Rect frame = this->frame();
    setFrame({frame.x(), frame.y(), side * double(perRow) + double(perRow - 1) * kGap,
        side * double(rows) + double(rows - 1) * kGap});
}

// For type 2 only the first button is used; the addresses and the width go unread and the strip's
// own frame is left alone. A null topic or another type changes nothing.
void LumoCirclesSlideImageView::picPathStringsArray(
    const std::vector<std::string>& addresses, const std::shared_ptr<LumoDiscussSubjectInfo>& info, double width)
{
    if (!info)
        return;
    if (info->circlesType == 1) {
        setPicPathStringsArray(addresses, width);
        return;
    }
    if (info->circlesType != 2 || imageViewsArray_.empty())
        return;
    const auto& button = imageViewsArray_[0];
    button->setHidden(false);
    // The width comes from the screen, not from the strip: a screen 375 wide gives a picture 345
    // by 150.
    button->setFrame({0, 0, kit::Screen::main().size().width - 30, kVoteHeight});
    button->imageView()->setContentMode(kit::ContentMode::ScaleAspectFill);
    button->removeActions(this);
    cancel(gridLoads_, 0);
    const std::string imgURL = info->imgURL.str();
    // The tap action was removed above and is not added again here, so the shipped picture does
    // not react to taps.
    if (imgURL.empty()) {
        button->setImage(LumoBundleImage::named(kVoteImageName));
        return;
    }
    std::weak_ptr<LumoCirclesSlideImageView> weak = self();
    button->addAction(
        kit::ControlEvent::TouchUpInside,
        [weak](kit::Control& sender) {
            if (auto strip = weak.lock())
                strip->imageShow(sender);
        },
        this);
    const graphics::Image placeholder = LumoBundleImage::named(kPlaceholderImageName);
    button->setImage(placeholder);
    net::ImageLoader::Options options;
    options.retryFailed = true;
    std::weak_ptr<kit::Button> weakButton = button;
    gridLoads_[0] = net::ImageLoader::shared().loadInto(
        LumoCommonMethod::sourceUrlWithString(foundation::Value(imgURL)), placeholder, [](const graphics::Image&) {},
        options, [weak, weakButton](const net::ImageLoadResult& result) {
            auto strip = weak.lock();
            auto b = weakButton.lock();
            if (!strip || !b || result.error || result.image.isNull())
                return;
            // The whole picture is kept, uncropped, because imageShow() opens this one in full
            // screen.
            strip->imageDownload_ = result.image;
            b->setImage(result.image);
        });
}

std::shared_ptr<LumoCirclesSlideImageView> LumoCirclesSlideImageView::initWithSize(
    kit::Size size, const std::vector<std::string>& imageArray)
{
    auto strip = std::make_shared<LumoCirclesSlideImageView>();
    strip->setFrame({0, 0, size.width, size.height});
    // The frame is set first because setUpScrolling() takes its sizes from the bounds. setUp() is
    // not called on this path, so imageViewsArray_ stays empty.
    strip->setUpScrolling(imageArray);
    return strip;
}

void LumoCirclesSlideImageView::setUpScrolling(const std::vector<std::string>& addresses)
{
    imageUrls_ = addresses;
    buttons_.clear();
    const kit::Size size = bounds().size;
    const double side = std::min(size.width, size.height);
    scrollView_ = std::make_shared<kit::ScrollView>(kit::Rect{0, kScrollTop, size.width, side});
    scrollView_->setShowsHorizontalScrollIndicator(true);
    scrollView_->setBounces(false);
    scrollView_->setScrollsToTop(false);
    // It spans the strip's width also when the strip is widened after it is made.
    scrollView_->setAutoresizingMask(kit::Autoresizing::FlexibleWidth);
    addSubview(scrollView_);
    // A provisional width; the real one is known only after the loop has placed the last
    // thumbnail.
    auto content = std::make_shared<kit::View>(kit::Rect{0, 0, size.width, side});
    scrollView_->addSubview(content);

    std::weak_ptr<LumoCirclesSlideImageView> weak = self();
    double x = 0;
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        x += kScrollGap;
        auto button = std::make_shared<kit::Button>(kit::Rect{x, 0, side, side});
        x += side;
        button->setTag(static_cast<int>(i));
        button->setClipsToBounds(true);
        button->setEnabled(imagesCanClick_);
        button->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control& sender) {
            if (auto strip = weak.lock())
                strip->clickButton(sender);
        });
        content->addSubview(button);
        buttons_.push_back(button);
        auto imageView = std::make_shared<kit::ImageView>(kit::Rect{0, 0, size.width, size.height});
        imageView->setFrame(button->bounds());
        imageView->setContentMode(kit::ContentMode::ScaleAspectFill);
        imageView->setClipsToBounds(true);
        // The picture covers its button, so it must let touches through for the tap to reach the
        // button.
        imageView->setUserInteractionEnabled(false);
        button->addSubview(imageView);
        // Overwritten on each pass, so it ends up as the last thumbnail's view.
        imageView_ = imageView;
        std::weak_ptr<kit::ImageView> weakView = imageView;
        // The centred square of the picture itself, as in the grid.
        scrollLoads_.push_back(loadSquare(addresses[i], [weakView](const graphics::Image& image) {
            if (auto v = weakView.lock())
                v->setImage(image);
        }));
    }
    // Adds the closing gap: three thumbnails of side 80 leave x at 3 * (10 + 80) = 270, which
    // makes 280.
    const double contentWidth = x + kScrollGap;
    content->setFrame({0, 0, contentWidth, side});
    scrollView_->setContentSize({contentWidth, side});
}

void LumoCirclesSlideImageView::setImagesCanClick(bool canClick)
{
    // Stored as well as applied, so that thumbnails made later start in the same state.
    imagesCanClick_ = canClick;
    for (const auto& button : buttons_)
        button->setEnabled(canClick);
}

void LumoCirclesSlideImageView::clickButton(kit::Control& button)
{
    if (imageUrls_.empty())
        return;
    auto browser = std::make_shared<LumoPhotoBrowserViewController>();
    browser->setDataSource(self());
    const long count = static_cast<long>(imageUrls_.size());
    // Keeps the page inside the list whatever the tag is. The empty check above matters here,
    // since a clamp with an upper bound of -1 would be undefined.
    browser->setCurrentPage(std::clamp<long>(button.tag(), 0, count - 1));
    browser->show();
}

void LumoCirclesSlideImageView::imageShow(kit::Control&)
{
    // Before the download has completed the viewer shows the placeholder the button shows.
    if (imageDownload_.isNull()) {
        if (!imageViewsArray_.empty())
            UIImageViewClickAction::showImageInWindow(*imageViewsArray_[0]->imageView());
        return;
    }
    UIImageViewClickAction::showImageInWindow(imageDownload_);
}

long LumoCirclesSlideImageView::numberOfPhotosInPickerBrowser(LumoPhotoBrowserViewController&)
{
    return static_cast<long>(imageUrls_.size());
}

std::shared_ptr<LumoPhotoBrowserPhoto> LumoCirclesSlideImageView::photoBrowserPhotoAtIndex(
    LumoPhotoBrowserViewController&, long index)
{
    // An index outside the list gives null instead of reading past the vector.
    if (index < 0 || index >= static_cast<long>(imageUrls_.size()))
        return nullptr;
    // The same conversion as for the thumbnails, so both ask for the same URL.
    const std::string url = LumoCommonMethod::sourceUrlWithString(foundation::Value(imageUrls_[std::size_t(index)]));
    return LumoPhotoBrowserPhoto::photoAnyImageObjWith(LumoPhotoBrowserURL{url});
}
