#pragma once

// The card of one class question: a grey band, the asker's round avatar, name and the age of
// the question, its title and text (each at most three lines, expressions as pictures), and the
// number of answers beside the reply icon. The views hang by constraints from the cell's top to
// its bottom, 115 + title + text high, so the board measures cards with the table's template
// cell. Each setCirclesTopicInfo sets every view from the question given. Main thread only.
#include "foundations/circles/LumoCirclesTopicInfo.h"
#include "ui/richtext/LumoEmojiLabel.h"

#include "platform/graphics/Color.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

class LumoManageClassInterlocutionCell : public kit::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "LumoManageClassInterlocutionCell";
    static constexpr double kBandHeight = 8;
    static constexpr double kAvatarTop = 15;
    static constexpr double kAvatarSide = 40;
    static constexpr double kInset = 10;
    static constexpr double kLineHeight = 15;
    static constexpr double kTimeGap = 5;
    static constexpr double kReplySide = 20;
    static constexpr double kReplyGap = 5;
    static constexpr int kMaxLines = 3;
    static constexpr graphics::Color kBandColor = graphics::Color::rgb(238, 238, 238);
    static constexpr graphics::Color kAvatarBorderColor = graphics::Color::rgb(221, 221, 221);
    static constexpr graphics::Color kTextColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kTimeColor = graphics::Color::rgb(153, 153, 153);
    static constexpr graphics::Color kReplyColor = graphics::Color::rgb(102, 102, 102);
    static constexpr const char* kReplyImageName = "details_reply";

    LumoManageClassInterlocutionCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<LumoCirclesTopicInfo>& circlesTopicInfo() const { return circlesTopicInfo_; }
    // Stores the question, fills the views and lays them out.
    void setCirclesTopicInfo(std::shared_ptr<LumoCirclesTopicInfo> circlesTopicInfo);

    const std::shared_ptr<kit::View>& headerView() const { return headerView_; }
    const std::shared_ptr<kit::ImageView>& headerImageView() const { return headerImageView_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<LumoEmojiLabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<LumoEmojiLabel>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<kit::ImageView>& replyImageView() const { return replyImageView_; }
    const std::shared_ptr<kit::Label>& replyLabel() const { return replyLabel_; }

private:
    void recreateContentView();
    void setSubjectWithData(const LumoCirclesTopicInfo& info);
    void setSubjectLayout();

    std::shared_ptr<LumoCirclesTopicInfo> circlesTopicInfo_;
    std::shared_ptr<kit::View> headerView_;
    std::shared_ptr<kit::ImageView> headerImageView_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<LumoEmojiLabel> titleLabel_;
    std::shared_ptr<LumoEmojiLabel> contentLabel_;
    std::shared_ptr<kit::ImageView> replyImageView_;
    std::shared_ptr<kit::Label> replyLabel_;
};
