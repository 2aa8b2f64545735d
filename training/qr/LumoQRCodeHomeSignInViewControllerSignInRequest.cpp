// The two sign-in requests of the QR scanners.
#include "training/qr/LumoQRCodeHomeSignInViewController.h"

#include "api/LumoNetworkRequest.h"
#include "app/common/LumoCommonMethod.h"
#include "app/config/LumoConfig.h"
#include "app/session/LoginResultInfo.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/net/Client.h"
#include "platform/net/Url.h"

#include <cstdio>

using foundation::Json;

namespace {

// Read afresh on each call, so a changed server address takes effect with the next scan. Without a
// local or server configuration the text is empty and gives the origin check nothing to match.
std::string signInServerAddress()
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    return local && local->localServerConfig ? local->localServerConfig->serverAddress.str() : std::string();
}

// "%f": six decimals.
std::string sixDecimals(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// The answer's message, else the default one.
std::string messageOf(const foundation::JsonReader& answer)
{
    const std::string message = answer["msg"].stringValue();
    return message.empty() ? LumoQRCodeSignInViewController::kDefaultMessage : message;
}

// An exact match on the bare type: "text/plain" is refused even if its body holds JSON. Passing
// here is not enough for "text/html" either, as the body must still parse to an object.
bool acceptsContentType(const net::Response& response)
{
    const std::string type = response.mimeType();
    return type == "application/json" || type == "text/html";
}

void toastSigned(const std::string& message)
{
    LumoCommonMethod::alertDisappearMessage(message, LumoQRCodeHomeSignInViewController::kSignSuccessIconName);
}

// The client's token hook and the service's pin follow the configuration before a request of
// the service leaves outside the network core.
void followServiceConfiguration() { LumoNetworkRequest::networkManager().followConfiguration(); }

} // namespace

// Both sides must parse before they are compared, so a malformed scan or an unset server address
// gives false. The scheme test comes on top of the origin test and limits requests to http and
// https.
bool LumoQRCodeHomeSignInViewController::isServiceAddress(const std::string& urlString)
{
    const auto address = net::Url::parse(urlString);
    const auto service = net::Url::parse(signInServerAddress());
    return address && service && (address->scheme() == "http" || address->scheme() == "https")
        && address->sameOrigin(*service);
}

std::optional<net::Request> LumoQRCodeHomeSignInViewController::makeOldRuleRequest(const std::string& urlString,
    const std::string& classIdText, const std::string& userIdText, const devices::Coordinate& coordinate)
{
    // The caller gets nothing rather than a partly built request, and must treat that as a
    // refusal.
    if (urlString.empty() || !isServiceAddress(urlString))
        return std::nullopt;
    // In this order, each value percent-encoded.
    const std::pair<const char*, std::string> query[] = {{"classId", classIdText}, {"userId", userIdText},
        {"location", sixDecimals(coordinate.latitude) + "," + sixDecimals(coordinate.longitude)}, {"address", ""}};
    std::string address = urlString;
    // Only the first joiner depends on the address. One ending in "/sign" gets
    // "?classId=57&userId=9" and so on, while one ending in "/sign?a=1" gets
    // "&classId=57&userId=9"; from the second pair on it is '&' in both cases.
    char joiner = address.find('?') == std::string::npos ? '?' : '&';
    for (const auto& [key, value] : query) {
        address += joiner;
        address += key;
        address += '=';
        address += net::percentEncode(value);
        joiner = '&';
    }
    auto request = net::Request::get(address);
    request.timeout = net::Request::kDefaultTimeout;
    // The first check saw the scanned text; this one sees the address the request will really use,
    // after the query was appended, so the rule holds for what is sent.
    if (!isServiceAddress(request.url))
        return std::nullopt;
    return request;
}

std::optional<net::Request> LumoQRCodeHomeSignInViewController::makeNewRuleRequest(const std::string& urlString)
{
    // No query is added under this rule, so a single check before building covers the whole
    // address.
    if (!isServiceAddress(urlString))
        return std::nullopt;
    auto request = net::Request::get(urlString);
    request.timeout = kNewRuleTimeout;
    return request;
}

LumoQRCodeHomeSignInViewController::SignInOutcome LumoQRCodeHomeSignInViewController::readOldRuleAnswer(
    const net::Response& response)
{
    // Starts as a failure with the default message, so both early returns below can hand it back
    // unchanged.
    SignInOutcome outcome;
    outcome.message = kDefaultMessage;
    if (!response.ok())
        return outcome;
    const Json json = foundation::parseJson(response.body);
    // A body that is not JSON shows up as a discarded value, and must be caught before the reader
    // uses it.
    if (json.is_discarded())
        return outcome;
    const foundation::JsonReader reader(json);
    outcome.success = reader["flag"].boolValue();
    // The default text stands in only on failure: `flag` false without `msg` gives the default
    // message, whereas `flag` true without `msg` gives an empty one.
    outcome.message = outcome.success ? reader["msg"].stringValue() : messageOf(reader);
    return outcome;
}

LumoQRCodeHomeSignInViewController::SignInOutcome LumoQRCodeHomeSignInViewController::readNewRuleAnswer(
    const net::Response& response)
{
    SignInOutcome outcome;
    outcome.message = kDefaultMessage;
    // A failed transfer and an unwanted content type are both turned into a discarded value, so
    // that one branch below handles them together with unparsable bodies.
    const Json json = response.ok() && acceptsContentType(response) ? foundation::parseJson(response.body)
                                                                   : Json(Json::value_t::discarded);
    if (json.is_discarded() || !json.is_object()) {
        // Tells the two causes apart for the caller: the transfer's own error text when it failed,
        // a fixed text when an answer came but could not be used. The message for the user is the
        // default one in both cases.
        outcome.answer["error"] = response.ok() ? std::string("unreadable answer") : response.error.message;
        return outcome;
    }
    const foundation::JsonReader reader(json);
    outcome.success = reader["flag"].boolValue();
    outcome.message = outcome.success ? reader["msg"].stringValue() : messageOf(reader);
    // The whole answer is handed over, also when `flag` is false; the screens take the type, class
    // and join status from its `result`.
    outcome.answer = json;
    return outcome;
}

std::shared_ptr<net::Transfer> LumoQRCodeHomeSignInViewController::requestClassSignInWithURLString(
    const std::string& urlString, const std::string& classIdText, const devices::Coordinate& coordinate,
    OldRuleResponse response)
{
    const auto session = LoginResultInfo::sharedLoginResult();
    const std::string userId = foundation::JsonReader(session->userId.toJson()).stringValue();
    auto request = makeOldRuleRequest(urlString, classIdText, userId, coordinate);
    if (!request) {
        // The handler given to send() will never run for a refused address, so its duties, lifting
        // the touch blocker and answering the caller, are done here.
        removeTouchBlocker();
        if (response)
            response(false, kDefaultMessage);
        return nullptr;
    }
    followServiceConfiguration();
    // The request is moved into the client and must not be read after this line. The handler owns
    // a copy of `response`, as it runs after this function has returned.
    return net::Client::shared().send(std::move(*request), [response](const net::Response& answer) {
        removeTouchBlocker();
        const auto outcome = readOldRuleAnswer(answer);
        if (response)
            response(outcome.success, outcome.message);
        // Comes after the caller's response, so the toast is raised once the caller has already
        // pushed its next screen.
        if (outcome.success)
            toastSigned(outcome.message);
    });
}

std::shared_ptr<net::Transfer> LumoQRCodeHomeSignInViewController::requestClassSignInURLString(
    const std::string& urlString, NewRuleResponse qrCodeesponse)
{
    auto request = makeNewRuleRequest(urlString);
    if (!request) {
        // Same duties as in the old rule's refusal; the caller gets an empty object as the answer,
        // so it can be read like any other.
        removeTouchBlocker();
        if (qrCodeesponse)
            qrCodeesponse(false, kDefaultMessage, Json::object());
        return nullptr;
    }
    followServiceConfiguration();
    return net::Client::shared().send(std::move(*request), [qrCodeesponse](const net::Response& answer) {
        removeTouchBlocker();
        const auto outcome = readNewRuleAnswer(answer);
        if (qrCodeesponse)
            qrCodeesponse(outcome.success, outcome.message, outcome.answer);
        // Depends on `flag` alone, so a join is confirmed by the same toast as a sign-in.
        if (outcome.success)
            toastSigned(outcome.message);
    });
}
