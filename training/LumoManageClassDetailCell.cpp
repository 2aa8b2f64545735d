/*
 * Builds a complete row in one factory call, working from right to left. The type tag is placed
 * first because the title's width and the vertical middle of title and badge are taken from its
 * frame. The constructor only sets the cell's style, so a cell made without the factory has no
 * labels and a null info.
 */
#include "training/LumoManageClassDetailCell.h"

#include "ui/views/LumoLineView.h"
#include "ui/views/UILabelLumoCustomLabel.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

#include <algorithm>

LumoManageClassDetailCell::LumoManageClassDetailCell() : kit::TableViewCell(kit::TableViewCellStyle::Default, {})
{
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
}

std::shared_ptr<LumoManageClassDetailCell> LumoManageClassDetailCell::initWithClassDetailInfo(
    std::shared_ptr<LumoManageClassDetailInfo> classDetailInfo)
{
    auto cell = std::make_shared<LumoManageClassDetailCell>();
    // A null info is replaced by a default one, so the reference taken on the next line is valid
    // and the row comes out with empty texts.
    cell->classDetailInfo_ = classDetailInfo ? std::move(classDetailInfo) : std::make_shared<LumoManageClassDetailInfo>();
    const auto& info = *cell->classDetailInfo_;
    const double width = kit::Screen::main().size().width;
    cell->setFrame({0, 0, width, kHeight});
    kit::View& host = cell->contentView() ? *cell->contentView() : static_cast<kit::View&>(*cell);
    const graphics::Color color = info.isLearned ? kLearnedColor : kTextColor;

    // The tag grows by 4 to the right and downwards once placed.
    cell->typeLabel_ = UILabelLumoCustomLabel::typeLabelWithTagName(info.typeName.str());
    const kit::Size tag = UIViewFrame::size(*cell->typeLabel_);
    // The origin is worked out from the size before growth, so the middle moves down by 2: a tag
    // 16 high starts at 17, becomes 20 high and has its middle at 27 instead of 25.
    cell->typeLabel_->setFrame({width - kTagRightInset - tag.width, (kHeight - tag.height) / 2, tag.width + kTagGrowth,
        tag.height + kTagGrowth});
    host.addSubview(cell->typeLabel_);
    const double tagMiddle = cell->typeLabel_->frame().center().y;

    // On a screen 320 wide a tag 40 wide starts at 264, which leaves the title 264 - 10 - 37 =
    // 217. A very wide tag would make this negative, hence the floor of 0.
    const double titleWidth = std::max(0.0, UIViewFrame::x(*cell->typeLabel_) - kTitleGap - kTitleLeft);
    cell->titleLabel_ = std::make_shared<kit::Label>(
        kit::Rect{kTitleLeft, tagMiddle - kTitleHeight / 2, titleWidth, kTitleHeight});
    cell->titleLabel_->setFont(graphics::Font::system(kTitleFontSize));
    cell->titleLabel_->setTextAlignment(kit::TextAlignment::Left);
    cell->titleLabel_->setLineBreakMode(graphics::LineBreakMode::TruncateTail);
    cell->titleLabel_->setTextColor(color);
    cell->titleLabel_->setText(info.title.str());
    host.addSubview(cell->titleLabel_);

    if (info.isCompulsory) {
        // The badge spans 14 to 32, which leaves 5 before the title at 37.
        cell->compulsoryLabel_ = std::make_shared<kit::Label>(
            kit::Rect{kBadgeRight - kBadgeSize, tagMiddle - kBadgeSize / 2, kBadgeSize, kBadgeSize});
        cell->compulsoryLabel_->setFont(graphics::Font::system(kBadgeFontSize));
        cell->compulsoryLabel_->setTextColor(graphics::Color::white());
        cell->compulsoryLabel_->setTextAlignment(kit::TextAlignment::Center);
        cell->compulsoryLabel_->setBackgroundColor(kBadgeColor);
        // Half the side as radius turns the square into a circle; the clipping keeps the
        // background inside it.
        cell->compulsoryLabel_->layer().setCornerRadius(kBadgeSize / 2);
        cell->compulsoryLabel_->setClipsToBounds(true);
        cell->compulsoryLabel_->setText(kCompulsoryText);
        host.addSubview(cell->compulsoryLabel_);
    }

    auto line = LumoLineView::initWithSize({width, 0.5}, kLineColor);
    UIViewFrame::setPosition(*line, {kTitleLeft, kHeight}, {0, 1});
    line->setTag(kLineTag);
    host.addSubview(line);
    return cell;
}
