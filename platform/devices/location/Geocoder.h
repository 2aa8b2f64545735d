#pragma once

// Reverse geocoding: a location to its placemarks, answered from the table of LocationSource.
// The completion runs on the main run loop with the placemarks (empty on error) and the error
// (empty on success), also when the geocoder itself is gone by then. Each request is recorded
// in LocationSource::calls(). Main thread only.
#include "platform/devices/Error.h"
#include "platform/devices/location/Location.h"

#include <functional>
#include <vector>

namespace devices {

class Geocoder {
public:
    using Completion = std::function<void(const std::vector<Placemark>& placemarks, const Error& error)>;

    void reverseGeocodeLocation(const Location& location, Completion completion);
};

} // namespace devices
