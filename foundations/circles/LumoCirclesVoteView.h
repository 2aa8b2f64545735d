#pragma once

// The vote summary inside a topic card: the vote's picture (the shipped "bg_vote" when the vote
// has none) full width and 95 high, and under it, 10 apart, the voting period "投票时间: start -
// end" in grey, 12 points on the short screens (480 and 568 high), else 14. Main thread only.
#include "foundations/circles/LumoDiscussSubjectInfo.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <memory>

class LumoCirclesVoteView : public kit::View {
public:
    static constexpr double kImageHeight = 95;
    static constexpr double kLabelGap = 10;
    static constexpr const char* kVoteImageName = "bg_vote";
    static constexpr const char* kPlaceholderImageName = "image_placeholder";
    static constexpr graphics::Color kLabelColor = graphics::Color::rgb(102, 102, 102);

    LumoCirclesVoteView();
    static std::shared_ptr<LumoCirclesVoteView> init() { return std::make_shared<LumoCirclesVoteView>(); }

    const std::shared_ptr<kit::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<kit::Label>& label() const { return label_; }
    const std::shared_ptr<LumoDiscussSubjectInfo>& info() const { return info_; }
    // Fills the picture and the period from the vote.
    void setInfo(std::shared_ptr<LumoDiscussSubjectInfo> info);

    // The label's font size for a screen height.
    static double labelFontSizeForScreenHeight(double height);

private:
    void setUp();
    void setLayout(double imageHeight);

    std::shared_ptr<kit::ImageView> imageView_;
    std::shared_ptr<kit::Label> label_;
    std::shared_ptr<LumoDiscussSubjectInfo> info_;
};
