#pragma once

// One activity attached to a course, as a row of its details header: a rounded
// box with the activity's type badge, its title and an arrow. A passed activity
// (state 1 or 2) is grey; any other shows the colour of its type. The owner
// tags the row and handles its taps.
#include "platform/graphics/Color.h"
#include "platform/kit/View.h"

#include <memory>
#include <string>
#include <string_view>

namespace kit {
class ImageView;
class Label;
} // namespace kit

class LumoCourseDetailsActivityView : public kit::View {
public:
    static constexpr double kBadgeWidth = 35;
    static constexpr double kBadgeHeight = 22;
    static constexpr double kBadgeLeft = 15;
    static constexpr double kTitleGap = 10;
    static constexpr double kTitleFontSize = 15;
    static constexpr kit::Size kArrowSize{10, 20};
    static constexpr double kArrowInset = 20;
    static constexpr graphics::Color kPassedBackgroundColor = graphics::Color::rgb(240, 240, 240);
    static constexpr graphics::Color kPassedBadgeColor = graphics::Color::rgb(204, 204, 204);
    static constexpr graphics::Color kBorderColor = graphics::Color::rgb(229, 229, 229);

    // initWithSize:type:title:isPassed:.
    static std::shared_ptr<LumoCourseDetailsActivityView> initWithSize(
        kit::Size size, std::string_view type, std::string_view title, long long isPassed);

    explicit LumoCourseDetailsActivityView(kit::Size size);

    // The badge colour of a type code: the table's colour, or the course blue for
    // a code outside it.
    static graphics::Color colorOfType(std::string_view type);
    // The badge text of a type code: its Chinese name, "活动" for a code outside
    // the table.
    static std::string nameOfType(std::string_view type);

    const std::shared_ptr<kit::Label>& typeLabel() const { return typeLabel_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::ImageView>& arrowImageView() const { return arrowImageView_; }

private:
    std::shared_ptr<kit::Label> typeLabel_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::ImageView> arrowImageView_;
};
