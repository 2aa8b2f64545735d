#pragma once

// The reward amount screen: the user types any whole amount of the organisation's coins, sees
// how many coins they have, and confirms. "确定" checks, first failure wins: the amount is
// within the kind's limit (10 for a topic, OFFER_LIBRARY_MAX_NUMS of the material module or 20
// for a material), the balance covers it, the field is not empty, the amount is not zero. A
// reward that succeeds tells the delegate the new total and pops back to the detail screen of
// the kind (by class name), which also removes the reward sheet.
//
// Also here: LumoRewardOffer, the confirm dialog and the reward request both reward screens
// share.
//
// What it guarantees:
// - The available coins are asked for once, when the screen loads. Until an answer comes (or
//   when the request failed) the balance is unknown and is not checked: the service decides.
// - The field only takes the digits 0 to 9.
// - Requests end with the screen: it cancels them when it goes, and hides its overlay.
#include "foundations/circles/LumoDiscussSubjectInfo.h"
#include "ui/alerts/LumoCirlesDeleteView.h"

#include "api/LumoNetworkRequest.h"
#include "api/LumoTransferKeeper.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/overlays/ProgressHUD.h"
#include "platform/kit/text/TextField.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The confirm dialog "你确定要打赏%@%@吗？" and the request virtualCoin/offerCoin4Object it sends.
class LumoRewardOffer {
public:
    enum RewardType : unsigned long { Topic = 1, Material = 2 };
    enum class Outcome { Failed, NoEnoughMoney, Success, Repeated, Other };

    static constexpr kit::Size kTipsSize{250, 180};
    static constexpr double kOverlayMargin = 10;

    // The organisation's coin name and icon address ("" without an organisation record).
    static std::string coinName();
    static foundation::Text coinIcon();
    // "DSHT" for a topic, "DSZL" for a material.
    static std::string objectType(unsigned long rewardType);
    // `offeredCoinNums` read as a number (0 when it is none) plus the amount, as "%.0f".
    static std::string newTotal(const foundation::Text& offeredCoinNums, long long amount);
    // What an answer of the reward request says: `flag` must be the number 1, then `result`.
    static Outcome outcomeOf(const foundation::Json& answer);
    // The toast of an outcome other than success ("操作失败", "您的%@不够", the screen's own
    // repeat text; nothing for other codes).
    static void showOutcome(Outcome outcome, std::string_view repeatText);

    // What a screen hands to tipsViewWithName.
    struct Request {
        std::shared_ptr<LumoDiscussSubjectInfo> subjectInfo;
        unsigned long rewardType = Topic;
        long long amount = 0;
        // Where the overlay goes: the screen's navigation view.
        std::weak_ptr<kit::View> overlayHost;
        // Called with the overlay and the transfer once the request is on its way.
        std::function<void(const std::shared_ptr<kit::ProgressHUD>&, LumoNetworkRequest::Transfer)> sent;
        // Called on the main thread with the outcome of an answer, before the overlay hides.
        std::function<void(Outcome)> answered;
    };
    // Shows the two-button dialog titled "提示" with the author's name and the coin name. Cancel
    // dismisses it; OK shows the overlay "正在加载中...", sends the request and dismisses it
    // at once. A failed request only hides the overlay.
    static std::shared_ptr<LumoCirlesDeleteView> tipsViewWithName(const std::string& name, Request request);
    // The dialog for a reward screen: the request of its topic and kind, its overlay over its
    // navigation view, its transfer kept and the outcome handed to its rewardAnswered, each only
    // while the screen lives.
    template <class Screen>
    static std::shared_ptr<LumoCirlesDeleteView> tipsViewForScreen(
        const std::shared_ptr<Screen>& screen, const std::string& name, long long amount)
    {
        std::weak_ptr<Screen> weak = screen;
        Request request;
        request.subjectInfo = screen->subjectInfo;
        request.rewardType = screen->rewardType;
        request.amount = amount;
        if (auto* navigation = screen->navigationController())
            request.overlayHost = navigation->view();
        else
            request.overlayHost = screen->view();
        request.sent = [weak](const std::shared_ptr<kit::ProgressHUD>& overlay, LumoNetworkRequest::Transfer transfer) {
            if (auto held = weak.lock()) {
                held->overlay_ = overlay;
                held->keep(std::move(transfer));
            }
        };
        request.answered = [weak, amount](Outcome outcome) {
            if (auto held = weak.lock())
                held->rewardAnswered(outcome, amount);
        };
        return tipsViewWithName(name, std::move(request));
    }
};

class LumoCoinNumsDelegate {
public:
    virtual ~LumoCoinNumsDelegate() = default;
    // LumoCionNumsWith: the new reward total.
    virtual void LumoCionNumsWith(const std::string& /*total*/) {}
    virtual bool respondsToCionNums() const { return false; }
};

class LumoCionNumsViewController : public kit::ViewController,
                                   public foundation::Object,
                                   public kit::TextFieldDelegate {
    LUMO_OBJECT(LumoCionNumsViewController)
public:
    static constexpr kit::Size kFieldSize{240, 45};
    static constexpr double kFieldTop = 40;
    static constexpr double kLeftViewWidth = 55;
    static constexpr double kCoinBoxSize = 45;
    static constexpr kit::Rect kCoinImageFrame{12, 10, 25, 25};
    static constexpr double kRowGap = 20;
    static constexpr double kCountGap = 5;
    static constexpr kit::Size kSureSize{150, 40};
    static constexpr graphics::Color kBorderColor = graphics::Color::rgb(204, 204, 204);
    static constexpr graphics::Color kCoinBoxColor = graphics::Color::rgb(250, 250, 250);
    static constexpr graphics::Color kTextColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kSureColor = graphics::Color::rgb(27, 139, 223);
    static constexpr const char* kTopicDetailClassName = "LumoCirclesDiscussDetailViewController";
    static constexpr const char* kMaterialDetailClassName = "LumoGrassRootsInformationDetailsViewController";
    static constexpr const char* kMaterialModuleCode = "MODEL_CONFIG_CELEBRITY";
    static constexpr const char* kMaterialLimitCode = "OFFER_LIBRARY_MAX_NUMS";

    LumoCionNumsViewController() = default;
    ~LumoCionNumsViewController() override;

    std::shared_ptr<LumoCoinNumsDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LumoCoinNumsDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<LumoDiscussSubjectInfo> subjectInfo;
    unsigned long rewardType = LumoRewardOffer::Topic;

    const std::shared_ptr<kit::TextField>& rewardTextField() const { return rewardTextField_; }
    const std::shared_ptr<kit::Label>& coinNumberLabel() const { return coinNumberLabel_; }
    const std::shared_ptr<kit::Label>& coinNameLabel() const { return coinNameLabel_; }
    const std::shared_ptr<kit::Button>& sureButton() const { return sureButton_; }
    // The available coins as last loaded; none until the first answer.
    const std::optional<std::string>& sumCount() const { return sumCount_; }
    const std::shared_ptr<LumoCirlesDeleteView>& tipsView() const { return tipsView_; }

    // The upper limit of the kind, as text.
    std::string rewardLimit() const;

    void viewDidLoad() override;
    void touchesBegan(const kit::Touches& touches) override;
    bool textFieldShouldChangeCharacters(
        kit::TextField& field, graphics::Range range, const std::string& replacement) override;

    void sureButtonAction(kit::Button& sender);
    void tipsViewWithName(const std::string& name, long long amount);

private:
    void buildControls();
    void loadAvailableCoins();
    friend class LumoRewardOffer;
    void rewardAnswered(LumoRewardOffer::Outcome outcome, long long amount);
    void keep(LumoNetworkRequest::Transfer transfer);

    std::weak_ptr<LumoCoinNumsDelegate> delegate_;
    std::shared_ptr<kit::TextField> rewardTextField_;
    std::shared_ptr<kit::Label> coinNameLabel_;
    std::shared_ptr<kit::Label> coinNumberLabel_;
    std::shared_ptr<kit::Button> sureButton_;
    std::optional<std::string> sumCount_;
    std::shared_ptr<LumoCirlesDeleteView> tipsView_;
    std::shared_ptr<kit::ProgressHUD> overlay_;
    LumoTransferKeeper transfers_;
};
