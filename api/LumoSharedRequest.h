#pragma once

// The base of the request classes, and the class of the application's own operations (version
// check, tasks, news, push registration, launch advert).
//
// A request class has no state and is never made: each of its class operations turns one server
// operation into a relative path and a parameter dictionary and hands them, with the caller's two
// callbacks, to the network core; it never looks at the answer. This base holds what all of them
// share:
// - the common parameter sources (session user id, organisation id, session organisation id,
//   person group) and the page size 10;
// - Params, a dictionary in building order that leaves out every value holding nothing, so an
//   absent source or argument is never sent, while values keep their kind (number, text, truth);
// - fillPath, which puts values into a path template percent-encoded as components;
// - failWithMissingArgument, for an operation that cannot send: its caller hears failure at once
//   instead of waiting for nothing.
#include "api/LumoNetworkRequest.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Value.h"

#include <initializer_list>
#include <string>
#include <string_view>

class LumoSharedRequest {
public:
    using Success = LumoNetworkRequest::Success;
    using Failure = LumoNetworkRequest::Failure;
    // Every operation returns its transfer, which the caller may cancel.
    using Transfer = LumoNetworkRequest::Transfer;

    static constexpr long long kPageSize = 10;
    // The error of an operation that sent nothing because an argument or source was missing.
    static constexpr int kMissingArgumentCode = -1000;

    static LumoNetworkRequest& networkManager() { return LumoNetworkRequest::networkManager(); }

    // GET version/queryVersion with the device's and the build's facts.
    static Transfer CheckVersionUpdateWithSuccess(Success success, Failure failure);
    static Transfer GetTasksListWithPage(
        long long page, const foundation::Value& state, Success success, Failure failure);
    static Transfer GetTaskDetailListWithPage(
        long long page, const foundation::Value& taskId, Success success, Failure failure);
    static Transfer StartTaskWithTaskItemId(const foundation::Value& taskItemId, Success success, Failure failure);
    static Transfer FinishTaskWithTaskItemId(const foundation::Value& taskItemId, Success success, Failure failure);
    static Transfer GetInformationListWithPage(long long page, Success success, Failure failure);
    // POST JSON to heartBeat/ios/DailyCheckIn/V1 with the organisation and user ids in the address.
    static Transfer requestPushServiceWithBaiduUserId(const std::string& baiduUserId, const std::string& baiduChannelId,
        const std::string& baiduAppId, Success success, Failure failure);
    static Transfer GetFirstPageAdvertWithSuccess(Success success, Failure failure);

    // The code the version check identifies the build by: the shipped application code, else
    // "001" (Kestrum edition), "tarvolumo" (Tarvo edition) or "000".
    static std::string discriminationCode();

protected:
    // A parameter dictionary in the order it is built; values holding nothing are left out.
    class Params {
    public:
        Params() = default;
        Params& add(std::string_view key, const foundation::Value& value);
        const foundation::Json& json() const { return json_; }
        operator const foundation::Json&() const { return json_; }

    private:
        foundation::Json json_ = foundation::Json::object();
    };

    // userId of the session.
    static foundation::Number sessionUserId();
    // id of the organisation of the first-page configuration.
    static foundation::Number organisationId();
    // orgId of the session.
    static foundation::Number sessionOrganisationId();
    // The stored person group; nothing when none is stored.
    static foundation::Number personGroupId();
    // The stored person group, or the replacement a row names for none (-1 in the assessment lists).
    static foundation::Number personGroupIdOr(long long replacement);

    // True in the Kestrum edition (the shipped settings' flag).
    static bool isKestrumEdition();
    // "Only when it has elements": false for an absent value, a non-list and an empty list.
    static bool hasElements(const foundation::Value& list);
    // The text as a parameter value, or nothing (left out of Params) when it is absent or empty.
    static foundation::Value nonEmptyText(const foundation::Text& text);

    // The template with each "%@" replaced, in order, by a value percent-encoded as a component.
    static std::string fillPath(std::string_view pathTemplate, std::initializer_list<std::string_view> values);
    // Calls failure on the main thread, soon, with kMissingArgumentCode.
    static Transfer failWithMissingArgument(Failure failure);
};
