#pragma once

// The course page's grid of shortcut widgets: one 64 x 75 button per widget, in three, four or
// five columns chosen to fill the rows evenly (up to three widgets: one column each). The cell is
// laid out once when made; its frame height is then the grid's height: 119 for one row, 95 more
// for each further row, 97 with no widgets. A tap on a widget reaches the weak delegate with the
// button and the widget.
#include "course/page/LumoCourseHeaderWidgetButton.h"
#include "course/page/LumoCourseHeaderWidgetInfo.h"

#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <vector>

class LumoCourseHeaderWidgetCellDelegate {
public:
    virtual ~LumoCourseHeaderWidgetCellDelegate() = default;
    virtual void clickWidgetButton(
        LumoCourseHeaderWidgetButton& button, const std::shared_ptr<LumoCourseHeaderWidgetInfo>& widgetInfo) = 0;
};

class LumoCourseHeaderWidgetCell : public kit::TableViewCell {
public:
    using WidgetInfos = std::vector<std::shared_ptr<LumoCourseHeaderWidgetInfo>>;

    static constexpr kit::Size kButtonSize{64, 75};
    static constexpr double kRowPitch = 95;
    static constexpr double kMargin = 22;
    static constexpr double kEmptyHeight = 97;

    explicit LumoCourseHeaderWidgetCell(WidgetInfos widgetInfos);
    static std::shared_ptr<LumoCourseHeaderWidgetCell> initWithWidgetInfos(WidgetInfos widgetInfos);

    // The height before layout.
    static double height() { return 112; }
    // The height of the laid-out grid of `number` widgets, without making a cell.
    static double heightForNumber(long number);
    // The column count for `number` widgets.
    static long getColumnCountWithNumber(long number);

    const WidgetInfos& widgetInfos() const { return widgetInfos_; }
    const std::vector<std::shared_ptr<LumoCourseHeaderWidgetButton>>& buttons() const { return buttons_; }

    std::shared_ptr<LumoCourseHeaderWidgetCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoCourseHeaderWidgetCellDelegate>& delegate) { delegate_ = delegate; }

    // Tells the delegate of the widget at the button's tag.
    void clickButton(kit::Control& button);

private:
    void layoutWidgets();

    WidgetInfos widgetInfos_;
    std::vector<std::shared_ptr<LumoCourseHeaderWidgetButton>> buttons_;
    std::weak_ptr<LumoCourseHeaderWidgetCellDelegate> delegate_;
};
