#pragma once

// The open classes: the course list by competency class in its open-class form, its chosen menu
// titles in the theme colour, with "筛选" opening the chosen class's screening.
#include "foundations/course/lists/LumoCourseStyleViewController.h"

#include <memory>
#include <string>

class LumoOpenClassViewController : public LumoCourseStyleViewController {
    LUMO_OBJECT_WITH_BASE(LumoOpenClassViewController, "LumoOpenClassViewController", LumoCourseStyleViewController)

public:
    LumoOpenClassViewController();
    // The same, titled.
    static std::shared_ptr<LumoOpenClassViewController> initWithOpenClassTitle(const std::string& title);
};
