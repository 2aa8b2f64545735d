// A service answer to a login, as the network core reads a POST answer: the envelope, then the
// session record filled from its result, saved (tokens sealed) and restored from the settings
// store as at the next launch.
//
// Holds: the restored session is the one the answer filled.
#include "fuzz/FuzzSupport.h"

#include "api/LumoAnswerEnvelope.h"
#include "app/session/LoginResultInfo.h"

#include "platform/foundation/values/JsonModel.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/net/Request.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    net::Response response;
    response.status = 200;
    response.headers.set("Content-Type", "application/json;charset=UTF-8");
    response.body.assign(reinterpret_cast<const char*>(data), size);
    const auto envelope = LumoAnswerEnvelope::read(response, LumoAnswerEnvelope::Method::Post);
    if (envelope.outcome == LumoAnswerEnvelope::Outcome::Accepted) {
        LoginResultInfo session;
        session.parseInfoWithDictionary(foundation::JsonReader(envelope.answer)["result"].json());
        session.save();
        const auto restored = LoginResultInfo::archivedLoginResult();
        FUZZ_CHECK(restored);
        FUZZ_CHECK(foundation::JsonModel::toDictionary(*restored) == foundation::JsonModel::toDictionary(session));
        FUZZ_CHECK(restored->hasAccessToken() == session.hasAccessToken());
    }
    fuzzsupport::settle();
    return 0;
}
