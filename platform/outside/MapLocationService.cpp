/*
 * Sits between the device's location manager and a map delegate. The manager reports to a Relay,
 * which merges fixes and headings into the service's one UserLocation and passes it on at once,
 * while start and stop notices go through the main run loop. The relay and the posted tasks hold
 * the service weakly, so neither keeps it alive.
 */
#include "platform/outside/MapLocationService.h"

#include "platform/devices/location/LocationManager.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/ThreadCheck.h"

namespace outside {

// Turns the device manager's reports into the service's, for as long as the service lives.
class MapLocationService::Relay final : public devices::LocationManagerDelegate {
public:
    explicit Relay(std::weak_ptr<MapLocationService> service) : service_(std::move(service)) {}

    void didUpdateLocations(devices::LocationManager&, const std::vector<devices::Location>& fixes) override
    {
        // Locking keeps the service alive through the callback, even if the delegate drops the
        // last other reference to it.
        const auto service = service_.lock();
        if (!service || fixes.empty())
            return;
        // A batch of several fixes leads to one delegate call, carrying the last of them together
        // with any heading already known.
        service->userLocation_.location = fixes.back();
        if (const auto delegate = service->delegate_.lock())
            delegate->didUpdateUserLocation(service->userLocation_);
    }

    void didUpdateHeading(devices::LocationManager&, const devices::Heading& heading) override
    {
        const auto service = service_.lock();
        if (!service)
            return;
        service->userLocation_.heading = heading;
        if (const auto delegate = service->delegate_.lock())
            delegate->didUpdateUserHeading(service->userLocation_);
    }

    void didFailWithError(devices::LocationManager&, const devices::Error& error) override
    {
        const auto service = service_.lock();
        if (!service)
            return;
        if (const auto delegate = service->delegate_.lock())
            delegate->didFailToLocateUserWithError(error);
    }

private:
    std::weak_ptr<MapLocationService> service_;
};

namespace {

devices::CallLog& callLog()
{
    // Never destroyed: a service that outlives main may still record its stop.
    static auto* calls = new devices::CallLog();
    return *calls;
}

} // namespace

std::shared_ptr<MapLocationService> MapLocationService::create()
{
    // The private constructor rules out make_shared. The relay comes second because its weak
    // pointer needs an owning shared pointer to exist.
    std::shared_ptr<MapLocationService> service(new MapLocationService);
    service->relay_ = std::make_shared<Relay>(service);
    service->manager_ = devices::LocationManager::create();
    service->manager_->setDelegate(service->relay_);
    return service;
}

MapLocationService::~MapLocationService()
{
    if (manager_ && manager_->isUpdating())
        manager_->stopUpdatingLocation();
}

// Only stores the value; startUserLocationService() hands it to the manager.
void MapLocationService::setDesiredAccuracy(double metres)
{
    callLog().record("setDesiredAccuracy", {{"accuracy", metres}});
    desiredAccuracy_ = metres;
}

template <typename Tell> void MapLocationService::tellLater(Tell tell)
{
    // The delegate is looked up when the task runs, so one set after the call but before that turn
    // of the loop still gets the notice.
    foundation::RunLoop::main().post([weak = weak_from_this(), tell = std::move(tell)] {
        const auto service = weak.lock();
        if (!service)
            return;
        if (const auto delegate = service->delegate_.lock())
            tell(*delegate);
    });
}

void MapLocationService::startUserLocationService()
{
    LUMO_ASSERT_MAIN_THREAD();
    callLog().record("startUserLocationService");
    tellLater([](MapLocationServiceDelegate& delegate) { delegate.willStartLocatingUser(); });
    userLocation_.updating = true;
    manager_->setDesiredAccuracy(desiredAccuracy_);
    manager_->setDistanceFilter(devices::kDistanceFilterNone);
    // Permission is requested only while undecided, but updating starts either way, without
    // waiting for the user's choice.
    if (devices::LocationManager::authorizationStatus() == devices::LocationAuthorizationStatus::NotDetermined)
        manager_->requestWhenInUseAuthorization();
    manager_->startUpdatingLocation();
}

void MapLocationService::stopUserLocationService()
{
    LUMO_ASSERT_MAIN_THREAD();
    callLog().record("stopUserLocationService");
    // The check follows the record, so a stop while idle still shows in the call log.
    if (!userLocation_.updating)
        return;
    userLocation_.updating = false;
    manager_->stopUpdatingLocation();
    tellLater([](MapLocationServiceDelegate& delegate) { delegate.didStopLocatingUser(); });
}

devices::CallLog& MapLocationService::calls() { return callLog(); }

void MapLocationService::reset() { callLog().clear(); }

} // namespace outside
