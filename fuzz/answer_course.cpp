// Course answers as the network core reads them: a list `result` becomes course records, a
// dictionary `result` course details (archived and decoded again) and a studied course.
//
// Holds: every course has its competency records; a details record has one page address per
// page (up to its limit) and keeps its course id, resource type and page addresses through its archive.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "course/records/LumoCourseDetailsInfo.h"
#include "course/records/LumoCourseInfo.h"
#include "course/records/LumoLearnedCourseInfo.h"

#include "platform/foundation/files/KeyedArchiver.h"
#include "platform/foundation/values/JsonReader.h"

#include <algorithm>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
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
