#pragma once

// The base of the workbench item lists: a paged list of five items a page under the name search
// bar, in one of two modes. Normal mode pages with pageNumber and sends no filter; search mode
// (after a name search with the search key, or a filter confirmed on the page) pages with
// searchPage and sends voCache. Clearing the search text returns to normal mode with the rows
// shown before the search; a send (NotificationWorkbenchForUpdateResult) or a recall reloads
// normal page 1, leaving search mode. A failed page keeps the rows and the load-more state; the
// empty-content picture shows only while there are no rows. A tapped row opens the item's
// report screen (LumoWorkbenchReportScreens). Received and sent lists differ in their request,
// cell class (from the page dictionary: {"0": type, "1": badge flag, "2": sent cell,
// "3": received cell}) and the reload on sending.
#include "workbench/LumoTaskItemParamVo.h"
#include "workbench/LumoWorbenchSearchView.h"
#include "workbench/LumoWorkbenchReportScreens.h"
#include "workbench/LumoWorkbenchTaskItems.h"

#include "api/LumoTransferKeeper.h"
#include "ui/lists/RefreshTableViewController.h"
#include "ui/pagers/LumoWorkbenchSearchPage.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class LumoBaseWorkbenchSearchViewController : public RefreshTableViewController,
                                              public LumoWorkbenchSearchPage,
                                              public LumoWorbenchSearchViewDelegate,
                                              public LumoWorkbenchReportDetailsViewControllerDelegate,
                                              public kit::GestureRecognizerDelegate {
    LUMO_OBJECT_WITH_BASE(
        LumoBaseWorkbenchSearchViewController, "LumoBaseWorkbenchSearchViewController", RefreshTableViewController)
public:
    static constexpr const char* NotificationWorkbenchForUpdateResult = "NotificationWorkbenchForUpdateResult";
    static constexpr const char* kReportDetailsTitle = "报告详情";
    using Item = std::shared_ptr<LumoWorkbenchTaskItems>;

    LumoBaseWorkbenchSearchViewController() = default;

    void viewDidLoad() override;

    // The page's links.
    void setBaseSegmentedControllerDictionary(const foundation::Json& dictionary) override;
    const foundation::Json& baseSegmentedControllerDictionary() const { return dictionary_; }
    void setDelegate(const std::weak_ptr<LumoBaseWorkbenchSearchViewControllerDelegate>& delegate) override;
    void setTableViewHeight(double height) override;
    double tableViewHeight() const { return tableViewHeight_; }

    // The page dictionary's workbench type (key "0"), badge flag (key "1") and cell class name.
    long long pageType() const;
    bool pageShowsBadge() const;

    // Search state.
    bool isSearchList() const { return isSearchList_; }
    void setIsSearchList(bool on) { isSearchList_ = on; }
    void updateSearchForState(bool on) { isSearchList_ = on; }
    void updateState() { isSearchList_ = true; }
    long long searchPage() const { return searchPage_; }
    void updateSearchPageForIsLoadMore(bool isLoadMore) { searchPage_ = isLoadMore ? searchPage_ + 1 : 1; }
    const std::shared_ptr<LumoTaskItemParamVo>& voCache() const { return voCache_; }
    void setVoCache(std::shared_ptr<LumoTaskItemParamVo> record) { voCache_ = std::move(record); }
    bool isMySend() const { return isMySend_; }
    bool isStartSearch() const { return isStartSearch_; }
    // Whether the page of the current mode is 2 or more.
    bool isLoadMore() const;

    const std::vector<Item>& datas() const { return datas_; }
    const std::vector<Item>& dataCache() const { return dataCache_; }
    const std::shared_ptr<LumoWorbenchSearchView>& searchView() const { return searchView_; }
    const Item& item() const { return item_; }

    // The request of a page: the subclasses'. The base sends nothing.
    virtual void requestDataForTaskItemParamVo(
        const std::shared_ptr<LumoTaskItemParamVo>& record, long long page, bool isLoadMore);
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    void failureResultIsLoadMore(bool isLoadMore) override;
    // The name search of the lists: the rows set aside, the text in voCache, search page 1.
    void updateDidChangeText(const std::string& text);

    // The search bar.
    void textFieldWillShow(kit::TextField& field) override;
    void textFieldDidEnded(kit::TextField& field) override;
    void textFieldDidSelectedRuturn(kit::TextField& field) override;
    // The keyboard tap takes touches only while the search field is being edited.
    bool gestureRecognizerShouldReceiveTouch(kit::GestureRecognizer& recognizer, const kit::Touch& touch) override;

    // The sent report details.
    void deleteTaskItem(const Item& item) override;
    void withdrawalTaskItem(const Item& item) override;

    long numberOfSections(kit::TableView&) override { return 1; }
    long numberOfRows(kit::TableView&, long) override { return long(datas_.size()); }
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

protected:
    // Sends a list page for the type and record and reads its answer.
    void sendItemPage(const std::shared_ptr<LumoTaskItemParamVo>& record, long long page, bool isLoadMore);
    // Normal page 1 again, out of search mode (after a send or a recall).
    void reloadNormalFirstPage();
    // The cell of the row (for the cell and for the height).
    std::shared_ptr<kit::TableViewCell> makeRowCell(kit::TableView& table, long row);
    // The bar's text: a search when the search key was pressed with a non-blank text.
    void searchText(const std::string& text);
    // The bar's text after a backspace: a blank text ends search mode with the earlier rows.
    virtual void searchCleared(const std::string& text);
    // Whether the list shows rows.
    virtual bool hasRows() const { return !datas_.empty(); }

    bool isMySend_ = false;
    std::vector<Item> datas_;
    std::vector<Item> dataCache_;
    std::shared_ptr<LumoTaskItemParamVo> voCache_;
    std::function<void(const std::string&)> didTextFieldChange_;
    std::weak_ptr<LumoBaseWorkbenchSearchViewControllerDelegate> delegate_;
    LumoTransferKeeper transfers_;

private:
    foundation::Json dictionary_;
    double tableViewHeight_ = 0;
    bool isSearchList_ = false;
    bool isStartSearch_ = false;
    bool isEditing_ = false;
    long long searchPage_ = 1;
    Item item_;
    std::shared_ptr<LumoWorbenchSearchView> searchView_;
};

class LumoWorkbenchMyReceivedViewController : public LumoBaseWorkbenchSearchViewController {
    LUMO_OBJECT_WITH_BASE(LumoWorkbenchMyReceivedViewController, "LumoWorkbenchMyReceivedViewController",
        LumoBaseWorkbenchSearchViewController)
public:
    void viewDidLoad() override;
    void requestDataForTaskItemParamVo(
        const std::shared_ptr<LumoTaskItemParamVo>& record, long long page, bool isLoadMore) override;
};

class LumoWorkbenchMySentViewController : public LumoBaseWorkbenchSearchViewController {
    LUMO_OBJECT_WITH_BASE(
        LumoWorkbenchMySentViewController, "LumoWorkbenchMySentViewController", LumoBaseWorkbenchSearchViewController)
public:
    LumoWorkbenchMySentViewController();
    ~LumoWorkbenchMySentViewController() override;
    void viewDidLoad() override;
    void requestDataForTaskItemParamVo(
        const std::shared_ptr<LumoTaskItemParamVo>& record, long long page, bool isLoadMore) override;

private:
    foundation::NotificationCenter::Token observer_ = 0;
};

// The tabs of the statistics page: lists that send nothing, so they stay empty.
class LumoWorkbenWeekStatisticsViewController : public LumoBaseWorkbenchSearchViewController {
    LUMO_OBJECT_WITH_BASE(LumoWorkbenWeekStatisticsViewController, "LumoWorkbenWeekStatisticsViewController",
        LumoBaseWorkbenchSearchViewController)
};

class LumoWorkbenchMonthStatisticsViewController : public LumoBaseWorkbenchSearchViewController {
    LUMO_OBJECT_WITH_BASE(LumoWorkbenchMonthStatisticsViewController, "LumoWorkbenchMonthStatisticsViewController",
        LumoBaseWorkbenchSearchViewController)
};

// A plain row of the statistics list; it shows nothing of its own.
class LumoWorkbenchStatisticsCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;
};

class LumoWorkbenchAllStatisticsViewController : public LumoBaseWorkbenchSearchViewController {
    LUMO_OBJECT_WITH_BASE(LumoWorkbenchAllStatisticsViewController, "LumoWorkbenchAllStatisticsViewController",
        LumoBaseWorkbenchSearchViewController)
public:
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override { return 44; }
};
