#pragma once

// A small title plate: one white 15-point label centred across it, 5 points above its middle.
// It has no background of its own; its users give it one. Main thread only.
#include "platform/kit/View.h"

#include <memory>
#include <string>

namespace kit {
class Label;
} // namespace kit

class LumoAssessmentResultDescView : public kit::View {
public:
    explicit LumoAssessmentResultDescView(const kit::Rect& frame = {});
    static std::shared_ptr<LumoAssessmentResultDescView> initWithFrame(const kit::Rect& frame);

    const std::string& descriptionStr() const { return descriptionStr_; }
    // Shows the text and lets the label size itself to it.
    void setDescriptionStr(std::string descriptionStr);

    const std::shared_ptr<kit::Label>& descLabel() const { return descLabel_; }

private:
    std::shared_ptr<kit::Label> descLabel_;
    std::string descriptionStr_;
};
