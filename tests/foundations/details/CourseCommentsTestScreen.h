#pragma once

// A course's comment screen as the details screens derive it from the comment base, with a
// count of the comment pages it has handled (answered or failed) for tests to wait on.
#include "foundations/details/LumoCourseBaseDetailsViewController.h"

#include <atomic>

class CourseCommentsTestScreen : public LumoCourseBaseDetailsViewController {
public:
    CourseCommentsTestScreen(unsigned long commentTargetType, long courseId)
        : LumoCourseBaseDetailsViewController(commentTargetType)
    {
        setCourseId(foundation::Number(courseId));
    }

    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override
    {
        LumoCourseBaseDetailsViewController::parseResultWithJson(json, isLoadMore);
        ++answered;
    }
    void failureResultIsLoadMore(bool isLoadMore) override
    {
        LumoCourseBaseDetailsViewController::failureResultIsLoadMore(isLoadMore);
        ++answered;
    }

    // Pages handled; the failure step may count on another thread.
    std::atomic<int> answered = 0;
};
