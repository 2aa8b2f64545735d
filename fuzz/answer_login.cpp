// A service answer to a login, as the network core reads a POST answer: the envelope, then the
// session record filled from its result, saved (tokens sealed) and restored from the settings
// store as at the next launch.
//
// Holds: the restored session is the one the answer filled.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "app/session/LoginResultInfo.h"

#include "platform/foundation/values/JsonModel.h"
#include "platform/foundation/values/JsonReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto accepted =
        fuzzsupport::acceptedAnswer(data, size, LumoAnswerEnvelope::Method::Post, fuzzsupport::Labelled::AsJson);
    if (accepted) {
        LoginResultInfo session;
        session.parseInfoWithDictionary(foundation::JsonReader(*accepted)["result"].json());
        session.save();
        const auto restored = LoginResultInfo::archivedLoginResult();
        FUZZ_CHECK(restored);
        FUZZ_CHECK(foundation::JsonModel::toDictionary(*restored) == foundation::JsonModel::toDictionary(session));
        FUZZ_CHECK(restored->hasAccessToken() == session.hasAccessToken());
    }
    fuzzsupport::settle();
    return 0;
}
