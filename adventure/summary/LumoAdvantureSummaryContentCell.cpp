/*
 * Lays out and measures the text completely in the constructor, so the height of a new cell can be
 * read at once and used as its row height.
 */
#include "adventure/summary/LumoAdvantureSummaryContentCell.h"

#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

LumoAdvantureSummaryContentCell::LumoAdvantureSummaryContentCell(std::string_view content)
{
    const double width = kit::Screen::main().size().width;
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    contentLabel_ = UILabelResize::initResizeLabelWithText(content, width - 2 * kInset, graphics::Font::system(kFontSize));
    contentLabel_->setTextColor(kTextColor);
    UIViewFrame::setOrigin(*contentLabel_, {kInset, kInset});
    contentView()->addSubview(contentLabel_);
    // The label has to be measured before this: text 54 high gives a row of 54 + 36 = 90.
    setFrame({0, 0, width, UIViewFrame::height(*contentLabel_) + 2 * kInset});
}

std::shared_ptr<LumoAdvantureSummaryContentCell> LumoAdvantureSummaryContentCell::initWithContent(std::string_view content)
{
    return std::make_shared<LumoAdvantureSummaryContentCell>(content);
}
