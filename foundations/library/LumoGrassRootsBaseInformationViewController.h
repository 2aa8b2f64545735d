#pragma once

// The common screen of the materials lists (the library page and the my-materials page, and the
// favourites list of the personal centre, which replaces the page request): pages of 10
// materials filtered by resource type, tag, sort order or sharing state, a filter bar of three
// segments under the module's title bar whose drop-down menus set the filters, and on the user's
// own materials the row actions share, delete and withdraw.
//
// What it guarantees:
// - Every choice in a menu reloads page 1 with the filters chosen so far; a page change of the
//   module closes the menu and keeps filters and titles.
// - Share and withdraw change the row's state only when the answer's flag is true; the list is
//   not reloaded, so the row's next sheet offers the other entry. Delete reloads page 1.
// - While a menu is open the module's post button is hidden; every way of closing it shows it.
// - The screen's requests end with it; callbacks hold it weakly. Main thread only.
#include "foundations/library/LumoGrassRootsInfomationCell.h"
#include "foundations/library/LumoGrassRootsLibraryInfo.h"
#include "foundations/library/LumoMySpaceMenuView.h"
#include "foundations/library/LumoMySpaceMenuViewItemViewController.h"
#include "foundations/library/LumoMySpaceUploadFileTagInfo.h"
#include "foundations/library/UIViewControllerCommon.h"

#include "ui/lists/RefreshTableViewController.h"
#include "ui/pagers/LumoPlatSegmentedControl.h"

#include "api/LumoTransferKeeper.h"

#include "platform/foundation/values/Number.h"
#include "platform/kit/ImageView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class LumoGrassRootsBaseInformationViewController : public RefreshTableViewController,
                                                    public UIViewControllerCommon,
                                                    public LumoMySpaceMenuViewItemViewControllerDelegate,
                                                    public LumoPlatSegmentedControlItemSelectedDelegate,
                                                    public LumoMySpaceMenuViewDelegate {
    LUMO_OBJECT_WITH_BASE(LumoGrassRootsBaseInformationViewController, "LumoGrassRootsBaseInformationViewController",
        RefreshTableViewController)
public:
    static constexpr const char* kReuseIdentifier = "grassRootsIdentifier";
    static constexpr double kFilterBarHeight = 44;
    static constexpr double kMenuShareOfHeight = 0.6;
    static constexpr std::size_t kTitleLimit = 5;
    static constexpr graphics::Color kGreyTint = graphics::Color::rgb(102, 102, 102);
    static constexpr graphics::Color kLineColor = graphics::Color::rgb(229, 229, 229);
    static constexpr const char* kArrowDown = "topics_mine_arrow_down";
    static constexpr const char* kArrowUp = "topics_mine_arrow_up";
    static constexpr const char* kAllText = "全部";
    static constexpr const char* kNoTagsMessage = "无法获取标签配置";
    static constexpr const char* kShareDone = "资料审核中";
    static constexpr const char* kShareFailed = "共享失败";
    static constexpr const char* kDeleteDone = "删除成功";
    static constexpr const char* kDeleteFailed = "删除失败";
    static constexpr const char* kWithdrawDone = "撤回成功";
    static constexpr const char* kWithdrawFailed = "撤回失败";
    static constexpr const char* kDetailClassName = "LumoGrassRootsInformationDetailsViewController";
    static constexpr const char* kAllMenuNotification = "NotificationScrollMySpaceAllViewMenuView";
    static constexpr const char* kMyMenuNotification = "NotificationScrollMySpaceMyInfoViewMenuView";

    LumoGrassRootsBaseInformationViewController();
    ~LumoGrassRootsBaseInformationViewController() override;

    // The filters.
    std::optional<std::string> orderByText;
    long long resTypeId = 0;
    foundation::Number tagId;
    long long isShare = 2;
    std::vector<std::string> orderByTextInfos;
    std::vector<std::shared_ptr<LumoMySpaceUploadFileTagInfo>> mySpaceTagInfos;
    std::vector<std::string> tagNameInfos;
    std::vector<std::vector<std::string>> menuItems;
    bool isShowMenuViewFlag = false;

    const std::shared_ptr<LumoPlatSegmentedControl>& segmentedControl() const { return segmentedControl_; }
    const std::shared_ptr<LumoMySpaceMenuView>& menuView() const { return menuView_; }
    const std::vector<std::shared_ptr<kit::ImageView>>& segmentedControlArrowViews() const { return arrowViews_; }
    const std::vector<std::shared_ptr<LumoMySpaceMenuViewItemViewController>>& menuLists() const { return menuLists_; }
    const std::vector<std::shared_ptr<foundation::Object>>& rows() const { return dataSources; }

    void viewDidLoad() override;
    // The table stays between the filter bar and the page's bottom, whatever height the
    // container gives the page's table.
    void viewDidLayoutSubviews() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void configurationCell(LumoGrassRootsInfomationCell& cell, const kit::IndexPath& indexPath);

    // The row actions of the cell's sheet: 1 share, 2 delete, 3 withdraw.
    void didClickEditData(const foundation::Number& libraryId, long long action);

    // --- Filter bar and menus -------------------------------------------------------------------
    void getMySpaceInfos();
    void configSegmentControlWithItems(const std::vector<std::string>& items);
    void createMenuView();
    void clickSegmentedControl(LumoPlatSegmentedControl& control);
    void selectedItemWithSegmentIndex(long index) override;
    void didSelectItemWithIndex(long index) override;
    void didCloseMenuView() override;
    void notificationMenuViewScroll();

    // The list a segment opens: segment 2 opens the sharing states on the own materials.
    long menuIndexOfSegment(long segment) const;

    // The row actions of the lists and the search results, on the rows given: toasts, state, and
    // `reload` after a delete. The callbacks hold `owner` weakly.
    static void performEditAction(const std::shared_ptr<foundation::Object>& owner, LumoTransferKeeper& transfers,
        const std::vector<std::shared_ptr<foundation::Object>>& rows, const foundation::Number& libraryId,
        long long action, std::function<void()> reload);
    // The detail of a material, pushed on the screen's stack.
    static void pushDetail(kit::ViewController& screen, const foundation::Number& libraryId);

protected:
    // The notification this page closes its menu on.
    virtual const char* menuNotificationName() const { return kAllMenuNotification; }
    LumoTransferKeeper& transfers() { return transfers_; }
    void observeMenuNotification();

private:
    void setGreyTint();
    void setThemeTint();
    void setArrow(long segment, bool up);
    void setShareButtonHidden(bool hidden);
    void dealWithTagInfWithJson(const foundation::Json& json);

    std::shared_ptr<LumoPlatSegmentedControl> segmentedControl_;
    std::shared_ptr<LumoMySpaceMenuView> menuView_;
    std::vector<std::shared_ptr<kit::ImageView>> arrowViews_;
    std::vector<std::shared_ptr<LumoMySpaceMenuViewItemViewController>> menuLists_;
    LumoTransferKeeper transfers_;
};

// The library page: all shared materials, sorted by the user's choice.
class LumoGrassRootsAllInforamtionViewController : public LumoGrassRootsBaseInformationViewController {
    LUMO_OBJECT_WITH_BASE(LumoGrassRootsAllInforamtionViewController, "LumoGrassRootsAllInforamtionViewController",
        LumoGrassRootsBaseInformationViewController)
public:
    LumoGrassRootsAllInforamtionViewController();
    void viewDidLoad() override;
};

// The my-materials page: the user's own materials, shared or not, with the row actions.
class LumoGrassRootsMyInformationViewController : public LumoGrassRootsBaseInformationViewController {
    LUMO_OBJECT_WITH_BASE(LumoGrassRootsMyInformationViewController, "LumoGrassRootsMyInformationViewController",
        LumoGrassRootsBaseInformationViewController)
public:
    LumoGrassRootsMyInformationViewController();
    void viewDidLoad() override;

protected:
    const char* menuNotificationName() const override { return kMyMenuNotification; }
};
