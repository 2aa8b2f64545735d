#include "foundations/course/search/LumoCompetencyHeaderView.h"

#include "ui/views/LumoLineView.h"

#include "platform/graphics/AttributedString.h"
#include "platform/kit/Screen.h"

#include <string>

namespace {

constexpr double kCompetencyHeaderLabelX = 17;
constexpr double kCompetencyHeaderLabelHeight = 20;
constexpr double kCompetencyHeaderFontSize = 15;
constexpr double kCompetencyHeaderLineHeight = 0.5;

} // namespace

LumoCompetencyHeaderView::LumoCompetencyHeaderView(const LumoCompetencyInfo& info)
    : kit::View(kit::Rect(0, 0, kit::Screen::main().size().width, kHeight))
{
    const double width = kit::Screen::main().size().width;
    setBackgroundColor(graphics::Color::rgb(240, 239, 245));

    const std::string number = std::to_string(info.courseNumber.integerValue());
    graphics::TextAttributes plain;
    plain.font = graphics::Font::system(kCompetencyHeaderFontSize);
    plain.foregroundColor = graphics::Color::rgb(64, 64, 64);
    graphics::AttributedString text("共" + number + "个课程", plain);
    graphics::TextAttributes bold;
    bold.font = graphics::Font::boldSystem(kCompetencyHeaderFontSize);
    bold.foregroundColor = graphics::Color::rgb(41, 152, 223);
    // "共" is one unit; the number's digits are one unit each.
    text.addAttributes(bold, {1, number.size()});

    countLabel_ = std::make_shared<kit::Label>(kit::Rect(kCompetencyHeaderLabelX,
        (kHeight - kCompetencyHeaderLabelHeight) / 2, width, kCompetencyHeaderLabelHeight));
    countLabel_->setFont(plain.font.value());
    countLabel_->setTextColor(plain.foregroundColor.value());
    countLabel_->setAttributedText(text);
    addSubview(countLabel_);

    auto line = LumoLineView::initWithSize({width, kCompetencyHeaderLineHeight});
    line->setFrame(kit::Rect(0, kHeight - kCompetencyHeaderLineHeight, width, kCompetencyHeaderLineHeight));
    addSubview(line);
}
