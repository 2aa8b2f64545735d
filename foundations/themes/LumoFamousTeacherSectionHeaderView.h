#pragma once

// A count line over a teacher's lists: prefix, a number and suffix in grey 15-point text, the
// number's digits in orange, on a band as wide as the screen and 40 points high, the text 15
// points from the left edge and centred in height.
#include "platform/foundation/values/Number.h"
#include "platform/graphics/AttributedString.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <memory>
#include <string_view>

class LumoFamousTeacherSectionHeaderView : public kit::View {
public:
    static constexpr double kHeight = 40;
    static constexpr double kLabelHeight = 16;
    static constexpr graphics::Color kTextColor = graphics::Color::rgb(153, 153, 153);
    static constexpr graphics::Color kNumberColor = graphics::Color::rgb(246, 162, 31);

    LumoFamousTeacherSectionHeaderView() = default;
    // The number is written as its integer value in decimal (0 when it holds nothing).
    static std::shared_ptr<LumoFamousTeacherSectionHeaderView> initWithPrefixString(
        std::string_view prefix, const foundation::Number& number, std::string_view suffix);

    // Sizes the view to the screen width and the band's height and shows the text.
    void setStringWithAttributedString(const graphics::AttributedString& text);

    const std::shared_ptr<kit::Label>& label() const { return label_; }

private:
    std::shared_ptr<kit::Label> label_;
};
