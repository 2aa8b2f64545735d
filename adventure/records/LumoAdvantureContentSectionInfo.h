#pragma once

// One section of a level's play page: a course (one row, the course record) or questions (one
// row per paper entry, with a question cell made in advance for each), the answers last
// gathered from those cells, and the time at which its page was first shown. Plain fields, set
// by the play screen.
#include "adventure/LumoAdvantureContentExamAnswerInfo.h"
#include "adventure/records/LumoAdvantureContentInfo.h"

#include "platform/foundation/values/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

class LumoAdvantureContentExamCell;

class LumoAdvantureContentSectionInfo {
public:
    // 1 course, 2 to 4 questions (a package's question items give 2).
    unsigned long contentType = 0;
    // A LumoCourseDetailsInfo for a course section, ExamPaperQuestionInfo entries otherwise.
    std::vector<std::shared_ptr<foundation::Object>> rowInfos;
    // Question sections only: one cell per row, in row order.
    std::vector<std::shared_ptr<LumoAdvantureContentExamCell>> examCells;
    std::shared_ptr<LumoAdvantureContentExamAnswerInfo> examAnswerInfo;
    // Milliseconds since 1970 at which the page was first shown; 0 until then.
    std::int64_t startTimestamp = 0;

    // The sections of a content's page, without cells: a course gives one course section, a
    // question content one section of its kind, a package per item a course section when the
    // item's course has an id and then a question section of kind 2 when it has questions; any
    // other kind gives none.
    static std::vector<std::shared_ptr<LumoAdvantureContentSectionInfo>> sectionInfosOfContent(
        const LumoAdvantureContentInfo& content);
};
