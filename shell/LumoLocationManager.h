#pragma once

// The one wrapper around the map service's location service. It asks for the best accuracy for
// navigation and stops after the first position fix, so each startLocation yields one fix. It
// hands fixes, headings and errors to a delegate, or as signals: the signal operations install
// a relay as the delegate that sends each call on its signal and forwards it to the delegate set
// before it. One instance for the run; main thread only.
#include "platform/devices/Error.h"
#include "platform/foundation/loop/Signal.h"
#include "platform/outside/MapLocationService.h"

#include <memory>

// Every operation is optional; answers() tells which ones a receiver implements.
class LumoLocationManagerDelegate {
public:
    enum class Operation { WillStart, DidStop, DidUpdateHeading, DidUpdateLocation, DidFail };
    virtual ~LumoLocationManagerDelegate() = default;
    virtual bool answers(Operation) const { return true; }
    virtual void willStartLocatingUser() {}
    virtual void didStopLocatingUser() {}
    virtual void didUpdateUserHeading(const outside::UserLocation&) {}
    virtual void didUpdateUserLocation(const outside::UserLocation&) {}
    virtual void didFailToLocateUserWithError(const devices::Error&) {}
};

class LumoLocationManager {
public:
    // A value without content.
    struct Nothing {};

    static LumoLocationManager& shareInstance();
    ~LumoLocationManager();

    const std::shared_ptr<outside::MapLocationService>& locService() const { return locService_; }
    std::shared_ptr<LumoLocationManagerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoLocationManagerDelegate>& delegate) { delegate_ = delegate; }

    // Stops the service and starts it again, so a fresh fix is sought every time.
    void startLocation();
    void stopLocation();

    foundation::Signal<Nothing> signal_willStartLocatingUser();
    foundation::Signal<Nothing> signal_didStopLocatingUser();
    foundation::Signal<outside::UserLocation> signal_didUpdateUserHeading();
    foundation::Signal<outside::UserLocation> signal_didUpdateUserLocation();
    foundation::Signal<devices::Error> signal_didFailToLocateUserWithError();

private:
    class ServiceDelegate;
    class Relay;
    LumoLocationManager();
    Relay& relay();

    std::shared_ptr<outside::MapLocationService> locService_;
    std::shared_ptr<ServiceDelegate> serviceDelegate_;
    std::weak_ptr<LumoLocationManagerDelegate> delegate_;
    std::shared_ptr<Relay> relay_;
};
