#pragma once

// One item of a package content (an element of `packageItemLs`): a course, questions, or both.
// What the item carries decides how it is shown, not its `objType`: a course with a course id
// makes a course section, questions make a question section. The course record and the
// question list are always there (empty without their keys).
#include "foundations/course/records/LumoCourseDetailsInfo.h"
#include "foundations/exam/records/ExamPaperQuestionInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"

#include <memory>
#include <vector>

class LumoAdvantureContentPackageInfo : public foundation::Object {
    LUMO_OBJECT(LumoAdvantureContentPackageInfo)
public:
    foundation::Number packageId;
    // From `objType`.
    long objectType = 0;
    // From `objId`.
    foundation::Number objectId;
    // From `course`.
    std::shared_ptr<LumoCourseDetailsInfo> courseDetailsInfo;
    // From `examPaperQuestionsVos`.
    std::vector<std::shared_ptr<ExamPaperQuestionInfo>> examPaperQuestionInfos;

    LumoAdvantureContentPackageInfo();
    explicit LumoAdvantureContentPackageInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoAdvantureContentPackageInfo> initWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoAdvantureContentPackageInfo, (foundation::Object),
    (packageId, objectType, objectId, courseDetailsInfo, examPaperQuestionInfos))
