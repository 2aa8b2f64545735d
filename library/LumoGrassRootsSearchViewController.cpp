/*
 * Two screens that work as a pair: the first takes the search text, the second lists the matches.
 * The search type decides whether a creator id is handed over and, on the result screen, which
 * request a page load sends. Answers then go through parseResultWithJson() into dataSources, and
 * the table methods read rows from there. Text, type, creator and edit flag have to be in place
 * before the result screen is pushed, because loading and row setup read them.
 */
#include "library/LumoGrassRootsSearchViewController.h"

#include "foundations/library/LumoGrassRootsBaseInformationViewController.h"
#include "foundations/library/LumoSharedRequestForGrassRoots.h"

#include "app/session/LoginResultInfo.h"

#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"

namespace {

// The comma expression registers both classes during static initialisation; its true value only
// gives the constant something to hold.
const bool lumoGrassRootsSearchRegistered
    = (foundation::registerClasses<LumoGrassRootsSearchViewController, LumoGrassRootsSearchResultViewController>(), true);

using Result = LumoGrassRootsSearchResultViewController;

} // namespace

LumoGrassRootsSearchViewController::LumoGrassRootsSearchViewController() { (void)lumoGrassRootsSearchRegistered; }

void LumoGrassRootsSearchViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());
    addSearchBar();
}

void LumoGrassRootsSearchViewController::startSearchWithText(const std::string& text)
{
    std::shared_ptr<Result> result;
    // A search over everything needs no creator, so creatorId_ is left out here. The range test
    // for the other types depends on the numeric order of the constants; a type outside it leaves
    // result null and opens nothing.
    if (searchType_ == kSearchAll)
        result = Result::initWithSearchText(text);
    else if (searchType_ >= kSearchCreatorShared && searchType_ <= kSearchFavorites)
        result = Result::initWithSearchText(text, creatorId_);
    if (!result)
        return;
    result->setIsShowMySpaceEditButton(isShowMySpaceEditButton());
    result->searchType = searchType_;
    if (kit::NavigationController* navigation = navigationController())
        navigation->pushViewController(result, true);
}

std::shared_ptr<Result> Result::initWithSearchText(std::string text)
{
    auto result = std::make_shared<Result>();
    result->searchText = std::move(text);
    return result;
}

std::shared_ptr<Result> Result::initWithSearchText(std::string text, foundation::Number creator)
{
    auto result = initWithSearchText(std::move(text));
    result->creatorId = std::move(creator);
    return result;
}

void Result::viewDidLoad()
{
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    setTitle(searchText.value_or(std::string()));
    tableView()->registerClass<LumoGrassRootsInfomationCell>(kReuseIdentifier);
    selectStyleNone(true);
}

void Result::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // Without a text no request goes out: an empty object is passed to the success handler
    // instead, so the load still ends through the usual steps.
    if (!searchText) {
        successResultWithJson(foundation::Json::object(), isLoadMore);
        return;
    }
    // Both are copied into the closures that use them, so a request does not read the screen's
    // fields later.
    const foundation::Value text(*searchText);
    const foundation::Value creator(creatorId);
    switch (searchType) {
    case LumoGrassRootsSearchViewController::kSearchAll:
        queryPage(isLoadMore, [text](std::int64_t page, PageSuccess success, PageFailure failure) {
            LumoSharedRequestForGrassRoots::GetGrassRootsInformationListWithPage(
                page, text, std::move(success), std::move(failure));
        });
        break;
    case LumoGrassRootsSearchViewController::kSearchCreatorShared:
        queryPage(isLoadMore, [text, creator](std::int64_t page, PageSuccess success, PageFailure failure) {
            LumoSharedRequestForGrassRoots::GetGrassRootsInformationListWithPage(
                page, text, creator, foundation::Value(1), std::move(success), std::move(failure));
        });
        break;
    case LumoGrassRootsSearchViewController::kSearchOwn: {
        // The own materials are always the signed-in user's.
        const auto session = LoginResultInfo::sharedLoginResult();
        // Read anew at each load, so it follows the current session. creatorId is not consulted,
        // and without a session the request gets an empty Value.
        const foundation::Value user = session ? foundation::Value(session->userId) : foundation::Value();
        queryPage(isLoadMore, [text, user](std::int64_t page, PageSuccess success, PageFailure failure) {
            LumoSharedRequestForGrassRoots::GetGrassRootsInformationListWithCreatorId(
                user, text, page, std::move(success), std::move(failure));
        });
        break;
    }
    case LumoGrassRootsSearchViewController::kSearchFavorites:
        queryPage(isLoadMore, [text](std::int64_t page, PageSuccess success, PageFailure failure) {
            LumoSharedRequestForGrassRoots::GetMyFavoritedMySpaceInformationListWithPage(
                page, text, std::move(success), std::move(failure));
        });
        break;
    default:
        break;
    }
}

void Result::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    dealWithDataSource(LumoGrassRootsLibraryInfo::fillRows(dataSources, json, isLoadMore), isLoadMore);
}

long Result::numberOfRows(kit::TableView&, long) { return long(dataSources.size()); }

std::shared_ptr<kit::TableViewCell> Result::cellForRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<LumoGrassRootsInfomationCell>(table.dequeueReusableCell(kReuseIdentifier, indexPath));
    // Null after the cast means there was no cell, or one of another class.
    if (!cell)
        cell = std::make_shared<LumoGrassRootsInfomationCell>(kit::TableViewCellStyle::Default, kReuseIdentifier);
    configurationCell(*cell, indexPath);
    return cell;
}

std::optional<double> Result::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    // Every material row is as high as its cover and margins: no template cell is laid out.
    return LumoGrassRootsInfomationCell::kRowHeight;
}

void Result::configurationCell(LumoGrassRootsInfomationCell& cell, const kit::IndexPath& indexPath)
{
    // An index outside the data leaves the cell as it is.
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= dataSources.size())
        return;
    cell.setModel(std::dynamic_pointer_cast<LumoGrassRootsLibraryInfo>(dataSources[std::size_t(indexPath.row)]));
    cell.setIsShowEditButton(isShowMySpaceEditButton());
    // The cell keeps this handler and the screen's table keeps the cell, so a shared pointer in
    // the capture would form a ring that is not freed. The lock succeeds only while the screen
    // lives.
    auto weak = std::weak_ptr<Result>(std::static_pointer_cast<Result>(shared_from_this()));
    cell.didClickEditData = [weak](const foundation::Number& libraryId, long long action, long long) {
        auto self = weak.lock();
        if (!self)
            return;
        // The outer lock covers this call. The completion may come after the screen is gone, so it
        // locks again before loading the list from the start.
        LumoGrassRootsBaseInformationViewController::performEditAction(
            self, self->transfers_, self->dataSources, libraryId, action, [weak] {
                if (auto screen = weak.lock())
                    screen->requestForTheFirstTime();
            });
    };
}

void Result::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // The highlight is cleared even when the row turns out to be missing.
    table.deselectRow(indexPath, true);
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= dataSources.size())
        return;
    if (auto info = std::dynamic_pointer_cast<LumoGrassRootsLibraryInfo>(dataSources[std::size_t(indexPath.row)]))
        LumoGrassRootsBaseInformationViewController::pushDetail(*this, info->Id);
}
