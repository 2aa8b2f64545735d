/*
 * Managers that update are kept here as weak pointers, and each injected event takes the same
 * path: broadcast copies that list at injection and posts one task to the main run loop, which
 * hands the event to the delegates. Whatever a delivery lambda checks, such as the authorisation,
 * is therefore judged at delivery time. Geocoding answers sit apart in a small vector that is
 * searched linearly.
 */
#include "platform/devices/location/LocationSource.h"

#include "platform/devices/location/LocationManager.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/ThreadCheck.h"
#include "platform/foundation/process/Clock.h"

#include <algorithm>
#include <cmath>

namespace devices {

namespace {

// About a centimetre at the equator.
constexpr double kCoordinateTolerance = 1e-7;

bool near(const Coordinate& a, const Coordinate& b)
{
    // Each axis is compared on its own: latitudes 10 and 10.00000005 match, 10 and 10.000001 do
    // not.
    return std::abs(a.latitude - b.latitude) <= kCoordinateTolerance
        && std::abs(a.longitude - b.longitude) <= kCoordinateTolerance;
}

} // namespace

LocationSource& LocationSource::shared()
{
    // Never destroyed: objects that outlive main may still stop their managers.
    static auto* source = new LocationSource();
    return *source;
}

bool LocationSource::isAuthorizationRefused() const
{
    return status_ == LocationAuthorizationStatus::Denied || status_ == LocationAuthorizationStatus::Restricted;
}

template <typename Deliver> void LocationSource::broadcast(Deliver deliver)
{
    LUMO_ASSERT_MAIN_THREAD();
    std::erase_if(updating_, [](const auto& weak) { return weak.expired(); });
    if (updating_.empty())
        return;
    // The task owns a copy of the list, so delegates may start or stop managers during the loop
    // without disturbing it. The copied pointers are weak, so a queued event keeps no manager
    // alive.
    foundation::RunLoop::main().post([targets = updating_, deliver = std::move(deliver)] {
        for (const auto& weak : targets) {
            const auto manager = weak.lock();
            // A manager stopped by an earlier delivery of this event gets no more of it.
            if (manager && manager->isUpdating())
                deliver(*manager);
        }
    });
}

void LocationSource::injectLocation(Location fix)
{
    // A zero timestamp counts as unset and gets the time of injection, not of delivery.
    if (fix.timestamp == 0)
        fix.timestamp = foundation::Clock::now();
    broadcast([this, fix](LocationManager& manager) {
        if (isAuthorizationRefused())
            return;
        // Stored before the delegate is called, so a delegate that reads lastLocation() already
        // sees this fix. It is stored even when the manager has no delegate.
        lastLocation_ = fix;
        if (const auto delegate = manager.delegate())
            delegate->didUpdateLocations(manager, {fix});
    });
}

void LocationSource::injectHeading(Heading heading)
{
    if (heading.timestamp == 0)
        heading.timestamp = foundation::Clock::now();
    broadcast([this, heading](LocationManager& manager) {
        if (isAuthorizationRefused())
            return;
        if (const auto delegate = manager.delegate())
            delegate->didUpdateHeading(manager, heading);
    });
}

void LocationSource::injectError(Error error)
{
    // Unlike fixes and headings, errors skip the authorisation check, so a denial can still be
    // reported while access is refused.
    broadcast([error](LocationManager& manager) {
        if (const auto delegate = manager.delegate())
            delegate->didFailWithError(manager, error);
    });
}

void LocationSource::setPlacemarks(Coordinate coordinate, std::vector<Placemark> placemarks)
{
    // geocodeEntry returns the first match, so older entries for this spot must go before the new
    // one is added.
    std::erase_if(geocodeTable_, [&](const GeocodeEntry& entry) { return near(entry.coordinate, coordinate); });
    geocodeTable_.push_back({coordinate, std::move(placemarks), {}});
}

void LocationSource::setGeocodeError(Coordinate coordinate, Error error)
{
    std::erase_if(geocodeTable_, [&](const GeocodeEntry& entry) { return near(entry.coordinate, coordinate); });
    geocodeTable_.push_back({coordinate, {}, std::move(error)});
}

const LocationSource::GeocodeEntry* LocationSource::geocodeEntry(const Coordinate& coordinate) const
{
    const auto it = std::find_if(geocodeTable_.begin(), geocodeTable_.end(),
        [&](const GeocodeEntry& entry) { return near(entry.coordinate, coordinate); });
    // Points into the vector; setPlacemarks, setGeocodeError or reset may leave it dangling.
    return it == geocodeTable_.end() ? nullptr : &*it;
}

void LocationSource::attach(const std::shared_ptr<LocationManager>& manager)
{
    // Removing it first keeps a manager that is attached twice from getting each event twice.
    detach(manager.get());
    updating_.push_back(manager);
}

void LocationSource::detach(const LocationManager* manager)
{
    std::erase_if(updating_, [&](const auto& weak) {
        const auto alive = weak.lock();
        return !alive || alive.get() == manager;
    });
}

void LocationSource::reset()
{
    status_ = LocationAuthorizationStatus::NotDetermined;
    whenInUseAnswer_ = LocationAuthorizationStatus::AuthorizedWhenInUse;
    lastLocation_.reset();
    // Tasks already posted hold their own target list, so this does not withdraw them.
    updating_.clear();
    geocodeTable_.clear();
    calls_.clear();
}

} // namespace devices
