/*
 * Draws one found subject as a title above a line with its category, time and comment count.
 * setInfo fills the labels and asks for layout, and layoutSubviews measures those texts to place
 * them from the top down. cellHeightWithInfo has no cell to ask, so it measures the record against
 * the screen width, while the layout uses the content view's width.
 */
#include "circles/groups/circles/LumoCirclesSearchDataCell.h"

#include "foundations/circles/LumoCategoryInfo.h"
#include "foundations/circles/LumoDiscussSubjectInfo.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/data/LumoSandglass.h"
#include "ui/views/UILabelResize.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

#include <algorithm>

namespace {

// A subject may come without a category; it then counts as an empty title, both in the label and
// in the row height.
std::string categoryTitle(const LumoDiscussSubjectInfo& info)
{
    return info.category ? info.category->title.str() : std::string();
}

double screenTextWidth()
{
    return kit::Screen::main().bounds().width() - 2 * LumoCirclesSearchDataCell::kMargin;
}

} // namespace

LumoCirclesSearchDataCell::LumoCirclesSearchDataCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier))
{
    titleLabel_ = std::make_shared<kit::Label>();
    titleLabel_->setFont(graphics::Font::system(kTitleFontSize));
    // Zero lifts the line limit, so a long title wraps and layoutSubviews gives it its full
    // measured height.
    titleLabel_->setNumberOfLines(0);
    categoryLabel_ = std::make_shared<kit::Label>();
    categoryLabel_->setFont(graphics::Font::system(kCategoryFontSize));
    categoryLabel_->setTextColor(kGrey);
    timeLabel_ = std::make_shared<kit::Label>();
    timeLabel_->setFont(graphics::Font::system(kSmallFontSize));
    timeLabel_->setTextColor(kGrey);
    replyImageView_ = std::make_shared<kit::ImageView>();
    replyImageView_->setImage(LumoBundleImage::named(kReplyImageName));
    countLabel_ = std::make_shared<kit::Label>();
    countLabel_->setFont(graphics::Font::system(kSmallFontSize));
    countLabel_->setTextColor(kGrey);
    // The list needs a single element type, so each view is cast to the common base first.
    for (const auto& view : {std::static_pointer_cast<kit::View>(titleLabel_),
             std::static_pointer_cast<kit::View>(categoryLabel_), std::static_pointer_cast<kit::View>(timeLabel_),
             std::static_pointer_cast<kit::View>(replyImageView_), std::static_pointer_cast<kit::View>(countLabel_)})
        contentView()->addSubview(view);
    // An empty record stands in until the first setInfo, which also swaps a null for one. This
    // keeps info_ non-null.
    info_ = std::make_shared<LumoDiscussSubjectInfo>();
}

void LumoCirclesSearchDataCell::setInfo(std::shared_ptr<LumoDiscussSubjectInfo> info)
{
    info_ = info ? std::move(info) : std::make_shared<LumoDiscussSubjectInfo>();
    titleLabel_->setText(info_->title.str());
    categoryLabel_->setText(categoryTitle(*info_));
    // The time text is worked out once here and stays as it is until the next setInfo.
    timeLabel_->setText(LumoSandglass::passedTimeWithTimestamp(foundation::Value(info_->createDate)));
    countLabel_->setText(std::to_string(info_->countOfComments));
    setNeedsLayout();
}

// No margin or gap is added separately, so kExtraHeight has to cover all the space around the two
// texts. A change to kMargin or kGap in the layout calls for a look at it too.
double LumoCirclesSearchDataCell::cellHeightWithInfo(const LumoDiscussSubjectInfo& info)
{
    const double width = screenTextWidth();
    const double title = UILabelResize::measuredSize(info.title.str(), width, graphics::Font::system(kTitleMeasureFontSize)).height;
    const double category = UILabelResize::measuredSize(categoryTitle(info), width, graphics::Font::system(kCategoryFontSize)).height;
    return title + kExtraHeight + category;
}

void LumoCirclesSearchDataCell::layoutSubviews()
{
    kit::TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width() - 2 * kMargin;
    const kit::Size title = UILabelResize::measuredSize(titleLabel_->text(), width, titleLabel_->font());
    titleLabel_->setFrame({kMargin, kMargin, width, title.height});

    // The line below: category and time on the left, reply mark and count on the right.
    const double lineY = kMargin + title.height + kGap;
    const kit::Size category = UILabelResize::measuredSize(categoryLabel_->text(), width, categoryLabel_->font());
    // A long category gets at most half the line, leaving room for the time and the count: in a
    // width of 345 a category of 200 is cut to 172.5.
    const double categoryWidth = std::min(category.width, width / 2);
    categoryLabel_->setFrame({kMargin, lineY, categoryWidth, category.height});
    const kit::Size time = UILabelResize::measuredSize(timeLabel_->text(), width, timeLabel_->font());
    // The smaller texts and the reply mark are centred on the category's middle. With the line at
    // 50 and a category 16 high, that is 58, so a time text 14 high starts at 51.
    const double centreY = lineY + category.height / 2;
    // Without a category the gap is dropped too, and the time starts right at the margin.
    const double timeX = kMargin + categoryWidth + (categoryWidth > 0 ? kGap : 0);
    timeLabel_->setFrame({timeX, centreY - time.height / 2, time.width, time.height});

    // The count is measured first because the reply mark stands to its left. With the right edge
    // at 360 and a count 20 wide, the count starts at 340 and the mark ends at 336.
    const kit::Size count = UILabelResize::measuredSize(countLabel_->text(), kCountWidth, countLabel_->font());
    const double right = kMargin + width;
    countLabel_->setFrame({right - count.width, centreY - count.height / 2, count.width, count.height});
    replyImageView_->setFrame({right - count.width - 4 - kReplySide, centreY - kReplySide / 2, kReplySide, kReplySide});
}
