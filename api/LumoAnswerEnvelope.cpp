#include "api/LumoAnswerEnvelope.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/net/Request.h"
#include "platform/net/ResponseReader.h"

LumoAnswerEnvelope LumoAnswerEnvelope::read(const net::Response& response, Method method)
{
    LumoAnswerEnvelope envelope;
    net::JsonReading reading;
    if (method == Method::Get) {
        // GET answers arrive as bytes; a body that is not JSON is a bad answer.
        reading = net::takeJson(response);
    } else if (!response.body.empty() || response.headers.has("Content-Type")) {
        // POST answers must be JSON of an accepted content type; an empty body without one is
        // an absent answer.
        reading = net::readJson(response);
    }
    if (reading.error) {
        envelope.outcome = Outcome::Unreadable;
        envelope.error = std::move(reading.error);
        return envelope;
    }

    if (reading.value)
        envelope.answer = std::move(*reading.value);
    if (!envelope.answer.is_object() || !envelope.answer.contains("flag"))
        return envelope;
    const foundation::JsonReader reader(envelope.answer);
    if (reader["flag"].boolValue())
        return envelope;
    envelope.outcome = Outcome::Refused;
    envelope.message = reader["msg"].stringValue();
    envelope.organisationMissing = reader["errorCode"].stringValue() == kOrganisationMissing;
    return envelope;
}
