// Course answers as the network core reads them: a list `result` becomes course records and the
// column records of the open-class lists, a dictionary `result` course details (archived and
// decoded again) and a studied course. As POST answers the same bytes are the offline read-mark
// answer (its envelope record) and the coin payment's answer (its flag and error code).
//
// Holds: every course has its competency records; a column holds no JSON null; a details record
// has one page address per page (up to its limit) and keeps its course id, resource type and
// page addresses through its archive; the read-mark record carries the error texts the answer
// gives; a payment refused for want of coins is read only from a text `result`.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "foundations/course/records/LumoCourseColumnInfo.h"
#include "foundations/course/records/LumoCourseDetailsInfo.h"
#include "foundations/course/records/LumoCourseInfo.h"
#include "foundations/course/records/LumoLearnedCourseInfo.h"

#include "app/session/LumoOfflineCoursesJSONBean.h"
#include "ui/data/NSObjectJsonModel.h"

#include "platform/foundation/files/KeyedArchiver.h"
#include "platform/foundation/values/JsonReader.h"

#include <algorithm>
#include <utility>
#include <memory>

namespace {

constexpr const char* kNotEnoughCoins = "NO_ENOUGH_MONEY";

// The read-mark upload's answer, read as the upload reads it.
void readOfflineMarkAnswer(const foundation::Json& answer)
{
    const auto bean = foundation::objectCast<LumoOfflineCoursesJSONBean>(
        NSObjectJsonModel::resultObjectToBeanWithClass(foundation::classOf<LumoOfflineCoursesJSONBean>(), answer)
            .object());
    if (!bean)
        return;
    bean->flag.boolValue();
    const foundation::JsonReader reader(answer);
    for (const auto& [key, field] : {std::pair{"errorCode", &bean->errorCode}, std::pair{"errorDetail", &bean->errorDetail}})
        if (reader[key].isText())
            FUZZ_CHECK(field->str() == reader[key].stringValue());
}

// The coin payment's answer, read as the course details screen reads it: paid or refused.
void readCoinSpendAnswer(const foundation::Json& answer)
{
    const foundation::JsonReader reader(answer);
    const bool paid = reader["flag"].integerValue() == 1;
    const bool notEnough = paid && reader["result"].stringValue() == kNotEnoughCoins;
    if (notEnough)
        FUZZ_CHECK(reader["result"].isText());
    (void)reader["errorCode"].stringValue();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (const auto posted = fuzzsupport::acceptedAnswer(data, size, LumoAnswerEnvelope::Method::Post)) {
        readOfflineMarkAnswer(*posted);
        readCoinSpendAnswer(*posted);
    }
    const auto accepted = fuzzsupport::acceptedAnswer(data, size);
    if (!accepted)
        return 0;
    const foundation::JsonReader result = foundation::JsonReader(*accepted)["result"];
    for (const auto& element : result.arrayValue()) {
        const LumoCourseInfo course(element);
        for (const auto& competency : course.competencyInfos)
            FUZZ_CHECK(competency != nullptr);
        course.firstCompetencyName();
        course.displayTimeStamp();
        // The open-class lists' column menu reads the same list as columns.
        FUZZ_CHECK(fuzzsupport::holdsNoNulls(*LumoCourseColumnInfo::initWithDictionary(element)));
    }
    if (result.isDictionary()) {
        const auto details = LumoCourseDetailsInfo::initWithDictionary(result.json());
        const auto pages = std::clamp(details->targetResourcePages, 0LL, LumoCourseDetailsInfo::kMaxResourcePages);
        FUZZ_CHECK(details->targetResourceUrls.size() == static_cast<std::size_t>(pages));
        const auto restored = foundation::KeyedUnarchiver::unarchiveObject<LumoCourseDetailsInfo>(
            foundation::KeyedArchiver::archivedData(foundation::Value(details)));
        FUZZ_CHECK(restored != nullptr);
        FUZZ_CHECK(restored->courseId == details->courseId);
        FUZZ_CHECK(restored->originResourceType == details->originResourceType);
        FUZZ_CHECK(restored->targetResourceUrls == details->targetResourceUrls);
        const LumoLearnedCourseInfo learned(result.json());
        FUZZ_CHECK(learned.courseInfo != nullptr);
    }
    fuzzsupport::settle();
    return 0;
}
