/*
 * Builds the record of one loaded content from its JSON. Plain fields are read by key, while the
 * course, questions, package items and exam record are built by their own types' factories. Null
 * replacement then runs once over the filled record.
 */
#include "adventure/records/LumoAdvantureContentInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

// The comma expression runs the registration for its side effect when the constant is initialised,
// then yields true.
const bool lumoAdvantureContentInfoRegistered = (foundation::registerClasses<LumoAdvantureContentInfo>(), true);

} // namespace

// A record made without JSON gets default nested records here; the JSON constructor has no such
// initialisers and relies on the factories called in its body.
LumoAdvantureContentInfo::LumoAdvantureContentInfo()
    : courseDetailsInfo(std::make_shared<LumoCourseDetailsInfo>())
    , questionExamInfo(std::make_shared<LumoQuestionExamInfo>())
{
    (void)lumoAdvantureContentInfoRegistered;
}

LumoAdvantureContentInfo::LumoAdvantureContentInfo(const foundation::Json& dictionary)
{
    (void)lumoAdvantureContentInfoRegistered;
    const foundation::JsonReader record(dictionary);
    contentInstanceId = record["questContentInstId"].number();
    contentType = static_cast<unsigned long>(record["contentType"].integerValue());
    contentId = record["contentId"].number();
    questInstId = record["questInstId"].number();
    contentName = record["contentName"].text();
    courseDetailsInfo = LumoCourseDetailsInfo::initWithDictionary(record["course"].json());
    examPaperQuestionInfos = ExamPaperQuestionInfo::listWithArray(record["examPaperQuestionsVos"].json());
    for (const auto& element : record["packageItemLs"].arrayValue())
        contentPackageInfos.push_back(LumoAdvantureContentPackageInfo::initWithDictionary(element));
    questionExamInfo = LumoQuestionExamInfo::initWithDictionary(record["questExamInfo"].json());
    // Must stay the last step, since a field assigned after it would keep its null.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoAdvantureContentInfo> LumoAdvantureContentInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoAdvantureContentInfo>(dictionary);
}
