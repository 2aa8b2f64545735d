/*
 * Builds a score record from a list of three values by setting its fields by name through
 * reflection.
 */
#include "foundations/form/ElementsItemsRecordVo.h"

#include <array>
#include <string_view>

namespace {

// Made by name before any code of this file ran.
const bool elementsItemsRecordVoRegistered = (foundation::registerClasses<ElementsItemsRecordVo>(), true);

} // namespace

ElementsItemsRecordVo::ElementsItemsRecordVo() { (void)elementsItemsRecordVoRegistered; }

std::shared_ptr<ElementsItemsRecordVo> ElementsItemsRecordVo::initWithPropertys(const foundation::Value::Array& propertys)
{
    if (propertys.size() != 3)
        return nullptr;
    auto record = std::make_shared<ElementsItemsRecordVo>();
    static constexpr std::array<std::string_view, 3> kOrder{"score", "value", "remark"};
    // Position k goes to the field kOrder[k]: {5, "good", "ok"} gives score 5, value "good",
    // remark "ok". The first refused value ends in null, so callers never get a half-filled
    // record.
    for (std::size_t k = 0; k < kOrder.size(); ++k)
        if (!foundation::setValueForKey(*record, kOrder[k], propertys[k]))
            return nullptr;
    return record;
}
