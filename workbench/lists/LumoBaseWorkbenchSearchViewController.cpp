/*
 * Runs the paged workbench lists: a query picks normal or search mode, the subclass sends it
 * through sendItemPage, and the answer fills the rows in parseResultWithJson. The search key arms
 * a search, searchText then consumes that and hands the text to updateDidChangeText, and a blanked
 * text brings the set-aside rows back. The received and sent lists share this flow and differ by
 * isMySend_, which picks the request, the cell class and the details screen. Both set that flag
 * and their search record before the base viewDidLoad, because the first load begins there.
 */
#include "workbench/lists/LumoBaseWorkbenchSearchViewController.h"

#include "workbench/LumoWorkbenchBaseCell.h"
#include "workbench/LumoWorkbenchRequest.h"


#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/foundation/loop/WeakBind.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/View.h"

namespace {

// Registers the list classes while statics are initialised; the comma operator drops the call's
// result and stores true. Tabs name their list class as text, so a new list that a tab names needs
// registering too.
const bool lumoWorkbenchListsRegistered = (foundation::registerClasses<LumoBaseWorkbenchSearchViewController,
                                               LumoWorkbenchMyReceivedViewController, LumoWorkbenchMySentViewController,
                                               LumoWorkbenWeekStatisticsViewController, LumoWorkbenchMonthStatisticsViewController,
                                               LumoWorkbenchAllStatisticsViewController>(),
    true);

// True for an empty text and for spaces alone: "  " is blank, " a" is not. Just the space
// character counts, so a tab is text.
bool isBlankText(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

} // namespace

void LumoBaseWorkbenchSearchViewController::viewDidLoad()
{
    (void)lumoWorkbenchListsRegistered;
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    setIsGroupedTableView(false);
    RefreshTableViewController::viewDidLoad();
    searchPage_ = 1;
    isStartSearch_ = false;
    selectStyleNone(true);
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    // Callbacks get the list through this weak lookup, so one that fires after the list is gone
    // does nothing. A strong capture would tie the list to the search view it owns.
    auto self = [weak] { return std::dynamic_pointer_cast<LumoBaseWorkbenchSearchViewController>(weak.lock()); };
    searchView_ = LumoWorbenchSearchView::signal_showSearchForButtonSelectBlock(
        [self](kit::Button& button) {
            auto list = self();
            if (!list)
                return;
            // The delegate is asked first whether it handles the button. isMySend_ goes along as
            // JSON, so the receiver can tell which of the two lists asked.
            if (auto delegate = list->delegate_.lock(); delegate && delegate->answersSelectButton())
                delegate->selectButton(&button, foundation::Json(list->isMySend_));
        },
        [self](const std::string& text) {
            if (auto list = self())
                list->searchText(text);
        },
        std::dynamic_pointer_cast<LumoBaseWorkbenchSearchViewController>(shared_from_this()),
        [self](const std::string& text) {
            if (auto list = self())
                list->searchCleared(text);
        });
    tableView()->setTableHeaderView(searchView_);
    // A single tap with one finger closes the keyboard. gestureRecognizerShouldReceiveTouch gates
    // it, so outside editing this recognizer does not take the touches meant for rows.
    addHideKeyboardGestureRecognizerByNumberOfTouchesRequired(
        1, 1, std::dynamic_pointer_cast<LumoBaseWorkbenchSearchViewController>(shared_from_this()))
        .subscribe([self](const std::shared_ptr<kit::GestureRecognizer>&) {
            if (auto list = self())
                list->view()->endEditing(true);
        });
}

void LumoBaseWorkbenchSearchViewController::setBaseSegmentedControllerDictionary(const foundation::Json& dictionary)
{
    dictionary_ = dictionary;
}

void LumoBaseWorkbenchSearchViewController::setDelegate(
    const std::weak_ptr<LumoBaseWorkbenchSearchViewControllerDelegate>& delegate)
{
    delegate_ = delegate;
}

// While there is no table the height is just stored. With a table, its position and width stay and
// only the height changes.
void LumoBaseWorkbenchSearchViewController::setTableViewHeight(double height)
{
    tableViewHeight_ = height;
    if (tableView()) {
        auto frame = tableView()->frame();
        tableView()->setFrame({frame.x(), frame.y(), frame.width(), height});
    }
}

long long LumoBaseWorkbenchSearchViewController::pageType() const
{
    return foundation::JsonReader(dictionary_)["0"].integerValue();
}

bool LumoBaseWorkbenchSearchViewController::pageShowsBadge() const
{
    return foundation::JsonReader(dictionary_)["1"].boolValue();
}

bool LumoBaseWorkbenchSearchViewController::isLoadMore() const
{
    // Each mode has its own page counter, so the answer follows isSearchList_: search page 3
    // counts as more even when the normal counter is still at 1.
    return (isSearchList_ ? searchPage_ : pageNumber()) >= 2;
}

void LumoBaseWorkbenchSearchViewController::requestDataForTaskItemParamVo(
    const std::shared_ptr<LumoTaskItemParamVo>&, long long, bool)
{
}

// Advances the counter of the current mode before sending. In search mode at page 2, loading more
// asks for page 3 and a refresh asks for page 1, both with voCache_ so the filter carries on;
// normal mode sends a null record.
void LumoBaseWorkbenchSearchViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    if (isSearchList_) {
        updateSearchPageForIsLoadMore(isLoadMore);
        requestDataForTaskItemParamVo(voCache_, searchPage_, isLoadMore);
        return;
    }
    setPageNumber(isLoadMore ? pageNumber() + 1 : 1);
    requestDataForTaskItemParamVo(nullptr, pageNumber(), isLoadMore);
}

void LumoBaseWorkbenchSearchViewController::sendItemPage(
    const std::shared_ptr<LumoTaskItemParamVo>& record, long long page, bool isLoadMore)
{
    // The page's own type holds unless it is -1. Then, in search mode, a non-empty commentState
    // replaces it: a value of 18 sends type 18, while an empty one keeps -1.
    long long type = pageType();
    // The reports page lists all three report types; its filter may choose one.
    if (type == -1 && isSearchList_ && record && !record->commentState.str().empty())
        type = foundation::Value(record->commentState).integerValue();
    // Both requests take the same arguments, so one function pointer serves for the received and
    // the sent list.
    const auto send = isMySend_ ? &LumoWorkbenchRequest::GetSendTaskItemByType
                                : &LumoWorkbenchRequest::GetReceiveTaskItemByType;
    // The request sends a copy, so the record it carries cannot change under it.
    transfers_.keep(send(type, record ? record->copy() : nullptr, foundation::Value(page),
        pageSuccess(isLoadMore), pageFailure(isLoadMore)));
}

void LumoBaseWorkbenchSearchViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    const auto answer = LumoWorkbenchTaskItemsJSONModel::fromAnswer(json);
    // A first page replaces the rows, even when the answer could not be read and nothing follows;
    // a later page is appended.
    if (!isLoadMore)
        datas_.clear();
    std::size_t count = 0;
    if (answer) {
        // Null entries are dropped, so code reading datas_ may dereference its items. Five entries
        // with one null add four rows and give a count of 4.
        for (const auto& item : answer->result)
            if (item) {
                datas_.push_back(item);
                ++count;
            }
    }
    hiddenNoContentImageView();
    dealWithDataSource(count, isLoadMore);
    // The count covers this page alone. A later page can add 0 rows to a filled list, and the
    // empty picture must stay hidden then.
    if (!datas_.empty())
        hiddenNoContentImageView();
}

void LumoBaseWorkbenchSearchViewController::failureResultIsLoadMore(bool isLoadMore)
{
    RefreshTableViewController::failureResultIsLoadMore(isLoadMore);
    // The rows and the load-more state stay; an empty list shows its picture.
    if (!hasRows())
        foundation::RunLoop::main().post(foundation::bindWeak(weak_from_this(), [this] {
            // Checked again because rows may have arrived between the post and this run. The weak
            // binding skips the call when the list is gone.
            if (!hasRows())
                dealWithDataSource(std::size_t{0}, false);
        }));
}

// Needs the flag set by the search key and a handler in didTextFieldChange_, which the received
// and sent lists install. Text that arrives without both is ignored, so plain typing sends no
// request.
void LumoBaseWorkbenchSearchViewController::searchText(const std::string& text)
{
    if (!isStartSearch_ || !didTextFieldChange_)
        return;
    if (isBlankText(text)) {
        // The search key with a blank text starts nothing, and later typing does not either.
        isStartSearch_ = false;
        return;
    }
    if (activityIndicatorView())
        activityIndicatorView()->startAnimating();
    if (auto delegate = delegate_.lock(); delegate && delegate->answersTextSignal())
        delegate->textSignalForText(text);
    // Search mode is on before the handler sends page 1, so later paging uses searchPage_. The
    // flag is cleared afterwards, and the next search needs the search key again.
    isSearchList_ = true;
    didTextFieldChange_(text);
    isStartSearch_ = false;
}

void LumoBaseWorkbenchSearchViewController::searchCleared(const std::string& text)
{
    // Acts only on a blank text in search mode, so deleting part of a name leaves the results
    // alone. The rows come from dataCache_ without a request.
    if (!isBlankText(text) || !isSearchList_)
        return;
    datas_ = dataCache_;
    isSearchList_ = false;
    if (tableView())
        tableView()->reloadData();
    if (datas_.empty())
        dealWithDataSource(std::size_t{0}, false);
    else
        hiddenNoContentImageView();
}

void LumoBaseWorkbenchSearchViewController::updateDidChangeText(const std::string& text)
{
    // The rows are copied before the clear, since searchCleared restores them from here.
    dataCache_ = datas_;
    datas_.clear();
    // An existing record is reused and only its queryCond changes, so filter values already in it
    // are sent together with the name.
    if (!voCache_)
        voCache_ = LumoTaskItemParamVo::initWithQueryCond("");
    voCache_->queryCond = text;
    searchPage_ = 1;
    requestDataForTaskItemParamVo(voCache_, 1, false);
}

void LumoBaseWorkbenchSearchViewController::textFieldWillShow(kit::TextField&) { isEditing_ = true; }

void LumoBaseWorkbenchSearchViewController::textFieldDidEnded(kit::TextField&) { isEditing_ = false; }

// Only arms the search; searchText does the work and resets the flag.
void LumoBaseWorkbenchSearchViewController::textFieldDidSelectedRuturn(kit::TextField&) { isStartSearch_ = true; }

bool LumoBaseWorkbenchSearchViewController::gestureRecognizerShouldReceiveTouch(kit::GestureRecognizer&, const kit::Touch&)
{
    return isEditing_;
}

void LumoBaseWorkbenchSearchViewController::deleteTaskItem(const Item& item)
{
    if (!item)
        return;
    // Compares pointers, not contents: the caller must pass the same shared item that the list
    // holds, as didSelectRow hands it to the details screen. Another object with equal fields
    // removes nothing.
    std::erase(datas_, item);
    if (tableView())
        tableView()->reloadData();
}

void LumoBaseWorkbenchSearchViewController::withdrawalTaskItem(const Item&) { reloadNormalFirstPage(); }

void LumoBaseWorkbenchSearchViewController::reloadNormalFirstPage()
{
    // Search mode ends before the request, so the next load-more uses the normal counter: page 1
    // here, then page 2.
    isSearchList_ = false;
    setPageNumber(1);
    requestDataForTaskItemParamVo(nullptr, 1, false);
}

std::shared_ptr<kit::TableViewCell> LumoBaseWorkbenchSearchViewController::makeRowCell(kit::TableView& table, long row)
{
    const std::string className
        = foundation::JsonReader(dictionary_)[isMySend_ ? "2" : "3"].stringValue();
    // The badge flag is given when a cell is made, so cells with and without it need separate
    // reuse names, such as "LumoWorkbenchMySendCell+badge".
    const std::string identifier = className + (pageShowsBadge() ? "+badge" : "");
    auto cell = std::dynamic_pointer_cast<LumoWorkbenchBaseCell>(table.dequeueReusableCell(identifier));
    if (!cell)
        cell = LumoWorkbenchBaseCell::makeCell(className, identifier, pageShowsBadge());
    // A class name that yields no workbench cell gives a plain one, because heightForRow
    // dereferences the result at once.
    if (!cell)
        return std::make_shared<kit::TableViewCell>();
    // datas_ can shrink before the table reloads, as when updateDidChangeText clears it, so the
    // row is checked; a row out of range gets no data set here.
    if (row >= 0 && std::size_t(row) < datas_.size())
        cell->setData(datas_[std::size_t(row)]);
    return cell;
}

std::optional<double> LumoBaseWorkbenchSearchViewController::heightForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    // Measures a filled cell from the same path as cellForRow, so height and content come from the
    // same data.
    return makeRowCell(table, indexPath.row)->frame().height();
}

std::shared_ptr<kit::TableViewCell> LumoBaseWorkbenchSearchViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    return makeRowCell(table, indexPath.row);
}

void LumoBaseWorkbenchSearchViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    table.deselectRow(indexPath, true);
    const long row = indexPath.row;
    if (row < 0 || std::size_t(row) >= datas_.size())
        return;
    item_ = datas_[std::size_t(row)];
    const long long workbenchType = pageType();
    const auto& makers = LumoWorkbenchReportScreens::makers();
    std::shared_ptr<kit::ViewController> screen;
    // An item without a taskItemUserId opens the sendTask screen in either list. Otherwise the
    // sent list passes itself along as the delegate, through which the details screen can report a
    // deletion or a recall. A maker that is not set leaves the tap with no effect beyond the
    // deselection.
    if (item_->taskItemUserId.isNothing()) {
        if (makers.sendTask)
            screen = makers.sendTask(kReportDetailsTitle, item_);
    } else if (isMySend_) {
        if (makers.sentDetails)
            screen = makers.sentDetails(workbenchType, item_,
                std::dynamic_pointer_cast<LumoBaseWorkbenchSearchViewController>(shared_from_this()));
    } else if (makers.receivedDetails) {
        screen = makers.receivedDetails(workbenchType, item_);
    }
    if (screen)
        if (auto* navigation = navigationController())
            navigation->pushViewController(screen, true);
}

void LumoWorkbenchMyReceivedViewController::viewDidLoad()
{
    // Set before the base starts the first load, which reads them off the main thread.
    isMySend_ = false;
    voCache_ = LumoTaskItemParamVo::initWithQueryCond("");
    LumoBaseWorkbenchSearchViewController::viewDidLoad();
    // The handler is stored in the list itself, so it binds weakly; a strong reference would keep
    // the list alive forever.
    didTextFieldChange_ = foundation::bindWeak(
        weak_from_this(), [this](const std::string& text) { updateDidChangeText(text); });
}

void LumoWorkbenchMyReceivedViewController::requestDataForTaskItemParamVo(
    const std::shared_ptr<LumoTaskItemParamVo>& record, long long page, bool isLoadMore)
{
    sendItemPage(record, page, isLoadMore);
}

LumoWorkbenchMySentViewController::LumoWorkbenchMySentViewController() { isMySend_ = true; }

LumoWorkbenchMySentViewController::~LumoWorkbenchMySentViewController()
{
    // The token stays 0 if the view never loaded, and then there is nothing to remove.
    if (observer_)
        foundation::NotificationCenter::defaultCenter().removeObserver(observer_);
}

void LumoWorkbenchMySentViewController::viewDidLoad()
{
    // Set before the base starts the first load, which reads them off the main thread.
    isMySend_ = true;
    voCache_ = LumoTaskItemParamVo::initWithQueryCond("");
    LumoBaseWorkbenchSearchViewController::viewDidLoad();
    didTextFieldChange_ = foundation::bindWeak(
        weak_from_this(), [this](const std::string& text) { updateDidChangeText(text); });
    // The segmented page posts this after a report is sent. The list hears it once its view has
    // loaded, and then returns to normal page 1.
    observer_ = foundation::NotificationCenter::defaultCenter().addObserver(NotificationWorkbenchForUpdateResult,
        foundation::bindWeak(weak_from_this(), [this](const foundation::Notification&) { reloadNormalFirstPage(); }));
}

void LumoWorkbenchMySentViewController::requestDataForTaskItemParamVo(
    const std::shared_ptr<LumoTaskItemParamVo>& record, long long page, bool isLoadMore)
{
    sendItemPage(record, page, isLoadMore);
}

std::shared_ptr<kit::TableViewCell> LumoWorkbenchAllStatisticsViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath&)
{
    // The reuse name must match the one given to the new cell below, or no cell would be found for
    // reuse.
    auto cell = table.dequeueReusableCell("LumoWorkbenchStatisticsCell");
    return cell ? cell : std::make_shared<LumoWorkbenchStatisticsCell>(kit::TableViewCellStyle::Default, "LumoWorkbenchStatisticsCell");
}
