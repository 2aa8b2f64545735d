#pragma once

// The row of one class notice: its title, its text (emoticons as pictures) and how long ago it
// was published, 16 points from the sides. A text longer than four lines shows four lines until
// the notice is expanded, and gets a button that asks the delegate to expand or collapse it; its
// picture points up while the text is expanded. The cell is finished when made and knows its
// full height. Main thread only.
#include "training/LumoManageClassNoticeInfo.h"
#include "ui/richtext/LumoEmojiLabel.h"

#include "platform/graphics/Color.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

class LumoManageClassNoticeCell;

class LumoManageClassNoticeCellDelegate {
public:
    virtual ~LumoManageClassNoticeCellDelegate() = default;
    // The cell's expand button was tapped.
    virtual void clickNoticeCellShowsButton(LumoManageClassNoticeCell& cell) = 0;
};

class LumoManageClassNoticeCell : public kit::TableViewCell {
public:
    static constexpr double kInset = 16;
    static constexpr double kTitleTop = 16;
    static constexpr double kGap = 7;
    static constexpr int kFoldedLines = 4;
    static constexpr double kTitleFontSize = 16.5;
    static constexpr double kContentFontSize = 13.5;
    static constexpr double kTimeFontSize = 12;
    static constexpr kit::Size kShowsButtonSize{30, 25};
    // The button's top stands this far above the time line.
    static constexpr double kShowsButtonRaise = 5.6;
    static constexpr graphics::Color kTitleColor = graphics::Color::rgb(18, 18, 18);
    static constexpr graphics::Color kTextColor = graphics::Color::rgb(86, 86, 86);
    static constexpr const char* kShowsButtonImageName = "btn_down";

    LumoManageClassNoticeCell();
    // A finished cell for the notice, expanded or not.
    static std::shared_ptr<LumoManageClassNoticeCell> initWithClassNotice(
        std::shared_ptr<LumoManageClassNoticeInfo> notice, bool isShowsNotice);

    // The two measuring labels: four lines of the text's font, and the whole text, at the text's
    // width.
    static std::shared_ptr<kit::Label> defaultNoticeLabelWithNotice();
    static std::shared_ptr<kit::Label> contentLabelWithContent(const std::string& content);

    const std::shared_ptr<LumoManageClassNoticeInfo>& classNotice() const { return classNotice_; }
    const std::string& noticeContent() const { return noticeContent_; }
    bool isShowsNotice() const { return isShowsNotice_; }
    // Always false: the expanded state belongs to the list.
    bool showsLabel = false;
    // The full height of the cell.
    double height() const { return height_; }

    std::weak_ptr<LumoManageClassNoticeCellDelegate> delegate;

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<LumoEmojiLabel>& noticeLabel() const { return noticeLabel_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    // Only when the text is longer than four lines.
    const std::shared_ptr<kit::Button>& showsButton() const { return showsButton_; }

    void clickShowsButton();

private:
    void layout();

    std::shared_ptr<LumoManageClassNoticeInfo> classNotice_;
    std::string noticeContent_;
    bool isShowsNotice_ = false;
    double height_ = 0;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<LumoEmojiLabel> noticeLabel_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<kit::Button> showsButton_;
};
