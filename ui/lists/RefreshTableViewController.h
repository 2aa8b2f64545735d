#pragma once

// The base of every paged, refreshable list screen. It owns one table that fills the screen below
// the navigation bar and, around it, an optional pull-to-refresh control (page 1), the load-more
// footer (the next page), a centred indicator for the first load, an image for an empty list
// and an optional back-to-top button; it keeps the page number and fixes the order of the steps
// of every page load.
//
// A list screen derives from it, sets its switches before calling the base viewDidLoad (or in
// its constructor), and overrides:
// - queryDataSourceIsLoadMore: sets the page number (1, or the previous one plus 1 for a
//   further page), starts its request, and ends it in successResultWithJson or
//   failureResultIsLoadMore;
// - parseResultWithJson: replaces or appends its rows and calls dealWithDataSource with the
//   page's rows;
// - the table's data source (numberOfRows, cellForRow) and any other table delegate answers.
// A screen class takes part in the class registry with LUMO_OBJECT_WITH_BASE(Type, "Name",
// RefreshTableViewController) in its body.
//
// What it guarantees:
// - Views are touched on the main thread only. The first query may run on the serial
//   "initiate cources" queue; success and failure may be reported from any thread; their view
//   work is queued on the main queue in call order (done at once when already on it).
// - The centred indicator spins from the first load until the first answer's success or failure
//   step has run, also when the query answers at once; a first load whose queue's turn comes
//   only after an answer step has run (a screen that loads by itself) starts none.
// - A further page that fails or comes back empty leaves the page number where it was before
//   that page was asked for, so the next pull asks for the same page again and none is skipped.
// - The load-more handler and the table hold the screen weakly; a queued success or failure
//   step holds it until it has run.
#include "ui/lists/LumoTableView.h"
#include "ui/lists/LumoTableViewPage.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/loop/Signal.h"
#include "platform/kit/GestureRecognizer.h"
#include "platform/net/Forward.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/ViewController.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace kit {
class ActivityIndicator;
class Button;
class Control;
class ImageView;
class RefreshControl;
} // namespace kit

// How RefreshTableViewController::takePage reads a page's answer.
struct LumoPageRules {
    // The answer's key of the page's rows.
    const char* key = "result";
    // Whether a false "flag" ends the page: its "msg" shows as a toast, the rows stay and
    // nothing reaches the page step.
    bool checksFlag = false;
    // With checksFlag: the toast shows also when the answer has no message.
    bool toastsEmptyMessage = false;
    // With checksFlag: page 1's rows go before the flag is read, also when it is false.
    bool clearsBeforeFlag = false;
    // With checksFlag: a failed further page takes the failure step, so the next pull asks
    // for the same page again.
    bool failsFurtherPage = false;
};

class RefreshTableViewController : public kit::ViewController,
                                   public foundation::Object,
                                   public kit::TableViewDelegate,
                                   public kit::TableViewDataSource,
                                   public LumoTableViewPage {
    LUMO_OBJECT(RefreshTableViewController)
public:
    // Geometry of the screen, in points.
    static constexpr double kBarsHeight = 64;    // status and navigation bar
    static constexpr double kTabBarHeight = 49;
    static constexpr double kTopButtonSize = 50;
    static constexpr double kTopButtonThreshold = 550; // content offset above which it shows
    static constexpr double kNoMoreOverlaySeconds = 1.618;
    // The class name of the application's tab bar controller, whose tab roots get a shorter table.
    static constexpr const char* kTabBarControllerClassName = "LumoTabBarController";
    // The label of the queue the first query starts on.
    static constexpr const char* kFirstLoadQueueLabel = "initiate cources";

    RefreshTableViewController() = default;
    ~RefreshTableViewController() override;

    // Switches, read by viewDidLoad (showsPushToRefresh also by the success and page steps).
    bool showsPullToRefresh() const { return showsPullToRefresh_; }
    void setShowsPullToRefresh(bool on) { showsPullToRefresh_ = on; }
    bool showsPushToRefresh() const { return showsPushToRefresh_; }
    void setShowsPushToRefresh(bool on) { showsPushToRefresh_ = on; }
    bool isGroupedTableView() const { return isGroupedTableView_; }
    void setIsGroupedTableView(bool on) { isGroupedTableView_ = on; }
    bool isShowTopButton() const { return isShowTopButton_; }
    void setIsShowTopButton(bool on) { isShowTopButton_ = on; }

    // The page last asked for; set by the subclass's query. Safe from any thread.
    std::int64_t pageNumber() const { return pageNumber_.load(); }
    void setPageNumber(std::int64_t page) { pageNumber_.store(page); }

    // The parts, made by viewDidLoad (the control and the button only when switched on).
    const std::shared_ptr<LumoTableView>& tableView() const { return tableView_; }
    // As a page of a container, which sizes the table and switches its scroll-to-top.
    kit::TableView* pageTableView() const override { return tableView_.get(); }
    const std::shared_ptr<kit::ActivityIndicator>& activityIndicatorView() const { return activityIndicatorView_; }
    const std::shared_ptr<kit::RefreshControl>& pullToRefreshControl() const { return pullToRefreshControl_; }
    const std::shared_ptr<kit::Button>& ToTopButton() const { return ToTopButton_; }
    const std::shared_ptr<kit::ImageView>& noContentImageView() const { return noContentImageView_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // --- The steps of a page load, in the order a load meets them ------------------------------

    // Stops the centred indicator, then queryDataSourceIsLoadMore with the same flag.
    virtual void reloadTableViewDataSourceIsLoadMore(bool isLoadMore);
    // The subclass's request for page 1 (false) or the next page (true). The base does nothing.
    virtual void queryDataSourceIsLoadMore(bool isLoadMore);
    // The success step: the subclass's request answered. Any thread.
    virtual void successResultWithJson(const foundation::Json& json, bool isLoadMore);
    // The subclass reads an answer on the main thread, before the table reloads. The base does
    // nothing.
    virtual void parseResultWithJson(const foundation::Json& json, bool isLoadMore);
    // The page step: how many rows the answered page had. Main thread, normally from
    // parseResultWithJson.
    void dealWithDataSource(std::size_t count, bool isLoadMore);
    template <class Rows>
        requires requires(const Rows& rows) { std::size(rows); }
    void dealWithDataSource(const Rows& rows, bool isLoadMore)
    {
        dealWithDataSource(static_cast<std::size_t>(std::size(rows)), isLoadMore);
    }
    void dealWithDataSource(const foundation::Json& rows, bool isLoadMore)
    {
        dealWithDataSource(rows.is_array() ? rows.size() : std::size_t{0}, isLoadMore);
    }
    // The failure step: the subclass's request failed (after any message of its own). Any thread.
    virtual void failureResultIsLoadMore(bool isLoadMore);
    // Ends the refresh animation of a direction: the footer (true) or the pull-down (false).
    void doneLoadingTableViewData(bool isLoadMore);
    // The first load: page 1 with the centred indicator. Screens that change a filter call it
    // again to start over. Any thread.
    void requestForTheFirstTime();
    // The pull-to-refresh control's action: reloads page 1.
    virtual void pullToRefresh();

    // The usual query: sets the page number (1, or the next one when loading more), hands it to
    // `send` (on the thread of the query), and ends the load in the success or failure step. The
    // callbacks hold the screen weakly, so an answer after the screen went away does nothing.
    using PageSuccess = std::function<void(const foundation::Json& answer)>;
    using PageFailure = std::function<void(const net::Error& error, bool reachable)>;
    using PageSend = std::function<void(std::int64_t page, PageSuccess success, PageFailure failure)>;
    void queryPage(bool isLoadMore, const PageSend& send);
    // The two ends of a query made by hand: they hold the screen weakly and lead to the success
    // or failure step.
    PageSuccess pageSuccess(bool isLoadMore);
    PageFailure pageFailure(bool isLoadMore);
    // queryPage for a list that keeps an offline copy of its first page under `code`: every
    // answer to page 1 is kept as the signed-in user's copy, and when page 1 fails without a
    // network that user's copy, if any, goes to the success step as page 1. A further page that
    // fails uses no copy (it would repeat the first page's rows).
    void queryPageKeepingCopy(bool isLoadMore, const std::string& code, const PageSend& send);

    // --- Taking a page ---------------------------------------------------------------------

    using PageRules = LumoPageRules;
    // Whether the answer counts as a page under the rules; shows the answer's message when it
    // does not (page 1's rows go first when the rules say so).
    bool acceptsPage(const foundation::Json& answer, bool isLoadMore, const PageRules& rules);
    // The page's rows of the answer: the array under the rules' key, or an empty array.
    static const foundation::Json& pageRows(const foundation::Json& answer, const PageRules& rules);
    // The common page step of a list: checks the answer under the rules, replaces (page 1) or
    // extends `rows` with mapOne of each element of the page, and hands the page's length to
    // dealWithDataSource. mapOne returns the row; an element it maps to nothing (a null pointer
    // or an empty optional) is left out of `rows` but still counts towards the page. False when
    // the answer was not taken.
    template <class Row, class MapOne>
    bool takePage(const foundation::Json& answer, bool isLoadMore, std::vector<Row>& rows, MapOne&& mapOne,
        const PageRules& rules = {})
    {
        if (!isLoadMore && rules.checksFlag && rules.clearsBeforeFlag)
            rows.clear();
        if (!acceptsPage(answer, isLoadMore, rules))
            return false;
        if (!isLoadMore)
            rows.clear();
        const foundation::Json& page = pageRows(answer, rules);
        for (const foundation::Json& element : page) {
            auto mapped = mapOne(element);
            using Mapped = decltype(mapped);
            if constexpr (requires { mapped.has_value(); *mapped; }) {
                if (mapped)
                    rows.push_back(std::move(*mapped));
            } else if constexpr (requires { typename Mapped::element_type; }) {
                if (mapped)
                    rows.push_back(std::move(mapped));
            } else {
                rows.push_back(std::move(mapped));
            }
        }
        dealWithDataSource(page.size(), isLoadMore);
        return true;
    }

    // --- For subclasses ----------------------------------------------------------------------

    // The footer's empty state ("暂无任何内容") with loading more switched off.
    void showsEmptyDataTips();
    void hiddenNoContentImageView();
    // True removes the table's separators; false leaves them.
    void selectStyleNone(bool none);
    // Keyboard notifications, for screens that register them with the default centre; they call
    // the two hooks below.
    void keyboardWillShow(const foundation::Notification& notification);
    void keyboardWillHide(const foundation::Notification& notification);
    virtual void keyboardWillShowWithKeyboardHeight(double height, double duration);
    virtual void keyboardWillHideWithDuration(double duration);
    // A tap recogniser on the screen's view (cancelling touches in it, the delegate held weakly);
    // each subscriber gets every recognised tap on the main thread.
    foundation::Signal<std::shared_ptr<kit::GestureRecognizer>> addHideKeyboardGestureRecognizerByNumberOfTouchesRequired(
        int touches, int taps, const std::shared_ptr<kit::GestureRecognizerDelegate>& delegate);
    // The back-to-top button's action: row 0 of section 0 to the top, animated.
    void sendToTop();

    // Fades the back-to-top button; an override that skips the base loses the fading.
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;

protected:
    // The generic rows of subclasses that keep them here; the base neither makes nor reads them.
    std::vector<std::shared_ptr<foundation::Object>> dataSources;

private:
    void buildTable(double width, double height);
    bool isTabRoot() const;
    void addPushToRefresh();
    void initDataSource();
    void startIndicator();
    void stopIndicatorIfSpinning();
    void showNoMoreContentOverlay();
    // Puts the no-content image in the middle of the table below its header; false when the
    // header leaves no room for it.
    bool placeNoContentImageView();
    std::shared_ptr<RefreshTableViewController> self();

    bool showsPullToRefresh_ = false;
    bool showsPushToRefresh_ = false;
    bool isGroupedTableView_ = false;
    bool isShowTopButton_ = false;
    std::atomic<std::int64_t> pageNumber_{0};
    // A further page in flight: the page number before it was asked for and the one asked for.
    struct FurtherPage {
        std::int64_t before = 0;
        std::int64_t asked = 0;
    };
    std::optional<FurtherPage> furtherPage_;
    // Answer steps (success or failure) run so far, and their count when the first load was
    // queued: main thread.
    std::uint64_t answerSteps_ = 0;
    std::uint64_t answerStepsAtFirstLoad_ = 0;

    std::shared_ptr<LumoTableView> tableView_;
    std::shared_ptr<kit::ActivityIndicator> activityIndicatorView_;
    std::shared_ptr<kit::RefreshControl> pullToRefreshControl_;
    std::shared_ptr<kit::Button> ToTopButton_;
    std::shared_ptr<kit::ImageView> noContentImageView_;
};
