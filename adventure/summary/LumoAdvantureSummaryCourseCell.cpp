/*
 * Stacks one row view per course from top to bottom and then sizes the cell to fit them. Each row
 * is built on its own at y 0 with its final height, and the constructor moves it to its place, so
 * a new cell already has its full height.
 */
#include "adventure/summary/LumoAdvantureSummaryCourseCell.h"

#include "ui/views/UILabelLumoCustomLabel.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

#include <algorithm>

LumoAdvantureSummaryCourseCell::LumoAdvantureSummaryCourseCell(const Courses& summaryCourseInfos)
{
    const double width = kit::Screen::main().size().width;
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // The width must be set before the loop, because each row takes its width from the cell.
    setFrame({0, 0, width, 2 * kInset});
    double y = kInset;
    for (const auto& course : summaryCourseInfos) {
        // A null course takes no space and adds no gap.
        if (!course)
            continue;
        auto row = createCourseViewWithSummaryCourseInfo(*course);
        UIViewFrame::setY(*row, y);
        // Two rows 20 high start at 18 and 41 and leave y at 64, so the cell becomes 64 + 18 = 82
        // high; the gap after the last row is included.
        y += UIViewFrame::height(*row) + kRowGap;
        contentView()->addSubview(row);
        courseViews_.push_back(std::move(row));
    }
    setFrame({0, 0, width, y + kInset});
}

std::shared_ptr<LumoAdvantureSummaryCourseCell> LumoAdvantureSummaryCourseCell::initWithSummaryCourseInfos(
    const Courses& summaryCourseInfos)
{
    return std::make_shared<LumoAdvantureSummaryCourseCell>(summaryCourseInfos);
}

std::shared_ptr<kit::View> LumoAdvantureSummaryCourseCell::createCourseViewWithSummaryCourseInfo(
    const LumoAdvantureSummaryCourseInfo& course) const
{
    const double width = UIViewFrame::width(*this);
    auto row = std::make_shared<kit::View>(kit::Rect{0, 0, width, 0});

    auto tag = UILabelLumoCustomLabel::columnLabelWithColumnName(course.columnName.str());
    UIViewFrame::setPosition(*tag, {width - kInset, kTagCentreY}, {1, 0.5});
    row->addSubview(tag);

    // The tag is made first because its width limits the title: on 320 points a tag 60 wide leaves
    // 320 - 18 - 70 - 18 = 214.
    const double titleWidth = width - kInset - (UIViewFrame::width(*tag) + kTagGap) - kInset;
    auto title = UILabelResize::initResizeLabelWithText(course.title.str(), titleWidth, graphics::Font::system(kFontSize));
    title->setTextColor(kTitleColor);
    UIViewFrame::setOrigin(*title, {kInset, kTitleTop});
    row->addSubview(title);

    // A title 17 high gives 21, while one 14 high would give 18 and is raised to 20, room for a
    // tag centred at 10.
    UIViewFrame::setHeight(*row, std::max(UIViewFrame::height(*title) + 2 * kTitleTop, kMinimumRowHeight));
    return row;
}
