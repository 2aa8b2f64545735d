#pragma once

// One loaded content of a level attempt (the `result` of the level-content answer): a course to
// study, a paper of questions, or a package of both. The course record, the paper record and
// both lists are always there, empty without their keys; a kind sent as digit text reads as its
// integer; after filling, nulls in the record's own fields become empty texts and zeros.
#include "adventure/records/LumoAdvantureContentPackageInfo.h"
#include "adventure/records/LumoQuestionExamInfo.h"

#include "foundations/course/records/LumoCourseDetailsInfo.h"
#include "foundations/exam/records/ExamPaperQuestionInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <vector>

class LumoAdvantureContentInfo : public foundation::Object {
    LUMO_OBJECT(LumoAdvantureContentInfo)
public:
    // Content kinds; 2, 3 and 4 are question contents, handled alike.
    static constexpr unsigned long kCourse = 1;
    static constexpr unsigned long kFirstQuestionKind = 2;
    static constexpr unsigned long kPackage = 5;
    // The kind a package's question items get.
    static constexpr unsigned long kPackageQuestionKind = 2;

    // From `questContentInstId`: sent when the level result is saved.
    foundation::Number contentInstanceId;
    unsigned long contentType = 0;
    // Also names the user's answer table of this content (its decimal text).
    foundation::Number contentId;
    foundation::Number questInstId;
    foundation::Text contentName;
    // From `course`.
    std::shared_ptr<LumoCourseDetailsInfo> courseDetailsInfo;
    // From `examPaperQuestionsVos`.
    std::vector<std::shared_ptr<ExamPaperQuestionInfo>> examPaperQuestionInfos;
    // From `packageItemLs`.
    std::vector<std::shared_ptr<LumoAdvantureContentPackageInfo>> contentPackageInfos;
    // From `questExamInfo`.
    std::shared_ptr<LumoQuestionExamInfo> questionExamInfo;

    LumoAdvantureContentInfo();
    explicit LumoAdvantureContentInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoAdvantureContentInfo> initWithDictionary(const foundation::Json& dictionary);

    // Kinds 2 to 4.
    static bool isQuestionContent(unsigned long kind) { return kind - kFirstQuestionKind < 3; }
};
BOOST_DESCRIBE_STRUCT(LumoAdvantureContentInfo, (foundation::Object),
    (contentInstanceId, contentType, contentId, questInstId, contentName, courseDetailsInfo, examPaperQuestionInfos,
        contentPackageInfos, questionExamInfo))
