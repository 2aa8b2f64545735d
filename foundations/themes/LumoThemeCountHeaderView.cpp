/*
 * Builds the count bar once in the constructor: a label for the text and a line view moved to the
 * bottom edge. Every count, the first included, goes through setCount, which rewrites the whole
 * label, so the bar can take a new count without adding views.
 */
#include "foundations/themes/LumoThemeCountHeaderView.h"

#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"

#include "platform/graphics/AttributedString.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

#include <string>

namespace {

constexpr double kFontSize = 13;

} // namespace

LumoThemeCountHeaderView::LumoThemeCountHeaderView(long long count)
    : kit::View(kit::Rect(0, 0, kit::Screen::main().size().width, kHeight))
{
    const double width = frame().width();
    setBackgroundColor(graphics::Color::white());
    numberLabel_ = std::make_shared<kit::Label>(kit::Rect(10, 18, width - 20, 14));
    addSubview(numberLabel_);
    addSubview(LumoLineView::initWithSize({width, LumoKitStyle::kLineThickness}));
    // The line is reached as the last subview, so it must be framed straight after it is added.
    subviews().back()->setFrame({0, kHeight - LumoKitStyle::kLineThickness, width, LumoKitStyle::kLineThickness});
    setCount(count);
}

std::shared_ptr<LumoThemeCountHeaderView> LumoThemeCountHeaderView::initWithCount(long long count)
{
    return std::make_shared<LumoThemeCountHeaderView>(count);
}

void LumoThemeCountHeaderView::setCount(long long count)
{
    count_ = count;
    const std::string number = std::to_string(count);
    const std::string text = "共" + number + "个结果";
    numberLabel_->setText(text);
    numberLabel_->setFont(graphics::Font::system(kFontSize));
    numberLabel_->setTextColor(LumoKitStyle::kTitleTextColor);
    numberLabel_->setTextAlignment(kit::TextAlignment::Left);

    graphics::TextAttributes plain;
    plain.font = numberLabel_->font();
    plain.foregroundColor = LumoKitStyle::kTitleTextColor;
    graphics::AttributedString attributed(text, plain);
    graphics::TextAttributes digits;
    digits.font = graphics::Font::boldSystem(numberLabel_->font().pointSize());
    digits.foregroundColor = LumoKitStyle::themeColor();
    // Skips the one character before the digits and covers just the number: a count of 25 gives
    // the range {1, 2}.
    attributed.addAttributes(digits, {1, number.size()});
    numberLabel_->setAttributedText(attributed);
}
