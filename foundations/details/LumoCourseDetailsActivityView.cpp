/*
 * Builds the activity row in one pass: box, type badge, title, arrow. Each part is centred on half
 * the row's height, and the title starts from the badge's right edge, so the badge has to be
 * placed before it. The type code picks the badge's text and, unless the activity is passed, its
 * colour. The finished parts are kept in the row's members for the accessors.
 */
#include "foundations/details/LumoCourseDetailsActivityView.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/NSStringFiltration.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Matched by exact text, so "kc" is not "KC" and takes the fallback colour.
constexpr std::array<std::pair<std::string_view, graphics::Color>, 10> kActivityRowTypeColors{{
    {"KC", graphics::Color::rgb(42, 146, 234)},
    {"KS", graphics::Color::rgb(237, 77, 77)},
    {"LX", graphics::Color::rgb(63, 113, 242)},
    {"DY", graphics::Color::rgb(133, 198, 50)},
    {"TP", graphics::Color::rgb(234, 196, 42)},
    {"CP", graphics::Color::rgb(248, 178, 44)},
    {"GQ", graphics::Color::rgb(238, 107, 66)},
    {"LINK", graphics::Color::rgb(71, 189, 132)},
    {"HD", graphics::Color::rgb(53, 200, 198)},
    {"CJ", graphics::Color::rgb(188, 95, 208)},
}};

// The same values as the "KC" entry: an unknown code looks like a course.
constexpr graphics::Color kActivityRowOtherTypeColor = graphics::Color::rgb(42, 146, 234);
constexpr graphics::Color kActivityRowTitleColor = graphics::Color::rgb(51, 51, 51);

} // namespace

graphics::Color LumoCourseDetailsActivityView::colorOfType(std::string_view type)
{
    for (const auto& [code, color] : kActivityRowTypeColors)
        if (code == type)
            return color;
    return kActivityRowOtherTypeColor;
}

std::string LumoCourseDetailsActivityView::nameOfType(std::string_view type)
{
    return NSStringFiltration::stringWithActivityTyp(type).value_or("活动");
}

LumoCourseDetailsActivityView::LumoCourseDetailsActivityView(kit::Size size) : kit::View(kit::Rect{{0, 0}, size})
{
}

std::shared_ptr<LumoCourseDetailsActivityView> LumoCourseDetailsActivityView::initWithSize(
    kit::Size size, std::string_view type, std::string_view title, long long isPassed)
{
    auto row = std::make_shared<LumoCourseDetailsActivityView>(size);
    // Only 1 and 2 count as passed; 0, 3 or a negative state keeps the type's colour.
    const bool passed = isPassed == 1 || isPassed == 2;
    row->layer().setCornerRadius(5);
    row->layer().setBorderWidth(1);
    row->layer().setBorderColor(kBorderColor);
    row->setUserInteractionEnabled(true);
    if (passed)
        row->setBackgroundColor(kPassedBackgroundColor);

    auto badge = std::make_shared<kit::Label>(kit::Rect{{0, 0}, {kBadgeWidth, kBadgeHeight}});
    UIViewFrame::setPosition(*badge, {kBadgeLeft, size.height / 2}, {0, 0.5});
    badge->layer().setCornerRadius(10);
    // Without clipping, the label's background would show square corners outside the radius.
    badge->layer().setMasksToBounds(true);
    badge->setFont(graphics::Font::system(12));
    badge->setTextColor(graphics::Color::white());
    badge->setTextAlignment(graphics::TextAlignment::Center);
    badge->setNumberOfLines(1);
    badge->setText(nameOfType(type));
    // Grey replaces only the colour; the text still names the type.
    badge->setBackgroundColor(passed ? kPassedBadgeColor : colorOfType(type));
    row->addSubview(badge);
    row->typeLabel_ = badge;

    auto label = std::make_shared<kit::Label>();
    label->setFont(graphics::Font::system(kTitleFontSize));
    label->setTextColor(kActivityRowTitleColor);
    label->setNumberOfLines(1);
    label->setText(std::string(title));
    // A row narrower than 30 gives a width of 0, not a negative one.
    const double maxWidth = std::max(0.0, size.width - 30);
    const kit::Size fits = label->sizeThatFits({maxWidth, size.height});
    // In a row 300 wide the limit is 270: a title measuring 120 keeps 120, one measuring 400 is
    // cut to 270.
    UIViewFrame::setSize(*label, {std::min(fits.width, maxWidth), fits.height});
    // The badge ends at 15 + 35 = 50, so the title starts at 60.
    UIViewFrame::setPosition(*label, {UIViewFrame::right(*badge) + kTitleGap, size.height / 2}, {0, 0.5});
    row->addSubview(label);
    row->titleLabel_ = label;

    auto arrow = std::make_shared<kit::ImageView>(LumoBundleImage::named("details_arrow"));
    UIViewFrame::setSize(*arrow, kArrowSize);
    // In a row 300 wide the arrow runs from 280 to 290.
    UIViewFrame::setPosition(*arrow, {size.width - kArrowInset, size.height / 2}, {0, 0.5});
    row->addSubview(arrow);
    row->arrowImageView_ = arrow;
    return row;
}
