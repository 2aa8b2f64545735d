/*
 * Builds a complete history row from one record, placing labels from top to bottom by the measured
 * height of the one above. The total height follows from the last line, and only then can the
 * state label be centred at the right edge. The lateness label hangs from the state label's frame,
 * so this order of steps must be kept.
 */
#include "training/qr/LumoManageClassSignHistoryCell.h"

#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

namespace {

std::shared_ptr<kit::Label> sizedLabel(
    std::string_view text, double width, double fontSize, graphics::Color color, bool isFixedWidth = true)
{
    auto label = UILabelResize::initResizeLabelWithText(text, width, graphics::Font::system(fontSize), isFixedWidth);
    label->setTextColor(color);
    label->setBackgroundColor(graphics::Color::clear());
    return label;
}

} // namespace

LumoManageClassSignHistoryCell::LumoManageClassSignHistoryCell() : kit::TableViewCell(kit::TableViewCellStyle::Default, {})
{
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
}

std::shared_ptr<LumoManageClassSignHistoryCell> LumoManageClassSignHistoryCell::initWithSignHistoryInfo(
    std::shared_ptr<LumoManageClassSignHistoryInfo> info)
{
    auto cell = std::make_shared<LumoManageClassSignHistoryCell>();
    // A null record is laid out as an empty one, which reads as not signed in.
    cell->layout(info ? *info : LumoManageClassSignHistoryInfo());
    return cell;
}

void LumoManageClassSignHistoryCell::layout(const LumoManageClassSignHistoryInfo& info)
{
    const double screenWidth = kit::Screen::main().size().width;
    // The labels go into the content view when there is one, otherwise into the cell itself.
    kit::View& host = contentView() ? *contentView() : static_cast<kit::View&>(*this);

    titleLabel_ = sizedLabel(info.courseName.str(), screenWidth - 2 * kInset, kTitleFontSize, kTitleColor);
    UIViewFrame::setOrigin(*titleLabel_, {kInset, kInset});

    startLabel_ = sizedLabel(std::string(kStartPrefix) + info.startTimeString.str(), screenWidth, kLineFontSize, kLineColor);
    UIViewFrame::setOrigin(*startLabel_, {kInset, kInset + UIViewFrame::height(*titleLabel_) + kGap});

    const double signTop = startLabel_->frame().origin.y + UIViewFrame::height(*startLabel_) + kGap;
    signNameLabel_ = sizedLabel(kSignPrefix, screenWidth, kLineFontSize, kLineColor, false);
    UIViewFrame::setOrigin(*signNameLabel_, {kInset, signTop});
    signValueLabel_ = sizedLabel(info.isSigned ? info.signTimeString.str() : std::string(kNotSigned), screenWidth,
        kLineFontSize, kLineColor, false);
    // The value starts where the prefix ends, so the prefix must be sized first.
    UIViewFrame::setOrigin(*signValueLabel_, {UIViewFrame::width(*signNameLabel_) + kInset, signTop});

    height_ = signTop + UIViewFrame::height(*signValueLabel_) + kGap;
    setFrame({0, 0, screenWidth, height_});

    stateLabel_ = sizedLabel(info.isSigned ? kSigned : kNotSigned, kStateWidth, kStateFontSize,
        info.isSigned ? kSignedColor : kLineColor);
    const double stateHeight = UIViewFrame::height(*stateLabel_);
    // A state label 20 high in a row of 97 gets y = (97 - 20) / 2 = 38.5; on a screen 375 wide its
    // x is 305.
    stateLabel_->setFrame({screenWidth - kStateWidth, (height_ - stateHeight) / 2, kStateWidth, stateHeight});

    host.addSubview(titleLabel_);
    host.addSubview(startLabel_);
    host.addSubview(signNameLabel_);
    host.addSubview(signValueLabel_);
    host.addSubview(stateLabel_);

    // A record that is not signed in shows no lateness even if it carries a text for it, and
    // lateLabel_ stays null.
    if (!info.isSigned || info.lateTimeString.empty())
        return;
    lateLabel_ = sizedLabel(info.lateTimeString.str(), kStateWidth, kLateFontSize, kLineColor);
    const kit::Rect state = stateLabel_->frame();
    lateLabel_->setFrame({state.origin.x + (state.size.width - kStateWidth) / 2, state.origin.y + state.size.height + kLateGap,
        kStateWidth, UIViewFrame::height(*lateLabel_)});
    host.addSubview(lateLabel_);
}
