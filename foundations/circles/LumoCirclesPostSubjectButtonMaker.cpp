/*
 * Builds a button from the class's two constants and keeps no reference to it, so the caller holds
 * the result.
 */
#include "foundations/circles/LumoCirclesPostSubjectButtonMaker.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIViewFrame.h"

std::shared_ptr<kit::Button> LumoCirclesPostSubjectButtonMaker::postSubjectButton()
{
    auto button = UIViewFrame::initWithSize<kit::Button>({kSide, kSide});
    button->setBackgroundImage(LumoBundleImage::named(kImageName), kit::ControlStates::Normal);
    return button;
}
