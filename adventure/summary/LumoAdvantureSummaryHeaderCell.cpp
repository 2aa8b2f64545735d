/*
 * Places the title and the cover picture from top to bottom with a running y, which finally
 * becomes the header's height. The whole layout is done in the constructor, so the table can take
 * the header with its final size.
 */
#include "adventure/summary/LumoAdvantureSummaryHeaderCell.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

LumoAdvantureSummaryHeaderCell::LumoAdvantureSummaryHeaderCell(const LumoAdvantureSummaryInfo& summaryInfo)
{
    const double width = kit::Screen::main().size().width;
    const double inner = width - 2 * kInset;
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);

    titleLabel_ = UILabelResize::initResizeLabelWithText(summaryInfo.title.str(), inner, graphics::Font::system(kTitleFontSize));
    titleLabel_->setTextColor(kTitleColor);
    UIViewFrame::setPosition(*titleLabel_, {width / 2, kTop}, {0.5, 0});
    contentView()->addSubview(titleLabel_);
    // A title 24 high puts the picture at 24 + 32 = 56. The title's height is ignored when the
    // text is empty.
    double y = summaryInfo.title.empty() ? kTop : UIViewFrame::height(*titleLabel_) + 2 * kTop;

    pictureView_ = std::make_shared<kit::ImageView>(kit::Rect{kInset, y, inner, inner});
    pictureView_->layer().setCornerRadius(kPictureCornerRadius);
    pictureView_->setClipsToBounds(true);
    pictureView_->setBackgroundColor(kPictureBackground);
    UIImageViewUrlString::setImageWithUrlString(
        *pictureView_, summaryInfo.imageUrl, LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName));
    // The picture view stays in place at height 0, so pictureView() is still set, and the check
    // below then adds neither height nor margin.
    if (summaryInfo.imageUrl.empty())
        UIViewFrame::setHeight(*pictureView_, 0);
    contentView()->addSubview(pictureView_);
    if (UIViewFrame::height(*pictureView_) > 0)
        y += UIViewFrame::height(*pictureView_) + kTop;

    // With that title on a 320 point screen, the 300 point picture ends the header at 56 + 300 +
    // 16 = 372.
    setFrame({0, 0, width, y});
}

std::shared_ptr<LumoAdvantureSummaryHeaderCell> LumoAdvantureSummaryHeaderCell::initWithSummaryInfo(
    const LumoAdvantureSummaryInfo& summaryInfo)
{
    return std::make_shared<LumoAdvantureSummaryHeaderCell>(summaryInfo);
}
