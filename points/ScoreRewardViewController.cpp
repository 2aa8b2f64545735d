/*
 * Supplies the rewards list with its request and its cells; the base class asks for both.
 */
#include "points/ScoreRewardViewController.h"

#include "points/ScoreRewardCell.h"

#include "api/LumoSharedRequestForPersonal.h"

#include "platform/foundation/values/Class.h"

namespace {
// The comma expression registers the class during static initialisation and leaves true in the
// constant, which the constructor names so that it counts as used.
const bool lumoScoreRewardViewControllerRegistered = (foundation::registerClasses<ScoreRewardViewController>(), true);
} // namespace

ScoreRewardViewController::ScoreRewardViewController()
{
    (void)lumoScoreRewardViewControllerRegistered;
}

LumoNetworkRequest::Transfer ScoreRewardViewController::sendRequest(
    const foundation::Value& userId, LumoNetworkRequest::Success success, LumoNetworkRequest::Failure failure)
{
    return LumoSharedRequestForPersonal::GetScoreRewardUserID(userId, std::move(success), std::move(failure));
}

std::shared_ptr<kit::TableViewCell> ScoreRewardViewController::cellForRecord(std::size_t index)
{
    // The index is not checked here, so it must be below recordCount().
    return ScoreRewardCell::initWithRewardInfo(*scoreRewards_[index]);
}
