/*
 * Lays out a studied course's row from left to right and top to bottom, each part placed from the
 * frame of the one before it. Because of that chain, the thumbnail, title and column tag must be
 * made in this order, and a change to one size moves the parts after it.
 */
#include "foundations/course/lists/LumoLearnedCourseCell.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelLumoCustomLabel.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

namespace {

constexpr double kImageSize = 60;
constexpr double kLearnedMargin = 15;
constexpr double kLearnedTitleHeight = 20;
constexpr double kSubtitleHeight = 15;
constexpr double kLineTop = 75.2;

} // namespace

LumoLearnedCourseCell::LumoLearnedCourseCell(const LumoLearnedCourseInfo& learnedCourseInfo)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, {})
{
    const double w = kit::Screen::main().size().width;
    setFrame({0, 0, w, height()});
    // Stands in when the record has no course, so the row is still laid out, with the default
    // values of an empty course.
    const LumoCourseInfo empty{};
    const LumoCourseInfo& course = learnedCourseInfo.courseInfo ? *learnedCourseInfo.courseInfo : empty;

    courseImageView_ = std::make_shared<kit::ImageView>(
        kit::Rect(kLearnedMargin, (height() - kImageSize) / 2, kImageSize, kImageSize));
    UIImageViewUrlString::setImageWithUrlString(*courseImageView_, course.smallIcon,
        LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName));
    contentView()->addSubview(courseImageView_);

    // 15 + 60 + 15 = 90. The title's width of w - 105 then leaves 15 free on the right: on a
    // screen 375 wide it runs from 90 to 360.
    const double textX = courseImageView_->frame().maxX() + kLearnedMargin;
    titleLabel_ = std::make_shared<kit::Label>(kit::Rect(textX, kLearnedMargin, w - 105, kLearnedTitleHeight));
    titleLabel_->setFont(graphics::Font::system(14));
    titleLabel_->setTextColor(graphics::Color::rgb(51, 51, 51));
    titleLabel_->setText(course.title.str());
    contentView()->addSubview(titleLabel_);

    const double rowY = titleLabel_->frame().maxY() + kLearnedMargin;
    columnLabel_ = UILabelLumoCustomLabel::columnLabelWithColumnName(course.columnName.str());
    auto columnFrame = columnLabel_->frame();
    // Only the position changes; the tag keeps the size it was made with, which the subtitle's
    // place depends on.
    columnLabel_->setFrame({textX, rowY, columnFrame.width(), columnFrame.height()});
    contentView()->addSubview(columnLabel_);

    const double tagWidth = columnLabel_->frame().width();
    // Starts at 105 + tagWidth and takes what is left up to the right margin, so it ends at w - 15
    // whatever the tag's width.
    subtitled_ = std::make_shared<kit::Label>(
        kit::Rect(columnLabel_->frame().maxX() + kLearnedMargin, rowY, w - 120 - tagWidth, kSubtitleHeight));
    subtitled_->setFont(graphics::Font::system(12));
    subtitled_->setTextColor(graphics::Color::rgb(153, 153, 153));
    subtitled_->setText(course.firstCompetencyName());
    contentView()->addSubview(subtitled_);

    auto line = LumoLineView::initWithSize({w, 0.5});
    // Runs from 75.2 to 75.7, just inside the row's height of 76.
    line->setFrame({0, kLineTop, w, 0.5});
    contentView()->addSubview(line);
}

std::shared_ptr<LumoLearnedCourseCell> LumoLearnedCourseCell::initWithLearnedCourseInfo(
    const LumoLearnedCourseInfo& info)
{
    return std::make_shared<LumoLearnedCourseCell>(info);
}
