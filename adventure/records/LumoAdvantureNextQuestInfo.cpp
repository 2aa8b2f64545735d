/*
 * Reads a whole answer, envelope included, so it must be given the outer object and not its
 * result. The code and flag are taken from the envelope, and the level summary is built from the
 * result by the summary's own factory.
 */
#include "adventure/records/LumoAdvantureNextQuestInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoAdvantureNextQuestInfoRegistered = (foundation::registerClasses<LumoAdvantureNextQuestInfo>(), true);

} // namespace

// Gives a default summary, so that a record made without an answer can be read like a filled one.
LumoAdvantureNextQuestInfo::LumoAdvantureNextQuestInfo()
    : summaryInfo(std::make_shared<LumoAdvantureSummaryInfo>())
{
    (void)lumoAdvantureNextQuestInfoRegistered;
}

LumoAdvantureNextQuestInfo::LumoAdvantureNextQuestInfo(const foundation::Json& answer)
{
    (void)lumoAdvantureNextQuestInfoRegistered;
    const foundation::JsonReader record(answer);
    code = record["code"].integerValue();
    flag = record["flag"].boolValue();
    // A missing or null `result` still gives an (empty) summary.
    summaryInfo = LumoAdvantureSummaryInfo::initWithDictionary(record["result"].json());
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoAdvantureNextQuestInfo> LumoAdvantureNextQuestInfo::initNextQuestInfoWithDictionary(
    const foundation::Json& answer)
{
    return std::make_shared<LumoAdvantureNextQuestInfo>(answer);
}
