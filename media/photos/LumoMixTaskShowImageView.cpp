/*
 * A thumbnail is built in two steps: a factory makes the shared object, then setupMixType stacks
 * the sub-views for the mix type and attaches one tap recogniser. Taps arrive in selectView, which
 * compares their position with the delete mark's corner and calls the delegate.
 * hideCancelImageView later sets isMaxCount_, after which selectView no longer tests that corner.
 * The constructor alone leaves a view without sub-views or taps.
 */
#include "media/photos/LumoMixTaskShowImageView.h"

#include "ui/views/NSObjectGestureRecognizer.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UIViewFrame.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/graphics/Font.h"
#include "platform/kit/GestureRecognizer.h"

namespace {

constexpr double kHideDuration = 0.3;
constexpr graphics::Color kBadgeColor = graphics::Color::rgb(235, 85, 89);

std::shared_ptr<kit::ImageView> markImageView(const char* name, kit::ContentMode mode)
{
    auto view = std::make_shared<kit::ImageView>();
    const auto image = LumoBundleImage::named(name);
    // The same picture serves both states, so highlighting the view doesn't change the mark.
    view->setImage(image);
    view->setHighlightedImage(image);
    view->setContentMode(mode);
    view->setClipsToBounds(true);
    return view;
}

} // namespace

std::shared_ptr<LumoMixTaskShowImageView> LumoMixTaskShowImageView::initWithSize(kit::Size size, unsigned mixType)
{
    auto view = UIViewFrame::initWithSize<LumoMixTaskShowImageView>(size);
    view->setupMixType(mixType);
    return view;
}

std::shared_ptr<LumoMixTaskShowImageView> LumoMixTaskShowImageView::initWithFrame(
    const kit::Rect& frame, unsigned mixType)
{
    auto view = std::make_shared<LumoMixTaskShowImageView>(frame);
    // Setup can't move into the constructor: it calls shared_from_this, which needs the object to
    // be owned by a shared_ptr already.
    view->setupMixType(mixType);
    return view;
}

LumoMixTaskShowImageView::LumoMixTaskShowImageView(const kit::Rect& frame) : kit::View(frame) { }

void LumoMixTaskShowImageView::setupMixType(unsigned mixType)
{
    isMaxCount_ = false;
    status_ = 0;

    contentImageView_ = std::make_shared<kit::ImageView>(bounds());
    const auto white = UIImageFillColor::imageWithFillColor(graphics::Color::white());
    contentImageView_->setImage(white);
    contentImageView_->setHighlightedImage(white);
    contentImageView_->setContentMode(kit::ContentMode::ScaleAspectFill);
    contentImageView_->setClipsToBounds(true);
    addSubview(contentImageView_);

    const double width = UIViewFrame::width(*contentImageView_);
    // On a thumbnail 80 pt wide the corner runs from x = 65 to 80 and from y = 0 to 15.
    const kit::Rect corner{width - kMarkSide, 0, kMarkSide, kMarkSide};
    if (mixType == kTypeCount) {
        contentLabel_ = std::make_shared<kit::Label>(corner);
        contentLabel_->setText("");
        contentLabel_->setTextColor(graphics::Color::white());
        contentLabel_->setBackgroundColor(kBadgeColor);
        contentLabel_->setFont(graphics::Font::system(12));
        contentLabel_->setTextAlignment(kit::TextAlignment::Center);
        contentLabel_->setClipsToBounds(true);
        contentLabel_->layer().setCornerRadius(kMarkSide / 2);
        addSubview(contentLabel_);
    } else {
        cancelImageView_ = markImageView("btn_delete_image", kit::ContentMode::ScaleToFill);
        cancelImageView_->setFrame(corner);
        cancelImageView_->layer().setCornerRadius(kMarkSide / 2);
        addSubview(cancelImageView_);
        if (mixType == kTypePlay || mixType == kTypeTime) {
            topImageView_ = markImageView(mixType == kTypePlay ? "play" : "time", kit::ContentMode::ScaleToFill);
            // Undoes the clipping that markImageView turned on. The overlay covers the whole view
            // and lies above the delete mark, which does no harm to deletes because selectView
            // goes by the tap's coordinates, not by the sub-view hit.
            topImageView_->setClipsToBounds(false);
            topImageView_->setFrame(bounds());
            addSubview(topImageView_);
        }
    }

    auto self = std::static_pointer_cast<LumoMixTaskShowImageView>(shared_from_this());
    addGestureRecognizer(
        NSObjectGestureRecognizer::addTapGestureRecognizerWithAction(&LumoMixTaskShowImageView::selectView, self, 1, 1));
}

void LumoMixTaskShowImageView::selectView(kit::GestureRecognizer& recognizer)
{
    const kit::Point p = recognizer.locationIn(contentImageView_.get());
    const double width = UIViewFrame::width(*contentImageView_);
    bool isDelete = false;
    // Types without a delete mark report content taps only. With a width of 80 and a 15 pt mark, a
    // tap at (70, 10) is a delete and one at (60, 10) a content tap; the corner's edges count as
    // inside.
    if (cancelImageView_ && !isMaxCount_) {
        const double markWidth = UIViewFrame::width(*cancelImageView_);
        const double markHeight = UIViewFrame::height(*cancelImageView_);
        isDelete = p.y >= 0 && p.y <= markHeight && p.x >= width - markWidth && p.x <= width;
    }
    // The delegate is held weakly, so a tap after its owner has gone is dropped; the local pointer
    // keeps it alive through the call.
    const auto target = delegate();
    if (!target)
        return;
    if (isDelete)
        target->didSelectCancelImageForObject(*this);
    else
        target->didSelectContentImageForObject(*this);
}

void LumoMixTaskShowImageView::hideCancelImageView()
{
    // The completion holds the thumbnail weakly, so one released during the animation isn't kept
    // alive for the flag. Until the flag is set a tap in the corner still counts as a delete,
    // because selectView doesn't look at whether the mark is hidden.
    auto weak = std::weak_ptr<kit::View>(shared_from_this());
    kit::View::animate(
        kHideDuration,
        [this] {
            if (cancelImageView_)
                cancelImageView_->setHidden(true);
        },
        [weak](bool) {
            if (auto alive = weak.lock())
                static_cast<LumoMixTaskShowImageView&>(*alive).isMaxCount_ = true;
        });
}
