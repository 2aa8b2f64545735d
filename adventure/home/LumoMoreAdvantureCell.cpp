/*
 * Builds a complete list row from one game record in a single factory call: the cell and its frame
 * come first, then the round picture, then two one-line labels set above and below the row's
 * middle. Widths are taken from the main screen once, when the row is made, and no code here lays
 * the row out again. The views stay reachable through the cell's members after they join its
 * content view.
 */
#include "adventure/home/LumoMoreAdvantureCell.h"

#include "adventure/records/LumoAdvantureInfo.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

namespace {

constexpr double kMoreAdvantureCellGap = 3;
constexpr double kMoreAdvantureCellNameHeight = 16;
constexpr double kMoreAdvantureCellDescHeight = 15;
// Subtracted from the screen width, not from the space right of kTextX. On a 375-point screen the
// name is 280 wide and runs from 70 to 350, the description 255 wide and ends at 325.
constexpr double kMoreAdvantureCellNameInset = 95;
constexpr double kMoreAdvantureCellDescInset = 120;

std::shared_ptr<kit::Label> moreAdvantureCellLabel(
    kit::Size size, const std::string& text, double fontSize, graphics::Color color)
{
    auto label = UIViewFrame::initWithSize<kit::Label>(size);
    label->setText(text);
    label->setFont(graphics::Font::system(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(graphics::TextAlignment::Left);
    label->setNumberOfLines(1);
    return label;
}

} // namespace

std::shared_ptr<LumoMoreAdvantureCell> LumoMoreAdvantureCell::initWithAdvantureInfo(const LumoAdvantureInfo& info)
{
    const double width = kit::Screen::main().size().width;
    auto cell = std::make_shared<LumoMoreAdvantureCell>(kit::TableViewCellStyle::Default, "");
    cell->setFrame({0, 0, width, height()});
    cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    const double middle = height() / 2;

    cell->pictureView_ = UIViewFrame::initWithSize<kit::ImageView>({kPictureSize, kPictureSize});
    UIViewFrame::setPosition(*cell->pictureView_, {kMargin, middle}, {0, 0.5});
    // Half the side makes a full circle. The image itself is cut to it only with clipping on.
    cell->pictureView_->layer().setCornerRadius(kPictureSize / 2);
    cell->pictureView_->setClipsToBounds(true);
    cell->pictureView_->setBackgroundColor(kDiscColor);
    UIImageViewUrlString::setImageWithUrlString(
        *cell->pictureView_, info.imageUrl, LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName));
    cell->contentView()->addSubview(cell->pictureView_);

    cell->nameLabel_ = moreAdvantureCellLabel({width - kMoreAdvantureCellNameInset, kMoreAdvantureCellNameHeight},
        info.advantureName.str(), 16, graphics::Color::rgb(51, 51, 51));
    // Bottom edge at 46 - 3 = 43; the description's top is at 49.
    UIViewFrame::setPosition(*cell->nameLabel_, {kTextX, middle - kMoreAdvantureCellGap}, {0, 1});
    cell->contentView()->addSubview(cell->nameLabel_);

    cell->descLabel_ = moreAdvantureCellLabel({width - kMoreAdvantureCellDescInset, kMoreAdvantureCellDescHeight},
        info.desc.str(), 15, graphics::Color::rgb(102, 102, 102));
    UIViewFrame::setPosition(*cell->descLabel_, {kTextX, middle + kMoreAdvantureCellGap}, {0, 0});
    cell->contentView()->addSubview(cell->descLabel_);
    return cell;
}
