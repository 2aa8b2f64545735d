#pragma once

// One row of the beacon sign-in list: the sign-in logo, the sign-in's name in up to two lines, a
// separator and, at the right edge, the button whose title tells the sign-in's state: "超时"
// (red) once its end lies before now or when it has none, "点击签到" (theme colour) from the
// second it begins, "未开始" (grey) before. The button answers taps in every state and tells the
// delegate.
#include "training/beacon/SignDefineVo.h"

#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/CollectionViewCell.h"

#include <memory>

class LumoIBeaconCustomCell;

class LumoIBeaconCustomCellDelegate {
public:
    virtual ~LumoIBeaconCustomCellDelegate() = default;
    virtual bool answersDidSelectForObject() const { return true; }
    virtual void didSelectForObject(LumoIBeaconCustomCell& /*cell*/) {}
};

class LumoIBeaconCustomCell : public kit::CollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "LumoIBeaconCustomCell";
    static constexpr const char* kEndedTitle = "超时";
    static constexpr const char* kRunningTitle = "点击签到";
    static constexpr const char* kNotStartedTitle = "未开始";
    static constexpr graphics::Color kEndedColor{1, 0, 0, 1};
    static constexpr graphics::Color kNotStartedColor = graphics::Color::rgb(153, 153, 153);
    static constexpr graphics::Color kNameColor = graphics::Color::rgb(51, 51, 51);
    static constexpr double kLogoSize = 30;
    static constexpr double kInset = 8;
    static constexpr double kNameGap = 12;
    static constexpr double kButtonWidth = 69;
    static constexpr double kCornerRadius = 3;

    enum class State { Ended, Running, NotStarted };

    explicit LumoIBeaconCustomCell(std::string reuseIdentifier = kReuseIdentifier);

    // The state of the sign-in now: ended first (end before now, or none), then running from
    // the whole second it begins.
    static State stateOf(const SignDefineVo& defineVo);

    const std::shared_ptr<SignDefineVo>& defineVo() const { return defineVo_; }
    // Shows the sign-in's name and state.
    void setDefineVo(std::shared_ptr<SignDefineVo> defineVo);
    std::weak_ptr<LumoIBeaconCustomCellDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<LumoIBeaconCustomCellDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<kit::ImageView>& logoImageView() const { return logoImageView_; }
    const std::shared_ptr<kit::Label>& addressLabel() const { return addressLabel_; }
    const std::shared_ptr<kit::ImageView>& lineImageView() const { return lineImageView_; }
    const std::shared_ptr<kit::Button>& button() const { return button_; }

    void layoutSubviews() override;

private:
    void setButtonTitle(const char* title, graphics::Color color);
    void clickButton();

    std::shared_ptr<SignDefineVo> defineVo_;
    std::weak_ptr<LumoIBeaconCustomCellDelegate> delegate_;
    std::shared_ptr<kit::ImageView> logoImageView_;
    std::shared_ptr<kit::Label> addressLabel_;
    std::shared_ptr<kit::ImageView> lineImageView_;
    std::shared_ptr<kit::Button> button_;
};
