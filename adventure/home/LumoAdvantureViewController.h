#pragma once

// "闯关": the home of the level game. It loads the user's default game and shows a
// theme-coloured header (name, levels passed, score, rank) and one section per stage whose
// levels form a grid of round buttons, three to a row. A tap opens the level's summary unless
// the level is locked. A more-levels entry (bar item type 11 or the header's button) opens
// the list of all the user's games.
//
// The home reloads on NotificationRefreshAdvanture (any sender) and re-opens the level just
// played or the next one on NotificationReEnterCurrentAdvanture / NotificationEnterNextAdvanture
// sent with "NotificationObjectMainAdvanture" (the details subclass listens for
// "NotificationObjectMoreAdvanture"). Those carry {stageId, index, vc}: with a non-zero index
// only the screen in vc acts; with 0 only homes of the navigation stack that vc belongs to act,
// so homes in other tabs never push summaries nobody sees.
#include "adventure/home/LumoAdvantureCell.h"

#include "api/LumoSharedRequest.h"
#include "api/LumoTransferKeeper.h"
#include "ui/controls/LumoBarButtonItem.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Value.h"

#include <memory>
#include <string_view>
#include <vector>

namespace kit {
class NavigationController;
}

class LumoAdvantureDetailsInfo;
class LumoAdvantureHeaderView;
class LumoAdvantureStageInfo;

class LumoAdvantureViewController : public RefreshTableViewController,
                                    public LumoAdvantureCellDelegate,
                                    public LumoBarButtonItemDelegate {
public:
    LUMO_OBJECT_WITH_BASE(LumoAdvantureViewController, "LumoAdvantureViewController", RefreshTableViewController)

    static constexpr const char* NotificationRefreshAdvanture = "NotificationRefreshAdvanture";
    static constexpr const char* NotificationReEnterCurrentAdvanture = "NotificationReEnterCurrentAdvanture";
    static constexpr const char* NotificationEnterNextAdvanture = "NotificationEnterNextAdvanture";
    static constexpr const char* NotificationObjectMainAdvanture = "NotificationObjectMainAdvanture";
    static constexpr const char* NotificationObjectMoreAdvanture = "NotificationObjectMoreAdvanture";
    static constexpr const char* kSummaryClassName = "LumoAdvantureSummaryViewController";
    static constexpr const char* kLockedMessage = "前面的关卡还没有通过，不能跳过该关卡";
    static constexpr unsigned long kMoreBarButtonType = 11;
    static constexpr double kRowOverlap = 26;
    static constexpr double kStripMaxHeight = 30;
    static constexpr double kPullDownLimit = -120;

    LumoAdvantureViewController() = default;
    ~LumoAdvantureViewController() override;
    // The course page's shortcut: "更多闯关" in the bar and the plain header.
    static std::shared_ptr<LumoAdvantureViewController> initWithMoreAdvantureButton();

    // No more-levels entry at all (no bar item, the header's button hidden).
    bool hidesMoreAdvantureButton = false;
    // The plain header variant: the more entry is the bar item.
    bool isNeedMoreAdvantureButton = false;
    // The game shown; replaced by each successful load.
    std::shared_ptr<LumoAdvantureDetailsInfo> advantureDetailsInfo;
    // The theme-coloured strip behind the top of the table.
    std::shared_ptr<kit::View> headerBgView;
    const std::shared_ptr<LumoAdvantureHeaderView>& headerView() const { return headerView_; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfSections(kit::TableView& tableView) override;
    std::optional<double> heightForHeader(kit::TableView& tableView, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& tableView, long section) override;
    long numberOfRows(kit::TableView& tableView, long section) override;
    std::optional<double> heightForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView&, const kit::IndexPath&) override {}

    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
    void didClickAdvantureCellButton(kit::Button& button, const kit::IndexPath& indexPath) override;
    // Opens one level: the locked toast, or the level's summary pushed.
    void enterSummaryWithAdvantureStageInfo(const LumoAdvantureStageInfo& stageInfo);

    void enterCurrentAdvantureWithNotification(const foundation::Notification& notification);
    void enterNextAdvantureWithNotification(const foundation::Notification& notification);
    void refreshAdvanture();
    bool isCanReceiveNotification(const foundation::Notification& notification) const;

    void scrollViewDidScroll(kit::ScrollView& scrollView) override;

    // Opens the list of all the user's games.
    void openMoreAdvanture();

    // How a screen is named in the `vc` of a notification's user info.
    static foundation::Json screenIdentity(const kit::ViewController* screen);
    // What a poster does after a level (the result page): finds the nearest home in the stack
    // (the topmost LumoAdvantureViewController or subclass; none gives index 0 and the root),
    // returns to it, and posts the notification with {stageId, index, vc} and the sender object
    // of that home's kind.
    static void postAdvantureNotification(
        std::string_view name, kit::NavigationController& navigation, const foundation::Value& stageId);

protected:
    // (Re)registers the re-entry and next-level observations for the sender object.
    void observeEnterNotificationsWithObject(const char* senderObject);
    // The request of a load: the default game here, a game's details in the subclass.
    virtual LumoSharedRequest::Transfer requestAdvanture(LumoSharedRequest::Success success,
        LumoSharedRequest::Failure failure);
    void keepTransfer(LumoSharedRequest::Transfer transfer);

private:
    std::shared_ptr<LumoAdvantureViewController> self();
    const std::vector<std::shared_ptr<LumoAdvantureStageInfo>>* levelsOfSection(long section) const;
    bool belongsToStackOf(const foundation::Json& identity) const;

    std::shared_ptr<LumoAdvantureHeaderView> headerView_;
    std::vector<foundation::NotificationCenter::Token> enterTokens_;
    LumoTransferKeeper transfers_;
};
