#include "ui/lists/RefreshTableViewController.h"

#include "ui/refresh/LumoPullToRefreshView.h"
#include "ui/refresh/LumoPushToRefreshView.h"
#include "ui/refresh/UIScrollViewLumoPullToRefresh.h"
#include "ui/refresh/UIScrollViewLumoPushToRefresh.h"
#include "ui/views/UIViewFrame.h"

#include "api/LumoNetworkRequest.h"
#include "app/common/LumoCommonMethod.h"
#include "app/common/LumoShellHooks.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/session/LumoUserOfflineCopy.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/Animation.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Keyboard.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/TabBarController.h"
#include "platform/kit/TapGestureRecognizer.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/controls/ControlSignals.h"
#include "platform/kit/lists/RefreshControl.h"
#include "platform/kit/overlays/ProgressHUD.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

constexpr double kIndicatorOffset = 48;
constexpr double kTopButtonRightMargin = 60;
constexpr double kTopButtonBottomMargin = 70;
constexpr double kTopButtonShownAlpha = 0.8;
constexpr double kTopButtonRestingAlpha = 0.9;
constexpr double kTopButtonFadingAlpha = 0.2;
constexpr double kTopButtonFadeSeconds = 1.5;
constexpr double kNoContentWidth = 70;
constexpr double kNoContentHeight = 102;
// The least space kept above and below the no-content image under a table header.
constexpr double kNoContentMargin = 10;
// An offline copy of page 1 replaces the code's earlier one.
constexpr unsigned kOfflineCopySceneType = 0;
constexpr double kOverlayOpacity = 0.6;
constexpr double kOverlayBottomDistance = 100;

// Runs view work now when on the main thread, else queues it there.
void onMainThread(foundation::Task work)
{
    if (foundation::RunLoop::isMainThread())
        work();
    else
        foundation::DispatchQueue::main().async(std::move(work));
}

// True while a message shows over the application's window.
bool listMessageShowing()
{
    const auto window = LumoShellHooks::applicationWindow();
    const auto hud = window ? kit::ProgressHUD::hudFor(*window) : nullptr;
    return hud && hud->isShowing() && hud->mode() != kit::ProgressHUD::Mode::Indeterminate;
}

} // namespace

RefreshTableViewController::~RefreshTableViewController() = default;

std::shared_ptr<RefreshTableViewController> RefreshTableViewController::self()
{
    return std::static_pointer_cast<RefreshTableViewController>(shared_from_this());
}

void RefreshTableViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    const auto screenSize = kit::Screen::main().size();
    const double width = screenSize.width;
    const double height = screenSize.height;

    setEdgesForExtendedLayout(kit::RectEdges::None);
    setExtendedLayoutIncludesOpaqueBars(false);
    setModalPresentationCapturesStatusBarAppearance(false);
    if (auto* navigation = navigationController())
        navigation->navigationBar().setTranslucent(false);

    view()->setBackgroundColor(graphics::Color::rgb(238, 238, 238));

    buildTable(width, height - kBarsHeight);
    if (isTabRoot())
        UIViewFrame::setHeight(*tableView_, height - kBarsHeight - kTabBarHeight);

    if (showsPullToRefresh_) {
        pullToRefreshControl_ = std::make_shared<kit::RefreshControl>();
        tableView_->addSubview(pullToRefreshControl_);
        pullToRefreshControl_->addAction(
            kit::ControlEvent::ValueChanged,
            [weak = std::weak_ptr(self())](kit::Control&) {
                if (auto screen = weak.lock())
                    screen->pullToRefresh();
            },
            this);
    }

    addPushToRefresh();

    activityIndicatorView_ = std::make_shared<kit::ActivityIndicator>(kit::ActivityIndicator::Style::Gray);
    activityIndicatorView_->setCenter({width / 2, (height - kBarsHeight - kIndicatorOffset) / 2});
    tableView_->addSubview(activityIndicatorView_);

    noContentImageView_ = UIViewFrame::initWithSize<kit::ImageView>({kNoContentWidth, kNoContentHeight});
    noContentImageView_->setImage(LumoBundleImage::named("tableview_no_content"));
    noContentImageView_->setHidden(true);
    UIViewFrame::setPosition(*noContentImageView_,
        {UIViewFrame::width(*tableView_) / 2, UIViewFrame::height(*tableView_) / 2}, {0.5, 0.5});
    tableView_->addSubview(noContentImageView_);

    if (isShowTopButton_) {
        ToTopButton_ = UIViewFrame::initWithSize<kit::Button>({kTopButtonSize, kTopButtonSize});
        UIViewFrame::setOrigin(*ToTopButton_,
            {width - kTopButtonRightMargin, height - kTabBarHeight - kBarsHeight - kTopButtonBottomMargin});
        ToTopButton_->setAlpha(0);
        ToTopButton_->layer().setCornerRadius(kTopButtonSize / 2);
        ToTopButton_->setBackgroundImage(LumoBundleImage::named("btn_top.png"), kit::ControlStates::Normal);
        ToTopButton_->setBackgroundImage(LumoBundleImage::named("btn_top_.png"), kit::ControlStates::Highlighted);
        ToTopButton_->addAction(
            kit::ControlEvent::TouchUpInside,
            [weak = std::weak_ptr(self())](kit::Control&) {
                if (auto screen = weak.lock())
                    screen->sendToTop();
            },
            this);
        // Above the table, not in it, so it does not scroll.
        view()->addSubview(ToTopButton_);
    }

    initDataSource();
}

void RefreshTableViewController::buildTable(double width, double height)
{
    const auto style = isGroupedTableView_ ? kit::TableViewStyle::Grouped : kit::TableViewStyle::Plain;
    tableView_ = std::make_shared<LumoTableView>(kit::Rect{0, 0, width, height}, style);
    UIViewFrame::setPosition(*tableView_, {0, 0}, {0, 0});
    const auto screen = self();
    tableView_->setDelegate(std::shared_ptr<kit::TableViewDelegate>(screen, static_cast<kit::TableViewDelegate*>(this)));
    tableView_->setDataSource(
        std::shared_ptr<kit::TableViewDataSource>(screen, static_cast<kit::TableViewDataSource*>(this)));
    tableView_->setBackgroundColor(graphics::Color::white());
    // A header that comes after an empty first page (a detail's own answer) pushes the no-content
    // picture below it, or away when it leaves no room.
    // The table holds only a weak reference back: it is the screen's own.
    tableView_->setAfterLayout([weak = std::weak_ptr(self())] {
        auto list = weak.lock();
        if (list && list->noContentImageView_ && !list->noContentImageView_->isHidden())
            list->noContentImageView_->setHidden(!list->placeNoContentImageView());
    });
    view()->addSubview(tableView_);
}

// A tab root is the first screen of one of the navigation stacks of the application window's
// root, when that root is exactly the registered tab bar controller class (not a derived one).
bool RefreshTableViewController::isTabRoot() const
{
    const auto* tabBarClass = foundation::Class::named(kTabBarControllerClassName);
    const auto window = LumoShellHooks::applicationWindow();
    if (!tabBarClass || !window)
        return false;
    const auto& root = window->rootViewController();
    const auto* rootObject = dynamic_cast<const foundation::Object*>(root.get());
    const auto* tabBar = dynamic_cast<const kit::TabBarController*>(root.get());
    if (!rootObject || !tabBar || !rootObject->isMemberOf(*tabBarClass))
        return false;
    for (const auto& controller : tabBar->viewControllers()) {
        const auto* navigation = dynamic_cast<const kit::NavigationController*>(controller.get());
        if (navigation && !navigation->viewControllers().empty() && navigation->viewControllers().front().get() == this)
            return true;
    }
    return false;
}

void RefreshTableViewController::addPushToRefresh()
{
    UIScrollViewLumoPushToRefresh::addPushToRefreshWithActionHandler(*tableView_, [weak = std::weak_ptr(self())] {
        if (auto screen = weak.lock())
            screen->reloadTableViewDataSourceIsLoadMore(true);
    });
    UIScrollViewLumoPushToRefresh::setShowsPushToRefresh(*tableView_, false);
    if (showsPushToRefresh_) {
        if (const auto& footer = tableView_->tableFooterView())
            footer->setHidden(true);
    } else {
        tableView_->setTableFooterView(nullptr);
    }
}

void RefreshTableViewController::viewWillAppear(bool animated)
{
    kit::View::setAnimationsEnabled(true);
    kit::ViewController::viewWillAppear(animated);
}

// --- Page loads ---------------------------------------------------------------------------------

void RefreshTableViewController::initDataSource()
{
    // A new queue for every first load; the screen is shown before any request starts.
    answerStepsAtFirstLoad_ = answerSteps_;
    foundation::DispatchQueue::serial(kFirstLoadQueueLabel)->async([screen = self()]() mutable {
        screen->requestForTheFirstTime();
        // This may be the last reference when the screen went meanwhile: screens end on the main
        // thread, so it is released there.
        foundation::DispatchQueue::main().async([screen = std::move(screen)] {});
    });
}

void RefreshTableViewController::requestForTheFirstTime()
{
    // The indicator must spin until the first answer's step has run, even when the query
    // answers at once. Off the main thread its start is queued before the query can queue a
    // step, unless an answer step has run since the first load was queued: a screen that loads
    // by itself or has nothing to load may have its page before this queue's turn comes, and
    // nothing would stop an indicator started then. On the main thread it starts at once after
    // the query (whose steps are queued for later).
    if (!foundation::RunLoop::isMainThread()) {
        foundation::DispatchQueue::main().async([screen = self(), queuedAt = answerStepsAtFirstLoad_] {
            if (screen->answerSteps_ == queuedAt)
                screen->startIndicator();
        });
        reloadTableViewDataSourceIsLoadMore(false);
        return;
    }
    reloadTableViewDataSourceIsLoadMore(false);
    startIndicator();
}

void RefreshTableViewController::reloadTableViewDataSourceIsLoadMore(bool isLoadMore)
{
    // Off the main thread only the first load comes here, and it starts the indicator itself.
    if (foundation::RunLoop::isMainThread())
        stopIndicatorIfSpinning();
    if (isLoadMore) {
        // Kept, so that a further page that fails or comes back empty skips no page.
        const auto before = pageNumber();
        queryDataSourceIsLoadMore(true);
        furtherPage_ = FurtherPage{before, pageNumber()};
        return;
    }
    queryDataSourceIsLoadMore(false);
}

void RefreshTableViewController::queryDataSourceIsLoadMore(bool) {}

void RefreshTableViewController::successResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // The footer is a view: its data type changes on the main thread (at once when already there,
    // so a tip set right after this call stays).
    onMainThread([screen = self()] {
        if (!screen->tableView_)
            return;
        if (auto footer = UIScrollViewLumoPushToRefresh::pushToRefreshView(*screen->tableView_))
            footer->setDataType(0);
    });
    foundation::DispatchQueue::main().async([screen = self(), json, isLoadMore] {
        if (!screen->tableView_)
            return;
        if (!isLoadMore && screen->showsPushToRefresh_)
            UIScrollViewLumoPushToRefresh::setShowsPushToRefresh(*screen->tableView_, true);
        ++screen->answerSteps_;
        screen->parseResultWithJson(json, isLoadMore);
        screen->activityIndicatorView_->stopAnimating();
        screen->tableView_->reloadData();
        screen->doneLoadingTableViewData(isLoadMore);
    });
}

void RefreshTableViewController::parseResultWithJson(const foundation::Json&, bool) {}

void RefreshTableViewController::failureResultIsLoadMore(bool isLoadMore)
{
    foundation::DispatchQueue::main().async([screen = self(), isLoadMore] {
        if (!screen->tableView_)
            return;
        ++screen->answerSteps_;
        if (isLoadMore && screen->furtherPage_) {
            // Only when no refresh has set the page number since.
            if (screen->pageNumber() == screen->furtherPage_->asked)
                screen->setPageNumber(screen->furtherPage_->before);
            screen->furtherPage_.reset();
        }
        screen->activityIndicatorView_->stopAnimating();
        screen->doneLoadingTableViewData(isLoadMore);
    });
}

void RefreshTableViewController::dealWithDataSource(std::size_t count, bool isLoadMore)
{
    if (!tableView_)
        return;
    const auto footer = UIScrollViewLumoPushToRefresh::pushToRefreshView(*tableView_);
    const auto footerView = footer ? footer->footerView() : nullptr;
    if (isLoadMore) {
        const auto page = std::exchange(furtherPage_, std::nullopt);
        if (count > 0)
            return;
        // The same page is asked for again by the next pull, unless a refresh has moved on.
        if (page && pageNumber() == page->asked)
            setPageNumber(page->before);
        showNoMoreContentOverlay();
        if (footerView)
            footerView->setHidden(true);
        return;
    }
    UIScrollViewLumoPushToRefresh::setShowsPushToRefresh(*tableView_, showsPushToRefresh_ && count > 0);
    noContentImageView_->setHidden(count > 0 || !placeNoContentImageView());
    if (footerView)
        footerView->setHidden(count == 0);
}

bool RefreshTableViewController::placeNoContentImageView()
{
    // Centred on the part of the table that its header leaves free: a detail screen whose list
    // sits under its own header shows the image below that header, never over it. A header that
    // leaves no room for the image is content enough; the image then stays away.
    double top = 0;
    if (const auto& header = tableView_->tableHeaderView(); header && !header->isHidden())
        top = std::max(0.0, header->frame().maxY());
    const double free = UIViewFrame::height(*tableView_) - top;
    if (free < kNoContentHeight + 2 * kNoContentMargin)
        return false;
    UIViewFrame::setPosition(*noContentImageView_, {UIViewFrame::width(*tableView_) / 2, top + free / 2}, {0.5, 0.5});
    return true;
}

void RefreshTableViewController::showNoMoreContentOverlay()
{
    auto window = LumoShellHooks::applicationWindow();
    if (!window)
        return;
    auto hud = kit::ProgressHUD::showAddedTo(*window, true);
    hud->setMode(kit::ProgressHUD::Mode::Text);
    hud->setLabelText(LumoLocalizedString::localized("无更多内容"));
    hud->setOpacity(kOverlayOpacity);
    // The box's centre 100 points above the window's bottom edge.
    hud->setYOffset(kit::Screen::main().size().height / 2 - kOverlayBottomDistance);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(true, kNoMoreOverlaySeconds);
}

void RefreshTableViewController::doneLoadingTableViewData(bool isLoadMore)
{
    if (!tableView_)
        return;
    if (isLoadMore) {
        if (auto footer = UIScrollViewLumoPushToRefresh::pushToRefreshView(*tableView_))
            footer->stopAnimating();
        return;
    }
    if (pullToRefreshControl_)
        pullToRefreshControl_->endRefreshing();
    if (auto header = UIScrollViewLumoPullToRefresh::pullToRefreshView(*tableView_))
        header->stopAnimating();
}

void RefreshTableViewController::pullToRefresh() { reloadTableViewDataSourceIsLoadMore(false); }

void RefreshTableViewController::queryPage(bool isLoadMore, const PageSend& send)
{
    setPageNumber(isLoadMore ? pageNumber() + 1 : 1);
    send(pageNumber(), pageSuccess(isLoadMore), pageFailure(isLoadMore));
}

RefreshTableViewController::PageSuccess RefreshTableViewController::pageSuccess(bool isLoadMore)
{
    return [weak = std::weak_ptr(self()), isLoadMore](const foundation::Json& answer) {
        if (auto screen = weak.lock())
            screen->successResultWithJson(answer, isLoadMore);
    };
}

RefreshTableViewController::PageFailure RefreshTableViewController::pageFailure(bool isLoadMore)
{
    return [weak = std::weak_ptr(self()), isLoadMore](const net::Error&, bool) {
        auto screen = weak.lock();
        if (!screen)
            return;
        // A page answer that cannot be read fails without the network core's message; the list
        // shows the standard one, so a failed page never passes unseen.
        if (!listMessageShowing())
            LumoCommonMethod::alertDisappearMessage(LumoNetworkRequest::kCheckNetworkMessage);
        screen->failureResultIsLoadMore(isLoadMore);
    };
}

void RefreshTableViewController::queryPageKeepingCopy(bool isLoadMore, const std::string& code, const PageSend& send)
{
    auto weak = std::weak_ptr(self());
    queryPage(isLoadMore, [&send, weak, code, isLoadMore](std::int64_t page, PageSuccess success, PageFailure failure) {
        send(page,
            [weak, code, page, success = std::move(success)](const foundation::Json& answer) {
                success(answer);
                // Only a first page's answer is the copy, also when it comes late.
                if (page == 1 && !weak.expired())
                    LumoUserOfflineCopy::store(answer, kOfflineCopySceneType, code);
            },
            [weak, code, isLoadMore, failure = std::move(failure)](const net::Error& error, bool reachable) {
                failure(error, reachable);
                if (reachable || isLoadMore)
                    return;
                if (auto screen = weak.lock())
                    if (auto copy = LumoUserOfflineCopy::read(code))
                        screen->successResultWithJson(*copy, false);
            });
    });
}

bool RefreshTableViewController::acceptsPage(const foundation::Json& answer, bool isLoadMore, const PageRules& rules)
{
    if (!rules.checksFlag)
        return true;
    const foundation::JsonReader reader(answer);
    if (reader["flag"].boolValue())
        return true;
    const std::string message = reader["msg"].stringValue();
    if (!message.empty() || rules.toastsEmptyMessage)
        LumoCommonMethod::alertDisappearMessage(message);
    if (isLoadMore && rules.failsFurtherPage)
        failureResultIsLoadMore(true);
    return false;
}

const foundation::Json& RefreshTableViewController::pageRows(const foundation::Json& answer, const PageRules& rules)
{
    return foundation::JsonReader(answer)[rules.key].arrayValue();
}

void RefreshTableViewController::startIndicator()
{
    if (activityIndicatorView_)
        activityIndicatorView_->startAnimating();
}

void RefreshTableViewController::stopIndicatorIfSpinning()
{
    if (activityIndicatorView_ && activityIndicatorView_->isAnimating())
        activityIndicatorView_->stopAnimating();
}

// --- For subclasses -------------------------------------------------------------------------

void RefreshTableViewController::showsEmptyDataTips()
{
    if (!tableView_)
        return;
    if (auto footer = UIScrollViewLumoPushToRefresh::pushToRefreshView(*tableView_))
        footer->setDataType(1);
    UIScrollViewLumoPushToRefresh::setShowsPushToRefresh(*tableView_, false);
}

void RefreshTableViewController::hiddenNoContentImageView()
{
    if (noContentImageView_)
        noContentImageView_->setHidden(true);
}

void RefreshTableViewController::selectStyleNone(bool none)
{
    if (none && tableView_)
        tableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
}

void RefreshTableViewController::keyboardWillShow(const foundation::Notification& notification)
{
    const auto info = kit::Keyboard::Info::from(notification);
    const auto frame = view()->convertRectFrom(info.frameEnd, nullptr);
    keyboardWillShowWithKeyboardHeight(frame.size.height, info.duration);
}

void RefreshTableViewController::keyboardWillHide(const foundation::Notification& notification)
{
    keyboardWillHideWithDuration(kit::Keyboard::Info::from(notification).duration);
}

void RefreshTableViewController::keyboardWillShowWithKeyboardHeight(double, double) {}

void RefreshTableViewController::keyboardWillHideWithDuration(double) {}

foundation::Signal<std::shared_ptr<kit::GestureRecognizer>>
RefreshTableViewController::addHideKeyboardGestureRecognizerByNumberOfTouchesRequired(
    int touches, int taps, const std::shared_ptr<kit::GestureRecognizerDelegate>& delegate)
{
    auto recognizer = std::make_shared<kit::TapGestureRecognizer>();
    recognizer->setNumberOfTouchesRequired(touches);
    recognizer->setNumberOfTapsRequired(taps);
    recognizer->setCancelsTouchesInView(true);
    recognizer->setDelegate(delegate);
    view()->addGestureRecognizer(recognizer);
    return kit::gestureSignal(recognizer);
}

void RefreshTableViewController::sendToTop()
{
    if (!tableView_)
        return;
    const kit::IndexPath first{0, 0};
    // A list without a first row (empty, or emptied by a refresh while the button shows) goes
    // to the top of its content instead.
    if (!tableView_->isValid(first)) {
        tableView_->setContentOffset({0, 0}, true);
        return;
    }
    tableView_->scrollToRow(first, kit::TableViewScrollPosition::Top, true);
}

void RefreshTableViewController::scrollViewDidScroll(kit::ScrollView& scrollView)
{
    if (!isShowTopButton_ || !ToTopButton_)
        return;
    const double y = scrollView.contentOffset().y;
    const double alpha = ToTopButton_->alpha();
    std::weak_ptr<kit::Button> button = ToTopButton_;
    if (y > kTopButtonThreshold && alpha == 0) {
        kit::View::animate(
            kTopButtonFadeSeconds, 0, kit::AnimationOption::CurveEaseIn,
            [&] { ToTopButton_->setAlpha(kTopButtonShownAlpha); },
            [button](bool) {
                if (auto shown = button.lock())
                    shown->setAlpha(kTopButtonRestingAlpha);
            });
    } else if (y <= kTopButtonThreshold && alpha > 0) {
        kit::View::animate(
            kTopButtonFadeSeconds, 0, kit::AnimationOption::CurveEaseOut,
            [&] { ToTopButton_->setAlpha(kTopButtonFadingAlpha); },
            [button](bool) {
                if (auto faded = button.lock())
                    faded->setAlpha(0);
            });
    }
}
