#pragma once

// A row of the level table, 34 high: "Lv.3" in the theme colour, a grey dot, the level's title
// and its point range ("100~199"), each centred vertically. Built in full from one level.
#include "points/LevelDescInfo.h"

#include "platform/kit/Label.h"
#include "platform/kit/View.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

class LevelDescCell : public kit::TableViewCell {
public:
    static constexpr double kHeight = 34;

    explicit LevelDescCell(const LevelDescInfo& level);
    static std::shared_ptr<LevelDescCell> initWithLevelDesc(const LevelDescInfo& level)
    {
        return std::make_shared<LevelDescCell>(level);
    }
    // "Lv.3"; "Lv.0" without a number.
    static std::string levelText(const LevelDescInfo& level);
    // "100~199"; "0" for a bound that is absent.
    static std::string rangeText(const LevelDescInfo& level);

    const std::shared_ptr<kit::Label>& levelLabel() const { return levelLabel_; }
    const std::shared_ptr<kit::View>& dotView() const { return dotView_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& rangeLabel() const { return rangeLabel_; }

private:
    std::shared_ptr<kit::Label> levelLabel_;
    std::shared_ptr<kit::View> dotView_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> rangeLabel_;
};
