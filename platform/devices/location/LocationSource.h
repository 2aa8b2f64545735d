#pragma once

// The simulated whereabouts of the device, shared by every location manager and geocoder: the
// authorisation the user gave, the fixes, headings and errors the device comes up with, the last
// known location, and the table reverse geocoding answers from.
//
// Tests (and the demo run) inject events here. Each is delivered on the main run loop, in the
// order of injection, to the managers that were updating when it was injected and still are when
// it is delivered; fixes and headings reach no one while the authorisation is denied or
// restricted. An event injected while no manager updates is dropped. Main thread only.
#include "platform/devices/CallLog.h"
#include "platform/devices/Error.h"
#include "platform/devices/location/Location.h"

#include <memory>
#include <optional>
#include <vector>

namespace devices {

class LocationManager;

class LocationSource {
public:
    static LocationSource& shared();

    LocationAuthorizationStatus authorizationStatus() const { return status_; }
    // As if the user changed it in the settings; no manager is told.
    void setAuthorizationStatus(LocationAuthorizationStatus status) { status_ = status; }
    // What the user answers when asked for when-in-use permission (default: when in use).
    LocationAuthorizationStatus whenInUseAnswer() const { return whenInUseAnswer_; }
    void setWhenInUseAnswer(LocationAuthorizationStatus answer) { whenInUseAnswer_ = answer; }
    bool isAuthorizationRefused() const;

    void injectLocation(Location fix);
    void injectHeading(Heading heading);
    // Code 0 (unknown) or 1 (denied), as the device reports them.
    void injectError(Error error);

    // The last fix delivered to any manager.
    const std::optional<Location>& lastLocation() const { return lastLocation_; }

    // Reverse geocoding of a coordinate (matched to about a centimetre) answers these placemarks,
    // or this error; any other coordinate gets error 8 (no result).
    void setPlacemarks(Coordinate coordinate, std::vector<Placemark> placemarks);
    void setGeocodeError(Coordinate coordinate, Error error);

    // Calls made to managers and geocoders.
    CallLog& calls() { return calls_; }

    // Back to a fresh device: not determined, answer "when in use", no location, no managers,
    // empty table and log.
    void reset();

private:
    friend class LocationManager;
    friend class Geocoder;

    struct GeocodeEntry {
        Coordinate coordinate;
        std::vector<Placemark> placemarks;
        Error error;
    };

    LocationSource() = default;
    void attach(const std::shared_ptr<LocationManager>& manager);
    void detach(const LocationManager* manager);
    // Posts the event to the managers updating now.
    template <typename Deliver> void broadcast(Deliver deliver);
    const GeocodeEntry* geocodeEntry(const Coordinate& coordinate) const;

    LocationAuthorizationStatus status_ = LocationAuthorizationStatus::NotDetermined;
    LocationAuthorizationStatus whenInUseAnswer_ = LocationAuthorizationStatus::AuthorizedWhenInUse;
    std::optional<Location> lastLocation_;
    std::vector<std::weak_ptr<LocationManager>> updating_;
    std::vector<GeocodeEntry> geocodeTable_;
    CallLog calls_;
};

} // namespace devices
