/*
 * Turns the details answer into records in one pass: the theme's constructor reads its own keys
 * and makes a section record for each stage, which in turn makes a course record for each of its
 * courses. Both constructors finish by replacing nulls, so the page can read the fields without
 * checking for them.
 */
#include "themes/LumoThemeDetailsInfo.h"

#include "foundations/themes/LumoThemeInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoThemeDetailsInfoRegistered
    = (foundation::registerClasses<LumoThemeDetailsInfo, LumoThemeDetailsSectionInfo>(), true);

} // namespace

LumoThemeDetailsSectionInfo::LumoThemeDetailsSectionInfo(const foundation::Json& dictionary)
{
    (void)lumoThemeDetailsInfoRegistered;
    const foundation::JsonReader stage(dictionary);
    id = stage["stageId"].number();
    name = stage["stageName"].text();
    desc = stage["description"].text();
    for (const auto& course : stage["courseLs"].arrayValue())
        courseInfos.push_back(LumoCourseInfo::initWithDictionary(course));
    // Has to come last: it works on the values read above, and a field filled after it would keep
    // its null.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoThemeDetailsSectionInfo> LumoThemeDetailsSectionInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoThemeDetailsSectionInfo>(dictionary);
}

LumoThemeDetailsInfo::LumoThemeDetailsInfo(const foundation::Json& dictionary)
{
    const foundation::JsonReader theme(dictionary);
    id = theme["topicalId"].number();
    name = theme["topicalName"].text();
    desc = theme["description"].text();
    imageUrl = theme["detailIconUrl"].text();
    for (const auto& stage : theme["stageLs"].arrayValue())
        sectionInfos.push_back(LumoThemeDetailsSectionInfo::initWithDictionary(stage));
    type = static_cast<unsigned long long>(theme["topicalColumnType"].integerValue());
    teacherId = theme["teacherId"].number();
    teacherName = theme["teacherName"].text();
    teacherImageUrl = theme["teacherHead"].text();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoThemeDetailsInfo> LumoThemeDetailsInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoThemeDetailsInfo>(dictionary);
}

bool LumoThemeDetailsInfo::showsTeacher() const
{
    // Both conditions are needed: a column with teacher id 0 shows no row, and neither does a
    // theme of another type with teacher id 7.
    return type == LumoThemeInfo::kTypeColumn && teacherId.integerValue() >= 1;
}
