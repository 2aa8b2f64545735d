/*
 * Specialises the level-game home by replacing its data source and adding a notification object to
 * listen for. The id stored by initWithAdvantureId is read only when requestAdvanture runs, so it
 * must be in place by then; an empty id ends in the failure path without a request.
 */
#include "adventure/home/LumoAdvantureDetailsViewController.h"

#include "adventure/LumoSharedRequestForAdvanture.h"

namespace {

// Registration happens as a side effect of initialising this constant, before any screen is
// created by class name.
const bool lumoAdvantureDetailsViewControllerRegistered =
    (foundation::registerClasses<LumoAdvantureDetailsViewController>(), true);

} // namespace

std::shared_ptr<LumoAdvantureDetailsViewController> LumoAdvantureDetailsViewController::initWithAdvantureId(
    const foundation::Value& advantureId)
{
    auto screen = std::make_shared<LumoAdvantureDetailsViewController>();
    screen->advantureId = advantureId;
    return screen;
}

void LumoAdvantureDetailsViewController::viewDidLoad()
{
    (void)lumoAdvantureDetailsViewControllerRegistered;
    LumoAdvantureViewController::viewDidLoad();
    // Re-entry and next level reach a details screen only when the poster found one.
    observeEnterNotificationsWithObject(NotificationObjectMoreAdvanture);
}

LumoSharedRequest::Transfer LumoAdvantureDetailsViewController::requestAdvanture(
    LumoSharedRequest::Success success, LumoSharedRequest::Failure failure)
{
    return LumoSharedRequestForAdvanture::GetAdvantureDetailsByAdvantureId(
        advantureId, std::move(success), std::move(failure));
}
