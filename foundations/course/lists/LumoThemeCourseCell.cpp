/*
 * Lays out one course row in a single pass of the constructor, with the style choosing the
 * right-hand part and the index choosing the badge. The title block hangs from the top, while the
 * lower row is built from left to right: column tag, competency, price. The column tag's frame is
 * the vertical anchor for that row, so it must be placed before the others. Optional parts that do
 * not apply are never made, and their getters then return null.
 */
#include "foundations/course/lists/LumoThemeCourseCell.h"

#include "foundations/course/lists/LumoCourseCommentView.h"
#include "foundations/course/records/LumoCourseReadState.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/data/LumoSandglass.h"
#include "ui/data/NSDateTimestamp.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelLumoCustomLabel.h"
#include "ui/views/UILabelResize.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

#include <string>

namespace {

constexpr graphics::Color kRankBackground = graphics::Color::rgb(240, 239, 245);
constexpr graphics::Color kSelectedBackground = graphics::Color::rgb(246, 246, 246);
constexpr graphics::Color kRankTitleColor = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kRankReadTitleColor = graphics::Color::rgb(170, 170, 170);
constexpr graphics::Color kRankSecondaryColor = graphics::Color::rgb(139, 139, 139);
constexpr graphics::Color kBorderColor = graphics::Color::rgb(199, 199, 199);
constexpr graphics::Color kRankLineColor = graphics::Color::rgb(229, 229, 229);
constexpr kit::Rect kThumbnail{10, 10, 90, 68};

// The index counts from 0, so 0 to 2 have their own images and 3 onwards share one.
const char* badgeImage(long index)
{
    switch (index) {
    case 0:
        return "ranking_first";
    case 1:
        return "ranking_second";
    case 2:
        return "ranking_third";
    default:
        return "ranking_other";
    }
}

// Centres a part vertically on another part of the lower row, at a given x. An anchor at y 59 and
// 16 high gives a part 12 high the y 59 + (16 - 12) / 2 = 61.
kit::Rect centredInRankRow(const kit::Rect& anchor, double x, kit::Size size)
{
    return {x, anchor.y() + (anchor.height() - size.height) / 2, size.width, size.height};
}

} // namespace

LumoThemeCourseCell::LumoThemeCourseCell(const std::shared_ptr<LumoCourseInfo>& info, long index, unsigned long style)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, {})
{
    const double W = kit::Screen::main().size().width;
    const LumoCourseInfo empty{};
    // A missing record is drawn as an empty course, so the code below needs no null checks. The
    // reference may point at the local object, which lives until the constructor ends.
    const LumoCourseInfo& course = info ? *info : empty;
    setFrame({0, 0, W, kHeight});
    setBackgroundColor(kRankBackground);
    auto selected = std::make_shared<kit::View>(kit::Rect{0, 0, W, kHeight});
    selected->setBackgroundColor(kSelectedBackground);
    setSelectedBackgroundView(selected);
    auto panel = std::make_shared<kit::View>(kit::Rect{0, 0, W, kHeight});
    panel->setBackgroundColor(graphics::Color::white());
    contentView()->addSubview(panel);

    thumbnailView_ = std::make_shared<kit::ImageView>(kThumbnail);
    thumbnailView_->setBackgroundColor(graphics::Color::clear());
    thumbnailView_->layer().setBorderWidth(0.5);
    thumbnailView_->layer().setBorderColor(kBorderColor);
    UIImageViewUrlString::setImageWithUrlString(
        *thumbnailView_, course.smallIcon, LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName));
    contentView()->addSubview(thumbnailView_);
    if (index >= 0) {
        // The badge is a child of the thumbnail, so its origin is the thumbnail's top left corner
        // and not the row's. The number's label is 4 points shorter than the badge, which centres
        // the digits slightly above the badge's middle.
        badgeView_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, 32, 22.5});
        badgeView_->setImage(LumoBundleImage::named(badgeImage(index)));
        badgeLabel_ = std::make_shared<kit::Label>(kit::Rect{0, 0, 32, 18.5});
        // Ranks are shown from 1: index 0 reads "1".
        badgeLabel_->setText(std::to_string(index + 1));
        badgeLabel_->setFont(graphics::Font::system(15));
        badgeLabel_->setTextColor(graphics::Color::white());
        badgeLabel_->setTextAlignment(kit::TextAlignment::Center);
        badgeView_->addSubview(badgeLabel_);
        thumbnailView_->addSubview(badgeView_);
    }

    // Left edge of the next part in the lower row; it is moved on only after the title has been
    // placed.
    double x = kTextLeft;
    std::string title = course.title.str();
    const foundation::Number stamp = course.displayTimeStamp();
    // An absent time is passed on as an empty text instead of the text of a missing number.
    const foundation::Text stampText = stamp.hasValue() ? foundation::Text(stamp.stringValue()) : foundation::Text();
    // The tag depends on the course's display time, compared with the 604800 seconds of
    // kNewSeconds, and is not considered for the counting styles.
    if (style == 0 && !NSDateTimestamp::isMoreThanTimeToSeconds(kNewSeconds, stampText)) {
        newTagView_ = std::make_shared<kit::ImageView>();
        newTagView_->setImage(LumoBundleImage::named("tag_new"));
        newTagView_->sizeToFit();
        newTagView_->setFrame({x, 19.5, newTagView_->frame().width(), newTagView_->frame().height()});
        // The leading spaces keep the first line of the title clear of the tag, which sits at the
        // same x. A wider tag image would need more of them.
        title = "       " + title;
    }
    // The label is measured with the spaces included, so wrapping takes the tag into account. The
    // width leaves 110 on the left and 9 on the right.
    titleLabel_ = UILabelResize::initLabelWithMaxLines(2, title, W - 119, graphics::Font::system(16));
    titleLabel_->setFrame({x, 15, titleLabel_->frame().width(), titleLabel_->frame().height()});
    // The read state is looked up once, here; a row already on screen keeps its colour until it is
    // made again.
    titleLabel_->setTextColor(LumoCourseReadState::getIdxWithCourseId(course.courseId) ? kRankReadTitleColor : kRankTitleColor);
    contentView()->addSubview(titleLabel_);
    // Added after the title so that it lies above the label whose area it shares.
    if (newTagView_)
        contentView()->addSubview(newTagView_);

    columnLabel_ = UILabelLumoCustomLabel::columnLabelWithColumnName(course.columnName.str());
    const kit::Size columnSize = columnLabel_->frame().size;
    // The tag's bottom is 3 points above the thumbnail's: 10 + 68 - 3 = 75, so a tag 16 high
    // starts at 59.
    columnLabel_->setFrame({x, kThumbnail.maxY() - 3 - columnSize.height, columnSize.width, columnSize.height});
    contentView()->addSubview(columnLabel_);
    const kit::Rect columnFrame = columnLabel_->frame();
    // A tag 40 wide moves the competency from 110 to 160; without a tag it stays at 110.
    if (columnSize.width > 0)
        x += columnSize.width + 10;

    competencyLabel_ = UILabelResize::initResizeLabelWithText(
        course.firstCompetencyName(), 150, graphics::Font::system(12), false);
    competencyLabel_->setTextColor(kRankSecondaryColor);
    competencyLabel_->setFrame(centredInRankRow(columnFrame, x, competencyLabel_->frame().size));
    contentView()->addSubview(competencyLabel_);
    // A price of 0 leaves priceView_ null, so callers of priceView() must check for it.
    if (course.price != 0) {
        priceView_ = LumoCourseCommentView::priceViewWithPrice(course.price);
        priceView_->setFrame(centredInRankRow(competencyLabel_->frame(), x + competencyLabel_->frame().width() + 5,
            priceView_->frame().size));
        contentView()->addSubview(priceView_);
    }

    if (style == 0) {
        timeLabel_ = UILabelResize::initResizeLabelWithText(
            LumoSandglass::passedTimeWithTimestamp(stamp), 100, graphics::Font::system(12), false);
        timeLabel_->setTextColor(kRankSecondaryColor);
        timeLabel_->setTextAlignment(kit::TextAlignment::Right);
        const kit::Size size = timeLabel_->frame().size;
        timeLabel_->setFrame(centredInRankRow(columnFrame, W - 10 - size.width, size));
        contentView()->addSubview(timeLabel_);
    } else {
        // A nonzero style other than 1, 2 or 3 keeps these starting values and still gets a count
        // view, showing 0.
        long long number = 0;
        const char* image = "";
        if (style == 1) {
            number = course.commentNumber.integerValue();
            image = "ranking_reply";
        } else if (style == 2) {
            number = course.favoriteNumber.integerValue();
            image = "ranking_collection";
        } else if (style == 3) {
            number = course.appraiseNumber.integerValue();
            image = "ranking_consent";
        }
        countView_ = LumoCourseCommentView::initWithWithNumber(number, image);
        const kit::Size size = countView_->frame().size;
        // The right edge is fixed at 10 from the screen's edge and the view grows leftwards: on a
        // width of 375, a view 30 wide starts at 335.
        countView_->setFrame(centredInRankRow(columnFrame, W - 10 - size.width, size));
        contentView()->addSubview(countView_);
    }

    auto line = LumoLineView::initWithSize({W - 10, 0.5}, kRankLineColor);
    line->setFrame({10, kHeight - 0.5, W - 10, 0.5});
    contentView()->addSubview(line);
}
