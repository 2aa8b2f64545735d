#pragma once

// The row of one entry of the user's comments, laid out by constraints (its height follows from
// them): avatar, name and relative time; the text with inline expressions (three lines when
// folded); a fold button when the full text needs 88 points or more; then either the course
// block ("课程: " in the accent colour and the course title beside its picture) or the quoted
// block (the answered name and text); a 10-point band ends the row.
//
// A cell is reused: setInfo refills and lays it out for another entry.
#include "personal/comments/CommentInfo.h"

#include "ui/richtext/LumoEmojiLabel.h"

#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>

class MyCommentCellDelegate {
public:
    virtual ~MyCommentCellDelegate() = default;
    virtual void didClickMyCommentCellTag(long /*tag*/, bool /*isPackUp*/, long /*height*/) {}
    virtual bool answersDidClickMyCommentCellTag() const { return false; }
};

class MyCommentCell : public kit::TableViewCell {
public:
    static constexpr const char* kIdentifier = "MyCommentCellIdentifier";
    static constexpr graphics::Color kAccentColor = graphics::Color::rgb(43, 152, 237);
    static constexpr graphics::Color kBlockColor = graphics::Color::rgb(238, 238, 238);
    // The measured height of the full text from which the fold button shows.
    static constexpr double kFoldThreshold = 88;
    static constexpr int kFoldedLines = 3;
    static constexpr const char* kFoldImage = "unfold";
    static constexpr const char* kUnfoldImage = "PackUp";

    explicit MyCommentCell(kit::TableViewCellStyle style = kit::TableViewCellStyle::Default, std::string identifier = kIdentifier);

    // Fills and lays out the row for the entry.
    void setInfo(std::shared_ptr<CommentInfo> info);
    const std::shared_ptr<CommentInfo>& info() const { return info_; }
    void setDelegate(std::weak_ptr<MyCommentCellDelegate> delegate) { delegate_ = std::move(delegate); }
    long cellTagId = 0;

    // The fold button's action: toggles the entry's fold state and tells the delegate.
    void packUpBtn();
    // Whether the text of the entry is long enough for a fold button at the width.
    static bool needsFoldButton(const std::string& text, double width);

    const std::shared_ptr<kit::ImageView>& avatarView() const { return avatarView_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<LumoEmojiLabel>& commentLabel() const { return commentLabel_; }
    const std::shared_ptr<kit::Button>& packUpButton() const { return packUpButton_; }
    const std::shared_ptr<kit::View>& courseView() const { return courseView_; }
    const std::shared_ptr<kit::Label>& courseTitleLabel() const { return courseTitleLabel_; }
    const std::shared_ptr<kit::View>& replyView() const { return replyView_; }
    const std::shared_ptr<kit::Label>& replyNameLabel() const { return replyNameLabel_; }
    const std::shared_ptr<LumoEmojiLabel>& replyLabel() const { return replyLabel_; }
    // The name of the fold button's image shown now ("" when it is hidden).
    const std::string& packUpImageName() const { return packUpImageName_; }

private:
    void layOut(double width);

    std::shared_ptr<CommentInfo> info_;
    std::weak_ptr<MyCommentCellDelegate> delegate_;
    std::shared_ptr<kit::ImageView> avatarView_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<LumoEmojiLabel> commentLabel_;
    std::shared_ptr<kit::Button> packUpButton_;
    std::shared_ptr<kit::View> courseView_;
    std::shared_ptr<kit::ImageView> courseImageView_;
    std::shared_ptr<kit::Label> courseTitleLabel_;
    std::shared_ptr<kit::View> replyView_;
    std::shared_ptr<kit::Label> replyNameLabel_;
    std::shared_ptr<LumoEmojiLabel> replyLabel_;
    std::shared_ptr<kit::View> bandView_;
    std::string packUpImageName_;
};
