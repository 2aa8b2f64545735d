#pragma once

// The count bar above a list of topicals or columns: "共N个结果" on white, the digits bold in
// the theme colour, with a hairline along its bottom. As wide as the screen, 42 high.
#include "platform/kit/View.h"

#include <memory>

namespace kit {
class Label;
} // namespace kit

class LumoThemeCountHeaderView : public kit::View {
public:
    static constexpr double kHeight = 42;

    explicit LumoThemeCountHeaderView(long long count);
    static std::shared_ptr<LumoThemeCountHeaderView> initWithCount(long long count);

    long long count() const { return count_; }
    // Shows the count.
    void setCount(long long count);

    const std::shared_ptr<kit::Label>& numberLabel() const { return numberLabel_; }

private:
    long long count_ = 0;
    std::shared_ptr<kit::Label> numberLabel_;
};
