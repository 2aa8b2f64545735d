/*
 * Reads a question suite: its own fields, then its questions through the shared record reader.
 * Unlike the lists inside a question, the list here is optional and may stay unset.
 */
#include "foundations/exam/records/ExamQuestionSuitInfo.h"

#include "app/helpers/LumoRecordReading.h"
#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool examQuestionSuitInfoRegistered = (foundation::registerClasses<ExamQuestionSuitInfo>(), true);

} // namespace

ExamQuestionSuitInfo::ExamQuestionSuitInfo(const foundation::Json& dictionary)
{
    (void)examQuestionSuitInfoRegistered;
    const foundation::JsonReader suit(dictionary);
    id = suit["id"].value();
    name = suit["name"].text();
    code = suit["code"].text();
    type = suit["type"].text();
    capabilityId = suit["capabilityId"].value();
    state = suit["state"].value();
    orgId = suit["orgId"].value();
    // Both tests must hold, so an empty list, or a value that is not a list, leaves the optional
    // without a vector. Code that walks the questions has to check it first.
    if (suit["examQuestionVos"].count() > 0 && suit["examQuestionVos"].isArray())
        examQuestionInfos = lumo::recordList<ExamQuestionInfo>(suit["examQuestionVos"]);
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<ExamQuestionSuitInfo> ExamQuestionSuitInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<ExamQuestionSuitInfo>(dictionary);
}
