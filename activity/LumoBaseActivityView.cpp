/*
 * Builds an activity pop-up whose card, buttons and tap handling exist only once open has run. The
 * factories fill in the picture and activity addresses; the caller then sets switches and
 * delegate, adds the view and calls open, which reads the frame, picture address and switches at
 * that moment. Touches come back through close, which only detaches the view, or through
 * clickBackGroundToActivity, which detaches it first and then reports the address.
 */
#include "activity/LumoBaseActivityView.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Screen.h"
#include "platform/kit/TapGestureRecognizer.h"

namespace {

constexpr double kCardWidthShare = 0.8;
constexpr double kCardHeightShare = 0.6;
constexpr double kPopupCardRadius = 10;
constexpr double kCloseSide = 25;
constexpr double kCloseInset = 30;
constexpr double kCloseTop = 10;
constexpr double kEnterHeight = 25;
constexpr double kEnterBottom = 45;

} // namespace

LumoBaseActivityView::LumoBaseActivityView(const kit::Rect& frame) : kit::View(frame) {}

std::shared_ptr<LumoBaseActivityView> LumoBaseActivityView::initWithImageUrl(std::string imageUrl, std::string activityUrl)
{
    const kit::Size screen = kit::Screen::main().size();
    return initWithFrame({0, 0, screen.width, screen.height}, std::move(imageUrl), std::move(activityUrl));
}

std::shared_ptr<LumoBaseActivityView> LumoBaseActivityView::initWithFrame(
    const kit::Rect& frame, std::string imageUrl, std::string activityUrl)
{
    // Shared ownership is required here: open and clickBackGroundToActivity both call
    // shared_from_this, which fails on a view no shared_ptr owns.
    auto view = std::make_shared<LumoBaseActivityView>(frame);
    view->bgImageUrl = std::move(imageUrl);
    view->activityUrl = std::move(activityUrl);
    return view;
}

void LumoBaseActivityView::open()
{
    // The card is centred by halving what the shares leave over. A 400 by 800 frame gives a card
    // of 320 by 480 at (40, 160).
    const double w = frame().width();
    const double h = frame().height();
    const double cardWidth = kCardWidthShare * w;
    const double cardHeight = kCardHeightShare * h;
    backgroundImageView_ = std::make_shared<kit::ImageView>(
        kit::Rect{(w - cardWidth) / 2, (h - cardHeight) / 2, cardWidth, cardHeight});
    // Both buttons and the tap recogniser are attached to this image view, so it has to accept
    // touches for them to work.
    backgroundImageView_->setUserInteractionEnabled(true);
    backgroundImageView_->layer().setCornerRadius(kPopupCardRadius);
    backgroundImageView_->layer().setMasksToBounds(true);
    backgroundImageView_->setBackgroundColor(graphics::Color::white());
    UIImageViewUrlString::setImageWithUrlString(
        *backgroundImageView_, foundation::Text(bgImageUrl), LumoBundleImage::named("image_placeholder"));
    addSubview(backgroundImageView_);

    // The view holds the card, the card its buttons, and these their handlers. A strong reference
    // in a handler would close that circle and keep the view alive after it left the screen.
    std::weak_ptr<LumoBaseActivityView> weak = std::static_pointer_cast<LumoBaseActivityView>(shared_from_this());
    if (showCloseButton) {
        // Positions are in the card's own coordinates. On a card 320 wide the button starts at 290
        // and ends at 315, 5 points from the edge.
        closeButton_ = std::make_shared<kit::Button>(kit::Rect{cardWidth - kCloseInset, kCloseTop, kCloseSide, kCloseSide});
        closeButton_->setImage(LumoBundleImage::named(kCloseImageName));
        closeButton_->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
            if (auto view = weak.lock())
                view->close();
        });
        backgroundImageView_->addSubview(closeButton_);
    }
    if (showDetailButton) {
        detailButton_ = std::make_shared<kit::Button>(
            kit::Rect{cardWidth / 4, cardHeight - kEnterBottom, cardWidth / 2, kEnterHeight});
        detailButton_->setBackgroundColor(graphics::Color::rgb(255, 0, 0));
        detailButton_->setTitle(LumoLocalizedString::localized(kEnterTitle));
        detailButton_->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
            if (auto view = weak.lock())
                view->clickBackGroundToActivity();
        });
        backgroundImageView_->addSubview(detailButton_);
    }
    if (tapBackgroundToActivity)
        backgroundImageView_->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([weak](kit::GestureRecognizer&) {
            if (auto view = weak.lock())
                view->clickBackGroundToActivity();
        }));
}

void LumoBaseActivityView::close() { removeFromSuperview(); }

void LumoBaseActivityView::clickBackGroundToActivity()
{
    // Held while it closes: the superview may hold the last reference.
    auto keep = shared_from_this();
    close();
    // The address is reported after removal, so the listener can put up a new screen without the
    // pop-up over it. If the listener no longer exists, the tap just closes the view.
    if (auto listener = delegate.lock())
        listener->didClickToActivityWithUrl(activityUrl);
}
