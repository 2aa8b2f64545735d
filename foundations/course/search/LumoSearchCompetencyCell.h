#pragma once

// One competency in the collapsible layout of the search page: a title button with the name and
// an arrow, then the children as grey buttons, three to a row. Every button reports to the
// delegate with the cell's competency; the title button's tag is -1, a child's its index.
#include "foundations/course/records/LumoSearchCompetencyInfo.h"

#include "platform/kit/Button.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <vector>

class LumoSearchCompetencyCellDelegate {
public:
    virtual ~LumoSearchCompetencyCellDelegate() = default;
    virtual void didClickSearchCompetencyCellButton(
        kit::Button& /*button*/, const std::shared_ptr<LumoSearchCompetencyInfo>& /*info*/) {}
    virtual void didClickSearchCellButton(
        kit::Button& /*button*/, const std::shared_ptr<LumoSearchCompetencyInfo>& /*info*/) {}
};

class LumoSearchCompetencyCell : public kit::TableViewCell {
public:
    static constexpr int kTitleTag = -1;
    static constexpr double kTitleY = 15;
    static constexpr double kTitleHeight = 32;
    static constexpr double kChildrenY = 55;
    static constexpr double kChildHeight = 36;
    static constexpr double kChildRowStep = 44;
    static constexpr double kChildGap = 8;
    static constexpr double kHeightWithoutChildren = 47;
    // A nominal height nothing uses.
    static constexpr double kNominalHeight = 73;

    explicit LumoSearchCompetencyCell(std::shared_ptr<LumoSearchCompetencyInfo> info);
    static std::shared_ptr<LumoSearchCompetencyCell> initWithCompetencyInfo(
        const std::shared_ptr<LumoSearchCompetencyInfo>& info);

    std::shared_ptr<LumoSearchCompetencyCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoSearchCompetencyCellDelegate>& delegate) { delegate_ = delegate; }
    const std::shared_ptr<LumoSearchCompetencyInfo>& competencyInfo() const { return competencyInfo_; }
    const std::shared_ptr<kit::Button>& titleButton() const { return titleButton_; }
    const std::vector<std::shared_ptr<kit::Button>>& childButtons() const { return childButtons_; }
    // The laid-out height: the last row of children's bottom, or 47 without children.
    double cellHeight() const { return cellHeight_; }

    void clickButton(kit::Control& sender);

private:
    std::weak_ptr<LumoSearchCompetencyCellDelegate> delegate_;
    std::shared_ptr<LumoSearchCompetencyInfo> competencyInfo_;
    std::shared_ptr<kit::Button> titleButton_;
    std::vector<std::shared_ptr<kit::Button>> childButtons_;
    double cellHeight_ = kHeightWithoutChildren;
};
