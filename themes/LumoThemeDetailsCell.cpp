/*
 * Builds the whole header in the constructor, from top to bottom: each view is placed from the
 * measured frame of the one above it, so the order of the steps is the layout. When the record
 * shows a teacher, addTeacherRow adds that row and answers where the content ends, which then
 * fixes the bottom line, the gap and the cell's own height. After that only the teacher button
 * acts, passing its tap and the same record to the delegate.
 */
#include "themes/LumoThemeDetailsCell.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

#include <algorithm>

// A null record is replaced by an empty one, so the layout below and the delegate call can use
// themeDetailsInfo_ without a check.
LumoThemeDetailsCell::LumoThemeDetailsCell(unsigned long long /*interfaceType*/, std::shared_ptr<LumoThemeDetailsInfo> info)
    : themeDetailsInfo_(info ? std::move(info) : std::make_shared<LumoThemeDetailsInfo>())
{
    const double width = kit::Screen::main().size().width;
    setBackgroundColor(graphics::Color::white());
    auto& content = *contentView();
    const auto& record = *themeDetailsInfo_;

    pictureView_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, width, width / 2});
    pictureView_->setBackgroundColor(graphics::Color::clear());
    UIImageViewUrlString::setImageWithUrlString(
        *pictureView_, record.imageUrl, LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName));
    content.addSubview(pictureView_);

    nameLabel_ = UILabelResize::initResizeLabelWithText(record.name.str(), width - 2 * kMargin, graphics::Font::system(16));
    nameLabel_->setTextColor(kNameColor);
    // The label comes back already sized to its wrapped text, so only its origin changes here. On
    // a 320-point screen the picture ends at 160 and the name starts at 175.
    nameLabel_->setFrame({kMargin, width / 2 + 15, nameLabel_->frame().width(), nameLabel_->frame().height()});
    content.addSubview(nameLabel_);

    auto line = LumoLineView::initWithSize({width - kMargin, 0.5}, kLineColor);
    line->setFrame({kMargin, nameLabel_->frame().maxY() + 10, width - kMargin, 0.5});
    content.addSubview(line);

    descLabel_ = UILabelResize::initResizeLabelWithText(record.desc.str(), width - 2 * kMargin, graphics::Font::system(15));
    descLabel_->setTextColor(kTextColor);
    descLabel_->setFrame({kMargin, line->frame().maxY() + 15, descLabel_->frame().width(), descLabel_->frame().height()});
    content.addSubview(descLabel_);

    // With a teacher the content ends 46 points below the description (8 above the head, 30 for
    // the head, 8 under it), otherwise 15 below it.
    const double contentEnd = record.showsTeacher() ? addTeacherRow(descLabel_->frame().maxY() + 8, width)
                                                    : descLabel_->frame().maxY() + 15;

    auto bottomLine = LumoLineView::initWithSize({width, 0.5}, kLineColor);
    bottomLine->setFrame({0, contentEnd - 0.5, width, 0.5});
    content.addSubview(bottomLine);
    auto gap = std::make_shared<kit::View>(kit::Rect{0, contentEnd, width, kGapHeight});
    gap->setBackgroundColor(kGapColor);
    content.addSubview(gap);

    setFrame({0, 0, width, contentEnd + kGapHeight});
}

double LumoThemeDetailsCell::addTeacherRow(double top, double width)
{
    const auto& record = *themeDetailsInfo_;
    auto& content = *contentView();
    const graphics::Font font = graphics::Font::system(14);

    teacherNameLabel_ = std::make_shared<kit::Label>();
    teacherNameLabel_->setFont(font);
    teacherNameLabel_->setText(record.teacherName.str());
    teacherNameLabel_->setTextColor(kTextColor);
    teacherNameLabel_->setTextAlignment(graphics::TextAlignment::Left);
    // The cap keeps the head on screen for a long name: 60 is the 15 right of the name, the 5
    // between name and head, the head's 30 and a left margin of 10.
    const double nameWidth = std::min(width - 60, teacherNameLabel_->sizeThatFits({width, kTeacherNameHeight}).width);
    // Head and name share this centre line: with top at 200 it is 215, so the 15-point label
    // starts at 207.5.
    const double headCentreY = top + kTeacherHeadSize / 2;
    teacherNameLabel_->setFrame(
        {width - 15 - nameWidth, headCentreY - kTeacherNameHeight / 2, nameWidth, kTeacherNameHeight});
    content.addSubview(teacherNameLabel_);

    const kit::Rect headFrame{teacherNameLabel_->frame().minX() - 5 - kTeacherHeadSize, top, kTeacherHeadSize,
        kTeacherHeadSize};
    teacherHeadView_ = std::make_shared<kit::ImageView>(headFrame);
    teacherHeadView_->layer().setCornerRadius(kTeacherHeadSize / 2);
    teacherHeadView_->setClipsToBounds(true);
    UIImageViewUrlString::setImageWithUrlString(
        *teacherHeadView_, record.teacherImageUrl, LumoBundleImage::named("teacher_head"));
    content.addSubview(teacherHeadView_);

    // The clear button has the head's exact frame and is added after it, so it lies on top and
    // takes the taps.
    teacherHeadButton_ = std::make_shared<kit::Button>(headFrame);
    teacherHeadButton_->setBackgroundColor(graphics::Color::clear());
    // The cell owns the button, so it outlives every tap the button sends.
    teacherHeadButton_->addAction(
        kit::ControlEvent::TouchUpInside, [this](kit::Control& button) { clickTeacherHeadButton(button); }, this);
    content.addSubview(teacherHeadButton_);
    return headFrame.maxY() + 8;
}

void LumoThemeDetailsCell::clickTeacherHeadButton(kit::Control& button)
{
    auto* tapped = dynamic_cast<kit::Button*>(&button);
    // The delegate is held weakly, so a tap after the owner has gone does nothing.
    if (auto owner = delegate(); owner && tapped)
        owner->didClickTeacherHeadButton(*tapped, themeDetailsInfo_);
}
