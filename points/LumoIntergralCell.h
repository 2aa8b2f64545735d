#pragma once

// A row of the point records, 60 points high: what earned the points and the date of the latest
// such event on the left, the points in green on the right ("+5.0"; a record that takes points
// away reads "-5.0"). Built in full from one record; keeps no reference to it.
#include "points/LumoIntergralAccountingItemInfo.h"

#include "platform/graphics/Color.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

class LumoIntergralCell : public kit::TableViewCell {
public:
    static constexpr graphics::Color kScoreColor = graphics::Color::rgb(97, 204, 38);

    explicit LumoIntergralCell(const LumoIntergralAccountingItemInfo& info);
    static std::shared_ptr<LumoIntergralCell> initWithInergralInfo(const LumoIntergralAccountingItemInfo& info)
    {
        return std::make_shared<LumoIntergralCell>(info);
    }
    static double Height() { return 60; }

    // "+%.1f" for none or more points, "%.1f" for fewer than none.
    static std::string scoreText(float score);

    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& dateLabel() const { return dateLabel_; }
    const std::shared_ptr<kit::Label>& scoreLabel() const { return scoreLabel_; }

private:
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::Label> dateLabel_;
    std::shared_ptr<kit::Label> scoreLabel_;
};
