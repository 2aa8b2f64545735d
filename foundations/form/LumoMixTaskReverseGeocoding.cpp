/*
 * Turns a position fix into a signal of a place name through a replaceable function held in one
 * slot for the whole process. Callers go through signal_reverseGeocodeLocationUserLocation, which
 * runs the slot's function and falls back to firstPlacemarkName when that yields no signal;
 * setGeocoding swaps the slot's content for later calls.
 */
#include "foundations/form/LumoMixTaskReverseGeocoding.h"

#include "platform/devices/location/Geocoder.h"
#include "platform/foundation/process/Slot.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Named = std::optional<LumoMixTaskReverseGeocoding::NameSignal>;

Named byDefault(const outside::UserLocation& fix) { return LumoMixTaskReverseGeocoding::firstPlacemarkName(fix); }

// A signal has no empty state, so the slot hands one out wrapped.
constinit foundation::Slot<Named(const outside::UserLocation&)> geocoding{&byDefault};

} // namespace

LumoMixTaskReverseGeocoding::NameSignal LumoMixTaskReverseGeocoding::signal_reverseGeocodeLocationUserLocation(
    const outside::UserLocation& fix)
{
    if (auto named = geocoding(fix))
        return std::move(*named);
    return firstPlacemarkName(fix);
}

void LumoMixTaskReverseGeocoding::setGeocoding(Geocoding function)
{
    // An empty function must be caught here: wrapped in the lambda below it would look installed
    // and throw bad_function_call at the next fix.
    if (!function) {
        geocoding.reset();
        return;
    }
    geocoding.set([function = std::move(function)](const outside::UserLocation& fix) -> Named { return function(fix); });
}

LumoMixTaskReverseGeocoding::NameSignal LumoMixTaskReverseGeocoding::firstPlacemarkName(const outside::UserLocation& fix)
{
    const auto location = fix.location;
    // The position is captured by itself, so the signal does not refer to the caller's fix, which
    // may be gone when someone subscribes.
    return NameSignal::create([location](const NameSignal::SubscriberPtr& subscriber) {
        if (!location) {
            subscriber->sendCompleted();
            return;
        }
        // The geocoder answers on the main run loop, also when it is gone by then.
        devices::Geocoder().reverseGeocodeLocation(*location,
            [subscriber](const std::vector<devices::Placemark>& placemarks, const devices::Error&) {
                if (!placemarks.empty() && !placemarks.front().name.empty())
                    subscriber->sendNext(placemarks.front().name);
                subscriber->sendCompleted();
            });
    });
}
