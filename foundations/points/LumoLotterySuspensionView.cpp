/*
 * Shows an animated picture that runs a handler when tapped. The constructor sets up the picture,
 * and the factory adds the tap recogniser that leads to callBack.
 */
#include "foundations/points/LumoLotterySuspensionView.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/NSObjectGestureRecognizer.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/process/AppFolders.h"

#include <filesystem>

LumoLotterySuspensionView::LumoLotterySuspensionView(kit::Size size) : kit::View(kit::Rect{kit::Point{0, 0}, size})
{
    setBackgroundColor(graphics::Color::clear());
    // The animation ships beside the pictures as a GIF file.
    const auto path = foundation::AppFolders::resources() / LumoBundleImage::kFolderName / kAnimationName;
    gifView_ = LumoGifImageView::initWithSize({kSide, kSide}, path);
    gifView_->setCenter({size.width / 2, size.height / 2});
    // With the picture out of touch handling, the tap lands on this view, which has the
    // recogniser.
    gifView_->setUserInteractionEnabled(false);
    addSubview(gifView_);
}

std::shared_ptr<LumoLotterySuspensionView> LumoLotterySuspensionView::initWithSize(kit::Size size)
{
    auto view = std::make_shared<LumoLotterySuspensionView>(size);
    // Added here and not in the constructor because the recogniser takes the shared pointer to the
    // view. A view made directly does not react to taps.
    view->addGestureRecognizer(NSObjectGestureRecognizer::addTapGestureRecognizerWithAction(
        &LumoLotterySuspensionView::tapGifView, view, 1, 1));
    return view;
}

void LumoLotterySuspensionView::tapGifView(kit::GestureRecognizer&)
{
    if (callBack)
        callBack();
}
