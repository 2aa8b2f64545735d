/*
 * Fills a practice paper in two steps: the base class reads type, option order and type name, then
 * this constructor reads the keys of the practice format. Null replacement is limited to the
 * class's own field.
 */
#include "foundations/exam/records/ExamPracticeInfo.h"

#include "platform/foundation/values/JsonModel.h"
#include "platform/foundation/values/JsonReader.h"

namespace {

const bool examPracticeInfoRegistered = (foundation::registerClasses<ExamPracticeInfo>(), true);

} // namespace

// SubclassFill selects the base constructor that leaves nulls alone.
ExamPracticeInfo::ExamPracticeInfo(const foundation::Json& dictionary)
    : ExamInfo(dictionary, SubclassFill{})
{
    (void)examPracticeInfoRegistered;
    const foundation::JsonReader paper(dictionary);
    id = paper["id"].value();
    name = paper["name"].text();
    desc = paper["description"].text();
    descImg = paper["descImg"].text();
    totalScore = paper["totalScore"].value();
    passScore = paper["passScore"].value();
    // The one field the replacement below covers; an `id` sent as null stays null.
    parentPaperId = paper["parentPaper"].value();
    totalTime = paper["limitTime"].value();
    // Only the practice record's own field: the inherited ones keep what was sent.
    foundation::JsonModel::replaceNullProperties(*this, foundation::classOf<ExamPracticeInfo>());
}
