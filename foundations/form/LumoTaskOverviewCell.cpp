/*
 * Fills a task row by kind, from a form's name and remarks or from the texts that the header's
 * feedback overload hands to the same layout step. That step picks one of two arrangements; each
 * builds its labels, places them in the content view and sets the row's height from the bottom of
 * its last label.
 */
#include "foundations/form/LumoTaskOverviewCell.h"

#include "foundations/form/LumoMixTaskJSONModel.h"

#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"

void LumoTaskOverviewCell::initWithTaskOverviewType(long type, const std::shared_ptr<LumoMixTaskJSONModel>& mixTask)
{
    setupWithTaskOverviewType(type, mixTask);
}

void LumoTaskOverviewCell::setupWithTaskOverviewType(long type, const std::shared_ptr<LumoMixTaskJSONModel>& mixTask)
{
    // A missing envelope and a missing form both end as empty texts, so the row is still laid out.
    const auto& form = mixTask ? mixTask->result : nullptr;
    layout(type, form ? form->name.str() : std::string(), form ? form->remarks.str() : std::string());
}

void LumoTaskOverviewCell::layout(long type, const std::string& title, const std::string& content)
{
    if (type == kTitleType)
        createTitleTypeLayoutForTaskTitle(title);
    else if (type == kOverviewType)
        createOverviewLayoutForTaskTitle(title, content);
}

void LumoTaskOverviewCell::createTitleTypeLayoutForTaskTitle(const std::string& title)
{
    const double width = screenWidth();
    taskTitleLabel_ = UILabelResize::initResizeLabelWithText(
        title, width - 2 * kInset, graphics::Font::system(kTitleFontSize), false);
    UIViewFrame::setPosition(*taskTitleLabel_, {kInset, kTitleTop}, {0, 0});
    contentView()->addSubview(taskTitleLabel_);
    // The height follows the measured label: one placed at 20 and 22 high ends at 42, and the
    // bottom inset makes the row 57.
    UIViewFrame::setSize(*this, {width, UIViewFrame::bottom(*taskTitleLabel_) + kInset});
}

void LumoTaskOverviewCell::createOverviewLayoutForTaskTitle(const std::string& title, const std::string& content)
{
    // The description takes what the new row's width leaves beside the title.
    const double rowWidth = UIViewFrame::width(*this);
    taskTitleLabel_ = UILabelResize::initResizeLabelWithText(
        title, kOverviewTitleWidth, graphics::Font::system(kOverviewTitleFontSize), false);
    UIViewFrame::setPosition(*taskTitleLabel_, {kInset, kInset}, {0, 0});
    contentView()->addSubview(taskTitleLabel_);

    // Read back from the label, since a short title may take less than its 100 points: in a
    // 320-point row a title 60 wide leaves the description 320 - 30 - 16 - 60 = 214.
    const double titleWidth = UIViewFrame::width(*taskTitleLabel_);
    contentLabel_ = UILabelResize::initResizeLabelWithText(
        content, rowWidth - 2 * kInset - kOverviewGap - titleWidth, graphics::Font::system(kOverviewContentFontSize));
    UIViewFrame::setPosition(*contentLabel_, {UIViewFrame::right(*taskTitleLabel_) + kOverviewGap, kInset}, {0, 0});
    contentView()->addSubview(contentLabel_);
    UIViewFrame::setSize(*this, {screenWidth(), UIViewFrame::bottom(*contentLabel_) + kInset});
}
