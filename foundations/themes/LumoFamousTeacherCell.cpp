/*
 * Lays out a teacher's row from top to bottom in one pass of the constructor. Each label is
 * measured first, and its height decides where the next part starts, so the order of the blocks
 * matters. The tags follow as pills, placed by a running x and y that move to a new line when the
 * width runs out. Only then is the row height known, and the cell, its content view and the
 * hairline get their frames.
 */
#include "foundations/themes/LumoFamousTeacherCell.h"

#include "foundations/themes/LumoFamousTeacherInfo.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Screen.h"

namespace {

constexpr graphics::Color kNameColor = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kDescColor = graphics::Color::rgb(102, 102, 102);
constexpr graphics::Color kLineColor = graphics::Color::rgb(238, 238, 238);
constexpr graphics::Color kTagBorderColor = graphics::Color::rgb(104, 186, 248);
constexpr graphics::Color kTagBackgroundColor = graphics::Color::rgb(231, 243, 252);
constexpr graphics::Color kTagTextColor = graphics::Color::rgb(27, 139, 223);

// A label capped at the lines, cut at the tail.
std::shared_ptr<kit::Label> cappedLabel(int lines, std::string_view text, double width, double points, graphics::Color color)
{
    // The text is measured under the same line limit the label is then given, so the measured
    // frame fits what the label shows.
    auto label = UILabelResize::initLabelWithMaxLines(lines, text, width, graphics::Font::system(points));
    label->setNumberOfLines(lines);
    label->setLineBreakMode(graphics::LineBreakMode::TruncateTail);
    label->setTextColor(color);
    return label;
}

} // namespace

LumoFamousTeacherCell::LumoFamousTeacherCell(const LumoFamousTeacherInfo& info)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, {})
{
    const double width = kit::Screen::main().size().width;

    headImageView_ = std::make_shared<kit::ImageView>();
    headImageView_->setFrame({kMargin, kMargin, kAvatarSize, kAvatarSize});
    // Half the side as radius, together with clipping, makes the square picture a circle.
    headImageView_->layer().setCornerRadius(kAvatarSize / 2);
    headImageView_->setClipsToBounds(true);
    UIImageViewUrlString::setImageWithUrlString(
        *headImageView_, info.headUrlString, LumoBundleImage::named(kPlaceholderImageName));
    contentView()->addSubview(headImageView_);

    nameLabel_ = cappedLabel(1, info.name.str(), width - kTextLeft - kMargin, 16, kNameColor);
    // Only the origin changes here; the size is the one cappedLabel measured.
    nameLabel_->setFrame({kTextLeft, kMargin, nameLabel_->frame().width(), nameLabel_->frame().height()});
    contentView()->addSubview(nameLabel_);
    const double nameHeight = nameLabel_->frame().height();

    // 95 is kTextLeft plus kMargin, the same text column as the name's.
    descLabel_ = cappedLabel(2, info.desc.str(), width - 95, 13, kDescColor);
    // 25 is the top margin of 15 plus a gap of 10 below the name.
    descLabel_->setFrame({kTextLeft, nameHeight + 25, descLabel_->frame().width(), descLabel_->frame().height()});
    contentView()->addSubview(descLabel_);

    // The pills start 13 points below the description; without tags this y becomes the row height.
    double y = nameHeight + 25 + descLabel_->frame().height() + 13;
    double x = kTextLeft;
    double lastHeight = 0;
    if (info.tagNames) {
        for (const auto& name : *info.tagNames) {
            auto pill = tagLabelWithName(name.str());
            const kit::Size size = pill->frame().size;
            // On a screen 320 wide with pills 100 wide, the first two take 80 to 180 and 190 to
            // 290; the third would end at 400, so it goes to x 80 on the next line.
            if (x + size.width > width) {
                y += size.height + kTagSpacing;
                x = kTextLeft;
            }
            pill->setFrame({x, y, size.width, size.height});
            contentView()->addSubview(pill);
            tagLabels_.push_back(pill);
            x += size.width + kTagSpacing;
            lastHeight = size.height;
        }
    }
    // y is the top of the last pill line, so that line's height and a bottom gap are added.
    const double height = tagLabels_.empty() ? y : y + lastHeight + kTagSpacing;

    setFrame({0, 0, width, height});
    contentView()->setFrame({0, 0, width, height});
    lineView_ = LumoLineView::initWithSize({width - 20, 0.5}, kLineColor);
    lineView_->setFrame({10, height - 0.5, width - 20, 0.5});
    contentView()->addSubview(lineView_);
}

std::shared_ptr<kit::Label> LumoFamousTeacherCell::tagLabelWithName(std::string_view name)
{
    const double screenWidth = kit::Screen::main().size().width;
    auto label = UILabelResize::initResizeLabelWithText(name, screenWidth, graphics::Font::system(10), false);
    const kit::Size text = label->frame().size;
    // A text of 30 by 12 gives a pill of 44 by 18; the radius below is half that height, 9, which
    // makes the ends round.
    label->setFrame({0, 0, text.width + 14, text.height + 6});
    label->setTextAlignment(graphics::TextAlignment::Center);
    label->setTextColor(kTagTextColor);
    label->setBackgroundColor(kTagBackgroundColor);
    label->layer().setCornerRadius((text.height + 6) / 2);
    label->setClipsToBounds(true);
    label->layer().setBorderWidth(0.5);
    label->layer().setBorderColor(kTagBorderColor);
    return label;
}
