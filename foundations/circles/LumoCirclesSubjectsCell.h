#pragma once

// The topic card of every circle topic list: author line (avatar, name, time, pinned mark),
// title, text, pictures or vote summary, the circle's name tag, praise and comment counts, and a
// grey band to the next card. Every part is placed by constraints that chain from the cell's top
// to its bottom, so the lists measure a card with the table's template-cell height calculator.
//
// Guarantees:
// - each setInfo sets every element of the card from the topic given, so one cell can show one
//   topic after another without traces of the one before;
// - an author is shown only for a topic sent with anonymousFlag 0 and an author nickname; any
//   other topic shows the made-up name and avatar that its id keeps on this device;
// - the praise tap sends one request; its answer is written into the topic it was sent for
//   (praised, and the server's count or the old one plus 1), so the card shows it again when it
//   is filled anew, and the button changes only while the cell still shows that topic; a
//   failure changes nothing. The request is cancelled when the cell goes.
// Main thread only.
#include "foundations/circles/LumoCirclesVoteView.h"

#include "foundations/circles/LumoCirclesSlideImageView.h"
#include "foundations/circles/LumoDiscussSubjectInfo.h"
#include "ui/controls/LumoImageTextButton.h"
#include "ui/richtext/LumoEmojiLabel.h"

#include "platform/graphics/AttributedString.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

class LumoTransfer;
class LumoCirclesSubjectsCell;

class LumoCirclesSubjectsCellDelegate {
public:
    virtual ~LumoCirclesSubjectsCellDelegate() = default;
    // The comment button of a card, with the card's topic.
    virtual void didClickedComment(kit::Button& /*button*/, const std::shared_ptr<LumoDiscussSubjectInfo>& /*info*/) {}
    virtual bool answersDidClickedComment() const { return true; }
};

class LumoCirclesSubjectsCell : public kit::TableViewCell {
public:
    // Geometry, in points.
    static constexpr double kAvatarTop = 10;
    static constexpr double kAvatarSide = 30;
    static constexpr double kAvatarLeft = 15;
    static constexpr double kNameGap = 12;
    static constexpr double kLineHeight = 12;
    static constexpr double kTimeGap = 6;
    static constexpr double kInset = 15;
    static constexpr double kPinnedInset = 75;
    static constexpr double kPinnedWidth = 60;
    static constexpr double kPinnedHeight = 20;
    static constexpr double kPinnedRight = 10;
    static constexpr double kTextLeft = 55;
    static constexpr double kTitleGap = 8;
    static constexpr double kGap = 10;
    static constexpr double kVoteHeight = 125;
    static constexpr double kButtonWidth = 50;
    static constexpr double kButtonHeight = 15;
    static constexpr double kButtonGap = 5;
    static constexpr double kBandHeight = 10;
    // The width the text lines leave: W - kTextInsets.
    static constexpr double kTextInsets = 70;
    // The width the picture strip gets: W - kStripInsets.
    static constexpr double kStripInsets = 110;
    // The invitation mark before an invited topic's text, six characters.
    static constexpr const char* kInviteMark = "[@我]  ";
    static constexpr std::size_t kInviteMarkLength = 6;
    static constexpr graphics::Color kInviteMarkColor = graphics::Color::rgb(27, 139, 223);
    static constexpr graphics::Color kTitleColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kContentColor = graphics::Color::rgb(102, 102, 102);
    static constexpr graphics::Color kTimeColor = graphics::Color::rgb(204, 204, 204);
    static constexpr graphics::Color kTagColor = graphics::Color::rgb(219, 219, 219);
    static constexpr graphics::Color kCountColor = graphics::Color::rgb(153, 153, 153);
    static constexpr graphics::Color kBandColor = graphics::Color::rgb(245, 245, 245);
    static constexpr const char* kPinnedImageName = "circle_top";
    static constexpr const char* kPraiseImageName = "ThumbUp";
    static constexpr const char* kCommentImageName = "comments";
    static constexpr const char* kPraisedMessage = "你已点赞过此话题";

    LumoCirclesSubjectsCell(kit::TableViewCellStyle style, std::string reuseIdentifier);
    ~LumoCirclesSubjectsCell() override;

    const std::shared_ptr<LumoDiscussSubjectInfo>& info() const { return info_; }
    // Stores the topic and fills the card with it.
    void setInfo(std::shared_ptr<LumoDiscussSubjectInfo> info);
    void setNewDataWithInfo(const std::shared_ptr<LumoDiscussSubjectInfo>& info);

    std::shared_ptr<LumoCirclesSubjectsCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoCirclesSubjectsCellDelegate>& delegate) { delegate_ = delegate; }
    // Set by lists that tell their cells apart; the cell does not read it.
    long cellType = 0;

    // The praise button's tap and the comment button's tap.
    void imgTextButtonAction(LumoImageTextButton& button);
    void commentButtonAction(kit::Button& button);

    // The invitation mark's text: `fullText` (the lead, the six characters of the mark, the
    // tail) with the mark blue, the tail dark, the font over all and line spacing 3; nothing when
    // the tail is empty.
    static std::optional<graphics::AttributedString> setLabelAttributString(const std::string& fullText,
        const std::string& leadText, const std::string& tailText, const graphics::Font& font);

    const std::shared_ptr<kit::ImageView>& headerImageView() const { return headerImageView_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<kit::ImageView>& toTopImageView() const { return toTopImageView_; }
    const std::shared_ptr<LumoEmojiLabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<LumoEmojiLabel>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<LumoCirclesSlideImageView>& picContainerView() const { return picContainerView_; }
    const std::shared_ptr<LumoCirclesVoteView>& voteView() const { return voteView_; }
    const std::shared_ptr<kit::Label>& circlesTitleView() const { return circlesTitleView_; }
    const std::shared_ptr<LumoImageTextButton>& likeButton() const { return likeButton_; }
    const std::shared_ptr<LumoImageTextButton>& commentButton() const { return commentButton_; }
    const std::shared_ptr<kit::View>& lineView() const { return lineView_; }

private:
    void newLayout();
    void setNewCellFrame();
    void fillTexts(const LumoDiscussSubjectInfo& info, const graphics::Font& contentFont);
    // The strip, the vote summary and the circle tag by the topic's kind; `record` fills the vote.
    void layOutKind(const LumoDiscussSubjectInfo& info, const std::shared_ptr<LumoDiscussSubjectInfo>& record);
    void fillAuthor(const LumoDiscussSubjectInfo& info);
    std::shared_ptr<LumoCirclesSubjectsCell> self();

    std::shared_ptr<LumoDiscussSubjectInfo> info_;
    std::weak_ptr<LumoCirclesSubjectsCellDelegate> delegate_;
    std::shared_ptr<kit::ImageView> headerImageView_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<kit::ImageView> toTopImageView_;
    std::shared_ptr<LumoEmojiLabel> titleLabel_;
    std::shared_ptr<LumoEmojiLabel> contentLabel_;
    std::shared_ptr<LumoCirclesSlideImageView> picContainerView_;
    std::shared_ptr<LumoCirclesVoteView> voteView_;
    std::shared_ptr<kit::Label> circlesTitleView_;
    std::shared_ptr<LumoImageTextButton> likeButton_;
    std::shared_ptr<LumoImageTextButton> commentButton_;
    std::shared_ptr<kit::View> lineView_;
    std::shared_ptr<LumoTransfer> praiseTransfer_;
};
