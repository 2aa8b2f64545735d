#pragma once

// The device's location manager: it takes a desired accuracy and a distance filter, asks the
// user for when-in-use permission, and while updating hands the fixes, headings and errors of the
// device (LocationSource) to its delegate on the main run loop.
//
// Every call is recorded in LocationSource::calls() with its arguments. Starting while the user
// refused access, or being refused while updating, reports error 1 (denied) soon after. Several managers may update at once; each
// gets every event. Main thread only.
#include "platform/devices/Error.h"
#include "platform/devices/location/Location.h"

#include <memory>
#include <optional>
#include <vector>

namespace devices {

class LocationManager;

class LocationManagerDelegate {
public:
    virtual ~LocationManagerDelegate() = default;
    virtual void didUpdateLocations(LocationManager&, const std::vector<Location>&) {}
    virtual void didUpdateHeading(LocationManager&, const Heading&) {}
    virtual void didFailWithError(LocationManager&, const Error&) {}
    virtual void didChangeAuthorizationStatus(LocationManager&, LocationAuthorizationStatus) {}
};

class LocationManager : public std::enable_shared_from_this<LocationManager> {
public:
    static std::shared_ptr<LocationManager> create();

    void setDelegate(std::weak_ptr<LocationManagerDelegate> delegate) { delegate_ = std::move(delegate); }

    double desiredAccuracy() const { return desiredAccuracy_; }
    void setDesiredAccuracy(double metres);
    double distanceFilter() const { return distanceFilter_; }
    void setDistanceFilter(double metres);

    static LocationAuthorizationStatus authorizationStatus();
    // Asks only while not determined; the user's answer (LocationSource::whenInUseAnswer) comes
    // back through the delegate soon after.
    void requestWhenInUseAuthorization();

    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdating() const { return updating_; }

    // The last known location of the device, from whichever manager got it.
    std::optional<Location> location() const;

private:
    friend class LocationSource;
    LocationManager() = default;

    std::shared_ptr<LocationManagerDelegate> delegate() const { return delegate_.lock(); }
    void failDenied();

    std::weak_ptr<LocationManagerDelegate> delegate_;
    double desiredAccuracy_ = LocationAccuracy::kBest;
    double distanceFilter_ = kDistanceFilterNone;
    bool updating_ = false;
};

} // namespace devices
