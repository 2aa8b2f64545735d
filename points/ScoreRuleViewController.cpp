/*
 * Supplies the rules list with its request and its cells; loading and table handling stay in the
 * base class.
 */
#include "points/ScoreRuleViewController.h"

#include "points/ScoreRuleCell.h"

#include "api/LumoSharedRequestForPersonal.h"

#include "platform/foundation/values/Class.h"

namespace {
// Registration happens during static initialisation, and the constant only carries the result
// true; naming it in the constructor marks it as used.
const bool lumoScoreRuleViewControllerRegistered = (foundation::registerClasses<ScoreRuleViewController>(), true);
} // namespace

ScoreRuleViewController::ScoreRuleViewController()
{
    (void)lumoScoreRuleViewControllerRegistered;
}

LumoNetworkRequest::Transfer ScoreRuleViewController::sendRequest(
    const foundation::Value& userId, LumoNetworkRequest::Success success, LumoNetworkRequest::Failure failure)
{
    return LumoSharedRequestForPersonal::GetScoreRuleUserId(userId, std::move(success), std::move(failure));
}

std::shared_ptr<kit::TableViewCell> ScoreRuleViewController::cellForRecord(std::size_t index)
{
    // Unchecked access: the caller keeps the index below recordCount().
    return ScoreRuleCell::initWithScoreRule(*scoreRuleInfos_[index]);
}
