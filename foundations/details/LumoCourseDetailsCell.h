#pragma once

// The header of the online and offline course details screens.
#include "foundations/details/LumoBaseCourseDetailsCell.h"

class LumoCourseDetailsCell : public LumoBaseCourseDetailsCell {
public:
    static std::shared_ptr<LumoCourseDetailsCell> initWithCourseDetailsInfo(
        const std::shared_ptr<LumoCourseDetailsInfo>& courseDetailsInfo)
    {
        return make<LumoCourseDetailsCell>(courseDetailsInfo);
    }
};
