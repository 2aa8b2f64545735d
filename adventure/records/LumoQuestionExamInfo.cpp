/*
 * Reads a paper's name and total score from its dictionary and then replaces the nulls among them.
 */
#include "adventure/records/LumoQuestionExamInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoQuestionExamInfoRegistered = (foundation::registerClasses<LumoQuestionExamInfo>(), true);

} // namespace

LumoQuestionExamInfo::LumoQuestionExamInfo(const foundation::Json& dictionary)
{
    (void)lumoQuestionExamInfoRegistered;
    const foundation::JsonReader record(dictionary);
    examName = record["examName"].text();
    totalScore = record["totalScore"].number();
    // Comes after both reads, so that a null name or score is already in its field when it is
    // replaced.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoQuestionExamInfo> LumoQuestionExamInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoQuestionExamInfo>(dictionary);
}
