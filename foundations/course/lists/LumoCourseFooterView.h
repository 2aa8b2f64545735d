#pragma once

// The footer under a short course list that points to the full list: one grey line of text,
// centred, "想看更多请点击“更多”吧".
#include "platform/kit/View.h"

#include <memory>

namespace kit {
class Label;
} // namespace kit

class LumoCourseFooterView : public kit::View {
public:
    static constexpr double kHeight = 65;
    static constexpr double kLabelTop = 12;
    static constexpr double kLabelHeight = 15;
    static constexpr const char* kText = "想看更多请点击“更多”吧";

    // A footer of the screen's width.
    static std::shared_ptr<LumoCourseFooterView> make();

    const std::shared_ptr<kit::Label>& textLabel() const { return textLabel_; }

private:
    std::shared_ptr<kit::Label> textLabel_;
};
