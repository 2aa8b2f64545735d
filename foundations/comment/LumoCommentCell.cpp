/*
 * Builds one comment's row from top to bottom, carrying a running y coordinate from block to block
 * until the last y fixes the row height. build() places the text, pictures, courses and quoted
 * comment itself and hands the author line, the replies and the footer to helpers, of which
 * buildReplies() returns the advanced y. Optional blocks that are absent leave y as it was. Taps
 * go out through a delegate looked up at tap time, while the expanded and praised states are
 * written into the shared comment, where the next cell built for it finds them.
 */
#include "foundations/comment/LumoCommentCell.h"

#include "foundations/comment/LumoParentCommentCell.h"
#include "foundations/comment/internal/CommentRowParts.h"

#include "ui/data/LumoSandglass.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "api/LumoClientInfo.h"
#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/text/Strings.h"
#include "platform/foundation/values/Value.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/Screen.h"
#include "platform/kit/TapGestureRecognizer.h"

#include <cmath>
#include <string>

namespace {

constexpr double kSmallFontSize = 12;
constexpr double kLevelMaxWidth = 100;
constexpr double kPictureSide = 100;
// Far taller than the 14-point time label it is centred on, to give the finger room; buildFooter()
// relies on the gaps above and below to hold it.
constexpr kit::Size kReplyButtonSize{52, 44};
constexpr graphics::Color kCourseBorderColor = graphics::Color::rgb(238, 238, 238);
constexpr double kCourseImageSide = 45;

// The comment text's font: the reading-size font on systems from 10.0, else 15 points.
graphics::Font commentFont()
{
    // The comparison must be numeric: as plain text "9.3" would sort after "10.0", because '9' is
    // greater than '1'.
    if (foundation::compareNumerically(LumoClientInfo::current().systemVersion, "10.0") >= 0)
        return graphics::Font::preferred(graphics::Font::TextStyle::Subheadline);
    return graphics::Font::system(comment::kTextFontSize);
}

} // namespace

// Leaves the cell empty. build() cannot run from here: it is virtual, so a subclass's override
// would not be reached, and it calls shared_from_this(), which needs an owning shared_ptr. make()
// therefore sets the comment first and calls build() last.
LumoCommentCell::LumoCommentCell() : kit::TableViewCell(kit::TableViewCellStyle::Default, {}) {}

// Meant to run once per cell: it adds subviews and appends to the reply vectors without clearing
// either. commentInfo_ must be set, since it is dereferenced without a check.
void LumoCommentCell::build()
{
    const double width = kit::Screen::main().size().width;
    // The height is provisional and replaced at the end, but the width has to be right already,
    // because createRemarkView() derives the box width from frame().
    setFrame({{0, 0}, kit::Screen::main().size()});
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(kBackgroundColor);
    const auto& info = *commentInfo_;
    const double contentWidth = width - kContentLeft - kRightMargin;

    buildAuthor(width);

    contentLabel_ = comment::emojiTextLabel(info.comment.str(), {kContentLeft, kTextTop}, contentWidth, commentFont());
    contentView()->addSubview(contentLabel_);
    // From here on y is the top of the next block with the gap already included. A text 20 points
    // high gives 55 + 20 + 16 = 91.
    double y = kTextTop + contentLabel_->frame().height() + kGap;

    const auto pictures = info.imageAddresses();
    // A list whose first address is empty counts as having no pictures.
    if (!pictures.empty() && !pictures.front().empty()) {
        imageCircleSliderImageView_ = LumoCirclesSlideImageView::initWithSize({kPictureSide, kPictureSide}, pictures);
        // The strip starts 10 points left of the text and moves up by the gap already in y. With y
        // = 91 it covers 75 to 175, and adding its height makes y 191, again 16 below it.
        imageCircleSliderImageView_->setFrame({kContentLeft - 10, y - kGap, width - 60, kPictureSide});
        imageCircleSliderImageView_->setUserInteractionEnabled(true);
        contentView()->addSubview(imageCircleSliderImageView_);
        y += imageCircleSliderImageView_->frame().height();
    }

    if (!info.attachCourses.empty()) {
        courseBox_ = createRemarkView(info.attachCourses, kContentLeft);
        // createRemarkView() returns the box at the origin with its final size, so only the
        // position changes here.
        courseBox_->setFrame({kContentLeft, y, courseBox_->frame().width(), courseBox_->frame().height()});
        contentView()->addSubview(courseBox_);
        y += courseBox_->frame().height() + 10;
    }

    y = buildReplies(y, contentWidth);

    // A parent without an id is treated like no parent, and no quote is drawn.
    if (info.parentCommentInfo && info.parentCommentInfo->commentId.hasValue()) {
        // Takes back part of the gap left by the block above, so the quote sits closer to it:
        // after text or replies 8 points remain of 16.
        y -= 8;
        auto quote = LumoParentCommentCell::initWithParentCommentInfo(*info.parentCommentInfo, contentWidth);
        quote->setFrame({kContentLeft, y, contentWidth, quote->frame().height()});
        contentView()->addSubview(quote);
        y += quote->frame().height() - 0.5 + kGap;
    }

    buildFooter(y, width);
    // The time label is the last block, with one gap below it. With y = 91 the row is 91 + 14 + 16
    // = 121 high.
    const double height = y + kTimeHeight + kGap;
    setFrame({0, 0, width, height});
    contentView()->setFrame({0, 0, width, height});
    auto line = LumoLineView::initWithSize({width - kLeft, 0.5});
    // Anchored by its bottom edge, so the separator lies inside the row's height.
    UIViewFrame::setPosition(*line, {kLeft, height}, {0, 1});
    contentView()->addSubview(line);
}

// Fills the line beside the avatar. The level is measured before the name because the name may
// only use the width the level leaves over.
void LumoCommentCell::buildAuthor(double width)
{
    const auto& info = *commentInfo_;
    headImageView_ = std::make_shared<kit::ImageView>(kit::Rect{kLeft, kTop, kAvatarSide, kAvatarSide});
    headImageView_->layer().setCornerRadius(kAvatarSide / 2);
    headImageView_->setClipsToBounds(true);
    headImageView_->setBackgroundColor(graphics::Color::rgb(238, 238, 238));
    headImageView_->setUserInteractionEnabled(true);
    std::string name = info.userName.str();
    if (info.isAnonymous()) {
        // The same invented name and picture for the same comment on every rebuild.
        name = LumoCommonMethod::randomNameWithId(info.commentId);
        headImageView_->setImage(LumoBundleImage::named(LumoCommonMethod::randomImageNameWithId(info.commentId)));
    } else {
        UIImageViewUrlString::setImageWithUrlString(
            *headImageView_, info.userImageUrl, LumoCommonMethod::returnSexHead(info.userSex));
    }
    // The cell owns the view, the view its recognizer and the recognizer this block, so a strong
    // pointer to the cell would form a cycle and keep it alive. The delegate is read at tap time
    // because make() builds the cell before a caller can set one.
    std::weak_ptr<LumoCommentCell> weak = std::static_pointer_cast<LumoCommentCell>(shared_from_this());
    headImageView_->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([weak](kit::GestureRecognizer&) {
        if (auto cell = weak.lock())
            if (auto delegate = cell->delegate())
                delegate->didClickCommentCellHeadImageWithCommentInfo(cell->commentInfo_, cell->commentSectionInfo_);
    }));
    contentView()->addSubview(headImageView_);
    const double centreY = headImageView_->center().y;

    const auto font = graphics::Font::system(kSmallFontSize);
    levelLabel_ = comment::plainLabel(
        LumoLocalizedString::fill(" lv%lu", {std::to_string(info.level.integerValue())}), kSmallFontSize, kGreyText);
    // Measured with the same font size the label was made with; a different one would give a frame
    // that does not fit the text.
    UIViewFrame::setSize(*levelLabel_, UILabelResize::measuredSize(levelLabel_->text(), kLevelMaxWidth, font));

    userNameLabel_ = comment::plainLabel(name, kSmallFontSize, kGreyText);
    userNameLabel_->setLineBreakMode(graphics::LineBreakMode::TruncateTail);
    // The 25 points are the 5 between name and level plus 20 kept free at the right. On a
    // 320-point screen with a level 24 wide, the name gets at most 320 - 62 - 24 - 25 = 209.
    const double maxNameWidth = width - kContentLeft - levelLabel_->frame().width() - 25;
    // The unbounded limit is passed as the width here, which yields the name's natural size; the
    // clamp below shortens long names and tail truncation does the rest.
    const kit::Size nameSize = UILabelResize::measuredSize(name, UILabelResize::kUnboundedHeight, font);
    UIViewFrame::setSize(*userNameLabel_, {std::min(nameSize.width, maxNameWidth), nameSize.height});
    UIViewFrame::setPosition(*userNameLabel_, {kContentLeft, centreY}, {0, 0.5});
    contentView()->addSubview(userNameLabel_);
    UIViewFrame::setPosition(*levelLabel_, {userNameLabel_->frame().maxX() + 5, centreY}, {0, 0.5});
    contentView()->addSubview(levelLabel_);
}

// Stacks the reply rows from y down and returns the y for the next block, gap included, or the
// same y when there are no replies. The entries of commentReplyInfos must not be null.
double LumoCommentCell::buildReplies(double y, double width)
{
    const auto& replies = commentInfo_->commentReplyInfos;
    if (replies.empty())
        return y;
    const long count = static_cast<long>(replies.size());
    // With 5 replies and isExpand false, 2 rows are built and the extra row is told 3. Exactly 2
    // replies need no folding. The flag is read only now, so a later change shows in a newly built
    // cell.
    const bool folded = !commentInfo_->isExpand && count > kFoldedReplies;
    const long shown = folded ? kFoldedReplies : count;
    for (long i = 0; i < shown; ++i) {
        commentReplyCell_ = LumoCommentReplyCell::initWithCommentReplyInfo(*replies[std::size_t(i)], width);
        commentReplyCell_->setFrame({kContentLeft, y, width, commentReplyCell_->frame().height()});
        commentReplyCell_->setBackgroundColor(kReplyBackgroundColor);
        contentView()->addSubview(commentReplyCell_);
        commentReplyCells_.push_back(commentReplyCell_);
        commentReplyCellsExpands_.push_back(commentReplyCell_);
        // Neighbouring borders overlap.
        y += commentReplyCell_->frame().height() - 0.5;
    }
    if (folded) {
        auto more = LumoCommentReplyMoreCell::initWithMoreNumber(count - kFoldedReplies, width);
        more->setFrame({kContentLeft, y, width, LumoCommentReplyMoreCell::height()});
        // Makes this cell the receiver of the row's tap, which arrives in
        // clickCommentReplyMoreCommentsButton().
        more->setDelegate(std::static_pointer_cast<LumoCommentCell>(shared_from_this()));
        contentView()->addSubview(more);
        commentReplyCellsExpands_.push_back(more);
        y += LumoCommentReplyMoreCell::height();
    }
    return y + kGap;
}

void LumoCommentCell::buildFooter(double y, double width)
{
    const auto& info = *commentInfo_;
    std::weak_ptr<LumoCommentCell> weak = std::static_pointer_cast<LumoCommentCell>(shared_from_this());

    timeLabel_ = comment::plainLabel(
        LumoSandglass::passedTimeWithTimestamp(foundation::Value(info.createTime)), kSmallFontSize, kTimeColor);
    timeLabel_->setFrame({kContentLeft, y, 100, kTimeHeight});
    contentView()->addSubview(timeLabel_);
    const double centreY = timeLabel_->center().y;

    replyButton_ = std::make_shared<kit::Button>(kit::Rect{{0, 0}, kReplyButtonSize});
    replyButton_->setImage(LumoBundleImage::named("details_reply"), kit::ControlStates::Normal);
    replyButton_->setTitle(LumoLocalizedString::localized("回复"), kit::ControlStates::Normal);
    replyButton_->setTitleColor(kGreyText, kit::ControlStates::Normal);
    replyButton_->titleLabel()->setFont(graphics::Font::system(13));
    // Centred half a point below the time label, the button spans y - 14.5 to y + 29.5. That stays
    // within the 16-point gap above and the row's end at y + 30.
    UIViewFrame::setPosition(*replyButton_, {width - kRightMargin, centreY + 0.5}, {1, 0.5});
    replyButton_->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control& button) {
        if (auto cell = weak.lock())
            if (auto delegate = cell->delegate())
                delegate->didClickCommentCellReplyButton(static_cast<kit::Button&>(button), cell->commentInfo_);
    });
    contentView()->addSubview(replyButton_);

    praiseButton_ = LumoPraiseButton::make(
        LumoPraiseButton::Comment, info.isAppraised, static_cast<long>(info.appraiseNumber.integerValue()));
    // Its right edge meets the reply button's left edge, so the reply button must have its size by
    // now: at 320 points that is 320 - 16 - 52 = 252.
    UIViewFrame::setPosition(*praiseButton_, {width - kRightMargin - replyButton_->frame().width(), centreY}, {1, 0.5});
    // The answer may come after the row was rebuilt: the block writes into the comment itself.
    praiseButton_->praiseComplete = [info = commentInfo_](long count) {
        info->isAppraised = true;
        info->appraiseNumber = count;
    };
    praiseButton_->clickMethod = [weak](LumoPraiseButton& button) {
        if (auto cell = weak.lock())
            if (auto delegate = cell->delegate())
                delegate->didClickCommentCellPraiseButton(button, cell->commentInfo_);
    };
    contentView()->addSubview(praiseButton_);
}

std::shared_ptr<kit::View> LumoCommentCell::createRemarkView(
    const std::vector<std::shared_ptr<LumoCourseInfo>>& courses, double left)
{
    // Depends on the cell's current width, so the frame must be set before this is called. A
    // 320-point cell with left 62 gives 320 - 62 - 16 = 242.
    const double boxWidth = frame().width() - left - kRightMargin;
    auto container = std::make_shared<kit::View>(kit::Rect{0, 0, boxWidth, 0});
    if (courses.empty())
        return container;
    const double height = std::floor(double(courses.size()) * kCourseRowHeight);
    auto box = std::make_shared<kit::View>(kit::Rect{0, 0, boxWidth, height});
    box->setBackgroundColor(graphics::Color::white());
    box->layer().setBorderWidth(0.5);
    box->layer().setBorderColor(comment::kBorderColor);
    box->layer().setCornerRadius(5);
    box->setClipsToBounds(true);
    container->addSubview(box);

    std::weak_ptr<LumoCommentCell> weak = std::static_pointer_cast<LumoCommentCell>(shared_from_this());
    const auto titleFont = graphics::Font::system(kSmallFontSize);
    for (std::size_t i = 0; i < courses.size(); ++i) {
        const auto& course = *courses[i];
        // Rows follow each other without a gap: the third course starts at 2 * 60 = 120.
        auto button = std::make_shared<kit::Button>(kit::Rect{0, double(i) * kCourseRowHeight, boxWidth, kCourseRowHeight});
        button->layer().setCornerRadius(2);
        button->layer().setBorderWidth(0.5);
        button->layer().setBorderColor(kCourseBorderColor);
        button->setTag(static_cast<int>(i + 1));
        button->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control& sender) {
            if (auto cell = weak.lock())
                if (auto delegate = cell->delegate())
                    delegate->didClickCommentCellCoursesButton(static_cast<kit::Button&>(sender), cell->commentInfo_);
        });

        auto icon = std::make_shared<kit::ImageView>(kit::Rect{0, 0, kCourseImageSide, kCourseImageSide});
        // Icon and title ignore touches so that a tap on them reaches the button beneath.
        icon->setUserInteractionEnabled(false);
        UIImageViewUrlString::setImageWithUrlString(
            *icon, course.smallIcon, LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName));
        UIViewFrame::setPosition(*icon, {10, kCourseRowHeight / 2}, {0, 0.5});
        button->addSubview(icon);

        // The title starts at 45 + 20 = 65, 10 points after the icon, and its limit ends at the
        // box edge: in a 242-point box it is 177, and 65 + 177 = 242.
        auto title = UILabelResize::initLabelWithMaxLines(2, course.title.str(), boxWidth - kCourseImageSide - 20, titleFont);
        title->setNumberOfLines(2);
        title->setTextColor(kTimeColor);
        title->setUserInteractionEnabled(false);
        UIViewFrame::setPosition(*title, {kCourseImageSide + 20, kCourseRowHeight / 2}, {0, 0.5});
        button->addSubview(title);
        box->addSubview(button);
    }
    UIViewFrame::setSize(*container, {boxWidth, height});
    return container;
}

void LumoCommentCell::clickCommentReplyMoreCommentsButton(kit::Button& button)
{
    // Set before the delegate is told, so that a cell it builds in response already shows every
    // reply. This cell's own rows stay as they are, and without a delegate only the flag changes.
    commentInfo_->isExpand = true;
    if (auto delegate = this->delegate())
        delegate->didClickCommentCellExpandButton(button);
}
