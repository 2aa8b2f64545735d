/*
 * Turns one entry of a paper into a record that owns a question and a question suite. The entry's
 * ids are copied first, then each nested object goes to its own record class, which reads its keys
 * and replaces its own nulls. Lists go through the shared record reader, which builds each element
 * with the same constructor.
 */
#include "foundations/exam/records/ExamPaperQuestionInfo.h"

#include "app/helpers/LumoRecordReading.h"
#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

// The comma expression registers the class for its side effect and yields true; as a
// namespace-scope constant it runs during static initialisation.
const bool examPaperQuestionInfoRegistered = (foundation::registerClasses<ExamPaperQuestionInfo>(), true);

} // namespace

ExamPaperQuestionInfo::ExamPaperQuestionInfo(const foundation::Json& dictionary)
{
    (void)examPaperQuestionInfoRegistered;
    const foundation::JsonReader entry(dictionary);
    id = entry["id"].value();
    paperId = entry["paperId"].value();
    groupId = entry["groupId"].value();
    problemId = entry["probId"].value();
    orderSeq = entry["orderSeq"].value();
    state = entry["state"].value();
    examResultId = entry["examResultId"].value();
    // Both are always built: a missing object gives a record with every field unset.
    examQuestionInfo = std::make_shared<ExamQuestionInfo>(entry["examQuestionVo"].json());
    examQuestionSuitInfo = std::make_shared<ExamQuestionSuitInfo>(entry["examQuestionSuitVo"].json());
    // Has to come last, since it works on the fields as they stand.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<ExamPaperQuestionInfo> ExamPaperQuestionInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<ExamPaperQuestionInfo>(dictionary);
}

std::vector<std::shared_ptr<ExamPaperQuestionInfo>> ExamPaperQuestionInfo::listWithArray(const foundation::Json& list)
{
    return lumo::recordList<ExamPaperQuestionInfo>(foundation::JsonReader(list));
}
