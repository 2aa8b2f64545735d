#pragma once

// The network status toward the service, read when asked and never cached: not reachable,
// reachable by Wi-Fi, or by a mobile network.
//
// The real probe asks, without sending anything, whether the system has a route to the probe
// host (a UDP socket connected to it; no packet leaves). The interface that route uses decides
// the kind: a mobile-data interface (wwan*, ppp*, rmnet*) gives "mobile", any other "Wi-Fi".
// Without a probe host it asks whether any interface other than loopback is up.
//
// Tests set a status instead; a set "not reachable" also makes the HTTP client fail every new
// request at once with -1009, as a phone without network does, and ends the requests then in
// flight with -1009, as a phone does when its link drops mid-request.
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace net {

enum class NetworkStatus { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaWWAN = 2 };

class Reachability {
public:
    static Reachability& shared();

    // Any thread. The real probe may resolve the host name (numeric hosts need no lookup).
    NetworkStatus status() const;
    bool isReachable() const { return status() != NetworkStatus::NotReachable; }

    void setProbeHost(std::string host);
    std::string probeHost() const;

    // Setting "not reachable" calls the connection-loss observer (on the calling thread).
    void setStatus(NetworkStatus status);
    // Back to the real probe.
    void useProbe();
    // True while a set status says "not reachable".
    bool simulatesNoConnection() const;
    // Called each time a status of "not reachable" is set; the HTTP client ends its transfers in
    // flight from it. One observer; it must not call back into this object's setters.
    void setConnectionLossObserver(std::function<void()> observer);

private:
    Reachability() = default;
    NetworkStatus probe(const std::string& host) const;

    mutable std::mutex mutex_;
    std::string probeHost_;
    std::optional<NetworkStatus> setStatus_;
    std::function<void()> connectionLost_;
};

} // namespace net
