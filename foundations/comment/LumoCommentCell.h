#pragma once

// One comment of a comment list: the avatar, name and level, the text with its expressions, the
// pictures, the linked courses, the replies (two, and a row to show the rest, until the comment
// is expanded), the quoted comment, the relative time and the reply and praise buttons. The cell
// lays itself out once when it is made and then has its row height; the list makes a fresh one
// for every height and every display. What must outlive a rebuild lives in the comment: the
// expanded state and the praise state and count. Main thread only.
//
// Subclasses rearrange the parts after build(): make them with make<Subclass>() and override
// build(), calling the base first.
#include "foundations/circles/LumoCirclesSlideImageView.h"
#include "foundations/comment/LumoBaseCommentSectionInfo.h"
#include "foundations/comment/LumoCommentInfo.h"
#include "foundations/comment/LumoCommentReplyCell.h"
#include "foundations/comment/LumoCommentReplyMoreCell.h"
#include "foundations/comment/LumoPraiseButton.h"
#include "ui/richtext/LumoEmojiLabel.h"

#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <utility>
#include <vector>

class LumoCommentCellDelegate {
public:
    virtual ~LumoCommentCellDelegate() = default;
    // After the comment was marked expanded.
    virtual void didClickCommentCellExpandButton(kit::Button& /*button*/) {}
    virtual void didClickCommentCellReplyButton(kit::Button& /*button*/, const std::shared_ptr<LumoCommentInfo>& /*info*/) {}
    // A tap on the praise button while not praised: the button waits for praiseSuccessWithJson
    // or praiseFailureWithError.
    virtual void didClickCommentCellPraiseButton(LumoPraiseButton& /*button*/, const std::shared_ptr<LumoCommentInfo>& /*info*/) {}
    virtual void didClickCommentCellHeadImageWithCommentInfo(
        const std::shared_ptr<LumoCommentInfo>& /*info*/, const std::shared_ptr<LumoBaseCommentSectionInfo>& /*section*/)
    {
    }
    // The button's tag is the course's index in attachCourses plus 1.
    virtual void didClickCommentCellCoursesButton(kit::Button& /*button*/, const std::shared_ptr<LumoCommentInfo>& /*info*/) {}
};

class LumoCommentCell : public kit::TableViewCell, public LumoCommentReplyMoreCellDelegate {
public:
    static constexpr double kAvatarSide = 36;
    static constexpr double kLeft = 13;
    static constexpr double kTop = 16;
    static constexpr double kContentLeft = kLeft + kAvatarSide + kLeft; // 62
    static constexpr double kRightMargin = 16;
    static constexpr double kTextTop = 36 + 3 + 16; // 55
    static constexpr double kGap = 16;
    static constexpr double kTimeHeight = 14;
    static constexpr double kCourseRowHeight = 60;
    static constexpr long kFoldedReplies = 2;
    static constexpr graphics::Color kBackgroundColor = graphics::Color::rgb(250, 250, 250);
    static constexpr graphics::Color kReplyBackgroundColor = graphics::Color::rgb(254, 249, 235);
    static constexpr graphics::Color kGreyText = graphics::Color::rgb(153, 153, 153);
    static constexpr graphics::Color kTimeColor = graphics::Color::rgb(102, 102, 102);

    // A cell of the class for the comment, built.
    template <class Cell = LumoCommentCell, class... Args>
    static std::shared_ptr<Cell> make(std::shared_ptr<LumoCommentInfo> info,
        std::shared_ptr<LumoBaseCommentSectionInfo> section, Args&&... args)
    {
        auto cell = std::make_shared<Cell>(std::forward<Args>(args)...);
        cell->commentInfo_ = std::move(info);
        cell->commentSectionInfo_ = std::move(section);
        cell->build();
        return cell;
    }
    static std::shared_ptr<LumoCommentCell> initWithCommentInfo(
        std::shared_ptr<LumoCommentInfo> info, std::shared_ptr<LumoBaseCommentSectionInfo> section)
    {
        return make(std::move(info), std::move(section));
    }

    LumoCommentCell();

    // The row height.
    double height() const { return frame().height(); }

    // The course box: one 60-point button per course, as wide as the cell minus the left offset
    // minus 16; 0 high without courses.
    std::shared_ptr<kit::View> createRemarkView(const std::vector<std::shared_ptr<LumoCourseInfo>>& courses, double left);

    const std::shared_ptr<LumoCommentInfo>& commentInfo() const { return commentInfo_; }
    const std::shared_ptr<LumoBaseCommentSectionInfo>& commentSectionInfo() const { return commentSectionInfo_; }
    std::shared_ptr<LumoCommentCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LumoCommentCellDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<kit::ImageView>& headImageView() const { return headImageView_; }
    const std::shared_ptr<kit::Label>& userNameLabel() const { return userNameLabel_; }
    const std::shared_ptr<kit::Label>& levelLabel() const { return levelLabel_; }
    const std::shared_ptr<LumoEmojiLabel>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<kit::Button>& replyButton() const { return replyButton_; }
    const std::shared_ptr<LumoPraiseButton>& praiseButton() const { return praiseButton_; }
    // The reply rows shown, in order; the same followed by the expand row when there is one.
    const std::vector<std::shared_ptr<kit::TableViewCell>>& commentReplyCells() const { return commentReplyCells_; }
    const std::vector<std::shared_ptr<kit::TableViewCell>>& commentReplyCellsExpands() const { return commentReplyCellsExpands_; }
    // The last reply row built.
    const std::shared_ptr<LumoCommentReplyCell>& commentReplyCell() const { return commentReplyCell_; }
    const std::shared_ptr<LumoCirclesSlideImageView>& imageCircleSliderImageView() const { return imageCircleSliderImageView_; }
    const std::shared_ptr<kit::View>& courseBox() const { return courseBox_; }

    // For subclasses that rearrange the name and replies (isShowLevel) or the time and buttons
    // (isChangeReply); the cell only keeps them.
    bool isShowLevel = false;
    bool isChangeReply = false;
    bool isExpand = false;

    void clickCommentReplyMoreCommentsButton(kit::Button& button) override;

protected:
    // Lays the whole cell out from the comment and sets its height.
    virtual void build();

private:
    void buildAuthor(double width);
    double buildReplies(double y, double width);
    void buildFooter(double y, double width);

    std::shared_ptr<LumoCommentInfo> commentInfo_;
    std::shared_ptr<LumoBaseCommentSectionInfo> commentSectionInfo_;
    std::weak_ptr<LumoCommentCellDelegate> delegate_;
    std::shared_ptr<kit::ImageView> headImageView_;
    std::shared_ptr<kit::Label> userNameLabel_;
    std::shared_ptr<kit::Label> levelLabel_;
    std::shared_ptr<LumoEmojiLabel> contentLabel_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<kit::Button> replyButton_;
    std::shared_ptr<LumoPraiseButton> praiseButton_;
    std::vector<std::shared_ptr<kit::TableViewCell>> commentReplyCells_;
    std::vector<std::shared_ptr<kit::TableViewCell>> commentReplyCellsExpands_;
    std::shared_ptr<LumoCommentReplyCell> commentReplyCell_;
    std::shared_ptr<LumoCirclesSlideImageView> imageCircleSliderImageView_;
    std::shared_ptr<kit::View> courseBox_;
};
