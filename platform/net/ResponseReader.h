#pragma once

// Readers of an answer's body: as JSON, with the content types a caller accepts, and the two
// standard header values the client sends with every request.
#include "platform/foundation/values/Json.h"
#include "platform/net/Error.h"
#include "platform/net/Forward.h"

#include <optional>
#include <string>
#include <vector>

namespace net {

struct JsonReading {
    // Absent when the body is empty or on an error.
    std::optional<foundation::Json> value;
    Error error;
};

// "application/json", "text/html", "text/json", "text/plain", "application/soap+xml",
// "text/javascript".
const std::vector<std::string>& jsonContentTypes();

// Decodes bytes whose top level is an object or a list; other texts give error 3840, and so do
// texts nested deeper than foundation::kMaxNestingDepth (a bad answer, not a value to build).
JsonReading decodeJson(const std::string& bytes);
// The JSON of the body: the reading decoded off the main thread when there is one (moved out, so
// a second call decodes the body again), else decodeJson of the body.
JsonReading takeJson(const Response& response);
// The answer's error when it failed; -1016 when its content type is not accepted (an empty list
// accepts any); else takeJson.
JsonReading readJson(const Response& response, const std::vector<std::string>& accepted = jsonContentTypes());

// "en;q=1, zh-Hans;q=0.9, ...": the languages in order with falling weights, up to the first
// whose weight is 0.5 or less (six at most).
std::string acceptLanguageHeader(const std::vector<std::string>& preferredLanguages);
// "name/version (model; iOS system; Scale/2.00)", transliterated to plain ASCII when it is not.
std::string userAgentHeader(const std::string& name, const std::string& version, const std::string& model,
    const std::string& systemVersion, double scale);

} // namespace net
