/*
 * Reads one answer option from service JSON, with the user's stored choice and the answer
 * statistics. Two flags are derived rather than copied: the right-answer mark from a numeric code
 * and the selection from the stored text.
 */
#include "foundations/exam/records/ExamQuestionOptionInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool examQuestionOptionInfoRegistered = (foundation::registerClasses<ExamQuestionOptionInfo>(), true);

} // namespace

ExamQuestionOptionInfo::ExamQuestionOptionInfo(const foundation::Json& dictionary)
{
    (void)examQuestionOptionInfoRegistered;
    const foundation::JsonReader option(dictionary);
    id = option["id"].value();
    problemId = option["probId"].value();
    type = static_cast<unsigned long>(option["type"].integerValue());
    name = option["name"].text();
    content = option["content"].text();
    score = option["score"].value();
    remark = option["remark"].text();
    orderSeq = option["orderSeq"].value();
    result = option["result"].text();
    isCorrect = option["correct"].integerValue() == 1;
    // Depends on `result` being read first: a stored "1" selects the option, an empty text leaves
    // it unselected.
    isSelected = !result.empty();
    // The float is widened to double, so 0.1 is held as about 0.10000000149 and does not equal the
    // double 0.1.
    percent = option["percent"].floatValue();
    totalCount = option["totalCount"].value();
    answerCount = option["answerCount"].value();
    absPercent = option["absPercent"].floatValue();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<ExamQuestionOptionInfo> ExamQuestionOptionInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<ExamQuestionOptionInfo>(dictionary);
}
