#include "task/form/MixTaskResultJSONModel.h"

#include "platform/foundation/values/JsonModel.h"

namespace {

// Made by name before any code of this file ran.
const bool mixTaskResultJSONModelRegistered = (foundation::registerClasses<MixTaskResultJSONModel>(), true);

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
