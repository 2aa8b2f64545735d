/*
 * Looks the coordinate up at once and posts the answer, so the completion does not run inside the
 * request.
 */
#include "platform/devices/location/Geocoder.h"

#include "platform/devices/location/LocationSource.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/ThreadCheck.h"

namespace devices {

void Geocoder::reverseGeocodeLocation(const Location& location, Completion completion)
{
    LUMO_ASSERT_MAIN_THREAD();
    auto& source = LocationSource::shared();
    source.calls().record("reverseGeocodeLocation",
        {{"latitude", location.coordinate.latitude}, {"longitude", location.coordinate.longitude}});
    std::vector<Placemark> placemarks;
    // Starts as a failure; an entry replaces both values, and may itself carry an error.
    Error error{LocationErrorCode::kGeocodeFoundNoResult, "No result"};
    if (const auto* entry = source.geocodeEntry(location.coordinate)) {
        placemarks = entry->placemarks;
        error = entry->error;
    }
    if (!completion)
        return;
    // The block owns its copies and does not use the geocoder, so later changes to the table do
    // not alter this answer.
    foundation::RunLoop::main().post([completion = std::move(completion), placemarks = std::move(placemarks),
                                         error = std::move(error)] { completion(placemarks, error); });
}

} // namespace devices
