#pragma once

// The circle row of every list of circles: a round icon, the name over a one-line description,
// the topic and member counts, a hairline along the bottom, and in the joinable variant (cell
// type 1) the join button or the join state on the right. The join button sends the join request
// itself: while it runs an overlay "加入中..." covers the window; the answer decides the button,
// the state label and a toast. A confirmed join (result 2) or an application (result 1) is
// written into the circle record as its new status, and a confirmed join reloads both my circles
// and all circles.
//
// The row height is the class operation getCellHeightWithInfo, measured with the fonts the cell
// draws. Main thread only; the join request is cancelled when the cell goes.
#include "api/LumoTransferKeeper.h"

#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

namespace kit {
class Button;
class Control;
class ImageView;
class Label;
class ProgressHUD;
} // namespace kit
class LumoDiscussGroupInfo;
class LumoLineView;

class LumoCirclesOfJoinCell : public kit::TableViewCell {
public:
    // Cell types: my circles (no join state) and the joinable lists.
    static constexpr int kCellTypePlain = 0;
    static constexpr int kCellTypeJoinable = 1;

    static constexpr double kMargin = 15;
    static constexpr double kIconSide = 55;
    static constexpr double kJoinButtonSide = 30;
    static constexpr double kGap = 10;
    static constexpr double kEmptyIntroductionHeight = 20;
    static constexpr double kLineHeight = 0.3;
    // Height of the description area when the description holds a line break.
    static constexpr double kBrokenDescriptionHeight = 36;
    static constexpr double kTitleFontSize = 16;
    static constexpr double kIntroductionFontSize = 15;
    static constexpr double kCountFontSize = 12;
    static constexpr double kJoinedFontSize = 10;

    static constexpr const char* kJoinImageName = "jg_Join";
    static constexpr const char* kJoinPressedImageName = "jg_Join_pre";
    static constexpr const char* kPlaceholderImageName = "circle_defaultpic";
    static constexpr const char* kNotificationRefreshCirclesList = "NotificationRefreshCirclesList";
    static constexpr const char* kNotificationRefreshAllCirclesList = "NotificationRefreshAllCirclesList";

    explicit LumoCirclesOfJoinCell(
        kit::TableViewCellStyle style = kit::TableViewCellStyle::Default, std::string reuseIdentifier = {});
    static std::shared_ptr<LumoCirclesOfJoinCell> initWithStyle(kit::TableViewCellStyle style, std::string reuseIdentifier)
    {
        return std::make_shared<LumoCirclesOfJoinCell>(style, std::move(reuseIdentifier));
    }

    // Set once by the list, before the first circle.
    int cellType() const { return cellType_; }
    void setCellType(int type) { cellType_ = type; }

    const std::shared_ptr<LumoDiscussGroupInfo>& info() const { return info_; }
    // Lays the cell out for the circle and fills it.
    void setInfo(std::shared_ptr<LumoDiscussGroupInfo> info);
    void setCellFrameWithInfo(const LumoDiscussGroupInfo& info);
    void setDataWithInfo(const LumoDiscussGroupInfo& info);

    // The join button's action: asks to join the circle shown.
    void joinToGroup(kit::Control& sender);

    // The row height of the circle.
    static double getCellHeightWithInfo(const LumoDiscussGroupInfo& info);

    const std::shared_ptr<kit::ImageView>& icon() const { return icon_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& introductionLabel() const { return introductionLabel_; }
    // The member count ("%ld人").
    const std::shared_ptr<kit::Label>& countLabel() const { return countLabel_; }
    // The topic count ("话题%ld").
    const std::shared_ptr<kit::Label>& subjectCount() const { return subjectCount_; }
    const std::shared_ptr<LumoLineView>& line() const { return line_; }
    const std::shared_ptr<kit::Button>& joinButton() const { return joinButton_; }
    // Made on first use.
    const std::shared_ptr<kit::Label>& joinedLabel();
    bool hasJoinedLabel() const { return joinedLabel_ != nullptr; }
    // The overlay of the last join, null before the first.
    const std::shared_ptr<kit::ProgressHUD>& hud() const { return hud_; }

    void layoutSubviews() override;

private:
    void showJoinButton();
    void showJoinState(const char* text);
    void joinAnswered(const std::shared_ptr<LumoDiscussGroupInfo>& circle, long long result);

    int cellType_ = kCellTypePlain;
    std::shared_ptr<LumoDiscussGroupInfo> info_;
    std::shared_ptr<kit::ImageView> icon_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> introductionLabel_;
    std::shared_ptr<kit::Label> countLabel_;
    std::shared_ptr<kit::Label> subjectCount_;
    std::shared_ptr<LumoLineView> line_;
    std::shared_ptr<kit::Button> joinButton_;
    std::shared_ptr<kit::Label> joinedLabel_;
    std::shared_ptr<kit::ProgressHUD> hud_;
    bool emptyDescription_ = false;
    LumoTransferKeeper transfers_;
};
