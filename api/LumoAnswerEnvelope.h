#pragma once

// The reading of a service answer's envelope, apart from any transfer: the body's bytes become
// JSON, and the JSON one of three outcomes. The network core decides every answer that went
// through with it; it needs no request, run loop or network, so it may be called on its own.
//
// What it guarantees:
// - A GET answer with a body must be JSON (an object or a list). A POST answer must be JSON of
//   an accepted content type, unless it has neither a body nor a content type (no answer).
//   Anything else is unreadable, with the error of the reading.
// - An answer that is not an object holding `flag`, or whose `flag` reads true, is accepted
//   whole (null when there was no answer).
// - An answer whose `flag` reads false is refused, with its `msg` and whether its `errorCode`
//   says the organisation does not exist.
#include "platform/foundation/values/Json.h"
#include "platform/net/Error.h"

#include <string>

namespace net {
struct Response;
} // namespace net

struct LumoAnswerEnvelope {
    enum class Method { Get, Post };
    enum class Outcome { Accepted, Refused, Unreadable };

    static constexpr const char* kOrganisationMissing = "ORG_NOT_EXIST";

    Outcome outcome = Outcome::Accepted;
    // The whole answer as read (null when there was none or it is unreadable).
    foundation::Json answer;
    // Unreadable: why.
    net::Error error;
    // Refused: the message to show, and whether the service does not know the organisation.
    std::string message;
    bool organisationMissing = false;

    // Reads an answer that went through (its transfer did not fail).
    static LumoAnswerEnvelope read(const net::Response& response, Method method);
};
