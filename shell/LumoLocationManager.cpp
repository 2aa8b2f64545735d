/*
 * Wraps a single map location service and passes its events to one weakly held delegate, ending
 * the search once a fix has a taker. Service events enter through ServiceDelegate, which looks up
 * the current delegate for each event. The first request for a signal puts a Relay in that
 * delegate slot; the relay sends on a subject and then calls the delegate it displaced. The
 * manager owns both helpers, so they live at least as long as it does.
 */
#include "shell/LumoLocationManager.h"

#include "platform/devices/location/Location.h"

using Operation = LumoLocationManagerDelegate::Operation;

// The location service's delegate: hands each event on to the wrapper's delegate when that
// answers it; a fix stops the service first.
class LumoLocationManager::ServiceDelegate : public outside::MapLocationServiceDelegate {
public:
    // Holds a plain reference to the manager, which is why the manager's destructor detaches this
    // object from the service.
    explicit ServiceDelegate(LumoLocationManager& owner) : owner_(owner) {}

    void willStartLocatingUser() override
    {
        if (auto d = receiver(Operation::WillStart))
            d->willStartLocatingUser();
    }
    void didStopLocatingUser() override
    {
        if (auto d = receiver(Operation::DidStop))
            d->didStopLocatingUser();
    }
    void didUpdateUserHeading(const outside::UserLocation& location) override
    {
        if (auto d = receiver(Operation::DidUpdateHeading))
            d->didUpdateUserHeading(location);
    }
    void didUpdateUserLocation(const outside::UserLocation& location) override
    {
        // Without a receiver the fix is dropped and the service keeps running.
        auto d = receiver(Operation::DidUpdateLocation);
        if (!d)
            return;
        // Stopping comes before delivery, so a receiver that calls startLocation from its handler
        // is not stopped again afterwards.
        owner_.stopLocation();
        d->didUpdateUserLocation(location);
    }
    void didFailToLocateUserWithError(const devices::Error& error) override
    {
        if (auto d = receiver(Operation::DidFail))
            d->didFailToLocateUserWithError(error);
    }

private:
    std::shared_ptr<LumoLocationManagerDelegate> receiver(Operation operation) const
    {
        // The lookup returns an owning pointer, so the delegate stays alive for the whole call
        // even if its last other owner lets go meanwhile.
        auto d = owner_.delegate();
        return d && d->answers(operation) ? d : nullptr;
    }

    LumoLocationManager& owner_;
};

// Turns each delegate call into a value of its signal, then forwards it to the delegate that
// was set before the relay, when that one answers the call.
class LumoLocationManager::Relay : public LumoLocationManagerDelegate {
public:
    explicit Relay(std::weak_ptr<LumoLocationManagerDelegate> forward) : forward_(std::move(forward)) {}

    void willStartLocatingUser() override
    {
        // Each handler here sends on its subject before it looks for the forward target, so the
        // signal gets the event even when the target is gone or does not answer.
        willStart->sendNext({});
        if (auto f = target(Operation::WillStart))
            f->willStartLocatingUser();
    }
    void didStopLocatingUser() override
    {
        didStop->sendNext({});
        if (auto f = target(Operation::DidStop))
            f->didStopLocatingUser();
    }
    void didUpdateUserHeading(const outside::UserLocation& location) override
    {
        heading->sendNext(location);
        if (auto f = target(Operation::DidUpdateHeading))
            f->didUpdateUserHeading(location);
    }
    void didUpdateUserLocation(const outside::UserLocation& location) override
    {
        fix->sendNext(location);
        if (auto f = target(Operation::DidUpdateLocation))
            f->didUpdateUserLocation(location);
    }
    void didFailToLocateUserWithError(const devices::Error& error) override
    {
        failure->sendNext(error);
        if (auto f = target(Operation::DidFail))
            f->didFailToLocateUserWithError(error);
    }

    // The subjects are created with the relay and kept for its lifetime, so signals handed out by
    // repeated calls come from the same source.
    std::shared_ptr<foundation::Subject<Nothing>> willStart = foundation::Subject<Nothing>::create();
    std::shared_ptr<foundation::Subject<Nothing>> didStop = foundation::Subject<Nothing>::create();
    std::shared_ptr<foundation::Subject<outside::UserLocation>> heading
        = foundation::Subject<outside::UserLocation>::create();
    std::shared_ptr<foundation::Subject<outside::UserLocation>> fix = foundation::Subject<outside::UserLocation>::create();
    std::shared_ptr<foundation::Subject<devices::Error>> failure = foundation::Subject<devices::Error>::create();

private:
    std::shared_ptr<LumoLocationManagerDelegate> target(Operation operation) const
    {
        auto f = forward_.lock();
        return f && f->answers(operation) ? f : nullptr;
    }

    // Weak, so the relay does not keep the displaced delegate alive; once that is gone, only the
    // signals carry events.
    std::weak_ptr<LumoLocationManagerDelegate> forward_;
};

LumoLocationManager& LumoLocationManager::shareInstance()
{
    static LumoLocationManager manager;
    return manager;
}

LumoLocationManager::LumoLocationManager()
    : locService_(outside::MapLocationService::create())
    , serviceDelegate_(std::make_shared<ServiceDelegate>(*this))
{
    locService_->setDelegate(serviceDelegate_);
    locService_->setDesiredAccuracy(devices::LocationAccuracy::kBestForNavigation);
}

LumoLocationManager::~LumoLocationManager()
{
    // The service can outlive the manager through pointers handed out by locService(); detaching
    // keeps it from calling into a destroyed one.
    if (locService_)
        locService_->setDelegate({});
}

void LumoLocationManager::startLocation()
{
    if (!locService_)
        return;
    locService_->stopUserLocationService();
    locService_->startUserLocationService();
}

void LumoLocationManager::stopLocation()
{
    if (locService_)
        locService_->stopUserLocationService();
}

LumoLocationManager::Relay& LumoLocationManager::relay()
{
    // The relay is built once and takes the delegate set at that moment as its forward target.
    // relay_ owns it because delegate_ is weak and would otherwise expire as soon as this function
    // returned.
    if (!relay_)
        relay_ = std::make_shared<Relay>(delegate_);
    // Installed as the delegate each time; installing it again changes nothing.
    delegate_ = relay_;
    return *relay_;
}

foundation::Signal<LumoLocationManager::Nothing> LumoLocationManager::signal_willStartLocatingUser()
{
    return relay().willStart->signal();
}

foundation::Signal<LumoLocationManager::Nothing> LumoLocationManager::signal_didStopLocatingUser()
{
    return relay().didStop->signal();
}

foundation::Signal<outside::UserLocation> LumoLocationManager::signal_didUpdateUserHeading()
{
    return relay().heading->signal();
}

foundation::Signal<outside::UserLocation> LumoLocationManager::signal_didUpdateUserLocation()
{
    return relay().fix->signal();
}

foundation::Signal<devices::Error> LumoLocationManager::signal_didFailToLocateUserWithError()
{
    return relay().failure->signal();
}
