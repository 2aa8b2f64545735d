/*
 * Builds the footer in one go, reading the main screen's width at that moment for both the view
 * and its centred label.
 */
#include "foundations/course/lists/LumoCourseFooterView.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

namespace {
constexpr double kFooterFontSize = 13;
constexpr graphics::Color kFooterTextColor = graphics::Color::rgb(153, 153, 153);
} // namespace

std::shared_ptr<LumoCourseFooterView> LumoCourseFooterView::make()
{
    const double width = kit::Screen::main().size().width;
    auto footer = std::make_shared<LumoCourseFooterView>();
    footer->setFrame({0, 0, width, kHeight});
    auto label = std::make_shared<kit::Label>(kit::Rect{0, kLabelTop, width, kLabelHeight});
    label->setFont(graphics::Font::system(kFooterFontSize));
    label->setTextColor(kFooterTextColor);
    label->setTextAlignment(graphics::TextAlignment::Center);
    label->setText(kText);
    footer->addSubview(label);
    // Moved last, because the local pointer is null afterwards and addSubview above still needs
    // it.
    footer->textLabel_ = std::move(label);
    return footer;
}
