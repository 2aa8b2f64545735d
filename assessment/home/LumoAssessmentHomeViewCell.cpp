/*
 * Builds the card's views once and then fits them to one record at a time. setModel keeps the
 * record and runs the layout, which works from top to bottom, each position following from the one
 * above. The card's height comes from a calculation shared with getCellHeightWithModel, so the
 * table's row and the laid-out card agree without a cell having to exist. Both take their width
 * from the main screen and not from the cell, and a change to the gaps or fonts in one has to be
 * matched in the other.
 */
#include "assessment/home/LumoAssessmentHomeViewCell.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

#include <algorithm>

namespace {

constexpr graphics::Color kAssessmentCardGround = graphics::Color::rgb(238, 238, 238);
constexpr graphics::Color kAssessmentCardTitleColor = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kAssessmentCardGreyColor = graphics::Color::rgb(153, 153, 153);
// The largest finite single-precision value, used as the height limit so that only the width
// restricts the wrapped description.
constexpr double kAssessmentCardUnbounded = 3.4028234663852886e38;

double assessmentCardOneLineHeight(const std::string& text, const graphics::Font& font)
{
    return graphics::TextMeasurer::boundingSize(text, font, {0, 0}).height;
}

std::shared_ptr<kit::Label> assessmentCardLabel(double fontSize, graphics::Color color)
{
    auto label = std::make_shared<kit::Label>();
    label->setFont(graphics::Font::system(fontSize));
    label->setTextColor(color);
    label->setBackgroundColor(graphics::Color::clear());
    return label;
}

} // namespace

LumoAssessmentHomeViewCell::LumoAssessmentHomeViewCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier))
{
    setBackgroundColor(kAssessmentCardGround);
    setAccessoryType(kit::TableViewCellAccessoryType::None);
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);

    panelView_ = std::make_shared<kit::View>();
    panelView_->setBackgroundColor(graphics::Color::white());
    panelView_->layer().setCornerRadius(kPanelCornerRadius);
    // Clipping to the rounded panel also rounds the cover's top corners, since the cover fills the
    // panel's whole width from its top edge.
    panelView_->setClipsToBounds(true);
    contentView()->addSubview(panelView_);

    coverView_ = std::make_shared<kit::ImageView>();
    coverView_->setClipsToBounds(true);
    panelView_->addSubview(coverView_);

    titleLabel_ = assessmentCardLabel(kTitleFontSize, kAssessmentCardTitleColor);
    titleLabel_->setNumberOfLines(1);
    panelView_->addSubview(titleLabel_);

    countLabel_ = assessmentCardLabel(kCountFontSize, kAssessmentCardGreyColor);
    countLabel_->setTextAlignment(graphics::TextAlignment::Right);
    panelView_->addSubview(countLabel_);

    summaryLabel_ = assessmentCardLabel(kSummaryFontSize, kAssessmentCardGreyColor);
    summaryLabel_->setNumberOfLines(2);
    panelView_->addSubview(summaryLabel_);
}

std::shared_ptr<LumoAssessmentHomeViewCell> LumoAssessmentHomeViewCell::initWithStyle(
    kit::TableViewCellStyle style, std::string reuseIdentifier)
{
    return std::make_shared<LumoAssessmentHomeViewCell>(style, std::move(reuseIdentifier));
}

void LumoAssessmentHomeViewCell::setModel(const std::shared_ptr<LumoAssessmentHomeListInfo>& model)
{
    model_ = model;
    // A missing record is laid out as a default-constructed one, so a reused cell is overwritten
    // instead of keeping the previous record's texts.
    const LumoAssessmentHomeListInfo none;
    setSubViewLayout(model ? *model : none);
}

void LumoAssessmentHomeViewCell::setSubViewLayout(const LumoAssessmentHomeListInfo& model)
{
    const double width = kit::Screen::main().size().width;
    const double panelWidth = width - 2 * kPanelInsetX;
    const double height = cardHeight(model);
    setFrame({0, 0, width, height});
    contentView()->setFrame({0, 0, width, height});
    // The inset of 5 above and below puts 10 points of grey between neighbouring cards.
    panelView_->setFrame({kPanelInsetX, kPanelInsetY, panelWidth, height - 2 * kPanelInsetY});

    const bool hasCover = !model.imgUrl.empty();
    // On a screen 375 wide the panel is 355 wide and a cover 156.2 high. Without a cover the
    // height is 0 and the title starts 15 below the panel's top.
    const double coverHeight = hasCover ? panelWidth * kCoverRatio : 0;
    coverView_->setHidden(!hasCover);
    coverView_->setFrame({0, 0, panelWidth, coverHeight});
    UIImageViewUrlString::setImageWithUrlString(
        *coverView_, model.imgUrl, LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName));

    const graphics::Font titleFont = graphics::Font::system(kTitleFontSize);
    const double titleHeight = assessmentCardOneLineHeight(model.name.str(), titleFont);
    const double titleTop = coverHeight + kGap;

    countLabel_->setText(LumoAssessmentHomeListInfo::participantsTextOfCount(model.joinedCount));
    const graphics::Font countFont = graphics::Font::system(kCountFontSize);
    const double countWidth = graphics::TextMeasurer::lineWidth(countLabel_->text(), countFont);
    const double countHeight = assessmentCardOneLineHeight(countLabel_->text(), countFont);
    // The count is placed before the title because the title gets the width that is left. It ends
    // 10 points from the panel's right edge and is centred on the title's line: a count 14 high
    // beside a title 20 high sits 3 points lower.
    countLabel_->setFrame({panelWidth - kTextInset - countWidth, titleTop + (titleHeight - countHeight) / 2,
        countWidth, countHeight});

    titleLabel_->setText(model.name.str());
    // Two insets come off the count's left edge: one for the title's own start, one as the space
    // between them. With the count at 265 the title is 245 wide and ends at 255. A very wide count
    // leaves the title a width of 0, not a negative one.
    titleLabel_->setFrame(
        {kTextInset, titleTop, std::max(0.0, countLabel_->frame().x() - 2 * kTextInset), titleHeight});

    const double summaryTop = titleTop + titleHeight + kGap;
    summaryLabel_->setText(LumoAssessmentHomeListInfo::cardSummaryOfDescription(model.desc.str()));
    // What remains of the panel after the bottom gap is exactly the summary height that cardHeight
    // reckoned with; the lower bound keeps rounding from making it negative.
    summaryLabel_->setFrame({kTextInset, summaryTop, panelWidth - 2 * kTextInset,
        std::max(0.0, UIViewFrame::height(*panelView_) - summaryTop - kGap)});
}

double LumoAssessmentHomeViewCell::getCellHeightWithModel(const std::shared_ptr<LumoAssessmentHomeListInfo>& model)
{
    const LumoAssessmentHomeListInfo none;
    return cardHeight(model ? *model : none);
}

double LumoAssessmentHomeViewCell::cardHeight(const LumoAssessmentHomeListInfo& model)
{
    const double width = kit::Screen::main().size().width;
    const std::string& desc = model.desc.str();
    const std::string& name = model.name.str();
    const graphics::Font summaryFont = graphics::Font::system(kSummaryFontSize);
    const double wholeDesc
        = graphics::TextMeasurer::boundingSize(desc, summaryFont, {width - 2 * kPanelInsetX, kAssessmentCardUnbounded})
              .height;
    // Any short text would do here, as it only measures one line in the summary font. The
    // description then counts with its own height up to two such lines.
    const double twoLines = 2 * assessmentCardOneLineHeight("单行", summaryFont);
    const double title = assessmentCardOneLineHeight(name, graphics::Font::system(kTitleFontSize));
    const bool hasCover = !model.imgUrl.empty();
    const double coverAndGaps = hasCover ? (width - 2 * kPanelInsetX) * kCoverRatio + 25 : 25;
    // The constants 25 and 30 add up to 55: the panel's insets of 5 above and below, plus three
    // gaps of 15 above the title, above the summary and below it. Changing kGap or kPanelInsetY
    // therefore means changing these too.
    return std::min(wholeDesc, twoLines) + title + coverAndGaps + 30;
}
