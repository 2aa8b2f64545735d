/*
 * Declares a fixed-height row and the delegate it reports to; the host builds the row, sets the
 * delegate, and then receives the taps.
 */
#pragma once

// The row under folded replies: "展开更多回复 (n)" across a white bordered box 35 high; a tap
// tells the delegate.
#include "platform/kit/Button.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>

class LumoCommentReplyMoreCellDelegate {
public:
    virtual ~LumoCommentReplyMoreCellDelegate() = default;
    // Receives the tapped button, not the row or its reply, so a host with several such rows must
    // work out which one was meant.
    virtual void clickCommentReplyMoreCommentsButton(kit::Button& button) = 0;
};

class LumoCommentReplyMoreCell : public kit::TableViewCell {
public:
    static constexpr graphics::Color kTitleColor = graphics::Color::rgb(112, 76, 23);

    LumoCommentReplyMoreCell(long moreNumber, double width);
    static std::shared_ptr<LumoCommentReplyMoreCell> initWithMoreNumber(long moreNumber, double width)
    {
        return std::make_shared<LumoCommentReplyMoreCell>(moreNumber, width);
    }
    // Static, so the height can be asked for before a row exists; the constructor sizes itself
    // with the same value.
    static double height() { return 35; }

    std::shared_ptr<LumoCommentReplyMoreCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LumoCommentReplyMoreCellDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<kit::Button>& moreButton() const { return moreButton_; }

private:
    // Weak, so the host must keep its delegate alive elsewhere.
    std::weak_ptr<LumoCommentReplyMoreCellDelegate> delegate_;
    std::shared_ptr<kit::Button> moreButton_;
};
