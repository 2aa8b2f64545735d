/*
 * Builds paper records from service JSON. The public constructor reads the paper type and option
 * order, derives the type name, then replaces nulls; the protected one stops before the null
 * replacement so that a subclass can run its own. The three factories differ only in the record
 * class they create.
 */
#include "foundations/exam/records/ExamInfo.h"

#include "foundations/exam/records/ExamActivityInfo.h"
#include "foundations/exam/records/ExamPracticeInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

#include <array>

namespace {

const bool examInfoRegistered = (foundation::registerClasses<ExamInfo>(), true);

} // namespace

ExamInfo::ExamInfo(const foundation::Json& dictionary)
{
    (void)examInfoRegistered;
    readBaseKeys(dictionary);
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

ExamInfo::ExamInfo(const foundation::Json& dictionary, SubclassFill) { readBaseKeys(dictionary); }

void ExamInfo::readBaseKeys(const foundation::Json& dictionary)
{
    const foundation::JsonReader paper(dictionary);
    type = static_cast<unsigned long>(paper["type"].integerValue());
    orderType = static_cast<unsigned long>(paper["needRandomOption"].integerValue());
    // Derived from the line that sets `type`, so it must come after it: type 2 gives "练习".
    typeName = typeNameOf(type);
}

std::string ExamInfo::typeNameOf(unsigned long type)
{
    static constexpr std::array<const char*, 6> kNames{"", "考试", "练习", "调研", "投票", "测评"};
    // Slot 0 is "" as well, so type 0 and a type past the table, such as 9, look the same. A
    // negative number cast to unsigned becomes huge and also ends here.
    return type < kNames.size() ? kNames[type] : "";
}

std::shared_ptr<ExamInfo> ExamInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<ExamInfo>(dictionary);
}

std::shared_ptr<ExamPracticeInfo> ExamInfo::practiceExamInfoWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<ExamPracticeInfo>(dictionary);
}

std::shared_ptr<ExamActivityInfo> ExamInfo::activityExamInfoWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<ExamActivityInfo>(dictionary);
}
