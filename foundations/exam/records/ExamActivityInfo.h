#pragma once

// An exam activity, the format every screen that opens a paper reads (exam/findExamActivityById).
// It declares no field of its own, so JSON nulls in its fields stay null: an `id` sent as null
// makes the openers refuse the activity.
#include "foundations/exam/records/ExamInfo.h"

class ExamActivityInfo : public ExamInfo {
    LUMO_OBJECT(ExamActivityInfo)
public:
    ExamActivityInfo() = default;
    explicit ExamActivityInfo(const foundation::Json& dictionary);

    // The service sent the activity's id as null.
    bool hasNullId() const { return id.isNull(); }
};
BOOST_DESCRIBE_STRUCT(ExamActivityInfo, (ExamInfo), ())
