/*
 * Builds one menu row in code and switches its selection mark. initWithSize creates the cell and
 * fills in the background, label, mark and hairline in one go; setMarked later swaps only the
 * mark's picture.
 */
#include "foundations/library/LumoMySpaceMenuViewItemCell.h"

#include "ui/views/LumoLineView.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

std::shared_ptr<LumoMySpaceMenuViewItemCell> LumoMySpaceMenuViewItemCell::initWithSize(
    kit::Size size, const std::string& title)
{
    auto cell = std::make_shared<LumoMySpaceMenuViewItemCell>(kit::TableViewCellStyle::Default, std::string());
    cell->setFrame({0, 0, size.width, size.height});
    const double screenWidth = kit::Screen::main().bounds().width();
    auto background = std::make_shared<kit::View>(kit::Rect{0, 0, size.width, size.height});
    background->setBackgroundColor(graphics::Color::white());
    cell->contentView()->addSubview(background);

    auto& label = cell->titleLabel_;
    label = std::make_shared<kit::Label>();
    label->setFont(graphics::Font::system(14 * screenWidth / 375));
    label->setText(title);
    label->sizeToFit();
    // sizeToFit must come first, since the centring uses the measured height: a 17-point text in a
    // 44-point row starts at 13.5.
    label->setFrame({10, (size.height - label->frame().height()) / 2, label->frame().width(), label->frame().height()});
    background->addSubview(label);

    auto& mark = cell->selectedImageView_;
    // The mark is 15 wide and starts 25 before the screen's edge, which leaves 10 free: on a
    // 375-point screen it spans 350 to 365.
    mark = std::make_shared<kit::ImageView>(
        kit::Rect{screenWidth - 25, (size.height - kMarkSide) / 2, kMarkSide, kMarkSide});
    mark->setImage(LumoBundleImage::named(kMarkImageName));
    background->addSubview(mark);

    auto line = LumoLineView::initWithSize({size.width, 0.5}, kLineColor);
    line->setFrame({0, size.height - 0.5, size.width, 0.5});
    background->addSubview(line);
    return cell;
}

LumoMySpaceMenuViewItemCell::LumoMySpaceMenuViewItemCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier))
{
}

void LumoMySpaceMenuViewItemCell::setMarked(bool marked)
{
    // A cell made by the constructor alone has no mark yet, and the call then changes nothing.
    if (selectedImageView_)
        selectedImageView_->setImage(LumoBundleImage::named(marked ? kSelectedMarkImageName : kMarkImageName));
}
