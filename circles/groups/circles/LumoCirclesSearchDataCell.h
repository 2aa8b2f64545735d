#pragma once

// The topic row of the combined circle search: the topic's title over several lines, below it
// the category's title and how long ago the topic was made, and on the right the reply mark
// with the comment count. The row is as high as the title measured in the 15-point font at the
// screen width - 20, + 40, + the category title's height in 12 points (cellHeightWithInfo).
// Each setInfo sets every view from the topic given, so a reused cell keeps nothing of the
// topic before. Main thread only.
#include "platform/graphics/Color.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

class LumoDiscussSubjectInfo;

class LumoCirclesSearchDataCell : public kit::TableViewCell {
public:
    static constexpr double kMargin = 10;
    static constexpr double kGap = 10;
    static constexpr double kTitleFontSize = 16;
    // The height measure uses 15 points, a little less than the drawn title.
    static constexpr double kTitleMeasureFontSize = 15;
    static constexpr double kCategoryFontSize = 12;
    static constexpr double kSmallFontSize = 10;
    static constexpr double kExtraHeight = 40;
    static constexpr double kReplySide = 12;
    static constexpr double kCountWidth = 40;
    static constexpr graphics::Color kGrey = graphics::Color::rgb(153, 153, 153);
    static constexpr const char* kReplyImageName = "details_reply";

    LumoCirclesSearchDataCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<LumoDiscussSubjectInfo>& info() const { return info_; }
    // Stores the topic (an empty one for nothing), then fills and lays out the row.
    void setInfo(std::shared_ptr<LumoDiscussSubjectInfo> info);

    // The row height for the topic at the current screen width.
    static double cellHeightWithInfo(const LumoDiscussSubjectInfo& info);

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& categoryLabel() const { return categoryLabel_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<kit::ImageView>& replyImageView() const { return replyImageView_; }
    const std::shared_ptr<kit::Label>& countLabel() const { return countLabel_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<LumoDiscussSubjectInfo> info_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> categoryLabel_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<kit::ImageView> replyImageView_;
    std::shared_ptr<kit::Label> countLabel_;
};
