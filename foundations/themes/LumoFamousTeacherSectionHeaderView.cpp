/*
 * Composes a count line as one attributed string and shows it in a single label, which the setter
 * creates on its first call and reuses afterwards.
 */
#include "foundations/themes/LumoFamousTeacherSectionHeaderView.h"

#include "platform/foundation/text/Strings.h"
#include "platform/kit/Screen.h"

#include <string>

std::shared_ptr<LumoFamousTeacherSectionHeaderView> LumoFamousTeacherSectionHeaderView::initWithPrefixString(
    std::string_view prefix, const foundation::Number& number, std::string_view suffix)
{
    const std::string digits = std::to_string(number.integerValue());
    graphics::TextAttributes grey;
    grey.font = graphics::Font::system(15);
    grey.foregroundColor = kTextColor;
    graphics::AttributedString text(std::string(prefix) + digits + std::string(suffix), grey);
    graphics::TextAttributes orange;
    orange.foregroundColor = kNumberColor;
    // Only the colour is set for the digits. The range counts UTF-16 units, so a prefix of two
    // Chinese characters and the number 120 give {2, 3}.
    text.addAttributes(orange, {foundation::utf16Length(prefix), foundation::utf16Length(digits)});

    auto view = std::make_shared<LumoFamousTeacherSectionHeaderView>();
    view->setStringWithAttributedString(text);
    return view;
}

void LumoFamousTeacherSectionHeaderView::setStringWithAttributedString(const graphics::AttributedString& text)
{
    const double width = kit::Screen::main().size().width;
    setFrame({0, 0, width, kHeight});
    if (!label_) {
        label_ = std::make_shared<kit::Label>();
        addSubview(label_);
    }
    label_->setAttributedText(text);
    // The label's top is 40 / 2 - 16 / 2 = 12 points, and 15 points stay free on each side.
    label_->setFrame({15, kHeight / 2 - kLabelHeight / 2, width - 30, kLabelHeight});
}
