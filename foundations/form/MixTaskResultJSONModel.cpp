#include "foundations/form/MixTaskResultJSONModel.h"

#include "platform/foundation/process/Clock.h"
#include "platform/foundation/text/Conversions.h"
#include "platform/foundation/values/JsonModel.h"

#include <cmath>

namespace {

// Made by name before any code of this file ran.
const bool mixTaskResultJSONModelRegistered = (foundation::registerClasses<MixTaskResultJSONModel>(), true);

// The present millisecond since 1970. The clock's seconds are a double, so a reading that lies a
// hair under a whole millisecond (1.001 s read as 1.000999...) is taken as that millisecond.
double mixTaskResultPresentMilliseconds()
{
    return std::floor(foundation::Clock::now() * 1000.0 + 1e-3);
}

// Each record as the mapper writes it; a missing one as null, as the mapper writes a list.
template <typename Record>
foundation::Json dictionaries(const std::optional<std::vector<std::shared_ptr<Record>>>& records)
{
    auto list = foundation::Json::array();
    if (!records)
        return list;
    for (const auto& record : *records)
        list.push_back(record ? foundation::JsonModel::toJson(*record) : foundation::Json());
    return list;
}

} // namespace

MixTaskResultJSONModel::MixTaskResultJSONModel() { (void)mixTaskResultJSONModelRegistered; }

foundation::Json MixTaskResultJSONModel::usersToDictionarys() const { return dictionaries(feedbackUsers); }

foundation::Json MixTaskResultJSONModel::containersToDictionarys() const { return dictionaries(containers); }

long long MixTaskResultJSONModel::getObjType() const { return foundation::integerValueOf(objType.str()); }

bool MixTaskResultJSONModel::isTaskTimeOut() const
{
    return endTime.hasValue() && endTime.doubleValue() < mixTaskResultPresentMilliseconds();
}

std::shared_ptr<MixTaskResultJSONModel> MixTaskResultJSONModel::copySelfByZone() const
{
    // Copying the fields copies the lists of shared records, not the records.
    return std::make_shared<MixTaskResultJSONModel>(*this);
}
