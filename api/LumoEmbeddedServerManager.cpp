/*
 * Runs an HTTP file server over the library folder and works out the address under which it can be
 * reached. A start creates the server, protects it with a secret and hidden folders, and only then
 * lets it listen; stop() discards it, so a later start begins afresh. The address signals build on
 * one another: getIPAddresses() lists the interfaces, getIPAddress() picks one or takes the
 * configured address, and signal_getServerURL() joins the result with the live server's port and
 * secret. Their blocks read httpServer_ and the settings through a plain this pointer, so the
 * manager must outlive any subscription.
 */
#include "api/LumoEmbeddedServerManager.h"

#include "app/config/LumoConfig.h"

#include "platform/foundation/process/AppFolders.h"
#include "platform/net/InterfaceAddresses.h"

#include <mutex>

namespace {

// The device type this client runs as.
foundation::Signal<long long> runEquipmentType()
{
    return foundation::Signal<long long>::just(LumoConfig::kRunEquipmentType);
}

// Yields an empty string when the local configuration or its server section is absent.
std::string configuredEmbeddedServerAddress()
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    if (!local || !local->localServerConfig)
        return {};
    return local->localServerConfig->embeddedServerAddress.str();
}

} // namespace

LumoEmbeddedServerManager& LumoEmbeddedServerManager::shareInstance()
{
    static std::once_flag once;
    static LumoEmbeddedServerManager* shared = nullptr;
    // The server starts inside the first call, so a listen address or port set on the shared
    // instance takes effect only after stop() and another start.
    std::call_once(once, [] {
        shared = new LumoEmbeddedServerManager(); // lives for the process
        shared->signal_startEmbeddedServer();
    });
    return *shared;
}

LumoEmbeddedServerManager::~LumoEmbeddedServerManager() { stop(); }

LumoEmbeddedServerManager::StartSignal LumoEmbeddedServerManager::signal_startEmbeddedServer()
{
    auto signal = StartSignal::create([this](const StartSignal::SubscriberPtr& subscriber) {
        if (httpServer_)
            return;
        // Every address carries a fresh secret, so other programs on the device that find the
        // port cannot name a file; the session key and the downloaded courses are never served.
        auto secret = net::FileServer::randomSecret();
        // Giving up before httpServer_ is assigned leaves the manager unstarted, so a later call
        // can try again.
        if (secret.empty()) {
            subscriber->sendError(net::Error{net::ErrorCode::kUnknown, "no random secret"});
            subscriber->sendCompleted();
            return;
        }
        httpServer_ = std::make_unique<net::FileServer>(foundation::AppFolders::library());
        // The secret and the hidden folders are set before start(), so no request can be answered
        // without them.
        httpServer_->setSecret(std::move(secret));
        httpServer_->hide(foundation::AppFolders::preferences());
        httpServer_->hide(foundation::AppFolders::library() / kCourseStoreFolderName);
        httpServer_->setServiceType(kServiceType);
        serviceType_ = kServiceType;
        std::string reason;
        const auto listening = httpServer_->start(listenAddress_, port_, &reason);
        if (listening)
            subscriber->sendNext(static_cast<std::uint16_t>(*listening));
        else
            subscriber->sendError(net::Error{net::ErrorCode::kUnknown, reason});
        subscriber->sendCompleted();
    });
    // Each call replaces the subject, even when a server already exists. Subscribing it here is
    // what runs the block above, so calling this method is enough to start the server.
    subject_ = StartSubject::create();
    signal.subscribe(subject_);
    return signal;
}

void LumoEmbeddedServerManager::stop()
{
    if (httpServer_)
        httpServer_->stop();
    // Pointers obtained from httpServer() are invalid after this.
    httpServer_.reset();
}

LumoEmbeddedServerManager::AddressSignal LumoEmbeddedServerManager::signal_getNetIPAddress() const
{
    return AddressSignal::create([this](const AddressSignal::SubscriberPtr& subscriber) {
        return getIPAddress(true).subscribe(
            [subscriber](const std::string& address) {
                subscriber->sendNext(address);
                subscriber->sendCompleted();
            },
            {}, [subscriber] { subscriber->sendCompleted(); });
    });
}

LumoEmbeddedServerManager::AddressSignal LumoEmbeddedServerManager::getIPAddress(bool preferIPv4) const
{
    return AddressSignal::create([preferIPv4](const AddressSignal::SubscriberPtr& subscriber) {
        static const char* const ipv4First[] = {
            "utun0/ipv4", "utun0/ipv6", "en0/ipv4", "en0/ipv6", "pdp_ip0/ipv4", "pdp_ip0/ipv6"};
        static const char* const ipv6First[] = {
            "utun0/ipv6", "utun0/ipv4", "en0/ipv6", "en0/ipv4", "pdp_ip0/ipv6", "pdp_ip0/ipv4"};
        std::optional<std::string> found;
        if (const auto addresses = getIPAddresses()) {
            // The interface outranks the family: with only "en0/ipv6" and "pdp_ip0/ipv4" present,
            // en0 wins even when IPv4 is preferred.
            for (const char* key : preferIPv4 ? ipv4First : ipv6First) {
                if (const auto at = addresses->find(key); at != addresses->end()) {
                    found = at->second;
                    break;
                }
            }
        }
        return runEquipmentType().subscribe([subscriber, found](long long type) {
            // Types below 2 use the configured address and ignore the lookup; a type above 2
            // completes without a value.
            if (type < 2)
                subscriber->sendNext(configuredEmbeddedServerAddress());
            else if (type == 2)
                subscriber->sendNext(found.value_or(kNoAddress));
            subscriber->sendCompleted();
        });
    });
}

LumoEmbeddedServerManager::AddressSignal LumoEmbeddedServerManager::signal_getServerURL() const
{
    return AddressSignal::create([this](const AddressSignal::SubscriberPtr& subscriber) {
        if (!httpServer_ || !httpServer_->isRunning()) {
            subscriber->sendCompleted();
            return foundation::Disposable();
        }
        // The port comes from the server, not from port_, which may be 0 to request a free one.
        const int port = httpServer_->port();
        const std::string secret = httpServer_->secret();
        return signal_getNetIPAddress().subscribe(
            [subscriber, port, secret](const std::string& address) {
                const bool ipv6 = address.find(':') != std::string::npos;
                subscriber->sendNext("http://" + (ipv6 ? "[" + address + "]" : address) + ":" +
                                     std::to_string(port) + "/" + secret + "/");
            },
            {}, [subscriber] { subscriber->sendCompleted(); });
    });
}

std::optional<std::map<std::string, std::string>> LumoEmbeddedServerManager::getIPAddresses()
{
    std::map<std::string, std::string> addresses;
    for (const auto& item : net::InterfaceAddresses::current()) {
        if (!item.up)
            continue;
        const bool ipv4 = item.family == net::InterfaceAddress::Family::IPv4;
        // The key format must match the tables in getIPAddress(): an IPv4 address of en0 is stored
        // under "en0/ipv4".
        addresses[item.name + (ipv4 ? "/ipv4" : "/ipv6")] = item.address;
    }
    if (addresses.empty())
        return std::nullopt;
    return addresses;
}
