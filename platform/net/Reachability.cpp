/*
 * Answers status() from one of three sources, in this order: a status that was set, a route probe
 * when a probe host is known, or else a scan of the interfaces. The probe takes the local address
 * the system picks for the route and looks up which interface holds it, to tell mobile data from
 * Wi-Fi. One mutex guards the set status, the probe host and the observer; it is released before
 * any network query or observer call.
 */
#include "platform/net/Reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

namespace net {
namespace {

bool isMobileInterface(std::string_view name)
{
    return name.starts_with("wwan") || name.starts_with("ppp") || name.starts_with("rmnet");
}

// Compares the address bytes alone, without the port. An interface entry may have no address,
// hence the null test; families other than IPv4 and IPv6 never match.
bool sameAddress(const sockaddr* a, const sockaddr_storage& b)
{
    if (!a || a->sa_family != b.ss_family)
        return false;
    if (a->sa_family == AF_INET)
        return std::memcmp(&reinterpret_cast<const sockaddr_in*>(a)->sin_addr,
                   &reinterpret_cast<const sockaddr_in*>(&b)->sin_addr, sizeof(in_addr)) == 0;
    if (a->sa_family == AF_INET6)
        return std::memcmp(&reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr,
                   &reinterpret_cast<const sockaddr_in6*>(&b)->sin6_addr, sizeof(in6_addr)) == 0;
    return false;
}

// The kind of the interface that holds the local address (Wi-Fi unless it is a mobile one).
NetworkStatus kindOfInterface(const sockaddr_storage& local)
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return NetworkStatus::ReachableViaWiFi;
    // This value also stands when no listed interface holds the local address.
    NetworkStatus kind = NetworkStatus::ReachableViaWiFi;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next)
        if (sameAddress(entry->ifa_addr, local) && isMobileInterface(entry->ifa_name))
            kind = NetworkStatus::ReachableViaWWAN;
    freeifaddrs(list);
    return kind;
}

NetworkStatus anyInterfaceUp()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return NetworkStatus::NotReachable;
    NetworkStatus status = NetworkStatus::NotReachable;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        const bool up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
        const bool hasAddress = entry->ifa_addr &&
            (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6);
        if (!up || !hasAddress || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        // A mobile interface counts only while nothing better was found, and a later Wi-Fi one
        // replaces it, so the order of the list does not matter: rmnet0 before or after wlan0
        // gives Wi-Fi.
        if (isMobileInterface(entry->ifa_name)) {
            if (status == NetworkStatus::NotReachable)
                status = NetworkStatus::ReachableViaWWAN;
        } else {
            status = NetworkStatus::ReachableViaWiFi;
        }
    }
    freeifaddrs(list);
    return status;
}

} // namespace

Reachability& Reachability::shared()
{
    // Allocated once and never deleted, so it stays usable while other static objects are
    // destroyed at exit.
    static Reachability* instance = new Reachability();
    return *instance;
}

NetworkStatus Reachability::status() const
{
    // The host is copied out so that the probe, which may wait on a name lookup, runs without the
    // lock and cannot block the setters.
    std::string host;
    {
        std::lock_guard lock(mutex_);
        if (setStatus_)
            return *setStatus_;
        host = probeHost_;
    }
    return host.empty() ? anyInterfaceUp() : probe(host);
}

NetworkStatus Reachability::probe(const std::string& host) const
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_DGRAM;
    // The first try accepts numeric addresses only and so needs no lookup; a host name fails it
    // and is resolved by the second try with the flag cleared.
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), "80", &hints, &found) != 0) {
        hints.ai_flags = 0;
        if (getaddrinfo(host.c_str(), "80", &hints, &found) != 0)
            return NetworkStatus::NotReachable;
    }
    NetworkStatus status = NetworkStatus::NotReachable;
    // Tries the resolved addresses in turn and stops at the first with a route, so a host with an
    // IPv6 address the device cannot reach may still succeed over IPv4.
    for (addrinfo* entry = found; entry && status == NetworkStatus::NotReachable; entry = entry->ai_next) {
        const int socket = ::socket(entry->ai_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (socket < 0)
            continue;
        // Connecting a datagram socket only picks the route; nothing is sent.
        sockaddr_storage local{};
        socklen_t length = sizeof local;
        // After the connect, getsockname gives the local address chosen for the route, which
        // identifies the interface.
        if (::connect(socket, entry->ai_addr, entry->ai_addrlen) == 0 &&
            getsockname(socket, reinterpret_cast<sockaddr*>(&local), &length) == 0)
            status = kindOfInterface(local);
        ::close(socket);
    }
    freeaddrinfo(found);
    return status;
}

void Reachability::setProbeHost(std::string host)
{
    std::lock_guard lock(mutex_);
    probeHost_ = std::move(host);
}

std::string Reachability::probeHost() const
{
    std::lock_guard lock(mutex_);
    return probeHost_;
}

void Reachability::setStatus(NetworkStatus status)
{
    // The observer is copied under the lock and called after it is released: the mutex is not
    // recursive, so an observer that asked for status() under the lock would deadlock.
    std::function<void()> lost;
    {
        std::lock_guard lock(mutex_);
        setStatus_ = status;
        if (status == NetworkStatus::NotReachable)
            lost = connectionLost_;
    }
    if (lost)
        lost();
}

void Reachability::setConnectionLossObserver(std::function<void()> observer)
{
    std::lock_guard lock(mutex_);
    connectionLost_ = std::move(observer);
}

void Reachability::useProbe()
{
    std::lock_guard lock(mutex_);
    setStatus_.reset();
}

bool Reachability::simulatesNoConnection() const
{
    std::lock_guard lock(mutex_);
    // An empty optional never equals a value, so this is false while the real probe is in use.
    return setStatus_ == NetworkStatus::NotReachable;
}

} // namespace net
