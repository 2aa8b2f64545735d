#pragma once

// The beacon sign-in list ("签到列表"): a panel over the key window with a row per sign-in of the
// beacon, a close button and the check box "不再提醒本次蓝牙签到". At most one shows: a list
// that comes while one is on the key window is dropped. A row's button fades the panel out and
// then hands its sign-in to the caller; the close button fades it out and, with the box ticked,
// asks the service to stop the prompts of the beacon whose list it shows.
//
// The panel's blocks hold it weakly; it lives in the window from showing until it fades out.
// Main thread.
#include "training/beacon/LumoIBeaconCustomCell.h"
#include "training/beacon/SignDefineVo.h"

#include "ui/alerts/LumoBaseCustomAlertView.h"
#include "ui/alerts/LumoTitleView.h"

#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/CollectionView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class LumoIBeaconCustomAlertView : public LumoBaseCustomAlertView,
                                   public LumoIBeaconCustomCellDelegate,
                                   public kit::CollectionViewDataSource {
public:
    using SelectedRowBlock = std::function<void(const std::shared_ptr<SignDefineVo>& defineVo)>;

    static constexpr const char* kTitle = "签到列表";
    static constexpr const char* kNoPromptText = "不再提醒本次蓝牙签到";
    static constexpr const char* kNoPromptImageName = "sign_icon_select";
    static constexpr const char* kNoPromptSelectedImageName = "sign_icon_selected";
    static constexpr graphics::Color kPanelColor = graphics::Color::rgb(240, 239, 245);
    static constexpr graphics::Color kNoPromptColor = graphics::Color::rgb(102, 102, 102);
    static constexpr double kWidthRatio = 0.8;
    static constexpr double kHeightRatio = 0.65;
    static constexpr double kCornerRadius = 3;
    static constexpr double kCheckBoxSize = 18;
    static constexpr double kInset = 8;
    static constexpr double kBottomBar = 33;
    static constexpr double kRowSpacing = 17;
    static constexpr double kRowHeight = 68;
    // The rows are this much narrower than the panel.
    static constexpr double kRowWidthInset = 34;

    LumoIBeaconCustomAlertView() = default;

    // Shows the list over the key window and returns it; null, changing nothing, when a list
    // already shows there. `uuid` is the beacon whose sign-ins these are.
    static std::shared_ptr<LumoIBeaconCustomAlertView> showCustomAlertViewByDataSources(
        std::vector<std::shared_ptr<SignDefineVo>> dataSources, std::string uuid, SelectedRowBlock selectedRowBlock);
    // The list on the key window, or null.
    static std::shared_ptr<LumoIBeaconCustomAlertView> shownAlertView();

    // Keeps the rows and the beacon, the box unticked, and builds the panel (not shown yet).
    static std::shared_ptr<LumoIBeaconCustomAlertView> initWithDatas(
        std::vector<std::shared_ptr<SignDefineVo>> datas, std::string uuid = {});

    const std::vector<std::shared_ptr<SignDefineVo>>& datas() const { return datas_; }
    const std::string& uuid() const { return uuid_; }
    bool isSelectedNoPrompt() const { return isSelectedNoPrompt_; }
    // Called with the tapped row's cell.
    void setDidSelectRow(std::function<void(LumoIBeaconCustomCell&)> block) { didSelectRow_ = std::move(block); }

    const std::shared_ptr<LumoTitleView>& titleView() const { return titleView_; }
    const std::shared_ptr<kit::CollectionView>& collectionView() const { return collectionView_; }
    const std::shared_ptr<kit::Button>& noPromptButton() const { return noPromptButton_; }
    const std::shared_ptr<kit::Label>& noPromptLabel() const { return noPromptLabel_; }

    void setup() override;
    // Fades in: the mask to 0.5 and the panel to 1 over 0.5 s.
    void showAnimation();
    // Fades out over 0.5 s, leaves the window, then runs the block.
    void hideAnimationForComplected(std::function<void()> completion);

    // --- Rows ---
    long numberOfItems(kit::CollectionView&, long) override { return static_cast<long>(datas_.size()); }
    std::shared_ptr<kit::CollectionViewCell> cellForItem(kit::CollectionView& view, const kit::IndexPath& indexPath) override;
    void didSelectForObject(LumoIBeaconCustomCell& cell) override;

private:
    void clickNoPromptButton();
    void close();

    std::vector<std::shared_ptr<SignDefineVo>> datas_;
    std::string uuid_;
    bool isSelectedNoPrompt_ = false;
    std::function<void(LumoIBeaconCustomCell&)> didSelectRow_;
    std::shared_ptr<LumoTitleView> titleView_;
    std::shared_ptr<kit::CollectionView> collectionView_;
    std::shared_ptr<kit::Button> noPromptButton_;
    std::shared_ptr<kit::Label> noPromptLabel_;
};
