/*
 * Builds the table row of one sign-in, with frames worked out once from the screen's width.
 * initWithSignStatisticsInfo stores the record and then runs layout, which stacks the parts
 * downwards, each placed from the bottom edge of the one above it. The two count rows come from
 * signViewWithSignInfo. The cell's height follows from the lower of these rows, and the statistics
 * list reads it back from the frame.
 */
#include "training/LumoManageClassSignStatisticsCell.h"

#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UILabelResize.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The size comes from UILabelResize; callers keep it and only set the origin.
std::shared_ptr<kit::Label> sizedLabel(const std::string& text, double width, const graphics::Font& font,
    graphics::Color color)
{
    auto label = UILabelResize::initResizeLabelWithText(text, width, font, false);
    label->setTextColor(color);
    label->setBackgroundColor(graphics::Color::clear());
    return label;
}

// The share of the row's count in signed plus unsigned; 0 when nobody was counted, so that an
// empty sign-in shows two empty bars rather than two full ones.
double shareOf(std::int64_t count, const LumoManageClassSignStatisticsInfo& info)
{
    // Each count is converted before adding, so two very large counts cannot overflow the integer
    // type. With 30 signed and 10 unsigned, the signed bar gets 0.75 and the unsigned one 0.25.
    const double total = static_cast<double>(info.signCount) + static_cast<double>(info.unsignCount);
    if (total == 0 || !std::isfinite(total))
        return 0;
    return static_cast<double>(count) / total;
}

} // namespace

LumoManageClassSignStatisticsCell::LumoManageClassSignStatisticsCell()
    : kit::TableViewCell(kit::TableViewCellStyle::Default, {})
{
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
}

std::shared_ptr<LumoManageClassSignStatisticsCell> LumoManageClassSignStatisticsCell::initWithSignStatisticsInfo(
    std::shared_ptr<LumoManageClassSignStatisticsInfo> info)
{
    auto cell = std::make_shared<LumoManageClassSignStatisticsCell>();
    // A null record is replaced by an empty one, because layout dereferences signInfo_ without a
    // check. Such a row shows zero counts and empty bars. For the same reason the record must be
    // set before layout runs.
    cell->signInfo_ = info ? std::move(info) : std::make_shared<LumoManageClassSignStatisticsInfo>();
    cell->layout();
    return cell;
}

void LumoManageClassSignStatisticsCell::layout()
{
    // The cell is laid out before a table has given it a width, so the screen's width stands for
    // it.
    const double width = kit::Screen::main().size().width;
    // Falls back to the cell itself when there is no content view to hold the parts.
    kit::View& host = contentView() ? *contentView() : static_cast<kit::View&>(*this);
    const LumoManageClassSignStatisticsInfo& info = *signInfo_;

    const graphics::Font nameFont = graphics::Font::system(14);
    // On a screen 375 points wide the name gets 345; the lower bound keeps the width from going
    // negative. The line height is rounded up so that a fraction of a point does not clip the
    // text.
    nameLabel_ = std::make_shared<kit::Label>(
        kit::Rect{kMargin, kMargin, std::max(0.0, width - 2 * kMargin), std::ceil(nameFont.lineHeight())});
    nameLabel_->setText(info.name.str());
    nameLabel_->setFont(nameFont);
    nameLabel_->setTextColor(kNameColor);
    nameLabel_->setNumberOfLines(1);
    nameLabel_->setLineBreakMode(graphics::LineBreakMode::TruncateTail);
    host.addSubview(nameLabel_);

    const graphics::Font textFont = graphics::Font::system(12);
    timeLabel_ = sizedLabel(LumoLocalizedString::fill("%@：%@ ~ %@",
                                {LumoLocalizedString::localized("时间"), info.beginTimeString.str(), info.endTimeString.str()}),
        width, textFont, kTextColor);
    // Moves the label but keeps its measured size, which the next label's position depends on.
    timeLabel_->setFrame({{kMargin, nameLabel_->frame().maxY() + 11}, timeLabel_->frame().size});
    host.addSubview(timeLabel_);

    lateLabel_ = sizedLabel(LumoLocalizedString::fill("%@：%@%@",
                                {LumoLocalizedString::localized("迟到"), std::to_string(info.lateCount),
                                    LumoLocalizedString::localized("人")}),
        width, textFont, kTextColor);
    lateLabel_->setFrame({{kMargin, timeLabel_->frame().maxY() + 10}, lateLabel_->frame().size});
    host.addSubview(lateLabel_);

    signView_ = signViewWithSignInfo(info, true);
    // Starts at 0 and not at kMargin, because the count row already holds the margin inside
    // itself.
    signView_->setFrame({{0, lateLabel_->frame().maxY() + 15}, signView_->frame().size});
    host.addSubview(signView_);
    unsignView_ = signViewWithSignInfo(info, false);
    unsignView_->setFrame({{0, signView_->frame().maxY() + 10}, unsignView_->frame().size});
    host.addSubview(unsignView_);

    // Known only now that the last part has its place; kMargin repeats below it the space left
    // above the name.
    const double height = unsignView_->frame().maxY() + kMargin;
    setFrame({0, 0, width, height});
    // The hairline leaves out the left margin only: on 375 points it is 360 wide, running from 15
    // to the right edge.
    const double lineWidth = std::max(0.0, width - kMargin);
    lineView_ = LumoLineView::initWithSize({lineWidth, LumoKitStyle::kLineThickness});
    lineView_->setFrame({kMargin, height - LumoKitStyle::kLineThickness, lineWidth, LumoKitStyle::kLineThickness});
    host.addSubview(lineView_);
}

// Works from left to right: the title is measured first and gives the row its height, the bar is
// placed from the title, and the count from the bar. It stores nothing in the cell, so layout can
// call it once for each count and set the row's vertical place afterwards.
std::shared_ptr<kit::View> LumoManageClassSignStatisticsCell::signViewWithSignInfo(
    const LumoManageClassSignStatisticsInfo& info, bool isSign) const
{
    const double width = kit::Screen::main().size().width;
    const graphics::Color color = isSign ? kSignedColor : kUnsignedColor;
    const std::int64_t count = isSign ? info.signCount : info.unsignCount;
    const graphics::Font font = graphics::Font::system(12);

    auto row = std::make_shared<LumoManageClassSignStatisticsRow>();
    row->titleLabel = sizedLabel(
        LumoLocalizedString::fill("%@：", {LumoLocalizedString::localized(isSign ? "已签" : "未签")}), width, font, kTextColor);
    row->titleLabel->setFrame({{kMargin, 0}, row->titleLabel->frame().size});
    // Read after the origin is set, so that maxX below includes the margin.
    const kit::Rect title = row->titleLabel->frame();
    row->setFrame({0, 0, width, title.height()});
    row->addSubview(row->titleLabel);

    const double barWidth = kBarWidthShare * width;
    // Centred on the title's height: for a title 15 high the middle is 7.5, so the bar runs from
    // 3.5 to 11.5. On a 375-point screen it is 225 wide.
    row->progressView = std::make_shared<LumoProgressView>(
        kit::Rect{title.maxX() + kMargin, title.midY() - kBarHeight / 2, barWidth, kBarHeight});
    row->progressView->setTrackImage(UIImageFillColor::imageWithFillColor(kTrackColor));
    row->progressView->setProgressImage(UIImageFillColor::imageWithFillColor(color));
    row->progressView->setArceEdge(true);
    row->progressView->setProgress(shareOf(count, info));
    row->addSubview(row->progressView);

    row->valueLabel = sizedLabel(
        LumoLocalizedString::fill("%@%@", {std::to_string(count), LumoLocalizedString::localized("人")}), width, font, color);
    // Placed from the end of the whole bar, not of its filled part, so the count does not move
    // with the share.
    row->valueLabel->setFrame({{row->progressView->frame().maxX() + 10, 0}, row->valueLabel->frame().size});
    row->addSubview(row->valueLabel);
    return row;
}
