#pragma once

// The thumbs-up row of a report's detail: a praise button centred in a screen-wide view 94
// points high, with the report's praise count and state. Every tap on the button (also on a
// praised one) tells the cell's delegate; a confirmed praise marks the button praised with the
// new count. Main thread only.
#include "foundations/circles/LumoCirclesPraiseButton.h"

#include "platform/kit/View.h"
#include "platform/kit/lists/TableViewCell.h"

#include <functional>
#include <memory>

class LumoWorkbenchReportFootView : public kit::View {
public:
    static constexpr double kHeight = 94;
    static constexpr double kButtonTop = 10;
    static constexpr unsigned long kTargetType = 1;

    explicit LumoWorkbenchReportFootView(const kit::Rect& frame);
    // A screen-wide view 94 high whose button calls the block.
    static std::shared_ptr<LumoWorkbenchReportFootView> showFootViewForPraisedNumber(
        long number, bool isPraised, std::function<void(LumoCirclesPraiseButton&)> didSelectedButton);

    const std::shared_ptr<LumoCirclesPraiseButton>& praiseButton() const { return praiseButton_; }
    std::function<void(LumoCirclesPraiseButton&)> didSelectedButton;
    // Praised, showing the number.
    void praiseSuccessUpdateByNumber(long number);

private:
    std::shared_ptr<LumoCirclesPraiseButton> praiseButton_;
};

class LumoWorkbenchMySendDetailsFootCell;

class LumoWorkbenchMySendDetailsFootCellDelegate {
public:
    virtual ~LumoWorkbenchMySendDetailsFootCellDelegate() = default;
    virtual void didSelectedSendObject(LumoWorkbenchMySendDetailsFootCell& cell) = 0;
};

class LumoWorkbenchMySendDetailsFootCell : public kit::TableViewCell {
public:
    static constexpr const char* kIdentifier = "LumoMySendDetailsFootIdentifier";

    explicit LumoWorkbenchMySendDetailsFootCell(std::string reuseIdentifier = kIdentifier);

    std::shared_ptr<LumoWorkbenchMySendDetailsFootCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LumoWorkbenchMySendDetailsFootCellDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<LumoWorkbenchReportFootView>& footView() const { return footView_; }

    // Replaces the foot view by one with the count and state.
    void addFootViewByFavour(long favour, bool isPraised);
    // The button becomes praised with the count.
    void updateForNumber(long number);

private:
    std::weak_ptr<LumoWorkbenchMySendDetailsFootCellDelegate> delegate_;
    std::shared_ptr<LumoWorkbenchReportFootView> footView_;
};
