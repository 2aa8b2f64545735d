#pragma once

// The map service's location service: it locates the user with the device's location manager
// and tells its delegate, on the main run loop, that it will start, each heading, each user
// location, each failure, and that it stopped.
//
// Starting asks for when-in-use permission while that is not determined, then updates at the
// desired accuracy without a distance filter until stopped; failures do not stop it. A stop
// while not locating tells the delegate nothing. Calls are recorded in calls(). Main thread only.
#include "platform/devices/CallLog.h"
#include "platform/devices/Error.h"
#include "platform/devices/location/Location.h"

#include <memory>
#include <optional>

namespace devices {
class LocationManager;
}

namespace outside {

// The user as the map service sees them: the last fix and the last heading, each absent until
// the first one came.
struct UserLocation {
    std::optional<devices::Location> location;
    std::optional<devices::Heading> heading;
    bool updating = false;
};

class MapLocationServiceDelegate {
public:
    virtual ~MapLocationServiceDelegate() = default;
    virtual void willStartLocatingUser() {}
    virtual void didStopLocatingUser() {}
    virtual void didUpdateUserHeading(const UserLocation&) {}
    virtual void didUpdateUserLocation(const UserLocation&) {}
    virtual void didFailToLocateUserWithError(const devices::Error&) {}
};

class MapLocationService : public std::enable_shared_from_this<MapLocationService> {
public:
    static std::shared_ptr<MapLocationService> create();
    ~MapLocationService();

    void setDelegate(std::weak_ptr<MapLocationServiceDelegate> delegate) { delegate_ = std::move(delegate); }

    double desiredAccuracy() const { return desiredAccuracy_; }
    // Metres, or one of devices::LocationAccuracy; takes effect at the next start.
    void setDesiredAccuracy(double metres);

    void startUserLocationService();
    void stopUserLocationService();
    bool isLocating() const { return userLocation_.updating; }
    const UserLocation& userLocation() const { return userLocation_; }

    static devices::CallLog& calls();
    // Empties the log (between tests).
    static void reset();

private:
    class Relay;
    MapLocationService() = default;
    // Posts the call to the delegate on the main run loop, unless the service is gone by then.
    template <typename Tell> void tellLater(Tell tell);

    std::weak_ptr<MapLocationServiceDelegate> delegate_;
    double desiredAccuracy_ = devices::LocationAccuracy::kBest;
    std::shared_ptr<devices::LocationManager> manager_;
    std::shared_ptr<Relay> relay_;
    UserLocation userLocation_;
};

} // namespace outside
