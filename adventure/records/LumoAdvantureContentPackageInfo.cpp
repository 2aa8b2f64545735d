/*
 * Builds one package item from its JSON. The course and the question list come from their own
 * types' factories, whether or not the item names them, and null replacement closes the filling.
 */
#include "adventure/records/LumoAdvantureContentPackageInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoAdvantureContentPackageInfoRegistered
    = (foundation::registerClasses<LumoAdvantureContentPackageInfo>(), true);

} // namespace

// Only the course pointer needs a value here; the question list starts empty by itself, and the
// numbers start as their type's default.
LumoAdvantureContentPackageInfo::LumoAdvantureContentPackageInfo()
    : courseDetailsInfo(std::make_shared<LumoCourseDetailsInfo>())
{
    (void)lumoAdvantureContentPackageInfoRegistered;
}

LumoAdvantureContentPackageInfo::LumoAdvantureContentPackageInfo(const foundation::Json& dictionary)
{
    (void)lumoAdvantureContentPackageInfoRegistered;
    const foundation::JsonReader record(dictionary);
    packageId = record["packageId"].number();
    objectType = static_cast<long>(record["objType"].integerValue());
    objectId = record["objId"].number();
    // Both this and the question list are read whatever the item's kind says, so one item can
    // carry a course and questions together.
    courseDetailsInfo = LumoCourseDetailsInfo::initWithDictionary(record["course"].json());
    examPaperQuestionInfos = ExamPaperQuestionInfo::listWithArray(record["examPaperQuestionsVos"].json());
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoAdvantureContentPackageInfo> LumoAdvantureContentPackageInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoAdvantureContentPackageInfo>(dictionary);
}
