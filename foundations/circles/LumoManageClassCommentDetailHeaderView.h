#pragma once

// The header of a class question's detail: the asker's avatar and name, a separator, the whole
// question text (expressions shown as pictures), the question's pictures as a sideways strip
// when it has any, and the age of the question. Its height comes from getViewHeightWithTopicInfo
// before it is made, so the detail makes it at its final size; the views hang from each other by
// constraints from the header's top. One header shows one question; it is made for the screen's
// width. Main thread only.
#include "foundations/circles/LumoCirclesSlideImageView.h"
#include "foundations/circles/LumoCirclesTopicInfo.h"
#include "ui/richtext/LumoEmojiLabel.h"

#include "platform/graphics/Color.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <memory>
#include <string>
#include <vector>

class LumoManageClassCommentDetailHeaderView : public kit::View {
public:
    static constexpr double kInset = 15;
    static constexpr double kIconSide = 32;
    static constexpr double kNameGap = 7;
    static constexpr double kLineHeight = 0.5;
    static constexpr double kStripGap = 7;
    // The parts above the text: 15 + 32 + 15 + 0.5 + 15, counted as 77.
    static constexpr double kAboveText = 77;
    static constexpr double kStripRatio = 240.0 / 339.0;
    static constexpr double kNameFontSize = 12;
    static constexpr double kContentFontSize = 15;
    static constexpr double kTimeFontSize = 10;
    static constexpr graphics::Color kNameColor = graphics::Color::rgb(102, 102, 102);
    static constexpr graphics::Color kLineColor = graphics::Color::rgb(204, 204, 204);
    static constexpr graphics::Color kContentColor = graphics::Color::rgb(102, 102, 102);
    static constexpr graphics::Color kTimeColor = graphics::Color::rgb(153, 153, 153);
    static constexpr const char* kAvatarImageName = "avatar";

    // The header with its five views styled and empty.
    explicit LumoManageClassCommentDetailHeaderView(kit::Size size);
    static std::shared_ptr<LumoManageClassCommentDetailHeaderView> initWithSize(kit::Size size);

    const std::shared_ptr<LumoCirclesTopicInfo>& topicInfo() const { return topicInfo_; }
    // Stores the question, lays the header out for it and fills it; once per header.
    void setTopicInfo(std::shared_ptr<LumoCirclesTopicInfo> topicInfo);
    void setViewFrameWithTopicInfo(const LumoCirclesTopicInfo& topicInfo);
    void setViewDataWithTopicInfo(const LumoCirclesTopicInfo& topicInfo);

    // contentHeight + 77 + 7 + imageHeight + 15 + timeHeight + 15 at the screen's width, the text
    // measured raw (expression codes as written).
    static double getViewHeightWithTopicInfo(const LumoCirclesTopicInfo& topicInfo);
    // The question's picture addresses, as texts.
    static std::vector<std::string> pictureAddresses(const LumoCirclesTopicInfo& topicInfo);

    const std::shared_ptr<kit::ImageView>& icon() const { return icon_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::ImageView>& line() const { return line_; }
    const std::shared_ptr<LumoEmojiLabel>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    // Only for a question with pictures.
    const std::shared_ptr<LumoCirclesSlideImageView>& slideImageView() const { return slideImageView_; }

private:
    std::shared_ptr<LumoCirclesTopicInfo> topicInfo_;
    std::shared_ptr<kit::ImageView> icon_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::ImageView> line_;
    std::shared_ptr<LumoEmojiLabel> contentLabel_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<LumoCirclesSlideImageView> slideImageView_;
};
