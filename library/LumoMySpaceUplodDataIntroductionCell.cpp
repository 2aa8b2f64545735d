/*
 * Lays out the introduction cell once, from top to bottom, for the width the screen has at that
 * moment. initWithStyle creates the cell in shared ownership and then runs build, which adds the
 * subviews and gives the cell the height they add up to. The text view reports edits back to the
 * cell as its delegate, while the text itself stays in that view for a reader to fetch.
 */
#include "library/LumoMySpaceUplodDataIntroductionCell.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

namespace {

constexpr graphics::Color kIntroLabelColor = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kIntroHintColor = graphics::Color::rgb(102, 102, 102);
constexpr graphics::Color kBorderColor = graphics::Color::rgb(229, 229, 229);
constexpr double kHintHeight = 16;

std::string introLocalized(std::string_view text) { return LumoLocalizedString::localized(text); }

} // namespace

std::shared_ptr<LumoMySpaceUplodDataIntroductionCell> LumoMySpaceUplodDataIntroductionCell::initWithStyle(
    kit::TableViewCellStyle style, std::string reuseIdentifier)
{
    // build has to wait until the shared pointer exists, because it calls shared_from_this, which
    // would fail inside the constructor.
    auto cell = std::make_shared<LumoMySpaceUplodDataIntroductionCell>(style, std::move(reuseIdentifier));
    cell->build();
    return cell;
}

LumoMySpaceUplodDataIntroductionCell::LumoMySpaceUplodDataIntroductionCell(
    kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier))
{
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(graphics::Color::white());
}

void LumoMySpaceUplodDataIntroductionCell::build()
{
    const double width = kit::Screen::main().bounds().width();
    const double s = width / 375.0;
    auto title = std::make_shared<kit::Label>(kit::Rect{5, 15, width - 10, 20});
    title->setText(introLocalized("资料介绍"));
    title->setFont(graphics::Font::system(14));
    title->setTextColor(kIntroLabelColor);
    contentView()->addSubview(title);

    introductionTextView_ = std::make_shared<kit::TextView>(kit::Rect{5, title->frame().maxY() + 20, width - 10, 100 * s});
    introductionTextView_->setFont(graphics::Font::system(14));
    introductionTextView_->setPlaceholder(introLocalized("请输入资料介绍"));
    introductionTextView_->layer().setBorderWidth(1);
    introductionTextView_->layer().setBorderColor(kBorderColor);
    introductionTextView_->layer().setCornerRadius(5 * s);
    introductionTextView_->setReturnKeyType(kit::ReturnKeyType::Done);
    introductionTextView_->setDelegate(std::dynamic_pointer_cast<kit::TextViewDelegate>(shared_from_this()));
    contentView()->addSubview(introductionTextView_);

    double y = introductionTextView_->frame().maxY() + 10;
    // The address is appended after the lookup, so a translation covers the words before it and
    // cannot alter the address.
    for (const std::string& text : {introLocalized("用电脑上传、管理更方便"), introLocalized("请前往 ") + kMySpaceAddress}) {
        auto hint = std::make_shared<kit::Label>(kit::Rect{0, y, width, kHintHeight});
        hint->setText(text);
        hint->setFont(graphics::Font::system(12));
        hint->setTextColor(kIntroHintColor);
        hint->setTextAlignment(kit::TextAlignment::Center);
        contentView()->addSubview(hint);
        y = hint->frame().maxY() + 2;
    }
    // The last round of the loop left a 2-point gap in y, which is swapped here for a 10-point
    // bottom margin. On a 375-point screen the text view spans 55 to 155, the hints start at 165
    // and 183, y ends at 201 and the cell is 209 high.
    const double height = y - 2 + 10;
    setFrame({0, 0, width, height});
    contentView()->setFrame({0, 0, width, height});
}

bool LumoMySpaceUplodDataIntroductionCell::textViewShouldChangeText(kit::TextView& textView, graphics::Range, const std::string& text)
{
    // The return key arrives as a replacement text of "\n". Answering false makes the text view
    // drop it, and true lets other edits, deletions included, go through.
    if (text == "\n") {
        textView.resignFirstResponder();
        return false;
    }
    return true;
}
