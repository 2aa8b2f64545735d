/*
 * Passes requests to the shared LocationSource, which holds the permission and the last fix for
 * all managers, while each manager keeps its own settings and updating flag. Starting attaches the
 * manager to the source and stopping detaches it. Permission answers and refusals are posted to
 * the main run loop with a weak pointer, so they reach the delegate after the request has
 * returned, and only if the manager still exists.
 */
#include "platform/devices/location/LocationManager.h"

#include "platform/devices/location/LocationSource.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/ThreadCheck.h"

namespace devices {

std::shared_ptr<LocationManager> LocationManager::create()
{
    // A shared_ptr must own the manager, since startUpdatingLocation() calls shared_from_this().
    return std::shared_ptr<LocationManager>(new LocationManager);
}

void LocationManager::setDesiredAccuracy(double metres)
{
    LocationSource::shared().calls().record("setDesiredAccuracy", {{"accuracy", metres}});
    desiredAccuracy_ = metres;
}

void LocationManager::setDistanceFilter(double metres)
{
    LocationSource::shared().calls().record("setDistanceFilter", {{"distance", metres}});
    distanceFilter_ = metres;
}

LocationAuthorizationStatus LocationManager::authorizationStatus() { return LocationSource::shared().authorizationStatus(); }

void LocationManager::requestWhenInUseAuthorization()
{
    LUMO_ASSERT_MAIN_THREAD();
    auto& source = LocationSource::shared();
    source.calls().record("requestWhenInUseAuthorization");
    if (source.authorizationStatus() != LocationAuthorizationStatus::NotDetermined)
        return;
    foundation::RunLoop::main().post([weak = weak_from_this()] {
        auto& device = LocationSource::shared();
        // Two requests made before the loop runs both post a block; the first settles the status
        // and the second ends here, so the change is reported once.
        if (device.authorizationStatus() != LocationAuthorizationStatus::NotDetermined)
            return;
        const auto answer = device.whenInUseAnswer();
        // Stored before the manager is looked up, so the answer holds even when the manager is
        // gone.
        device.setAuthorizationStatus(answer);
        const auto manager = weak.lock();
        // An answer of NotDetermined leaves the question open, and a later request asks again.
        if (!manager || answer == LocationAuthorizationStatus::NotDetermined)
            return;
        if (const auto delegate = manager->delegate())
            delegate->didChangeAuthorizationStatus(*manager, answer);
        // Tested after the delegate's call, because the delegate may stop the updates in it.
        if (manager->isUpdating() && device.isAuthorizationRefused())
            manager->failDenied();
    });
}

void LocationManager::startUpdatingLocation()
{
    LUMO_ASSERT_MAIN_THREAD();
    auto& source = LocationSource::shared();
    source.calls().record("startUpdatingLocation");
    // Set and attached even when access is refused; the block below needs the flag, and a stop
    // before it runs cancels the error.
    updating_ = true;
    source.attach(shared_from_this());
    if (!source.isAuthorizationRefused())
        return;
    foundation::RunLoop::main().post([weak = weak_from_this()] {
        if (const auto manager = weak.lock(); manager && manager->isUpdating())
            manager->failDenied();
    });
}

void LocationManager::failDenied()
{
    // The updating flag is left as it is, so a refused manager counts as updating until it is
    // stopped.
    if (const auto delegate = delegate_.lock())
        delegate->didFailWithError(*this, {LocationErrorCode::kDenied, "Location access denied"});
}

void LocationManager::stopUpdatingLocation()
{
    LUMO_ASSERT_MAIN_THREAD();
    auto& source = LocationSource::shared();
    source.calls().record("stopUpdatingLocation");
    updating_ = false;
    source.detach(this);
}

std::optional<Location> LocationManager::location() const { return LocationSource::shared().lastLocation(); }

} // namespace devices
