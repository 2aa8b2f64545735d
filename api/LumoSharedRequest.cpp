/*
 * Holds the helpers that the request classes share and the application's own operations built on
 * them. An operation gathers ids from the session or the configuration, adds them to a Params, and
 * moves the callbacks into the network core, whose transfer it returns. A source that is absent
 * yields a value holding nothing, which Params leaves out, so most operations still send without
 * it. The push registration checks its ids first, because they go into the address.
 */
#include "api/LumoSharedRequest.h"

#include "api/LumoClientInfo.h"

#include "app/config/LumoConfig.h"
#include "app/session/LoginResultInfo.h"

#include "platform/net/Url.h"

LumoSharedRequest::Params& LumoSharedRequest::Params::add(std::string_view key, const foundation::Value& value)
{
    // The skip happens before the key is touched, so adding nothing under a key already present
    // leaves the earlier value as it was.
    if (!value.isEmptyValue())
        json_[std::string(key)] = value.toJson();
    return *this;
}

foundation::Number LumoSharedRequest::sessionUserId() { return LoginResultInfo::sharedLoginResult()->userId; }

foundation::Number LumoSharedRequest::sessionOrganisationId() { return LoginResultInfo::sharedLoginResult()->orgId; }

foundation::Number LumoSharedRequest::organisationId()
{
    // Both levels may be absent, so each is checked before the id is read. The result then holds
    // nothing and the request goes out without its organisation key.
    const auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
    if (!firstPage || !firstPage->orgConfig)
        return {};
    return firstPage->orgConfig->id;
}

foundation::Number LumoSharedRequest::personGroupId()
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    if (!local || !local->localCacheConfig)
        return {};
    return local->localCacheConfig->personGrpId();
}

foundation::Number LumoSharedRequest::personGroupIdOr(long long replacement)
{
    const auto group = personGroupId();
    // Only a missing group is replaced; a stored one is passed through unchanged. With -1 as the
    // replacement and nothing stored, the result is -1.
    return group.isNothing() ? foundation::Number(replacement) : group;
}

bool LumoSharedRequest::isKestrumEdition()
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    return local && local->localSettingConfig && local->localSettingConfig->isKestrum;
}

bool LumoSharedRequest::hasElements(const foundation::Value& list)
{
    // The pointer is null when the value is not a list, so it must be tested before the list is
    // asked whether it is empty.
    const auto* elements = list.array();
    return elements && !elements->empty();
}

foundation::Value LumoSharedRequest::nonEmptyText(const foundation::Text& text)
{
    return text.empty() ? foundation::Value() : foundation::Value(text);
}

// Only the template is searched for markers, never the inserted text, so a value containing "%@"
// cannot shift the later ones. For "a/%@/b/%@" with the values 7 and 8 the result is "a/7/b/8".
// With 7 alone the second marker vanishes and leaves "a/7/b/", and surplus values are ignored.
std::string LumoSharedRequest::fillPath(std::string_view pathTemplate, std::initializer_list<std::string_view> values)
{
    std::string path;
    auto next = values.begin();
    for (std::size_t at = 0; at < pathTemplate.size();) {
        const std::size_t marker = pathTemplate.find("%@", at);
        // When no marker is left, the length is huge and substr cuts it at the end of the
        // template, so this one line also copies the tail.
        path.append(pathTemplate.substr(at, marker - at));
        if (marker == std::string_view::npos)
            break;
        if (next != values.end())
            path += net::percentEncode(*next++);
        // Steps over the two characters of the marker, whether or not a value was left for it.
        at = marker + 2;
    }
    return path;
}

LumoSharedRequest::Transfer LumoSharedRequest::failWithMissingArgument(Failure failure)
{
    // Takes no success callback, since that can never be called on this path. The caller still
    // gets a transfer, as from a request that was sent.
    return networkManager().failWithoutSending(
        {kMissingArgumentCode, "a value the request needs is missing"}, std::move(failure));
}

std::string LumoSharedRequest::discriminationCode()
{
    // The order decides: a non-empty application code wins over both edition flags, and the
    // Kestrum flag wins if both flags are set. Missing settings fall through to "000".
    const auto local = LumoConfig::sharedConfig().localConfig();
    if (local && local->localServerConfig && !local->localServerConfig->appCode.empty())
        return local->localServerConfig->appCode.str();
    const auto settings = local ? local->localSettingConfig : nullptr;
    if (settings && settings->isKestrum)
        return "001";
    if (settings && settings->isTarvo)
        return "tarvolumo";
    return "000";
}

LumoSharedRequest::Transfer LumoSharedRequest::CheckVersionUpdateWithSuccess(Success success, Failure failure)
{
    // One copy of the client's facts serves all the parameters below.
    const auto client = LumoClientInfo::current();
    Params params;
    params.add("osCode", "ios")
        .add("osVersion", client.systemVersion)
        .add("equipmentDetail", client.deviceModel)
        .add("appBuildVersion", client.shortVersion)
        .add("appBuildId", client.buildNumber)
        .add("appBundleId", client.bundleIdentifier)
        .add("discriminationStr", discriminationCode());
    return networkManager().getDataWithPath("version/queryVersion", params, std::move(success), std::move(failure));
}

LumoSharedRequest::Transfer LumoSharedRequest::GetTasksListWithPage(
    long long page, const foundation::Value& state, Success success, Failure failure)
{
    Params params;
    // The organisation id travels as companyId here and in the news list, but as orgId in the
    // launch advert's request.
    params.add("companyId", organisationId())
        .add("userId", sessionUserId())
        .add("state", state)
        .add("page", page)
        .add("pageSize", kPageSize);
    return networkManager().getDataWithPath("task/getTasks", params, std::move(success), std::move(failure));
}

LumoSharedRequest::Transfer LumoSharedRequest::GetTaskDetailListWithPage(
    long long page, const foundation::Value& taskId, Success success, Failure failure)
{
    Params params;
    params.add("companyId", organisationId())
        .add("userId", sessionUserId())
        .add("taskId", taskId)
        .add("page", page)
        .add("pageSize", kPageSize);
    return networkManager().getDataWithPath("task/getTaskItems", params, std::move(success), std::move(failure));
}

LumoSharedRequest::Transfer LumoSharedRequest::StartTaskWithTaskItemId(
    const foundation::Value& taskItemId, Success success, Failure failure)
{
    Params params;
    params.add("taskItemId", taskItemId).add("userId", sessionUserId());
    return networkManager().getDataWithPath("task/startTaskItem", params, std::move(success), std::move(failure));
}

LumoSharedRequest::Transfer LumoSharedRequest::FinishTaskWithTaskItemId(
    const foundation::Value& taskItemId, Success success, Failure failure)
{
    Params params;
    // Takes the same two parameters as starting a task item; only the path tells the service which
    // of the two is meant.
    params.add("taskItemId", taskItemId).add("userId", sessionUserId());
    return networkManager().getDataWithPath("task/finishTaskItem", params, std::move(success), std::move(failure));
}

LumoSharedRequest::Transfer LumoSharedRequest::GetInformationListWithPage(
    long long page, Success success, Failure failure)
{
    Params params;
    params.add("companyId", organisationId()).add("pageSize", kPageSize).add("page", page).add("title", "");
    return networkManager().getDataWithPath("information/getNews", params, std::move(success), std::move(failure));
}

LumoSharedRequest::Transfer LumoSharedRequest::requestPushServiceWithBaiduUserId(const std::string& baiduUserId,
    const std::string& baiduChannelId, const std::string& baiduAppId, Success success, Failure failure)
{
    // The ids travel only in the address; without them there is nothing to register.
    const auto orgId = organisationId();
    const auto userId = sessionUserId();
    // Params can leave out a missing id, but fillPath cannot remove a key from its template, so
    // the address would go out with a parameter lacking its id.
    if (orgId.isNothing() || userId.isNothing()) {
        return failWithMissingArgument(std::move(failure));
    }
    // The views in the list need their strings only until this statement ends, as fillPath returns
    // a string of its own. The query is already part of the path, and the parameters below go into
    // the JSON body.
    const auto path
        = fillPath("heartBeat/ios/DailyCheckIn/V1?orgId=%@&userId=%@", {orgId.stringValue(), userId.stringValue()});

    const auto local = LumoConfig::sharedConfig().localConfig();
    const auto keys = local ? local->localApiKeyConfig : nullptr;
    Params params;
    // Without a key configuration baiduApiKey holds nothing and is left out, and the registration
    // is still sent.
    params.add("appBuildVersion", LumoClientInfo::current().shortVersion)
        .add("baiduApiKey", keys ? foundation::Value(keys->baiduPushReleaseKey) : foundation::Value())
        .add("baiduUserId", baiduUserId)
        .add("baiduChannelId", baiduChannelId)
        .add("baiduAppId", baiduAppId);
    return networkManager().postDataWithPath(path, params, std::move(success), std::move(failure));
}

LumoSharedRequest::Transfer LumoSharedRequest::GetFirstPageAdvertWithSuccess(Success success, Failure failure)
{
    Params params;
    params.add("userId", sessionUserId()).add("orgId", organisationId());
    return networkManager().getDataWithPath(
        "activityManage/getAdvPage", params, std::move(success), std::move(failure));
}
