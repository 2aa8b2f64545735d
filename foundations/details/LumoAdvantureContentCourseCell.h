#pragma once

// The course row of the question screen of the adventure levels.
#include "foundations/details/LumoBaseCourseDetailsCell.h"

class LumoAdvantureContentCourseCell : public LumoBaseCourseDetailsCell {
public:
    static std::shared_ptr<LumoAdvantureContentCourseCell> initWithCourseDetailsInfo(
        const std::shared_ptr<LumoCourseDetailsInfo>& courseDetailsInfo)
    {
        return make<LumoAdvantureContentCourseCell>(courseDetailsInfo);
    }
};
