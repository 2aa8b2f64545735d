#pragma once

// A practice paper in the practice answer format: the base keys, then its own.
#include "foundations/exam/records/ExamInfo.h"

class ExamPracticeInfo : public ExamInfo {
    LUMO_OBJECT(ExamPracticeInfo)
public:
    // The paper the practice set belongs to.
    foundation::Value parentPaperId;

    ExamPracticeInfo() = default;
    explicit ExamPracticeInfo(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(ExamPracticeInfo, (ExamInfo), (parentPaperId))
