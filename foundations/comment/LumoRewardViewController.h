#pragma once

// The reward sheet: the author's header behind a card of six fixed amounts (one to six coins)
// and "其他数额", which opens the amount screen. A fixed amount asks for confirmation, sends the
// reward and, when it succeeds, hands the subject's new total to blkcallBack and pops the
// sheet; the amount screen reports its total back through the sheet the same way. The list
// sends no request of its own. Pushed by the topic and material detail screens.
//
// What it guarantees:
// - Every total is computed from the subject's unchanged offeredCoinNums.
// - The reward request ends with the sheet: it is cancelled when the sheet goes, and its
//   overlay hidden.
#include "foundations/comment/LumoCionNumsViewController.h"
#include "foundations/comment/LumoRewardBgView.h"
#include "foundations/comment/LumoRewardTableViewCell.h"

#include "ui/lists/RefreshTableViewController.h"

#include "api/LumoTransferKeeper.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class LumoRewardViewController : public RefreshTableViewController,
                                 public LumoRewardTableViewCellDelegate,
                                 public LumoCoinNumsDelegate {
    LUMO_OBJECT_WITH_BASE(LumoRewardViewController, "LumoRewardViewController", RefreshTableViewController)
public:
    static constexpr double kHeaderViewHeight = 250;
    static constexpr double kSectionHeaderHeight = 220;

    LumoRewardViewController() = default;
    ~LumoRewardViewController() override;

    // Called with the new reward total after a successful reward.
    std::function<void(const std::string&)> blkcallBack;
    std::shared_ptr<LumoDiscussSubjectInfo> subjectInfo;
    unsigned long rewardType = LumoRewardOffer::Topic;

    const std::shared_ptr<LumoCirlesDeleteView>& tipsView() const { return tipsView_; }
    const std::shared_ptr<LumoRewardBgView>& headerView() const { return headerView_; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;

    // LumoRewardTableViewCellDelegate
    void rewardTableViewCell(LumoRewardTableViewCell& cell, kit::Button& button, long index) override;
    void rewardTableViewCellClickOtherButton(LumoRewardTableViewCell& cell, kit::Button& button) override;
    bool respondsToClickRewardButton() const override { return true; }
    bool respondsToClickOtherButton() const override { return true; }
    // LumoCoinNumsDelegate: the amount screen's total goes to blkcallBack.
    void LumoCionNumsWith(const std::string& total) override;
    bool respondsToCionNums() const override { return true; }

    void tipsViewWithName(const std::string& name, long long amount);

private:
    std::shared_ptr<LumoRewardViewController> selfAsReward();
    std::string authorName() const;
    friend class LumoRewardOffer;
    void rewardAnswered(LumoRewardOffer::Outcome outcome, long long amount);
    void keep(LumoNetworkRequest::Transfer transfer);

    std::shared_ptr<LumoRewardBgView> headerView_;
    std::shared_ptr<LumoCirlesDeleteView> tipsView_;
    std::shared_ptr<kit::ProgressHUD> overlay_;
    LumoTransferKeeper transfers_;
};
