/*
 * Turns a mapped topical into the plain LumoThemeInfo, and its type code into a label.
 */
#include "foundations/themes/NewTopicalVo.h"

#include "platform/foundation/values/JsonModel.h"

namespace {

const bool newTopicalVoRegistered = (foundation::registerClasses<NewTopicalVo>(), true);

} // namespace

NewTopicalVo::NewTopicalVo() { (void)newTopicalVoRegistered; }

std::shared_ptr<LumoThemeInfo> NewTopicalVo::toThemeInfo() const
{
    // Goes through JSON because LumoThemeInfo looks its values up under this model's field names,
    // so renaming a field here would lose its value there.
    return LumoThemeInfo::initWithDictionary(foundation::JsonModel::toJson(*this));
}

foundation::Text NewTopicalVo::getColumString() const
{
    switch (topicalColumnType.integerValue()) {
    case LumoThemeInfo::kTypeTopical:
        return "主题";
    case LumoThemeInfo::kTypeColumn:
        return "栏目";
    default:
        return {};
    }
}

long long NewTopicalVo::getTeacherGender() const { return teacherSex.integerValue(); }
