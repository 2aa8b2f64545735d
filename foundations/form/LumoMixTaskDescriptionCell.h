#pragma once

// The heading row "任务反馈" above the fields of a form task: the description row of kind 1
// (the icon "img_editor", no description) with that heading.
#include "foundations/form/LumoBaseTaskDescriptionCell.h"

#include <string>

class LumoMixTaskDescriptionCell : public LumoBaseTaskDescriptionCell {
public:
    static constexpr const char* kFeedbackHeading = "任务反馈";

    LumoMixTaskDescriptionCell() = default;

    // The description row of the kind, then the heading "任务反馈".
    void initWithTaskDescriptionType(long type, const std::string& content);
};
