#pragma once

// The answer the network core accepts when the bytes arrive as the body of a 200 reply, or
// none. Header-only, so that only the targets that read answers link the request layer.
#include "api/LumoAnswerEnvelope.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/Object.h"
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

// Runs `read` on every element of a list `result`, or on a dictionary `result` itself.
template <class Read>
void forEachResult(const foundation::Json& answer, Read read)
{
    const foundation::JsonReader result = foundation::JsonReader(answer)["result"];
    for (const auto& element : result.arrayValue())
        read(element);
    if (result.isDictionary())
        read(result.json());
}

// No field that the record's own class declares is left holding a JSON null.
inline bool holdsNoNulls(const foundation::Object& record)
{
    for (const auto& property : record.objectClass().properties())
        if (property.isNull(record))
            return false;
    return true;
}

} // namespace fuzzsupport
