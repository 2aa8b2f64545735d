/*
 * Builds a complete class card in one call, from the class's data and the screen width.
 * initWithClassInfo gives the views fixed frames from top to bottom, and each text line below the
 * name is placed from the bottom edge of the one above, so the order of the steps matters. The
 * class object is read during the build, so a later change to it needs a new card. The card's
 * height depends on the cover and its margins, not on the text.
 */
#include "training/LumoManageClassCell.h"

#include "training/LumoManageClassInfo.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelLumoCustomLabel.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

#include <cmath>
#include <string>

namespace {

constexpr double kTextRightInset = 10;
constexpr double kNameFontSize = 15;
constexpr double kDetailFontSize = 12;
constexpr double kTagGap = 9;
constexpr double kStartGap = 7;
constexpr double kLineGap = 4;
constexpr double kWaitingFontSize = 10;
constexpr double kWaitingExtraWidth = 13;
constexpr double kWaitingHeight = 20;
// The marker's right edge lies this far beyond the cell, so its right-hand corners are cut off.
constexpr double kWaitingOverhang = 2;
constexpr graphics::Color kNameColor = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kDetailColor = graphics::Color::rgb(102, 102, 102);
constexpr graphics::Color kWaitingBackgroundColor = graphics::Color::rgb(221, 221, 221);

// A one-line label of the column at (x, y), as high as a line of its font.
std::shared_ptr<kit::Label> lineLabel(const std::string& text, double x, double y, double width, double fontSize,
    graphics::Color color)
{
    const graphics::Font font = graphics::Font::system(fontSize);
    // The height comes from the font, so an empty text still takes a full line and the lines below
    // do not move up. Rounding up, say from 14.3 to 15, leaves room for the whole line.
    auto label = std::make_shared<kit::Label>(kit::Rect{x, y, width, std::ceil(font.lineHeight())});
    label->setFont(font);
    label->setNumberOfLines(1);
    label->setLineBreakMode(graphics::LineBreakMode::TruncateTail);
    label->setTextColor(color);
    label->setText(text);
    return label;
}

} // namespace

LumoManageClassCell::LumoManageClassCell()
    : kit::TableViewCell(kit::TableViewCellStyle::Default, "")
{
}

graphics::Color LumoManageClassCell::statusColor(unsigned long status)
{
    if (status == LumoManageClassInfo::kStatusNotStarted)
        return kNotStartedColor;
    if (status == LumoManageClassInfo::kStatusRunning)
        return kRunningColor;
    // Any other status value, unknown ones included, gets the ended colour.
    return kEndedColor;
}

std::shared_ptr<LumoManageClassCell> LumoManageClassCell::initWithClassInfo(const LumoManageClassInfo& info, unsigned long)
{
    const double width = kit::Screen::main().size().width;
    auto cell = std::make_shared<LumoManageClassCell>();
    cell->setFrame({0, 0, width, kCardHeight});
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(kBackgroundColor);
    cell->contentView()->setBackgroundColor(kBackgroundColor);

    // White covers this view alone. A row may be 9 points taller than the card, and that strip
    // keeps the background colour, which makes the gap between cards.
    cell->cardView_ = std::make_shared<kit::View>(kit::Rect{0, 0, width, kCardHeight});
    cell->cardView_->setBackgroundColor(graphics::Color::white());
    cell->contentView()->addSubview(cell->cardView_);

    // The marker is made for this join status only; otherwise waitingLabel_ stays unset, so code
    // that uses it must check first.
    if (info.joinStatus == LumoManageClassInfo::kJoinStatusWaiting) {
        const std::string text = LumoLocalizedString::localized(kWaitingText);
        const graphics::Font font = graphics::Font::system(kWaitingFontSize);
        const double markerTextWidth = UILabelResize::measuredSize(text, UILabelResize::kUnboundedHeight, font).width;
        auto marker = std::make_shared<kit::Label>(kit::Rect{0, 0, markerTextWidth + kWaitingExtraWidth, kWaitingHeight});
        marker->setFont(font);
        marker->setText(text);
        marker->setTextColor(kDetailColor);
        marker->setBackgroundColor(kWaitingBackgroundColor);
        marker->setTextAlignment(graphics::TextAlignment::Center);
        marker->layer().setCornerRadius(2);
        marker->setClipsToBounds(true);
        // The anchor {1, 0} pins the marker's top right corner. On a 375-point screen with text 30
        // points wide, the marker is 43 wide and runs from x 334 to 377, so 41 points of it lie on
        // the screen.
        UIViewFrame::setPosition(*marker, {width + kWaitingOverhang, 0}, {1, 0});
        cell->cardView_->addSubview(marker);
        cell->waitingLabel_ = marker;
    }

    cell->coverView_ = std::make_shared<kit::ImageView>(kit::Rect{kCoverX, kCoverY, kCoverWidth, kCoverHeight});
    cell->coverView_->setImage(LumoBundleImage::named(kCoverImageName));
    UIImageViewUrlString::setImageWithUrlString(
        *cell->coverView_, info.imageUrl, LumoBundleImage::named(kPlaceholderImageName));
    cell->cardView_->addSubview(cell->coverView_);

    const double textWidth = width - kTextLeft - kTextRightInset;
    cell->nameLabel_ = lineLabel(info.name.str(), kTextLeft, kCoverY, textWidth, kNameFontSize, kNameColor);
    cell->cardView_->addSubview(cell->nameLabel_);

    cell->stageLabel_ = UILabelLumoCustomLabel::labelWithName(info.currentStageName.str(), statusColor(info.status));
    UIViewFrame::setOrigin(*cell->stageLabel_, {kTextLeft, UIViewFrame::bottom(*cell->nameLabel_) + kTagGap});
    cell->cardView_->addSubview(cell->stageLabel_);

    const auto line = [&](const char* format, const std::string& value, double y) {
        return lineLabel(LumoLocalizedString::localizedFormat(format, {value}), kTextLeft, y, textWidth,
            kDetailFontSize, kDetailColor);
    };
    // Each y needs the final frame of the label before it. If the stage tag ends at 60 and a line
    // is 15 high, the start line sits at 67, the end line at 86 and the address at 105.
    cell->startLabel_ = line("开始：%@", info.startTimeString.str(), UIViewFrame::bottom(*cell->stageLabel_) + kStartGap);
    cell->endLabel_ = line("结束：%@", info.endTimeString.str(), UIViewFrame::bottom(*cell->startLabel_) + kLineGap);
    cell->addressLabel_ = line("地址：%@", info.address.str(), UIViewFrame::bottom(*cell->endLabel_) + kLineGap);
    for (const auto& label : {cell->startLabel_, cell->endLabel_, cell->addressLabel_})
        cell->cardView_->addSubview(label);

    // The table's heightForRow answers with kCardHeight without looking at a cell, so this sum
    // must stay equal to that constant; change both together.
    cell->height_ = kCoverY + kCoverHeight + kCoverY;
    UIViewFrame::setHeight(*cell->cardView_, cell->height_);
    UIViewFrame::setHeight(*cell, cell->height_);
    return cell;
}
