/*
 * Builds a help row whose height follows its wrapped title: the label is measured first, and the
 * frames of the cell and its content view are derived from it.
 */
#include "personal/help/HelpCenterCell.h"

#include "ui/views/UILabelResize.h"

#include "platform/kit/Screen.h"

HelpCenterCell::HelpCenterCell(const HelpCenterInfo& info)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, {})
{
    const double width = kit::Screen::main().size().width;
    setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    titleLabel_ = UILabelResize::initResizeLabelWithText(info.title.str(), width - 45, graphics::Font::system(16), true);
    titleLabel_->setFrame({kMargin, kMargin, titleLabel_->frame().size.width, titleLabel_->frame().size.height});
    contentView()->addSubview(titleLabel_);
    // A title 20 points high gives a row of 15 + 20 + 15 = 50.
    const double cellHeight = titleLabel_->frame().origin.y + titleLabel_->frame().size.height + kMargin;
    setFrame({0, 0, width, cellHeight});
    contentView()->setFrame({0, 0, width, cellHeight});
}
