#pragma once

// The beacon vendor's ranging client, as a stand-in: the application ranges the beacons of a
// list of proximity UUIDs and gets, in every delivery, the beacons seen, the region and an
// error or none, until it stops.
//
// A start replaces the earlier regions and completion. Each text becomes the region of its
// UUID; a text that is not a UUID (see Uuid) is refused without failing: it is left out and the
// others are ranged. Ranging runs while at least one region is ranged, from a start until a
// stop or a start without any usable text.
//
// Nothing is received from the air: deliveries are injected by tests (or the demo run), any
// number of times, and reach the completion on the main run loop. After a stop, or a later
// start, no delivery injected before it arrives at the old completion; while not ranging,
// injections are refused. Every start and stop is recorded. Main thread only.
#include "platform/outside/ServiceError.h"
#include "platform/outside/Uuid.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace outside {

enum class Proximity : int { Unknown = 0, Immediate = 1, Near = 2, Far = 3 };

struct Beacon {
    std::optional<Uuid> proximityUuid;
    int major = 0;
    int minor = 0;
    Proximity proximity = Proximity::Unknown;
    // Estimated distance in metres; below 0 when unknown.
    double accuracy = -1;
    // Received signal strength in dBm; 0 when unknown.
    int rssi = 0;
};

struct BeaconRegion {
    Uuid proximityUuid;
    bool operator==(const BeaconRegion&) const = default;
};

// One call of startRanging (with the regions it made) or of stopRanging.
struct RangingCall {
    enum class Kind { Start, Stop };
    Kind kind = Kind::Start;
    std::vector<std::string> uuidTexts;
    std::vector<BeaconRegion> regions;
};

class RangingClient {
public:
    using Completion = std::function<void(
        const std::vector<Beacon>& beacons, const std::optional<BeaconRegion>& region, const ServiceError& error)>;

    static RangingClient& shared();

    void startRanging(std::vector<std::string> uuidTexts, Completion completion);
    void stopRanging();
    bool isRanging() const { return !regions_.empty(); }
    const std::vector<BeaconRegion>& regions() const { return regions_; }

    // The side of tests and the demo run. Each answers NO, and delivers nothing, while not
    // ranging. The region defaults to the first ranged one.
    bool deliverBeacons(std::vector<Beacon> beacons, std::optional<BeaconRegion> region = std::nullopt);
    bool deliverError(ServiceError error, std::optional<BeaconRegion> region = std::nullopt);
    const std::vector<RangingCall>& calls() const { return calls_; }
    // Stops ranging and forgets the records.
    void reset();

private:
    RangingClient() = default;
    bool deliver(std::vector<Beacon> beacons, std::optional<BeaconRegion> region, ServiceError error);

    std::vector<BeaconRegion> regions_;
    Completion completion_;
    std::vector<RangingCall> calls_;
    std::uint64_t generation_ = 0; // changes with every start, stop and reset
};

} // namespace outside
