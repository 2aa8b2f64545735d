/*
 * Builds the row for one stage in a single pass: the factory stores the record and runs layout,
 * which stacks the name label, the two ring blocks and the bottom line, and then sets the cell's
 * frame from what they add up to. Each block comes from progressViewWithPercent, which takes its
 * ring text from percentText and sizes itself to its caption. Positions run downwards, each from
 * the frame of the piece above, so the steps in layout depend on their order.
 */
#include "training/LumoManageClassStudyStatisticsCell.h"

#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UILabelResize.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

#include <algorithm>
#include <cmath>
#include <limits>

LumoManageClassStudyStatisticsCell::LumoManageClassStudyStatisticsCell()
    : kit::TableViewCell(kit::TableViewCellStyle::Default, {})
{
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
}

// A null record is replaced by a default one, because layout dereferences studyInfo_ without a
// test. The record must be stored before layout runs.
std::shared_ptr<LumoManageClassStudyStatisticsCell> LumoManageClassStudyStatisticsCell::initWithStudyStatisticsInfo(
    std::shared_ptr<LumoManageClassStudyStatisticsInfo> info)
{
    auto cell = std::make_shared<LumoManageClassStudyStatisticsCell>();
    cell->studyInfo_ = info ? std::move(info) : std::make_shared<LumoManageClassStudyStatisticsInfo>();
    cell->layout();
    return cell;
}

// With no display text, 0.456 becomes 45.6 and then "45%". There is no cap at 100, so 1.2 gives
// "120%".
std::string LumoManageClassStudyStatisticsCell::percentText(double percent, const std::string& percentString)
{
    if (!percentString.empty())
        return percentString;
    // Cut towards zero like an unsigned conversion, but without its undefined cases.
    const double hundredths = percent * 100;
    // Stays 0 when both comparisons below fail, which covers NaN, negative values and fractions
    // under one percent.
    unsigned long whole = 0;
    // As a double, a 64-bit maximum rounds up to 2^64, so >= rather than > is needed to keep that
    // value away from the cast below.
    if (hundredths >= static_cast<double>(std::numeric_limits<unsigned long>::max()))
        whole = std::numeric_limits<unsigned long>::max();
    else if (hundredths >= 1)
        whole = static_cast<unsigned long>(hundredths);
    return std::to_string(whole) + "%";
}

std::shared_ptr<LumoManageClassStudyStatisticsBlock> LumoManageClassStudyStatisticsCell::progressViewWithPercent(
    double percent, const std::string& percentString, bool isCompulsory)
{
    auto block = std::make_shared<LumoManageClassStudyStatisticsBlock>();
    // The flag keeps its historical name; true asks for the elective look.
    const bool elective = isCompulsory;

    // Centred in the block: (150 - 70) / 2 puts the ring's left edge at 40.
    block->progressView = std::make_shared<CircleProgressView>(
        kit::Rect{(kBlockWidth - kRingSide) / 2, 0, kRingSide, kRingSide});
    block->progressView->setProgressColor(elective ? kElectiveColor : kCompulsoryColor);
    block->progressView->setProgressBackgroundColor(kTrackColor);
    const auto& label = block->progressView->progressLabel();
    label->setTextColor(kRingTextColor);
    label->setFont(graphics::Font::boldSystem(17));
    label->setText(percentText(percent, percentString));
    // The ring is given the raw fraction even when its text came from the service, so text and arc
    // are independent of each other.
    block->progressView->setPercent(percent);
    block->progressView->setNeedsLayout();
    block->addSubview(block->progressView);

    block->captionLabel = UILabelResize::initResizeLabelWithText(
        LumoLocalizedString::localized(elective ? "选修课完成率" : "必修课完成率"), kBlockWidth,
        graphics::Font::system(12), false);
    block->captionLabel->setTextColor(kCaptionColor);
    block->captionLabel->setBackgroundColor(graphics::Color::clear());
    const kit::Size caption = block->captionLabel->frame().size;
    // The label was sized to its text, with the block width as limit, so it is centred here by its
    // measured width.
    block->captionLabel->setFrame({(kBlockWidth - caption.width) / 2, kRingSide + kCaptionGap, caption.width,
        caption.height});
    block->addSubview(block->captionLabel);

    // The caption's height decides the block's: a caption 15 high gives 70 + 17 + 15 = 102. The
    // origin is provisional; layout places the block.
    block->setFrame({0, 0, kBlockWidth, kRingSide + kCaptionGap + caption.height});
    return block;
}

// Meant to run once per cell: it adds new subviews without removing earlier ones.
void LumoManageClassStudyStatisticsCell::layout()
{
    // The screen's width is used because the cell is laid out while being made, before a table
    // could give it a width.
    const double width = kit::Screen::main().size().width;
    kit::View& host = contentView() ? *contentView() : static_cast<kit::View&>(*this);
    const LumoManageClassStudyStatisticsInfo& info = *studyInfo_;

    const graphics::Font nameFont = graphics::Font::system(14);
    nameLabel_ = std::make_shared<kit::Label>(
        kit::Rect{kMargin, kNameTop, std::max(0.0, width - 2 * kMargin), std::ceil(nameFont.lineHeight())});
    nameLabel_->setText(info.stageName.str());
    nameLabel_->setFont(nameFont);
    nameLabel_->setTextColor(kNameColor);
    nameLabel_->setNumberOfLines(1);
    nameLabel_->setLineBreakMode(graphics::LineBreakMode::TruncateTail);
    host.addSubview(nameLabel_);

    const double blocksTop = nameLabel_->frame().maxY() + kBlocksGap;
    electiveView_ = progressViewWithPercent(info.electiveCompleteRate, info.electiveCompletePercent.str(), true);
    compulsoryView_ =
        progressViewWithPercent(info.compulsoryCompleteRate, info.compulsoryCompletePercent.str(), false);
    const double blockHeight = electiveView_->frame().height();
    // On a 375-point screen the centres are 93.75 and 281.25, so the blocks start at 18.75 and
    // 206.25. Below 300 points they would overlap.
    electiveView_->setFrame({width / 4 - kBlockWidth / 2, blocksTop, kBlockWidth, blockHeight});
    compulsoryView_->setFrame({width * 3 / 4 - kBlockWidth / 2, blocksTop, kBlockWidth, blockHeight});
    host.addSubview(electiveView_);
    host.addSubview(compulsoryView_);

    const double height = blocksTop + blockHeight + kBottomGap;
    // height() reads this frame, so the row's height is known as soon as the factory returns.
    setFrame({0, 0, width, height});
    const double lineWidth = std::max(0.0, width - kMargin);
    lineView_ = LumoLineView::initWithSize({lineWidth, LumoKitStyle::kLineThickness});
    // The line lies inside the cell's height, starting at the left margin and ending at the right
    // edge.
    lineView_->setFrame({kMargin, height - LumoKitStyle::kLineThickness, lineWidth, LumoKitStyle::kLineThickness});
    host.addSubview(lineView_);
}
