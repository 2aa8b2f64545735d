/*
 * Loads in two steps: the menu answer fills columnInfos and picks the first item, then making the
 * menu asks for that item's first page. From then on columnId decides what a page request asks for
 * and whether its answer still counts. A menu tap cancels the running page before switching, and
 * in the plain form it also stores the rows being left and looks for kept ones. Request callbacks
 * hold the screen weakly, so a pending answer does not keep it alive.
 */
#include "foundations/course/lists/LumoCourseStyleViewController.h"

#include "foundations/course/records/LumoCourseColumnInfo.h"
#include "foundations/course/records/LumoOpenClassJSONModel.h"

#include "api/LumoSharedRequestForCourse.h"
#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoEmptyViewController.h"
#include "ui/data/NSObjectJsonModel.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/values/Class.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/lists/TableView.h"

namespace {

// The comma expression registers the class during static initialisation and then yields true;
// viewDidLoad mentions the constant so that it counts as used.
const bool lumoCourseStyleViewControllerRegistered =
    (foundation::registerClasses<LumoCourseStyleViewController>(), true);

} // namespace

std::shared_ptr<LumoCourseStyleViewController> LumoCourseStyleViewController::initWithTitle(const std::string& title)
{
    auto screen = std::make_shared<LumoCourseStyleViewController>();
    screen->setTitle(title);
    screen->setupForIsOpenClass(false, kPlainMenuTitleColor);
    return screen;
}

// Call this before the view loads: viewDidLoad reads the form to choose the menu request, and the
// colour is applied once, when the menu is made.
void LumoCourseStyleViewController::setupForIsOpenClass(bool openClass, std::optional<graphics::Color> titleColor)
{
    isOpenClass = openClass;
    menuViewTitleColor = titleColor;
}

// Needs the screen to be owned by a shared_ptr already, so it cannot be used from a constructor,
// where shared_from_this would throw.
std::shared_ptr<LumoCourseStyleViewController> LumoCourseStyleViewController::self()
{
    return std::static_pointer_cast<LumoCourseStyleViewController>(shared_from_this());
}

void LumoCourseStyleViewController::keepTransfer(LumoNetworkRequest::Transfer transfer)
{
    transfers_.keep(std::move(transfer));
}

// The id's JSON text serves both as the key of courseInfoCache and as the way to compare two ids.
std::string LumoCourseStyleViewController::cacheKey(const foundation::Number& id)
{
    return id.toJson().dump();
}

// Does nothing until columnMenuView is set.
void LumoCourseStyleViewController::setMenuCanTouch(bool canTouch)
{
    if (columnMenuView)
        columnMenuView->setCanTouch(canTouch);
}

void LumoCourseStyleViewController::viewDidLoad()
{
    (void)lumoCourseStyleViewControllerRegistered;
    setIsShowTopButton(true);
    LumoBaseCourseViewController::viewDidLoad();
    if (tableView())
        tableView()->setBackgroundColor(kTableBackgroundColor);
    courseInfoCache.clear();
    if (isOpenClass) {
        navigationItem().setRightBarButtonItems(
            LumoBarButtonItem::barButtonItemsWithTypes({kScreeningBarButtonType}, LumoBarButtonItem::DelegateRef(self())));
        getCompetencyClassLs();
    } else {
        queryColumnInfos();
    }
}

void LumoCourseStyleViewController::queryColumnInfos()
{
    std::weak_ptr<LumoCourseStyleViewController> weak = self();
    keepTransfer(LumoSharedRequestForCourse::GetColumnListWithRequestParam(
        requestParam,
        [weak](const foundation::Json& answer) {
            auto screen = weak.lock();
            if (!screen)
                return;
            // An answer without a result array leaves this empty. It is still stored in
            // columnInfos, where an empty list means "answered, no columns" and an unset one means
            // "not answered yet".
            MenuInfos items;
            if (answer.is_object() && answer.contains("result") && answer["result"].is_array()) {
                for (const auto& element : answer["result"]) {
                    auto column = LumoCourseColumnInfo::initWithDictionary(element);
                    auto item = std::make_shared<LumoScrollMenuInfo>();
                    item->name = column->columnName;
                    item->id = column->columnId;
                    // Kept on the item so that clickMenuButton can get the column record back by a
                    // cast.
                    item->object = column;
                    items.push_back(std::move(item));
                }
            }
            screen->columnInfos = items;
            if (!items.empty()) {
                screen->columnId = items.front()->id;
                screen->menuInfo = items.front();
                if (screen->tableView())
                    screen->tableView()->setTableHeaderView(std::make_shared<kit::View>(
                        kit::Rect{0, 0, kit::Screen::main().size().width, kHeaderSpacing}));
            } else {
                // Without items no menu is made and no page request follows, so the list is given
                // an empty first page here instead.
                screen->successResultWithJson(foundation::Json::object(), false);
            }
            screen->createMenuViewForMenuInfos(items);
        },
        [](const net::Error&, bool) {}));
}

void LumoCourseStyleViewController::getCompetencyClassLs()
{
    std::weak_ptr<LumoCourseStyleViewController> weak = self();
    keepTransfer(LumoSharedRequestForCourse::GetCompetencyClassLsWithRequestParam(
        requestParam,
        [weak](const foundation::Json& answer) {
            auto screen = weak.lock();
            if (!screen)
                return;
            const foundation::Value mapped = NSObjectJsonModel::resultObjectToBeanWithClass(
                foundation::classOf<LumoOpenClassJSONModel>(), answer);
            auto model = std::dynamic_pointer_cast<LumoOpenClassJSONModel>(mapped.object());
            if (!model)
                return;
            MenuInfos items;
            for (const auto& openClass : model->result) {
                // Null entries are skipped, so the menu can have fewer items than the answer.
                if (!openClass)
                    continue;
                auto item = std::make_shared<LumoScrollMenuInfo>();
                item->name = openClass->name;
                item->id = openClass->id;
                items.push_back(std::move(item));
            }
            screen->columnInfos = items;
            if (!items.empty()) {
                screen->columnId = items.front()->id;
                screen->menuInfo = items.front();
            }
            screen->createMenuViewForMenuInfos(items);
        },
        [](const net::Error&, bool) {}));
}

// Ends by asking for the first page, so columnInfos and columnId must be set before the call: the
// query returns at once while columnInfos is unset, and it sends columnId.
void LumoCourseStyleViewController::createMenuViewForMenuInfos(const MenuInfos& menuInfos)
{
    if (menuInfos.empty() || columnMenuView)
        return;
    auto menu = LumoScrollMenuView::initWithColumnInfos(menuInfos);
    UIViewFrame::setOrigin(*menu, {0, 0});
    if (!isOpenClass)
        menu->setType(1);
    menu->setMenuDelegate(self());
    if (menuViewTitleColor)
        menu->setBtnTitleColor(*menuViewTitleColor);
    view()->addSubview(menu);
    if (tableView()) {
        const double menuHeight = UIViewFrame::height(*menu);
        const kit::Rect frame = tableView()->frame();
        // Moves the table down and shortens it by the same amount, so its bottom edge stays put:
        // with a menu 40 high, y 0 and height 600 become 40 and 560.
        tableView()->setFrame({frame.x(), frame.y() + menuHeight, frame.width(), frame.height() - menuHeight});
    }
    // Stored before the next call, which would otherwise find no menu to turn off.
    columnMenuView = menu;
    setMenuCanTouch(false);
    queryDataSourceIsLoadMore(false);
}

void LumoCourseStyleViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    if (!foundation::RunLoop::isMainThread()) {
        // The list base's automatic first load: the menu answer asks for page 1 itself. When
        // that page has already been answered, nothing would stop the load's indicator.
        std::weak_ptr<LumoCourseStyleViewController> weak = self();
        foundation::DispatchQueue::main().async([weak] {
            auto screen = weak.lock();
            // pageTransfer_ keeps pointing at a transfer after it has finished or been cancelled,
            // so its presence alone does not show that a page is on its way.
            const bool pageInFlight = screen && screen->pageTransfer_ && !screen->pageTransfer_->isFinished()
                && !screen->pageTransfer_->isCancelled();
            if (screen && !pageInFlight && screen->activityIndicatorView())
                screen->activityIndicatorView()->stopAnimating();
        });
        return;
    }
    if (!columnInfos)
        return;
    if (columnInfos->empty()) {
        successResultWithJson(foundation::Json::object(), isLoadMore);
        return;
    }
    // Advanced before the request goes out: loading more on page 2 asks for page 3, while a fresh
    // load goes back to page 1.
    setPageNumber(isLoadMore ? pageNumber() + 1 : 1);
    // A copy, because a menu tap can change columnId while the callbacks still have to compare
    // against the id they asked for.
    const foundation::Number askedFor = columnId;
    std::weak_ptr<LumoCourseStyleViewController> weak = self();
    // An answer for an item the user has left since is dropped.
    auto success = [weak, askedFor, isLoadMore](const foundation::Json& answer) {
        auto screen = weak.lock();
        if (!screen || cacheKey(screen->columnId) != cacheKey(askedFor))
            return;
        // Comes after the check above, so a late answer for another item cannot turn the menu on
        // while the new item's page is still loading.
        screen->setMenuCanTouch(true);
        screen->successResultWithJson(answer, isLoadMore);
    };
    auto failure = [weak, askedFor, isLoadMore](const net::Error&, bool) {
        auto screen = weak.lock();
        if (!screen || cacheKey(screen->columnId) != cacheKey(askedFor))
            return;
        screen->setMenuCanTouch(true);
        screen->failureResultIsLoadMore(isLoadMore);
    };
    // One page request runs at a time. The id check in the callbacks would not tell apart two
    // answers for the same item, such as a reload started during a load of further rows.
    if (pageTransfer_)
        pageTransfer_->cancel();
    if (isOpenClass)
        pageTransfer_ = LumoSharedRequestForCourse::GetCompyClassCourseLsWithCompyClassId(foundation::Value(columnId),
            foundation::Value(pageNumber()), foundation::Value(kPageSize), std::move(success), std::move(failure));
    else
        pageTransfer_ = LumoSharedRequestForCourse::GetColumnCourseListWithColumnId(
            foundation::Value(columnId), pageNumber(), std::move(success), std::move(failure));
    keepTransfer(pageTransfer_);
}

// The order matters: the running page is cancelled, the old rows are stored under the old
// columnId, and only then do columnId and courseInfos change. Storing later would file the rows
// under the wrong column or lose them.
void LumoCourseStyleViewController::clickMenuButton(
    kit::Button&, unsigned long type, const std::shared_ptr<LumoScrollMenuInfo>& item)
{
    if (!item)
        return;
    if (pageTransfer_)
        pageTransfer_->cancel();
    pageTransfer_.reset();
    if (isOpenClass) {
        columnId = item->id;
        menuInfo = item;
    } else {
        // The rows of the column left, with its page; a column left empty is asked for again.
        if (courseInfos.empty())
            courseInfoCache.erase(cacheKey(columnId));
        else
            courseInfoCache[cacheKey(columnId)] = CachedColumn{courseInfos, pageNumber()};
        // The id comes from the column record, or from the item itself when its object is not one.
        // With any other type columnId stays as it was, and the lookup below uses it unchanged.
        if (type == 1) {
            auto column = std::dynamic_pointer_cast<LumoCourseColumnInfo>(item->object);
            columnId = column ? column->columnId : item->id;
        }
        menuInfo = item;
    }
    courseInfos.clear();
    if (tableView())
        tableView()->reloadData();

    // The open-class form takes end() directly, so it falls through to a new request on each
    // switch.
    const auto cached = isOpenClass ? courseInfoCache.end() : courseInfoCache.find(cacheKey(columnId));
    if (cached != courseInfoCache.end()) {
        courseInfos = cached->second.rows;
        if (tableView())
            tableView()->reloadData();
        dealWithDataSource(courseInfos, false);
        // Restored so that loading more goes on from there: rows kept at page 2 lead to a request
        // for page 3.
        setPageNumber(cached->second.pageNumber);
        return;
    }
    // Turned on again by the page callbacks, whether the page succeeds or fails.
    setMenuCanTouch(false);
    if (tableView() && tableView()->tableFooterView())
        tableView()->tableFooterView()->setHidden(true);
    requestForTheFirstTime();
}

void LumoCourseStyleViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type != static_cast<unsigned long>(kScreeningBarButtonType))
        return;
    auto* navigation = navigationController();
    if (!navigation)
        return;
    // Without a chosen item the screening screen gets an empty title.
    const std::string title = menuInfo ? menuInfo->name.str() : std::string();
    std::shared_ptr<kit::ViewController> screening =
        LumoScreenMakers::makeScreen(kScreeningClassName, {{"compyClassId", columnId.toJson()}, {"title", title}});
    // When the maker table returns no screen for the name, an empty screen is pushed, so the tap
    // still leads somewhere.
    if (!screening)
        screening = std::make_shared<LumoEmptyViewController>();
    navigation->pushViewController(screening, true);
}
