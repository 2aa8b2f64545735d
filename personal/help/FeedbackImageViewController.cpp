/*
 * Shows one picture for zooming and lets the user delete it. The bar button leads to
 * clickBarButtonItem, whose sheet calls deleteImage once the user confirms. The feedback page
 * isn't referenced directly: it learns of the deletion through a notification and clears its own
 * state.
 */
#include "personal/help/FeedbackImageViewController.h"

#include "personal/help/FeedbackViewController.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"

namespace {
const bool feedbackImageViewControllerRegistered = (foundation::registerClasses<FeedbackImageViewController>(), true);
}

std::shared_ptr<FeedbackImageViewController> FeedbackImageViewController::initWithImage(graphics::Image image)
{
    auto screen = std::make_shared<FeedbackImageViewController>();
    screen->image_ = std::move(image);
    return screen;
}

void FeedbackImageViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());
    auto self = std::static_pointer_cast<FeedbackImageViewController>(shared_from_this());
    navigationItem().setRightBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes({long(kDeleteType)}, self));

    const kit::Size screen = kit::Screen::main().size();
    scrollView_ = std::make_shared<kit::ScrollView>(view()->frame());
    scrollView_->setDelegate(self);
    scrollView_->setMinimumZoomScale(0.5);
    scrollView_->setMaximumZoomScale(2.0);
    // The frame is the screen's size less 64 in height: a 667-high screen gives 603. The content
    // size below is taken from it, so the two stay equal at scale 1.
    imageView_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, screen.width, screen.height - 64});
    imageView_->setImage(image_);
    scrollView_->addSubview(imageView_);
    scrollView_->setContentSize(imageView_->frame().size);
    view()->addSubview(scrollView_);
}

void FeedbackImageViewController::clickBarButtonItem(kit::Button&, unsigned long)
{
    sheet_ = kit::AlertController::actionSheet("", std::string(kCancelTitle), std::nullopt, {kDeleteTitle});
    // The screen owns the sheet and the sheet owns the callback, so a strong pointer here would
    // form a cycle and keep all of them alive.
    const std::weak_ptr<FeedbackImageViewController> weak
        = std::static_pointer_cast<FeedbackImageViewController>(shared_from_this());
    sheet_->setCallback([weak](long index) {
        // Index 0 is the first entry of the list given to the sheet, the delete title; another
        // index changes nothing.
        if (auto screen = weak.lock(); screen && index == 0)
            screen->deleteImage();
    });
    sheet_->show();
}

void FeedbackImageViewController::deleteImage()
{
    if (imageView_)
        imageView_->removeFromSuperview();
    // Posted before the pop, so the feedback page has been told before it starts to come back into
    // view.
    foundation::NotificationCenter::defaultCenter().post(FeedbackViewController::kDeleteNotification);
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}
