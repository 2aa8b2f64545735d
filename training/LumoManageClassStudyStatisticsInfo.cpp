/*
 * Turns one JSON record into a stage object and registers the class with the reflection layer when
 * the program starts. The constructor reads the fields by key and then clears nulls.
 */
#include "training/LumoManageClassStudyStatisticsInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

// The comma expression runs the registration and yields true, giving the call a constant to
// initialise at namespace scope.
const bool lumoManageClassStudyStatisticsInfoRegistered =
    (foundation::registerClasses<LumoManageClassStudyStatisticsInfo>(), true);

} // namespace

LumoManageClassStudyStatisticsInfo::LumoManageClassStudyStatisticsInfo(const foundation::Json& dictionary)
{
    (void)lumoManageClassStudyStatisticsInfoRegistered;
    const foundation::JsonReader record(dictionary);
    stageId = record["stageId"].number();
    stageName = record["stageName"].text();
    compulsoryCompletePercent = record["compulsoryCompletePercent"].text();
    electiveCompletePercent = record["noCompulsoryCompletePercent"].text();
    compulsoryCompleteRate = record["compulsoryCompleteRate"].floatValue();
    electiveCompleteRate = record["noCompulsoryCompleteRate"].floatValue();
    // Must come last, since it works on the fields filled above.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoManageClassStudyStatisticsInfo> LumoManageClassStudyStatisticsInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoManageClassStudyStatisticsInfo>(dictionary);
}
