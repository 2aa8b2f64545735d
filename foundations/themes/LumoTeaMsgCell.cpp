/*
 * Restyles a finished comment row for the teacher's message board. setIsChangeReply reworks the
 * buttons, while setIsShowLevel works on the names, adds the post-title tags and passes each reply
 * row to addCommentReplyCellWithReplyInfo. Both setters read the frames of labels already laid
 * out, so the row must be built and have its width before they are called.
 */
#include "foundations/themes/LumoTeaMsgCell.h"

#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/Button.h"

namespace {

constexpr double kTeaMsgTagWrapWidth = 50;
constexpr double kTeaMsgGap = 5;

bool teaMsgHasPosition(const foundation::Text& position)
{
    return !position.str().empty();
}

} // namespace

std::shared_ptr<kit::Label> LumoTeaMsgCell::positionTagWithText(std::string_view text)
{
    // The box is measured at 12 points while the text is drawn at 11, which leaves it a little
    // room. The gap adds 5 more, so a measured width of 36 gives a tag 41 wide.
    auto label = UILabelResize::initResizeLabelWithText(text, kTeaMsgTagWrapWidth, graphics::Font::system(12));
    const kit::Size measured = UILabelResize::measuredSize(text, kTeaMsgTagWrapWidth, graphics::Font::system(12));
    UIViewFrame::setWidth(*label, measured.width + kTeaMsgGap);
    label->setFont(graphics::Font::system(11));
    label->setTextColor(graphics::Color::white());
    label->setTextAlignment(graphics::TextAlignment::Center);
    // Zero means no limit on lines, so a title longer than the 50-point wrap width goes on below.
    label->setNumberOfLines(0);
    label->setBackgroundColor(kPositionColor);
    label->layer().setCornerRadius(2);
    label->setClipsToBounds(true);
    return label;
}

void LumoTeaMsgCell::setIsChangeReply(bool change)
{
    isChangeReply = change;
    if (change)
        return;
    if (const auto& praise = praiseButton())
        praise->setHidden(true);
    const auto& reply = replyButton();
    if (!reply)
        return;
    reply->setTitle("", kit::ControlStates::Normal);
    UIViewFrame::setSize(*reply, {kReplyButtonSide, kReplyButtonSide});
    const double timeY = timeLabel() ? UIViewFrame::y(*timeLabel()) : 0;
    // The anchor {1, 0.5} places the middle of the button's right edge, so its size must be set
    // before this. Without a time label the line counts as being at 0.
    UIViewFrame::setPosition(*reply, {UIViewFrame::width(*this) - kRightMargin, timeY + 5}, {1, 0.5});
}

void LumoTeaMsgCell::setIsShowLevel(bool show)
{
    isShowLevel = show;
    const auto& info = commentInfo();
    const auto& name = userNameLabel();
    if (!info || !name)
        return;
    // An anonymous message keeps the name the row invented for it.
    if (!show && !info->isAnonymous()) {
        name->setText(info->userName.str());
        name->sizeToFit();
    }
    // The earlier tag goes first, so a repeated call leaves one author tag, or none if the title
    // has become empty.
    if (positionLabel_) {
        positionLabel_->removeFromSuperview();
        positionLabel_.reset();
    }
    if (teaMsgHasPosition(info->terPosition)) {
        positionLabel_ = positionTagWithText(info->terPosition.str());
        // The tag starts 5 points after the name, so the name must have its final text and size by
        // now. The origin is in the coordinates of the name's parent, which is why the tag is
        // added to that same parent.
        UIViewFrame::setOrigin(*positionLabel_, {UIViewFrame::right(*name) + kTeaMsgGap, UIViewFrame::y(*name)});
        if (auto* parent = name->superview())
            parent->addSubview(positionLabel_);
        else
            addSubview(positionLabel_);
    }
    const auto& replies = info->commentReplyInfos;
    // An expanded message decorates its expanded rows, a folded one the rows it shows in short
    // form. Either way row i belongs to reply i.
    if (info->isExpand) {
        for (std::size_t i = 0; i < replies.size(); ++i)
            addCommentReplyCellWithReplyInfo(replies[i], i, commentReplyCellsExpands());
    } else if (!commentReplyCells().empty()) {
        for (std::size_t i = 0; i < commentReplyCells().size() && i < replies.size(); ++i)
            addCommentReplyCellWithReplyInfo(replies[i], i, commentReplyCells());
    }
}

void LumoTeaMsgCell::addCommentReplyCellWithReplyInfo(const std::shared_ptr<LumoCommentReplyInfo>& replyInfo,
    std::size_t count, const std::vector<std::shared_ptr<kit::TableViewCell>>& rows)
{
    // More replies than rows, or a null row, is passed over here, so the expanded loop needs no
    // bound of its own.
    if (count >= rows.size() || !rows[count])
        return;
    const auto& row = rows[count];
    auto replyRow = std::dynamic_pointer_cast<LumoCommentReplyCell>(row);
    // Failing any of these conditions only drops the tag; the row still gets its ground colour
    // below.
    if (replyRow && replyInfo && replyRow->userNameLabel() && teaMsgHasPosition(replyInfo->terPosition)) {
        const auto& name = *replyRow->userNameLabel();
        auto tag = positionTagWithText(replyInfo->terPosition.str());
        UIViewFrame::setOrigin(*tag, {UIViewFrame::right(name) + kTeaMsgGap, UIViewFrame::y(name)});
        if (auto* parent = name.superview())
            parent->addSubview(tag);
        else
            replyRow->addSubview(tag);
    }
    row->setBackgroundColor(kReplyRowColor);
}
