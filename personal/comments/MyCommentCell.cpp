/*
 * Draws one comment as a table cell whose height follows from its content. The constructor builds
 * the views once; setInfo then fills them from a record and calls layOut, which chains them from
 * top to bottom by constraints. A record shows either a course block or a reply block while the
 * other is hidden, so one cell can be reused for both. The fold state lives in the record, not in
 * the cell: a tap flips it and tells the delegate, and the new state shows when setInfo runs
 * again.
 */
#include "personal/comments/MyCommentCell.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"

#include "platform/foundation/text/Strings.h"
#include "platform/graphics/AttributedString.h"
#include "platform/kit/LayoutConstraint.h"
#include "platform/kit/Screen.h"

#include <algorithm>

namespace {

constexpr double kCommentInset = 15;
constexpr double kCommentAvatarTop = 17;
constexpr double kCommentAvatarSide = 36;
constexpr double kCommentGap = 15;
constexpr double kCommentButtonWidth = 66;
constexpr double kCommentButtonHeight = 22;
constexpr double kCommentCourseHeight = 70;
constexpr double kCommentBlockInset = 10;
constexpr double kCommentBandGap = 20;
constexpr double kCommentBandHeight = 10;
constexpr graphics::Color kCommentTextColor = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kCommentTimeColor = graphics::Color::rgb(153, 153, 153);
constexpr graphics::Color kCommentBorderColor = graphics::Color::rgb(247, 247, 247);

std::shared_ptr<kit::Label> commentCellLabel(double size, graphics::Color color, int lines)
{
    auto label = std::make_shared<kit::Label>();
    label->setFont(graphics::Font::system(size));
    label->setTextColor(color);
    label->setNumberOfLines(lines);
    return label;
}

std::shared_ptr<LumoEmojiLabel> commentCellEmojiLabel(double size, int lines)
{
    auto label = std::make_shared<LumoEmojiLabel>();
    label->setFont(graphics::Font::system(size));
    label->setTextColor(kCommentTextColor);
    label->setNumberOfLines(lines);
    label->setLineBreakMode(kit::LineBreakMode::CharWrap);
    return label;
}

std::shared_ptr<kit::View> commentCellBlock()
{
    auto block = std::make_shared<kit::View>();
    block->setBackgroundColor(MyCommentCell::kBlockColor);
    block->layer().setBorderWidth(1);
    block->layer().setBorderColor(kCommentBorderColor);
    return block;
}

} // namespace

MyCommentCell::MyCommentCell(kit::TableViewCellStyle style, std::string identifier)
    : kit::TableViewCell(style, std::move(identifier))
{
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    kit::View& content = *contentView();

    avatarView_ = std::make_shared<kit::ImageView>();
    avatarView_->layer().setCornerRadius(kCommentAvatarSide / 2);
    avatarView_->setClipsToBounds(true);
    timeLabel_ = commentCellLabel(12, kCommentTimeColor, 1);
    timeLabel_->setTextAlignment(graphics::TextAlignment::Right);
    nameLabel_ = commentCellLabel(16, kCommentTextColor, 1);
    nameLabel_->setLineBreakMode(kit::LineBreakMode::TruncateTail);
    // Zero lines means no limit; setInfo sets the limit again for each record.
    commentLabel_ = commentCellEmojiLabel(16, 0);
    packUpButton_ = std::make_shared<kit::Button>();
    packUpButton_->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { packUpBtn(); }, this);

    // Both blocks exist in every cell, because reuse can turn a course comment into a reply;
    // layOut shows one of them.
    courseView_ = commentCellBlock();
    courseImageView_ = std::make_shared<kit::ImageView>();
    courseTitleLabel_ = commentCellLabel(15, kCommentTextColor, 2);
    courseView_->addSubview(courseImageView_);
    courseView_->addSubview(courseTitleLabel_);

    replyView_ = commentCellBlock();
    replyNameLabel_ = commentCellLabel(15, kCommentTextColor, 2);
    replyLabel_ = commentCellEmojiLabel(15, 2);
    replyView_->addSubview(replyNameLabel_);
    replyView_->addSubview(replyLabel_);

    bandView_ = LumoLineView::initWithSize({0, kCommentBandHeight}, kBlockColor);

    for (const auto& view : std::initializer_list<std::shared_ptr<kit::View>>{avatarView_, timeLabel_, nameLabel_,
             commentLabel_, packUpButton_, courseView_, replyView_, bandView_})
        content.addSubview(view);
}

// Measures the full text, not the label, so the answer does not change when the comment is folded
// and the button stays available to open it again. setInfo and layOut have to pass the same width,
// or the button could be hidden and still take up room.
bool MyCommentCell::needsFoldButton(const std::string& text, double width)
{
    return UILabelResize::measuredSize(text, width, graphics::Font::system(15)).height >= kFoldThreshold;
}

void MyCommentCell::setInfo(std::shared_ptr<CommentInfo> info)
{
    info_ = std::move(info);
    // A null record is replaced by an empty one, because layOut and the lines below read info_
    // without a test.
    if (!info_)
        info_ = std::make_shared<CommentInfo>();
    const CommentInfo& entry = *info_;
    commentLabel_->setNumberOfLines(entry.isPackUp ? kFoldedLines : 0);
    UIImageViewUrlString::setImageWithUrlString(
        *avatarView_, entry.userImageUrl, LumoCommonMethod::returnSexHead(entry.userSex));
    timeLabel_->setText(entry.createTimeString.str());
    nameLabel_->setText(entry.userName.str());

    const double width = kit::Screen::main().size().width;
    // A label with several lines needs to know its width before layout can work out its height. On
    // a 320 point screen it gets 290.
    commentLabel_->setPreferredMaxLayoutWidth(width - 2 * kCommentInset);
    commentLabel_->setFrame({kCommentInset, 0, width - 2 * kCommentInset, 0});
    commentLabel_->setEmojiText(entry.commentContent.str());

    // Fills just the block that will be shown; the other may hold text of an earlier record, which
    // layOut keeps hidden.
    if (entry.isCourseOrComment) {
        UIImageViewUrlString::setImageWithUrlString(*courseImageView_, entry.courseImageUrl, graphics::Image());
        const std::string text = "课程: " + entry.courseTitle.str();
        graphics::AttributedString title(text, {.font = graphics::Font::system(15), .foregroundColor = kCommentTextColor});
        // The accent is meant for the first three characters, 课程 and the colon; a change to the
        // prefix means a change to this range.
        title.addAttributes({.foregroundColor = kAccentColor}, {0, 3});
        courseTitleLabel_->setAttributedText(std::move(title));
    } else {
        replyNameLabel_->setText(entry.targetUserName.str() + ":");
        replyNameLabel_->setTextColor(kAccentColor);
        replyLabel_->setEmojiText(entry.targetCommentContent.str());
    }
    // Has to follow the texts above, since layOut measures the time label and the reply labels as
    // they are now.
    layOut(width);
    const bool folds = needsFoldButton(entry.commentContent.str(), width - 2 * kCommentInset);
    packUpImageName_ = folds ? (entry.isPackUp ? kFoldImage : kUnfoldImage) : "";
    packUpButton_->setImage(folds ? LumoBundleImage::named(packUpImageName_) : graphics::Image());
    packUpButton_->setHidden(!folds);
}

// Expects info_ to be set. Constraints are remade, not added, as a reused cell still has those of
// its last record. Each part hangs below the one before it: avatar, comment, button, block, band.
void MyCommentCell::layOut(double width)
{
    const kit::View& content = *contentView();
    const CommentInfo& entry = *info_;
    avatarView_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.left().equalTo(content).offset(kCommentInset);
        make.top().equalTo(content).offset(kCommentAvatarTop);
        make.size().equalTo(kit::Size{kCommentAvatarSide, kCommentAvatarSide});
    });
    // The time gets its full measured width, and the name is cut to what remains between it and
    // the avatar.
    const double timeWidth = UILabelResize::measuredSize(timeLabel_->text(), width, timeLabel_->font()).width;
    timeLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.right().equalTo(content).offset(-kCommentInset);
        make.centerY().equalTo(*avatarView_);
        make.width().equalTo(timeWidth);
    });
    nameLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.left().equalTo(*avatarView_, kit::LayoutAttribute::Right).offset(10);
        make.right().equalTo(*timeLabel_, kit::LayoutAttribute::Left).offset(-kCommentGap);
        make.centerY().equalTo(*avatarView_);
    });
    commentLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.left().equalTo(content).offset(kCommentInset);
        make.right().equalTo(content).offset(-kCommentInset);
        make.top().equalTo(*avatarView_, kit::LayoutAttribute::Bottom).offset(kCommentGap);
    });
    // Without a button the view shrinks to nothing but stays in the chain with both gaps: the
    // block then starts 15 + 0 + 15 = 30 points below the comment, and 15 + 22 + 15 = 52 with it.
    const bool folds = needsFoldButton(entry.commentContent.str(), width - 2 * kCommentInset);
    packUpButton_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*commentLabel_, kit::LayoutAttribute::Bottom).offset(kCommentGap);
        make.right().equalTo(content).offset(-kCommentInset);
        make.size().equalTo(folds ? kit::Size{kCommentButtonWidth, kCommentButtonHeight} : kit::Size{0, 0});
    });

    kit::View* block = nullptr;
    if (entry.isCourseOrComment) {
        replyView_->setHidden(true);
        // Left in place, the constraints of the hidden block would still tie it to the button and
        // fix its size from the earlier record.
        replyView_->removeAllConstraints();
        courseView_->setHidden(false);
        courseView_->remakeConstraints([&](kit::ConstraintMaker& make) {
            make.top().equalTo(*packUpButton_, kit::LayoutAttribute::Bottom).offset(kCommentGap);
            make.left().equalTo(content).offset(kCommentInset);
            make.right().equalTo(content).offset(-kCommentInset);
            make.height().equalTo(kCommentCourseHeight);
        });
        courseImageView_->remakeConstraints([&](kit::ConstraintMaker& make) {
            make.left().top().equalTo(*courseView_);
            make.size().equalTo(kit::Size{kCommentCourseHeight, kCommentCourseHeight});
        });
        courseTitleLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
            make.left().equalTo(*courseImageView_, kit::LayoutAttribute::Right).offset(kCommentBlockInset);
            make.right().equalTo(*courseView_).offset(-kCommentBlockInset);
            make.centerY().equalTo(*courseView_);
        });
        block = courseView_.get();
    } else {
        courseView_->setHidden(true);
        courseView_->removeAllConstraints();
        replyView_->setHidden(false);
        // The block is as high as its taller label and 15 points above and below it.
        const double blockWidth = width - 2 * kCommentInset;
        const double nameMax = blockWidth - 2 * kCommentBlockInset;
        const auto nameSize = UILabelResize::measuredSize(replyNameLabel_->text(), nameMax, replyNameLabel_->font());
        // The label shows at most two lines, so a longer name must not count for more height than
        // that.
        const double nameHeight = std::min(nameSize.height, replyNameLabel_->font().lineHeight() * 2);
        // On a 320 point screen the block is 290 wide and a name may take 270. A name 60 wide
        // leaves 290 - 10 - 60 - 10 = 210 for the text beside it; one that fills 270 leaves 0.
        const double textWidth = std::max(0.0, blockWidth - kCommentBlockInset - nameSize.width - kCommentBlockInset);
        replyLabel_->setPreferredMaxLayoutWidth(textWidth);
        const double textHeight = replyLabel_->sizeThatFits({textWidth, UILabelResize::kUnboundedHeight}).height;
        replyNameLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
            make.left().equalTo(*replyView_).offset(kCommentBlockInset);
            make.top().equalTo(*replyView_).offset(kCommentGap);
            make.size().equalTo(kit::Size{nameSize.width, nameHeight});
        });
        replyLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
            make.left().equalTo(*replyNameLabel_, kit::LayoutAttribute::Right);
            make.right().equalTo(*replyView_).offset(-kCommentBlockInset);
            make.top().equalTo(*replyView_).offset(kCommentGap);
            make.height().equalTo(textHeight);
        });
        replyView_->remakeConstraints([&](kit::ConstraintMaker& make) {
            make.top().equalTo(*packUpButton_, kit::LayoutAttribute::Bottom).offset(kCommentGap);
            make.left().equalTo(content).offset(kCommentInset);
            make.right().equalTo(content).offset(-kCommentInset);
            make.height().equalTo(std::max(nameHeight, textHeight) + 2 * kCommentGap);
        });
        block = replyView_.get();
    }
    // The tie to the bottom of the content closes the chain, so the content's height follows from
    // the parts above; without it the chain would not set the height.
    bandView_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*block, kit::LayoutAttribute::Bottom).offset(kCommentBandGap);
        make.left().right().equalTo(content);
        make.height().equalTo(kCommentBandHeight);
        make.bottom().equalTo(content);
    });
    contentView()->setNeedsLayout();
}

// info_ is shared with whoever passed it to setInfo, so the flipped flag outlasts this cell's
// reuse for another record. The cell does not redraw itself; the delegate gets the tag and the new
// state, and another setInfo is needed to show it.
void MyCommentCell::packUpBtn()
{
    if (!info_)
        return;
    info_->isPackUp = !info_->isPackUp;
    // The weak pointer is locked for the length of the call, and a delegate that is gone or does
    // not answer is skipped.
    if (auto delegate = delegate_.lock(); delegate && delegate->answersDidClickMyCommentCellTag())
        delegate->didClickMyCommentCellTag(cellTagId, info_->isPackUp, 0);
}
