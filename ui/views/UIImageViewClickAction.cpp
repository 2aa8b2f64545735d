/*
 * Offers two separate ways to enlarge a picture. The clickToShow path opens a LumoImageViewGesture
 * over a window and gives it a closing action that fades and removes it. The showImage path
 * animates a copy of the picture from its place to the screen's width, and hideImage reverses
 * this. That second path shares one Enlargement record, filled by showImage and cleared when the
 * return animation ends.
 */
#include "ui/views/UIImageViewClickAction.h"

#include "ui/views/UIViewFrame.h"

#include "platform/kit/Application.h"
#include "platform/kit/Screen.h"
#include "platform/kit/TapGestureRecognizer.h"
#include "platform/kit/Window.h"

namespace {

// The view whose picture is enlarged now, and its frame in window coordinates.
struct Enlargement {
    // Weak, so an enlargement does not keep the source view alive; a source that has gone also
    // stops blocking the next enlargement.
    std::weak_ptr<kit::View> imageView;
    kit::Rect homeFrame;
};

// Allocated once and never destroyed, so it remains usable while static objects are torn down at
// exit.
Enlargement& enlargement()
{
    static auto* current = new Enlargement();
    return *current;
}

} // namespace

// Call it once per view: each call adds a further recogniser.
void UIImageViewClickAction::clickToShow(kit::ImageView& imageView)
{
    imageView.setUserInteractionEnabled(true);
    auto recognizer = std::make_shared<kit::TapGestureRecognizer>([](kit::GestureRecognizer& tap) {
        if (tap.state() != kit::GestureRecognizer::Recognized)
            return;
        // The view is taken from the recogniser at tap time instead of being captured, so the
        // callback holds no pointer that could outlive it, and the picture shown is the one set at
        // that moment.
        if (const auto* tapped = dynamic_cast<const kit::ImageView*>(tap.view()))
            showImageInWindowForImageView(*tapped);
    });
    imageView.addGestureRecognizer(recognizer);
}

std::shared_ptr<LumoImageViewGesture> UIImageViewClickAction::showImageInWindow(const kit::ImageView& imageView)
{
    return showImageInWindowForImageView(imageView);
}

std::shared_ptr<LumoImageViewGesture> UIImageViewClickAction::showImageInWindowForImageView(
    const kit::ImageView& imageView)
{
    return showImageInWindow(imageView.image());
}

std::shared_ptr<LumoImageViewGesture> UIImageViewClickAction::showImageInWindow(const graphics::Image& image)
{
    const auto window = kit::Application::shared().keyOrFirstWindow();
    if (!window)
        return nullptr;
    auto viewer = LumoImageViewGesture::initWithFrame(window->bounds(), image);
    // The viewer keeps its closing action, so the action holds it weakly.
    std::weak_ptr<LumoImageViewGesture> weak = viewer;
    viewer->show(*window, [weak] {
        const auto shown = weak.lock();
        if (!shown)
            return;
        // The animation block holds the viewer strongly, while the completion holds it weakly and
        // does nothing if the viewer has already gone.
        kit::View::animate(
            kHideDuration, [shown] { shown->setAlpha(0); },
            [weak](bool) {
                if (const auto gone = weak.lock())
                    gone->removeFromSuperview();
            });
    });
    return viewer;
}

void UIImageViewClickAction::showImage(kit::ImageView& imageView)
{
    const auto window = kit::Application::shared().keyWindow();
    // Refuses a second enlargement while the source of the first is alive. The record is cleared
    // after the return animation, so a call during that animation is refused too.
    if (!window || enlargement().imageView.lock())
        return;
    const kit::Size screen = kit::Screen::main().size();
    auto backdrop = std::make_shared<kit::View>(kit::Rect{{0, 0}, screen});
    backdrop->setBackgroundColor(graphics::Color{0, 0, 0, 0.5});
    backdrop->setAlpha(0);

    // Measured before anything moves; the copy starts exactly over the source and later returns to
    // this frame.
    const kit::Rect home = imageView.convertRectTo(imageView.bounds(), nullptr);
    enlargement() = {imageView.shared_from_this(), home};

    const graphics::Image picture = imageView.image();
    auto enlarged = std::make_shared<kit::ImageView>(home);
    enlarged->setImage(picture);
    enlarged->setTag(kEnlargedImageTag);
    backdrop->addSubview(enlarged);
    window->addSubview(backdrop);
    backdrop->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([](kit::GestureRecognizer& tap) {
        if (tap.state() == kit::GestureRecognizer::Recognized)
            hideImage(tap);
    }));

    const kit::Size size = picture.size();
    // A 400 x 300 picture on a 375 x 667 screen becomes 300 * 375 / 400 = 281.25 high, with its
    // top at (667 - 281.25) / 2 = 192.875. A picture of zero width gets height 0 instead of a
    // division by zero.
    const double height = size.width > 0 ? size.height * screen.width / size.width : 0;
    auto* source = &imageView;
    kit::View::animate(kEnlargeDuration, [source, enlarged, backdrop, screen, height] {
        // The source fades out while its copy grows, so the picture seems to leave its place.
        source->setAlpha(0);
        enlarged->setFrame({0, (screen.height - height) / 2, screen.width, height});
        backdrop->setAlpha(1);
    });
}

void UIImageViewClickAction::hideImage(kit::GestureRecognizer& recognizer)
{
    kit::View* backdrop = recognizer.view();
    if (!backdrop)
        return;
    // Keeps the backdrop, and with it the enlarged copy, alive until the completion has removed
    // it; the animation block itself has just raw pointers.
    auto keep = backdrop->shared_from_this();
    kit::View* enlarged = backdrop->viewWithTag(kEnlargedImageTag);
    const kit::Rect home = enlargement().homeFrame;
    kit::View::animate(
        kReturnDuration,
        [enlarged, backdrop, home] {
            if (enlarged)
                enlarged->setFrame(home);
            backdrop->setAlpha(0);
        },
        [keep](bool) {
            // The source may have been freed meanwhile, in which case there is nothing to show
            // again. It has to be read before the record is cleared on the next step.
            if (const auto source = enlargement().imageView.lock())
                source->setAlpha(1);
            enlargement() = {};
            keep->removeFromSuperview();
        });
}
