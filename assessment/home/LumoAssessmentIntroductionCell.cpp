/*
 * Lays out the details of one assessment as a single tall cell whose texts wrap in full. setModel
 * keeps the record and stacks the views downwards, each frame starting from the bottom of the one
 * before. detailsHeight adds up the same text heights, cover and gaps without touching a view, and
 * serves both the cell's own frame and the row height the table asks for. The two calculations
 * have to stay in step, or the description would be cut off or overlap the next row.
 */
#include "assessment/home/LumoAssessmentIntroductionCell.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

namespace {

constexpr graphics::Color kIntroductionTextColor = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kIntroductionGreyColor = graphics::Color::rgb(153, 153, 153);
constexpr graphics::Color kIntroductionLineColor = graphics::Color::rgb(204, 204, 204);
// Stands for no height limit when wrapped text is measured, so long descriptions are counted in
// full.
constexpr double kIntroductionUnbounded = 3.4028234663852886e38;

// The height of the text wrapped at the width.
double introductionTextHeight(const std::string& text, double fontSize, double width)
{
    return graphics::TextMeasurer::boundingSize(text, graphics::Font::system(fontSize), {width, kIntroductionUnbounded})
        .height;
}

std::shared_ptr<kit::Label> introductionLabel(double fontSize, graphics::Color color, int lines)
{
    auto label = std::make_shared<kit::Label>();
    label->setFont(graphics::Font::system(fontSize));
    label->setTextColor(color);
    label->setNumberOfLines(lines);
    label->setBackgroundColor(graphics::Color::clear());
    return label;
}

// Shared by the label and the height calculation, so the measured text is the one shown. The
// number is passed as text already; 12 participants give "12人进行过测试" in the Chinese wording.
std::string introductionCountText(long long joinedCount)
{
    return LumoLocalizedString::localizedFormat("%ld人进行过测试", {std::to_string(joinedCount)});
}

} // namespace

LumoAssessmentIntroductionCell::LumoAssessmentIntroductionCell(
    kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier))
{
    setBackgroundColor(kBackground);
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);

    // A line count of 0 lets the title wrap over as many lines as it needs; the description below
    // uses the same setting.
    titleLabel_ = introductionLabel(kTitleFontSize, kIntroductionTextColor, 0);
    contentView()->addSubview(titleLabel_);
    countLabel_ = introductionLabel(kCountFontSize, kIntroductionGreyColor, 1);
    contentView()->addSubview(countLabel_);
    // The line starts with no width, because the layout gives it the text width once a record is
    // set.
    lineView_ = LumoLineView::initWithSize({0, kLineHeight}, kIntroductionLineColor);
    contentView()->addSubview(lineView_);
    coverView_ = std::make_shared<kit::ImageView>();
    coverView_->setClipsToBounds(true);
    contentView()->addSubview(coverView_);
    descLabel_ = introductionLabel(kDescFontSize, kIntroductionTextColor, 0);
    contentView()->addSubview(descLabel_);
}

std::shared_ptr<LumoAssessmentIntroductionCell> LumoAssessmentIntroductionCell::initWithStyle(
    kit::TableViewCellStyle style, std::string reuseIdentifier)
{
    return std::make_shared<LumoAssessmentIntroductionCell>(style, std::move(reuseIdentifier));
}

void LumoAssessmentIntroductionCell::setModel(const std::shared_ptr<LumoAssessmentHomeListInfo>& model)
{
    model_ = model;
    // An absent record becomes a default-constructed one, so the layout needs no null checks and
    // earlier texts are replaced.
    const LumoAssessmentHomeListInfo none;
    setSubViewLayoutWithModel(model ? *model : none);
}

void LumoAssessmentIntroductionCell::setSubViewLayoutWithModel(const LumoAssessmentHomeListInfo& model)
{
    const double width = kit::Screen::main().size().width;
    // All views share this width: 345 points on a screen 375 wide, with 15 left free on each side.
    const double textWidth = width - 2 * kGap;

    titleLabel_->setText(model.name.str());
    titleLabel_->setFrame({kGap, kGap, textWidth, introductionTextHeight(model.name.str(), kTitleFontSize, textWidth)});

    const std::string count = introductionCountText(model.joinedCount);
    countLabel_->setText(count);
    // The top follows from the title's actual bottom edge, so a title of several lines pushes
    // everything below it down.
    countLabel_->setFrame({kGap, titleLabel_->frame().maxY() + kGap, textWidth,
        introductionTextHeight(count, kCountFontSize, textWidth)});

    lineView_->setFrame({kGap, countLabel_->frame().maxY() + kGap, textWidth, kLineHeight});
    // Holds the top of the next view. It moves on only if there is a cover, so without one the
    // description takes the cover's place.
    double y = lineView_->frame().maxY() + kGap;

    const bool hasCover = !model.imgUrl.empty();
    coverView_->setHidden(!hasCover);
    // A cover 345 wide is 151.8 high. Without a cover the view is hidden and flat, and its image
    // is left as it was.
    coverView_->setFrame({kGap, y, textWidth, hasCover ? textWidth * kCoverRatio : 0});
    if (hasCover) {
        UIImageViewUrlString::setImageWithUrlString(
            *coverView_, model.imgUrl, LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName));
        y = coverView_->frame().maxY() + kGap;
    }

    descLabel_->setText(model.desc.str());
    descLabel_->setFrame({kGap, y, textWidth, introductionTextHeight(model.desc.str(), kDescFontSize, textWidth)});

    const double height = detailsHeight(model);
    // The frame takes its height from detailsHeight, not from the description's bottom edge, to
    // match the row height given to the table.
    setFrame({0, 0, width, height});
    contentView()->setFrame({0, 0, width, height});
}

double LumoAssessmentIntroductionCell::getCellHeightWithModel(const std::shared_ptr<LumoAssessmentHomeListInfo>& model)
{
    const LumoAssessmentHomeListInfo none;
    return detailsHeight(model ? *model : none);
}

double LumoAssessmentIntroductionCell::detailsHeight(const LumoAssessmentHomeListInfo& record)
{
    const double textWidth = kit::Screen::main().size().width - 2 * kGap;
    const double desc = introductionTextHeight(record.desc.str(), kDescFontSize, textWidth);
    const double title = introductionTextHeight(record.name.str(), kTitleFontSize, textWidth);
    const double count = introductionTextHeight(introductionCountText(record.joinedCount), kCountFontSize, textWidth);
    const double cover = record.imgUrl.empty() ? 0 : textWidth * kCoverRatio;
    // With a cover the six gaps are the ones above the title, count, line, cover and description,
    // and one below the description: 90 points, plus 0.3 for the line. Without a cover the layout
    // uses one gap fewer above the description, yet all six still count, so 30 points stay free
    // below the text.
    return desc + title + count + cover + 6 * kGap + kLineHeight;
}
