#pragma once

// One past draw in the lottery history: the prize (top left), the time of the draw (top right)
// and the description line below the prize. The labels take the size of their texts and are
// placed by constraints to the content view; the description's bottom fixes the row's height,
// so the table's template-cell height calculator measures the row from this cell.
#include "foundations/activity/LumoActivityManagerItemInfo.h"

#include "platform/graphics/Color.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

namespace kit {
class Label;
}

class LumoLotteryHistoryTableViewCell : public kit::TableViewCell {
public:
    static constexpr graphics::Color kPrizeColor = graphics::Color::rgb(22, 138, 225);
    static constexpr graphics::Color kContentColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kTimeColor = graphics::Color::rgb(153, 153, 153);
    static constexpr double kPrizeFontSize = 16;
    static constexpr double kContentFontSize = 15;
    static constexpr double kTimeFontSize = 10;
    static constexpr double kMargin = 15;
    static constexpr double kPrizeTop = 15;
    static constexpr double kTimeTop = 17;
    static constexpr double kContentGap = 12;
    static constexpr double kContentBottom = 12;

    LumoLotteryHistoryTableViewCell(
        kit::TableViewCellStyle style = kit::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    const std::shared_ptr<kit::Label>& prizeLabel() const { return prizeLabel_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<kit::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<LumoActivityManagerItemInfo>& itemInfo() const { return itemInfo_; }

    // Keeps the record, then lays out and fills the cell; a null record shows empty labels.
    // A subclass may show more of the record.
    virtual void setItemInfo(std::shared_ptr<LumoActivityManagerItemInfo> itemInfo);
    void setLotteryLayout();
    void setLotteryData(const LumoActivityManagerItemInfo* itemInfo);

private:
    std::shared_ptr<kit::Label> prizeLabel_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<kit::Label> contentLabel_;
    std::shared_ptr<LumoActivityManagerItemInfo> itemInfo_;
};
