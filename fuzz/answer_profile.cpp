// A service answer to a profile request, as the network core reads a GET answer: the envelope,
// then the profile record filled from its result, its department text, and the record through
// a keyed archive and back.
//
// Holds: the restored record equals the one the answer filled, field by field.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "foundations/personal/PersonalInfo.h"


#include "platform/foundation/files/KeyedArchiver.h"
#include "platform/foundation/values/JsonModel.h"
#include "platform/foundation/values/JsonReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto accepted =
        fuzzsupport::acceptedAnswer(data, size, LumoAnswerEnvelope::Method::Get, fuzzsupport::Labelled::AsJson);
    if (accepted) {
        auto info = std::make_shared<PersonalInfo>(foundation::JsonReader(*accepted)["result"].json());
        (void)info->getZTFullName();
        const auto archive = foundation::KeyedArchiver::archivedData(foundation::Value(info));
        const auto restored = foundation::KeyedUnarchiver::unarchiveObject<PersonalInfo>(archive);
        FUZZ_CHECK(restored);
        FUZZ_CHECK(foundation::JsonModel::toDictionary(*restored) == foundation::JsonModel::toDictionary(*info));
        FUZZ_CHECK(restored->getZTFullName() == info->getZTFullName());
    }
    fuzzsupport::settle();
    return 0;
}
