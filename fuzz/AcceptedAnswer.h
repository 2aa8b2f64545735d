#pragma once

// The answer the network core accepts when the bytes arrive as the body of a 200 reply, or
// none. Header-only, so that only the targets that read answers link the request layer.
#include "api/LumoAnswerEnvelope.h"

#include "platform/foundation/values/Json.h"
#include "platform/net/Request.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace fuzzsupport {

enum class Labelled { Plain, AsJson };

inline std::optional<foundation::Json> acceptedAnswer(const std::uint8_t* data, std::size_t size,
    LumoAnswerEnvelope::Method method = LumoAnswerEnvelope::Method::Get, Labelled labelled = Labelled::Plain)
{
    net::Response response;
    response.status = 200;
    if (labelled == Labelled::AsJson)
        response.headers.set("Content-Type", "application/json;charset=UTF-8");
    response.body.assign(reinterpret_cast<const char*>(data), size);
    auto envelope = LumoAnswerEnvelope::read(response, method);
    if (envelope.outcome != LumoAnswerEnvelope::Outcome::Accepted)
        return std::nullopt;
    return std::move(envelope.answer);
}

} // namespace fuzzsupport
