#pragma once

// The top of a circle's detail: the circle's icon, name, topic count and member count (digits in
// orange), its notice with the horn picture in a tinted box, and a small button at the top right
// that follows the user's membership: join (status 0), a disabled "待审核" (1) or quit (2,
// hidden in a circle of group type 0, which cannot be left here). A tap left of the button's
// column asks the delegate for the circle's introduction.
//
// Joining and quitting run under a progress overlay on the key window. A join answer is shown
// for 1.5 seconds, then both circle lists are told to reload; the answer decides the button: a
// member (result 2) gets the quit button and the shared circle record becomes a member's, an
// application under review (result 1) disables the button as "待审核", a refusal (result 0)
// shows "加入失败". A quit shows "退出成功" for 1.5 seconds, then the lists and every topic list
// reload, the record falls back to not joined and the delegate is told, which closes the detail.
// A failed request shows its text for 1 second; the circle and the button stay as they were.
//
// The header writes into the very record its detail holds, so the detail sees a join at once.
// The delayed steps keep the header and the overlay alive; a request still running when the
// header goes is cancelled and its overlay taken away. Main thread only.
#include "api/LumoTransferKeeper.h"

#include "platform/foundation/values/Number.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/kit/View.h"

#include <memory>
#include <string>

namespace kit {
class Button;
class Control;
class ImageView;
class Label;
class ProgressHUD;
} // namespace kit
class LumoCirclesPictureLabel;
class LumoDiscussGroupInfo;

class LumoCirclesDetailsHeaderViewDelegate {
public:
    virtual ~LumoCirclesDetailsHeaderViewDelegate() = default;
    // The user has left the circle.
    virtual bool answersCancelJoinedToGroup() const { return true; }
    virtual void cancelJoinedToGroupWithGroupId(const foundation::Number& /*groupId*/) {}
    // Open the circle's introduction.
    virtual bool answersPushToIntroductionView() const { return true; }
    virtual void pushToIntroductionViewWithInfo(const std::shared_ptr<LumoDiscussGroupInfo>& /*info*/) {}
};

class LumoCirclesDetailsHeaderView : public kit::View {
public:
    static constexpr double kIconSide = 50;
    static constexpr double kMargin = 10;
    static constexpr double kCountGap = 4;
    static constexpr double kBoxPadding = 2;
    static constexpr double kBottomGap = 5;
    static constexpr double kButtonTop = 24;
    static constexpr double kButtonWidth = 54;
    static constexpr double kButtonHeight = 18;
    static constexpr double kHornSide = 12;
    static constexpr double kHudMargin = 5;
    static constexpr double kAnsweredSeconds = 1.5;
    static constexpr double kFailedSeconds = 1.0;
    static constexpr graphics::Color kTitleColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kGreyColor = graphics::Color::rgb(153, 153, 153);
    static constexpr graphics::Color kDigitColor = graphics::Color::rgb(255, 165, 0);
    static constexpr graphics::Color kBoxColor = graphics::Color::rgb(255, 253, 248);

    static constexpr const char* kJoinImageName = "join_btn";
    static constexpr const char* kJoinPressedImageName = "join_btn_btn";
    static constexpr const char* kQuitImageName = "signout_btn";
    static constexpr const char* kQuitPressedImageName = "signout_btn_pre";
    static constexpr const char* kHornImageName = "circle_icon_horn";
    static constexpr const char* kPlaceholderImageName = "circle_defaultpic";
    static constexpr const char* kRefreshAllCirclesNotification = "NotificationRefreshAllCirclesList";
    static constexpr const char* kRefreshCirclesNotification = "NotificationRefreshCirclesList";
    static constexpr const char* kTopicsRefreshNotification = "LumoCirclePostSubjectRefresh";

    // The header of the width; the height is set from getDetailHeaderHeight.
    static std::shared_ptr<LumoCirclesDetailsHeaderView> initWithSize(double width, double height);
    explicit LumoCirclesDetailsHeaderView(const kit::Rect& frame);
    ~LumoCirclesDetailsHeaderView() override;

    const std::shared_ptr<LumoDiscussGroupInfo>& info() const { return info_; }
    // Stores the circle and fills the view.
    void setInfo(std::shared_ptr<LumoDiscussGroupInfo> info);
    std::weak_ptr<LumoCirclesDetailsHeaderViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<LumoCirclesDetailsHeaderViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // Lays the view out, makes the introduction button as high as the header and answers that
    // height: the notice box's bottom + 5.
    double getDetailHeaderHeight(const LumoDiscussGroupInfo& info);

    // The introduction button's action.
    void pushToIntroductionView(kit::Control& sender);
    // The join button's action: join, quit or nothing by the circle's status.
    void joinStaticBtnACtion(kit::Control& sender);

    // "%ld人"-like counts: the number with its unit, the digits (all but the unit's `unitLength`
    // UTF-16 units) in orange, the rest grey.
    static graphics::AttributedString countText(
        const std::string& text, std::size_t unitLength, const graphics::Font& font);
    // The two counts of a circle: empty members for group type 0.
    static std::string memberCountText(const LumoDiscussGroupInfo& info);
    static std::string topicCountText(const LumoDiscussGroupInfo& info);

    const std::shared_ptr<kit::Button>& joinStaticBtn() const { return joinStaticBtn_; }
    const std::shared_ptr<kit::ImageView>& iconView() const { return icon_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& topicCountLabel() const { return topicCount_; }
    const std::shared_ptr<kit::Label>& memberCountLabel() const { return memberCount_; }
    const std::shared_ptr<kit::View>& noticeBox() const { return noticeBox_; }
    const std::shared_ptr<LumoCirclesPictureLabel>& noticeLabel() const { return noticeLabel_; }
    const std::shared_ptr<kit::Button>& introductionButton() const { return introductionButton_; }
    // A join or quit has been sent and not answered yet.
    bool isAwaitingAnswer() const { return awaitingAnswer_; }
    // The overlay of the last join or quit, null before the first.
    const std::shared_ptr<kit::ProgressHUD>& hud() const { return hud_; }

    void layoutSubviews() override;

private:
    void showJoinLook();
    void showQuitLook();
    void showWaitingLook();
    void showButtonForStatus();
    void join();
    void quit();
    void joinAnswered(long long result);
    void quitAnswered();
    // The text for a second, then the overlay goes.
    void showFailure(const char* text);
    void postListRefresh(bool topicsToo);

    std::shared_ptr<LumoDiscussGroupInfo> info_;
    std::weak_ptr<LumoCirclesDetailsHeaderViewDelegate> delegate_;
    std::shared_ptr<kit::ImageView> icon_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> topicCount_;
    std::shared_ptr<kit::Label> memberCount_;
    std::shared_ptr<kit::View> noticeBox_;
    std::shared_ptr<LumoCirclesPictureLabel> noticeLabel_;
    std::shared_ptr<kit::Button> joinStaticBtn_;
    std::shared_ptr<kit::Button> introductionButton_;
    std::shared_ptr<kit::ProgressHUD> hud_;
    // From a tap until the overlay has gone.
    bool requestRunning_ = false;
    bool awaitingAnswer_ = false;
    LumoTransferKeeper transfers_;
};
