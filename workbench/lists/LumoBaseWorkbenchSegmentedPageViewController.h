#pragma once

// The workbench's two-tab pages: a segmented container whose tabs are usually the received and
// the sent list of one workbench type. It hands the lists the page dictionary, keeps one filter
// panel per tab (made on first use) and gives a confirmed filter to that tab's list, opens the
// option chooser for the panel's choice rows, and shows the round post button that opens the
// report sending screen (through a menu of report kinds on the reports page). After a send it
// shows "我发送的" and posts NotificationWorkbenchForUpdateResult with the save answer.
//
// The pages: store display (14), store patrol (15), sales (16), regular meeting (17), the
// daily, weekly and monthly reports (-1), clock-in (its tabs the clock-in screen and the
// history, no post button, no swipe) and the statistics page (three empty lists, reached from
// nowhere: no page shows its bar button). Main thread only.
#include "workbench/LumoTaskItemParamVo.h"
#include "workbench/LumoWorkbenchRightSideView.h"

#include "foundations/form/LumoMixTaskChangeTypeViewController.h"
#include "ui/pagers/LumoSegmentedPageViewController.h"

#include "platform/foundation/values/Json.h"
#include "platform/kit/Button.h"

#include <memory>
#include <string>
#include <vector>

class LumoBaseWorkbenchSegmentedPageViewController : public LumoSegmentedPageViewController,
                                                     public LumoMixTaskChangeTypeViewControllerDelegate {
    LUMO_OBJECT_WITH_BASE(LumoBaseWorkbenchSegmentedPageViewController,
        "LumoBaseWorkbenchSegmentedPageViewController", LumoSegmentedPageViewController)
public:
    static constexpr const char* kSignInHistoryPageCode = "FUN_WORK_PLATEFORM_PAGE_PAGE_SIGNIN_HISTORY";
    static constexpr const char* kChooserClassName = "LumoWorkbenchChooseLocationViewController";
    static constexpr double kPostButtonSide = 53;
    static constexpr double kPostButtonBottom = 65;

    LumoBaseWorkbenchSegmentedPageViewController();

    void viewDidLoad() override;
    void scrollviewdidScrollToPageIndex(long index, LumoPlatSegmentedControl& control) override;

    bool isShowButton() const { return isShowButton_; }
    const foundation::Json& configs() const { return configs_; }
    const std::vector<LumoWorkbenchSideRow>& types() const { return types_; }
    const foundation::Json& chooseDatas() const { return chooseDatas_; }
    long long workBenchType() const { return workBenchType_; }
    long index() const { return index_; }
    const std::string& query() const { return query_; }
    const std::shared_ptr<kit::Button>& reportButton() const { return reportButton_; }
    const std::shared_ptr<LumoWorkbenchRightSideView>& leftSideView() const { return leftSideView_; }
    const std::shared_ptr<LumoWorkbenchRightSideView>& rightSideView() const { return rightSideView_; }

    void showRightSlideViewForState(long state);
    std::shared_ptr<LumoWorkbenchRightSideView> createRightSlideViewForState(long state);
    void didSeletedDetermineForItemParamVo(const std::shared_ptr<LumoTaskItemParamVo>& record, long state);
    void showPostSubjectView();
    static long long changeNameToTypeByTitle(const std::string& title);
    void getFormBySysFormDic(const foundation::Json& entry);
    void pushViewControllerForNavicationItemTitle(const std::string& title, long long type);

    bool answersBackDatas() const override { return true; }
    void backDatas(const std::vector<std::string>& items) override;
    bool answersBackUpdateConstraintsForObject() const override { return true; }
    void backUpdateConstraintsForObject(LumoMixTaskChangeTypeViewController& picker) override;

protected:
    // Two tabs {name, class, page code}, names localized.
    static foundation::Json tabs(std::initializer_list<std::array<const char*, 3>> entries);
    // The chooser's options, the first one selected.
    static foundation::Json options(std::initializer_list<const char*> texts);
    static foundation::Json pageDictionary(long long type, bool badge, const char* sentCell, const char* receivedCell);

    bool isShowButton_ = false;
    foundation::Json configs_ = foundation::Json::array();
    std::vector<LumoWorkbenchSideRow> types_;
    foundation::Json chooseDatas_ = foundation::Json::array();
    long long workBenchType_ = 0;

private:
    void addPostButton();
    void postButtonTapped();
    void showPostButtonTurned();
    std::shared_ptr<LumoWorkbenchRightSideView>& panelOfTab(long state);

    long index_ = 0;
    std::string query_;
    std::shared_ptr<kit::Button> reportButton_;
    std::shared_ptr<LumoWorkbenchRightSideView> leftSideView_;
    std::shared_ptr<LumoWorkbenchRightSideView> rightSideView_;
};

#define LUMO_WORKBENCH_PAGE(Type)                                                                                      \
    class Type : public LumoBaseWorkbenchSegmentedPageViewController {                                              \
        LUMO_OBJECT_WITH_BASE(Type, #Type, LumoBaseWorkbenchSegmentedPageViewController)                             \
    public:                                                                                                            \
        Type();                                                                                                        \
        void viewDidLoad() override;                                                                                   \
    };

LUMO_WORKBENCH_PAGE(LumoWorkbenchStorePatrolViewController)
LUMO_WORKBENCH_PAGE(LumoWorkbenchSalesViewController)
LUMO_WORKBENCH_PAGE(LumoWorkbenchRegularMeetingViewController)
LUMO_WORKBENCH_PAGE(LumoWorkbenchReportViewController)
LUMO_WORKBENCH_PAGE(LumoWorkbenchSignInViewController)
LUMO_WORKBENCH_PAGE(LumoWorkbenStatisticsViewController)
#undef LUMO_WORKBENCH_PAGE

class LumoWorkbenchStoreViewController : public LumoBaseWorkbenchSegmentedPageViewController {
    LUMO_OBJECT_WITH_BASE(
        LumoWorkbenchStoreViewController, "LumoWorkbenchStoreViewController", LumoBaseWorkbenchSegmentedPageViewController)
public:
    static constexpr unsigned long kStatisticsItemType = 8;
    LumoWorkbenchStoreViewController();
    void viewDidLoad() override;
    // Type 8 ("统计") pushes the statistics page; no page shows that item.
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
};

// The option chooser of the filter panel, titled "选择".
class LumoWorkbenchChooseLocationViewController : public LumoMixTaskChangeTypeViewController {
    LUMO_OBJECT_WITH_BASE(LumoWorkbenchChooseLocationViewController, "LumoWorkbenchChooseLocationViewController",
        LumoMixTaskChangeTypeViewController)
public:
    using LumoMixTaskChangeTypeViewController::LumoMixTaskChangeTypeViewController;
    static std::shared_ptr<LumoWorkbenchChooseLocationViewController> initWithDatas(
        foundation::Json datas, unsigned long containersType);
    void viewDidLoad() override;
};
