/*
 * Shows one record in a table row with three labels that are made once and then reused for record
 * after record. The constructor styles the labels and adds them to the content view, without
 * placing them. Placing and filling happen in setItemInfo, so a cell that has not been given a
 * record has no constraints of its own yet.
 */
#include "foundations/points/LumoLotteryHistoryTableViewCell.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Label.h"
#include "platform/kit/LayoutConstraint.h"

namespace {

std::shared_ptr<kit::Label> lotteryHistoryLabel(double fontSize, graphics::Color color)
{
    auto label = std::make_shared<kit::Label>();
    label->setFont(graphics::Font::system(fontSize));
    label->setTextColor(color);
    return label;
}

} // namespace

LumoLotteryHistoryTableViewCell::LumoLotteryHistoryTableViewCell(
    kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier))
    , prizeLabel_(lotteryHistoryLabel(kPrizeFontSize, kPrizeColor))
    , timeLabel_(lotteryHistoryLabel(kTimeFontSize, kTimeColor))
    , contentLabel_(lotteryHistoryLabel(kContentFontSize, kContentColor))
{
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    kit::View& content = *contentView();
    content.addSubview(prizeLabel_);
    content.addSubview(timeLabel_);
    content.addSubview(contentLabel_);
}

void LumoLotteryHistoryTableViewCell::setItemInfo(std::shared_ptr<LumoActivityManagerItemInfo> itemInfo)
{
    // The record is stored first: setLotteryData gets a plain pointer, which stays valid because
    // itemInfo_ owns the record.
    itemInfo_ = std::move(itemInfo);
    setLotteryLayout();
    setLotteryData(itemInfo_.get());
}

void LumoLotteryHistoryTableViewCell::setLotteryLayout()
{
    // Remade on every record, so a reused cell does not pile up constraints.
    kit::View& content = *contentView();
    prizeLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(content).offset(kPrizeTop);
        make.left().equalTo(content).offset(kMargin);
    });
    contentLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*prizeLabel_, kit::LayoutAttribute::Bottom).offset(kContentGap);
        make.left().equalTo(content).offset(kMargin);
        // This closes the vertical chain that gives the row its height. With a 19-point prize and
        // an 18-point description it comes to 15 + 19 + 12 + 18 + 12 = 76 points.
        make.bottom().equalTo(content).offset(-kContentBottom);
    });
    timeLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(content).offset(kTimeTop);
        make.right().equalTo(content).offset(-kMargin);
    });
    content.setNeedsLayout();
}

void LumoLotteryHistoryTableViewCell::setLotteryData(const LumoActivityManagerItemInfo* itemInfo)
{
    // A null record writes empty strings rather than returning early, otherwise a reused cell
    // would go on showing the record before it.
    timeLabel_->setText(itemInfo ? itemInfo->dateTime.str() : std::string());
    contentLabel_->setText(itemInfo ? itemInfo->displayName.str() : std::string());
    prizeLabel_->setText(itemInfo ? itemInfo->awardName.str() : std::string());
}
