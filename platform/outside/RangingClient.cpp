/*
 * Keeps the ranged regions, one completion and a generation number, and passes injected deliveries
 * to that completion through the main run loop. Start, stop and reset each raise the number, so a
 * delivery posted under an older one is dropped when its task runs. Both injection calls go
 * through deliver, with either the error or the beacons left empty.
 */
#include "platform/outside/RangingClient.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/ThreadCheck.h"

namespace outside {

RangingClient& RangingClient::shared()
{
    static RangingClient client;
    return client;
}

void RangingClient::startRanging(std::vector<std::string> uuidTexts, Completion completion)
{
    LUMO_ASSERT_MAIN_THREAD();
    ++generation_;
    regions_.clear();
    for (const auto& text : uuidTexts)
        if (auto uuid = Uuid::parse(text))
            regions_.push_back(BeaconRegion{*uuid});
    // Without a usable region the completion is dropped too: for the texts "x" and "" nothing is
    // ranged, yet the call is still recorded with both texts.
    completion_ = regions_.empty() ? Completion{} : std::move(completion);
    calls_.push_back(RangingCall{RangingCall::Kind::Start, std::move(uuidTexts), regions_});
}

void RangingClient::stopRanging()
{
    LUMO_ASSERT_MAIN_THREAD();
    ++generation_;
    regions_.clear();
    completion_ = {};
    calls_.push_back(RangingCall{RangingCall::Kind::Stop, {}, {}});
}

bool RangingClient::deliverBeacons(std::vector<Beacon> beacons, std::optional<BeaconRegion> region)
{
    return deliver(std::move(beacons), std::move(region), {});
}

bool RangingClient::deliverError(ServiceError error, std::optional<BeaconRegion> region)
{
    return deliver({}, std::move(region), std::move(error));
}

bool RangingClient::deliver(std::vector<Beacon> beacons, std::optional<BeaconRegion> region, ServiceError error)
{
    LUMO_ASSERT_MAIN_THREAD();
    if (!isRanging())
        return false;
    // The ranging check above guarantees at least one region, so front() is valid here.
    if (!region)
        region = regions_.front();
    foundation::RunLoop::main().post([this, generation = generation_, beacons = std::move(beacons),
                                         region = std::move(region), error = std::move(error)] {
        // The completion may start or stop ranging; it runs from a copy so it outlives that.
        if (generation != generation_ || !completion_)
            return;
        const auto completion = completion_;
        completion(beacons, region, error);
    });
    // True means the delivery was posted; a stop, start or reset before the task runs still
    // cancels it.
    return true;
}

void RangingClient::reset()
{
    ++generation_;
    regions_.clear();
    completion_ = {};
    calls_.clear();
}

} // namespace outside
