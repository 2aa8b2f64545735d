/*
 * Builds the whole row in the constructor from one course record and the screen width. The picture
 * and title have fixed frames, while the lower row is chained: the column tag is measured first
 * and the description starts where it ends. Later changes to the record do not reach the labels,
 * because their texts are copied in here. Taps on the more button go out through the weakly held
 * delegate.
 */
#include "foundations/course/lists/LumoRelateCourseCell.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelLumoCustomLabel.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

namespace {

constexpr double kLeft = 16;
// The picture's right edge plus a gap of 10: 16 + 66 + 10 = 92. Change it together with kLeft or
// the icon width.
constexpr double kTextX = 92;
constexpr double kRight = 15;
constexpr double kIconTop = 10;
constexpr kit::Size kRelateIconSize{66, 47};
constexpr double kRelateTitleTop = 15;
constexpr double kRelateTitleHeight = 16;
// The tag row is centred 5 points above the icon's bottom.
constexpr double kTagRowCentre = kIconTop + 47 - 5;
constexpr double kDescHeight = 15;
constexpr double kTagGap = 10;

} // namespace

LumoRelateCourseCell::LumoRelateCourseCell(const LumoCourseInfo& courseInfo)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, {})
{
    const double w = kit::Screen::main().size().width;
    setFrame({0, 0, w, height()});
    setClipsToBounds(true);
    setBackgroundColor(graphics::Color::rgb(250, 250, 250));

    iconView_ = std::make_shared<kit::ImageView>(kit::Rect({kLeft, kIconTop}, kRelateIconSize));
    iconView_->setBackgroundColor(graphics::Color::clear());
    const auto placeholder = LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName);
    // Set before the load starts and also handed to the loader, so the picture area has an image
    // from the beginning.
    iconView_->setImage(placeholder);
    UIImageViewUrlString::setImageWithUrlString(*iconView_, courseInfo.smallIcon, placeholder);
    contentView()->addSubview(iconView_);

    titleLabel_ = std::make_shared<kit::Label>(kit::Rect(kTextX, kRelateTitleTop, w - kTextX - kLeft, kRelateTitleHeight));
    titleLabel_->setFont(graphics::Font::system(16));
    titleLabel_->setTextColor(graphics::Color::rgb(51, 51, 51));
    titleLabel_->setTextAlignment(kit::TextAlignment::Left);
    titleLabel_->setNumberOfLines(1);
    titleLabel_->setText(courseInfo.title.str());
    contentView()->addSubview(titleLabel_);

    columnLabel_ = UILabelLumoCustomLabel::columnLabelWithColumnName(courseInfo.columnName.str());
    const auto tag = columnLabel_->frame().size;
    // The tag keeps its own measured size; only its origin is set. With the row centre at 10 + 47
    // - 5 = 52, a tag 16 high starts at 44.
    columnLabel_->setFrame({kTextX, kTagRowCentre - tag.height / 2, tag.width, tag.height});
    contentView()->addSubview(columnLabel_);

    // A tag 40 wide puts the description at 92 + 40 + 10 = 142; a tag of no width adds no gap
    // either, so the description starts at 92.
    const double descX = tag.width > 0 ? kTextX + tag.width + kTagGap : kTextX;
    descLabel_ = std::make_shared<kit::Label>(
        kit::Rect(descX, kTagRowCentre - kDescHeight / 2, w - descX - kRight, kDescHeight));
    descLabel_->setFont(graphics::Font::system(12));
    descLabel_->setTextColor(graphics::Color::rgb(139, 139, 139));
    descLabel_->setTextAlignment(kit::TextAlignment::Left);
    descLabel_->setText(courseInfo.minDescription.str());
    contentView()->addSubview(descLabel_);

    auto line = LumoLineView::initWithSize({w - kLeft, 0.5});
    line->setFrame({kLeft, height() - 0.5, w - kLeft, 0.5});
    contentView()->addSubview(line);
}

std::shared_ptr<LumoRelateCourseCell> LumoRelateCourseCell::initWithRelateCourseInfo(const LumoCourseInfo& courseInfo)
{
    return std::make_shared<LumoRelateCourseCell>(courseInfo);
}

void LumoRelateCourseCell::clickMoreButton(kit::View& sender)
{
    // Locking yields an owning pointer that keeps the delegate alive during the call; if it is
    // already gone, the click does nothing.
    if (const auto target = delegate())
        target->clickLumoRelateCourseCellMoreButton(sender);
}
