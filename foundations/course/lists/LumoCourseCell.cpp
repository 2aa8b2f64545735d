/*
 * Builds one course row completely in its constructor. Positions depend on one another: the time
 * label's width limits the title, the title places the thumbnail, the thumbnail places the comment
 * count, and the count's line aligns column, competency and price. A later setInfo swaps the
 * course and the select button's state but leaves texts and frames alone, so showing another
 * course needs a new cell. The select button only hands the course to the delegate, which does the
 * toggling.
 */
#include "foundations/course/lists/LumoCourseCell.h"

#include "foundations/course/lists/LumoCourseCommentView.h"
#include "foundations/course/records/LumoCourseReadState.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/data/LumoSandglass.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelLumoCustomLabel.h"
#include "ui/views/UILabelResize.h"

#include "platform/foundation/text/Strings.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

#include <cmath>

namespace {

constexpr graphics::Color kCourseBackground = graphics::Color::rgb(240, 239, 245);
constexpr graphics::Color kCourseTitleColor = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kCourseReadTitleColor = graphics::Color::rgb(170, 170, 170);
constexpr graphics::Color kCourseSecondaryColor = graphics::Color::rgb(139, 139, 139);
constexpr graphics::Color kCourseLineColor = graphics::Color::rgb(229, 229, 229);
constexpr double kCourseMargin = 10;
constexpr double kCourseTitleTop = 15;
constexpr double kSelectSize = 20;
constexpr kit::Size kThumbnailSize{119.5, 89.5};

// Keeps x and the given size and centres vertically on the anchor: an anchor at y 15, 20 high,
// puts a view 14 high at 15 + 3 = 18.
kit::Rect centredInCourseRow(const kit::Rect& anchor, double x, kit::Size size)
{
    return {x, anchor.y() + (anchor.height() - size.height) / 2, size.width, size.height};
}

} // namespace

LumoCourseCell::LumoCourseCell(std::shared_ptr<LumoCourseInfo> info, unsigned long courseCellType, bool)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, {}), info_(std::move(info))
{
    setupCourseInfo(courseCellType);
}

std::shared_ptr<LumoCourseCell> LumoCourseCell::initWithCourseInfo(
    std::shared_ptr<LumoCourseInfo> info, unsigned long courseCellType, bool isCanSetReaded)
{
    return std::make_shared<LumoCourseCell>(std::move(info), courseCellType, isCanSetReaded);
}

// Cuts the text to about two and a half lines, counted in UTF-16 units. Width 240 at size 12 gives
// n = 20 and limit = 50. A line break at 5 ends the first line early, yet that line uses up a full
// 20, so cut becomes 5 + 50 - 20 + 1 = 36: six units up to and including the break, then 30 more.
std::string LumoCourseCell::shortenedDescription(const std::string& desc, double width, double pointSize)
{
    // Characters of one line, counted in single precision as the layout does.
    const auto n = static_cast<long long>(std::floor(static_cast<float>(width) / static_cast<float>(pointSize)));
    const auto limit = static_cast<long long>(std::floor(static_cast<double>(n) * 2.5));
    const auto lineBreak = foundation::utf16RangeOf(desc, "\n");
    long long cut = limit;
    if (lineBreak.found() && static_cast<long long>(lineBreak.location) < n - 1)
        cut = static_cast<long long>(lineBreak.location) + limit - n + 1; // a short first line counts whole
    // A text of exactly `cut` units stays whole; 51 units against a cut of 50 become 50 plus the
    // dots. A negative width makes cut negative, which must not reach the unsigned cast below.
    if (cut < 0 || static_cast<long long>(foundation::utf16Length(desc)) <= cut)
        return desc;
    return foundation::utf16SubstringTo(desc, static_cast<std::size_t>(cut)) + "...";
}

void LumoCourseCell::setupCourseInfo(unsigned long courseCellType)
{
    const double W = kit::Screen::main().size().width;
    // Stands in for a null course, so the row is still laid out with default values.
    const LumoCourseInfo empty{};
    const LumoCourseInfo& course = info_ ? *info_ : empty;
    setFrame({0, 0, W, kHeight});
    setBackgroundColor(kCourseBackground);
    auto panel = std::make_shared<kit::View>(kit::Rect{0, 0, W, kHeight});
    panel->setBackgroundColor(graphics::Color::white());
    contentView()->addSubview(panel);

    // The right-hand item of the title line: the relative time, or the select button.
    double timeWidth = 0;
    // Exactly one of selectedButton_ and timeLabel_ is made here, and the placing code below
    // relies on that.
    if (courseCellType == 1) {
        selectedButton_ = std::make_shared<kit::Button>();
        selectedButton_->setBackgroundImage(LumoBundleImage::named("icon_data_noselect"));
        selectedButton_->setBackgroundImage(LumoBundleImage::named("icon_data_select"), kit::ControlStates::Selected);
        // The cell owns the button, so the action captures plain `this`; a shared pointer would
        // make the two keep each other alive.
        selectedButton_->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { selectButtonAction(); });
    } else {
        timeLabel_ = UILabelResize::initResizeLabelWithText(
            LumoSandglass::passedTimeWithTimestamp(course.displayTimeStamp()), W, graphics::Font::system(12), false);
        timeLabel_->setTextColor(kCourseSecondaryColor);
        timeWidth = timeLabel_->frame().width();
    }

    // 30 covers both side margins and a gap of 10: at W = 320 with a time 50 wide, the title gets
    // 240, ends at 250 at most, and the time starts at 260.
    titleLabel_ = UILabelResize::initLabelWithMaxLines(
        1, course.title.str(), W - 30 - timeWidth, graphics::Font::system(16));
    titleLabel_->setFrame({kCourseMargin, kCourseTitleTop, titleLabel_->frame().width(), titleLabel_->frame().height()});
    // Looked up once while building; a course read later turns grey through a rebuilt row or
    // setReadedTitleColor.
    titleLabel_->setTextColor(LumoCourseReadState::getIdxWithCourseId(course.courseId) ? kCourseReadTitleColor : kCourseTitleColor);
    contentView()->addSubview(titleLabel_);
    const kit::Rect titleFrame = titleLabel_->frame();
    if (selectedButton_) {
        selectedButton_->setFrame(centredInCourseRow(titleFrame, W - kCourseMargin - kSelectSize, {kSelectSize, kSelectSize}));
        contentView()->addSubview(selectedButton_);
    } else {
        const kit::Size size = timeLabel_->frame().size;
        timeLabel_->setFrame(centredInCourseRow(titleFrame, W - kCourseMargin - size.width, size));
        contentView()->addSubview(timeLabel_);
    }

    thumbnailView_ = std::make_shared<kit::ImageView>(
        kit::Rect{kCourseMargin, titleFrame.maxY() + kCourseMargin, kThumbnailSize.width, kThumbnailSize.height});
    thumbnailView_->setBackgroundColor(graphics::Color::clear());
    UIImageViewUrlString::setImageWithUrlString(
        *thumbnailView_, course.smallIcon, LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName));
    contentView()->addSubview(thumbnailView_);
    const kit::Rect thumb = thumbnailView_->frame();

    const double textWidth = W - (kTextLeft + kCourseMargin);
    descriptionLabel_ = std::make_shared<kit::Label>();
    const std::string description = shortenedDescription(course.desc.str(), textWidth, kDescriptionFontSize);
    const graphics::Font descriptionFont = graphics::Font::system(kDescriptionFontSize);
    descriptionLabel_->setText(description);
    graphics::TextAttributes spaced;
    spaced.font = descriptionFont;
    spaced.foregroundColor = kCourseSecondaryColor;
    // Wrapping by character fills the lines, which fits the per-line character count in
    // shortenedDescription; word wrapping could need more lines.
    spaced.paragraphStyle = graphics::ParagraphStyle{.lineSpacing = kDescriptionLineSpacing,
        .lineBreakMode = graphics::LineBreakMode::CharWrap};
    descriptionLabel_->setAttributedText(graphics::AttributedString(description, spaced));
    descriptionLabel_->setFont(descriptionFont);
    descriptionLabel_->setTextColor(kCourseSecondaryColor);
    // Set before sizeThatFits so that the measured height is that of three lines at most.
    descriptionLabel_->setNumberOfLines(3);
    const kit::Size fitted = descriptionLabel_->sizeThatFits({textWidth, UILabelResize::kUnboundedHeight});
    // The label starts 5 below the thumbnail's top, so the cap of 89.5 - 5 = 84.5 keeps it from
    // reaching past the thumbnail's bottom.
    descriptionLabel_->setFrame({kTextLeft, thumb.y() + 5, textWidth, std::min(fitted.height, thumb.height() - 5)});
    contentView()->addSubview(descriptionLabel_);

    commentView_ = LumoCourseCommentView::initWithWithNumber(course.commentNumber.integerValue());
    const kit::Size countSize = commentView_->frame().size;
    // The count's bottom edge lies 3 below the thumbnail's, whatever its height.
    commentView_->setFrame({W - kCourseMargin - countSize.width, thumb.maxY() + 3 - countSize.height, countSize.width,
        countSize.height});
    contentView()->addSubview(commentView_);
    const kit::Rect countFrame = commentView_->frame();

    double x = kTextLeft;
    columnLabel_ = UILabelLumoCustomLabel::columnLabelWithColumnName(course.columnName.str());
    columnLabel_->setFrame(centredInCourseRow(countFrame, x, columnLabel_->frame().size));
    contentView()->addSubview(columnLabel_);
    // A column label of zero width adds no gap, so the competency starts at kTextLeft; one 40 wide
    // moves it 50 to the right.
    if (columnLabel_->frame().width() > 0)
        x += columnLabel_->frame().width() + kCourseMargin;
    competencyLabel_ = UILabelResize::initResizeLabelWithText(
        course.firstCompetencyName(), 120, graphics::Font::system(12), false);
    competencyLabel_->setTextColor(kCourseSecondaryColor);
    competencyLabel_->setFrame(centredInCourseRow(countFrame, x, competencyLabel_->frame().size));
    contentView()->addSubview(competencyLabel_);
    if (course.price != 0) {
        priceView_ = LumoCourseCommentView::priceViewWithPrice(course.price);
        priceView_->setFrame(centredInCourseRow(countFrame, competencyLabel_->frame().maxX() + kCourseMargin, priceView_->frame().size));
        contentView()->addSubview(priceView_);
    }

    auto line = LumoLineView::initWithSize({W, 0.5}, kCourseLineColor);
    line->setFrame({0, kHeight - 0.5, W, 0.5});
    contentView()->addSubview(line);
    // Comes last because the button must exist before isSelected can be shown on it.
    setInfo(info_);
}

void LumoCourseCell::setInfo(std::shared_ptr<LumoCourseInfo> info)
{
    info_ = std::move(info);
    if (selectedButton_)
        selectedButton_->setSelected(info_ && info_->isSelected);
}

void LumoCourseCell::setReadedTitleColor() { titleLabel_->setTextColor(kCourseReadTitleColor); }

void LumoCourseCell::selectButtonAction()
{
    // Locking keeps the delegate alive during the call; once it is gone, a tap does nothing.
    if (auto d = delegate.lock())
        d->courseCellWithInfo(info_);
}
