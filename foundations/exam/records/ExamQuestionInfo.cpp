/*
 * Builds a question, with its options and sub-questions, from service JSON, and holds two small
 * rules on top of it: whether the user earned full points and how a type code is named.
 * Construction is recursive, because sub-questions are questions of the same class. Scores and ids
 * are kept as sent, while the codes that steer behaviour are converted to integers.
 */
#include "foundations/exam/records/ExamQuestionInfo.h"

#include "app/helpers/LumoRecordReading.h"
#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

#include <array>

namespace {

const bool examQuestionInfoRegistered = (foundation::registerClasses<ExamQuestionInfo>(), true);

} // namespace

ExamQuestionInfo::ExamQuestionInfo(const foundation::Json& dictionary)
{
    (void)examQuestionInfoRegistered;
    const foundation::JsonReader question(dictionary);
    id = question["id"].value();
    parentId = question["parentId"].value();
    name = question["name"].text();
    code = question["code"].value();
    type = static_cast<unsigned long>(question["questionTypeId"].integerValue());
    examType = static_cast<unsigned long>(question["quesType"].integerValue());
    desc = question["description"].text();
    content = question["content"].text();
    capabilityId = question["capabilityId"].value();
    refrence = question["refrence"].text();
    score = question["score"].value();
    orderSeq = question["orderSeq"].value();
    modUser = question["modUser"].value();
    modTime = question["modTime"].value();
    state = question["state"].value();
    orgId = question["orgId"].value();
    examQuestionResultId = question["examQuestionResultId"].value();
    userScore = question["userScore"].value();
    url = question["url"].text();
    audioTime = question["audioTime"].value();
    result = question["result"].text();
    // Needs `type`, which is set above from `questionTypeId`.
    typeName = typeNameOf(type);
    examQuestionOptionInfos = lumo::recordList<ExamQuestionOptionInfo>(question["examQuestionOptionVos"]);
    // Each sub-question runs this same constructor, so the nesting follows the JSON, and its nulls
    // are replaced before the parent's.
    subExamQuestionInfos = lumo::recordList<ExamQuestionInfo>(question["examQuestionVos"]);
    eqrState = question["eqrState"].value();
    blinkType = static_cast<unsigned long>(question["inOrder"].integerValue());
    limitCount = static_cast<unsigned long>(question["limitSelectCount"].integerValue());
    limitSelect = static_cast<unsigned long>(question["limitSelect"].integerValue());
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<ExamQuestionInfo> ExamQuestionInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<ExamQuestionInfo>(dictionary);
}

bool ExamQuestionInfo::isCorrectAnswer() const
{
    // An unset user score means there is nothing to compare yet, which must not count as correct.
    if (userScore.isEmptyValue())
        return false;
    // Compares integer readings rather than the stored values, so a score of 5 held as a number
    // matches a user score held as the text "5".
    return score.integerValue() == userScore.integerValue();
}

std::string ExamQuestionInfo::typeNameOf(unsigned long type)
{
    static constexpr std::array<const char*, 7> kNames{"题型有误", "单选题", "多选题", "判断题", "问答题", "主观题", "填空题"};
    // Unknown codes are sent to slot kNone: 3 gives "判断题", while 7 or more gives "题型有误", the same
    // as 0.
    return kNames[type < kNames.size() ? type : kNone];
}
