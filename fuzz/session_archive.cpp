// The session record's archive as the settings store holds it and the next launch reads it:
// restored, saved again (tokens sealed anew) and restored once more.
//
// Holds: a session that restores saves, and restores again as it was.
#include "fuzz/FuzzSupport.h"

#include "app/session/LoginResultInfo.h"

#include "platform/foundation/values/JsonModel.h"
#include "storage/LumoUserDefaults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    LumoUserDefaults::setObject(foundation::Bytes(data, data + size), LumoUserDefaults::kLoginResultInfo);
    const auto session = LoginResultInfo::archivedLoginResult();
    if (!session)
        return 0;
    session->save();
    const auto restored = LoginResultInfo::archivedLoginResult();
    FUZZ_CHECK(restored);
    FUZZ_CHECK(foundation::JsonModel::toDictionary(*restored) == foundation::JsonModel::toDictionary(*session));
    return 0;
}
