/*
 * Lists the notices of one class and remembers which of them are expanded.
 * queryDataSourceIsLoadMore asks for a page, parseResultWithJson puts the answer into
 * noticeDetails_, and the table methods build their cells from that vector. The expanded marks
 * live in showsNoticeDict_, keyed by the record's pointer, so a mark stays with its notice for as
 * long as that same record is listed. A tap flips the mark and reloads the table.
 */
#include "training/LumoManageClassNoticeViewController.h"

#include "api/LumoSharedRequestForManageClass.h"
#include "app/helpers/LumoLocalizedString.h"

#include <algorithm>

using foundation::Json;

namespace {

const bool lumoManageClassNoticeRegistered =
    (foundation::registerClasses<LumoManageClassNoticeViewController>(), true);

} // namespace

std::shared_ptr<LumoManageClassNoticeViewController> LumoManageClassNoticeViewController::initWithClassId(
    const foundation::Number& classId)
{
    (void)lumoManageClassNoticeRegistered;
    auto notices = std::make_shared<LumoManageClassNoticeViewController>();
    notices->classId = classId;
    return notices;
}

void LumoManageClassNoticeViewController::keep(LumoNetworkRequest::Transfer transfer)
{
    transfers_.keep(std::move(transfer));
}

void LumoManageClassNoticeViewController::viewDidLoad()
{
    // Both switches are set ahead of the base class's viewDidLoad, so they are in place for
    // whatever it sets up.
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());
    setTitle(LumoLocalizedString::localized("公告通知"));
}

bool LumoManageClassNoticeViewController::isShowsNotice(const std::shared_ptr<LumoManageClassNoticeInfo>& notice) const
{
    // Looks up with find, so that asking about a notice adds no entry; a missing entry counts as
    // folded.
    const auto found = showsNoticeDict_.find(notice);
    return found != showsNoticeDict_.end() && found->second;
}

// --- Loading ------------------------------------------------------------------------------------

void LumoManageClassNoticeViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // An absent id is sent as an empty value instead of a value wrapped around an absent number.
    const foundation::Value theClass = classId.isNothing() ? foundation::Value() : foundation::Value(classId);
    queryPage(isLoadMore, [this, theClass](std::int64_t page, PageSuccess success, PageFailure failure) {
        keep(LumoSharedRequestForManageClass::GetManagerClassNoticeListWithClassId(
            theClass, foundation::Value(static_cast<long long>(page)), std::move(success), std::move(failure)));
    });
}

// takePage checks the answer and fills noticeDetails_. The marks are dropped only after an
// accepted first page: a further page leaves the earlier records in the list, so their marks must
// survive. Clearing also releases the replaced records, which the map's shared pointers would
// otherwise keep alive.
void LumoManageClassNoticeViewController::parseResultWithJson(const Json& json, bool isLoadMore)
{
    // Not a page: the rows stay, and a further page is asked for again next time.
    if (takePage(json, isLoadMore, noticeDetails_, LumoManageClassNoticeInfo::initWithDictionary,
        {.checksFlag = true, .toastsEmptyMessage = true, .failsFurtherPage = true})
        && !isLoadMore)
        showsNoticeDict_.clear();
}

// --- Table --------------------------------------------------------------------------------------

std::shared_ptr<LumoManageClassNoticeCell> LumoManageClassNoticeViewController::cellAt(const kit::IndexPath& indexPath)
{
    // With three notices, rows 0 to 2 pass, while -1 and 3 give null.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= noticeDetails_.size())
        return nullptr;
    const auto& notice = noticeDetails_[static_cast<std::size_t>(indexPath.row)];
    auto cell = LumoManageClassNoticeCell::initWithClassNotice(notice, isShowsNotice(notice));
    cell->delegate = std::static_pointer_cast<LumoManageClassNoticeViewController>(shared_from_this());
    return cell;
}

long LumoManageClassNoticeViewController::numberOfRows(kit::TableView&, long)
{
    return static_cast<long>(noticeDetails_.size());
}

std::shared_ptr<kit::TableViewCell> LumoManageClassNoticeViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    if (auto cell = cellAt(indexPath))
        return cell;
    return std::make_shared<kit::TableViewCell>();
}

std::optional<double> LumoManageClassNoticeViewController::heightForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    // Builds a whole cell just to measure it, so the height matches what cellForRow shows in the
    // same state. The price is a second cell for the row.
    const auto cell = cellAt(indexPath);
    return cell ? cell->height() : 0.0;
}

void LumoManageClassNoticeViewController::clickNoticeCellShowsButton(LumoManageClassNoticeCell& cell)
{
    const auto& notice = cell.classNotice();
    // Compares pointers, not contents. A cell left over from before a refresh holds a record that
    // is no longer listed, and its tap must not add a mark for it.
    if (std::find(noticeDetails_.begin(), noticeDetails_.end(), notice) == noticeDetails_.end())
        return;
    showsNoticeDict_[notice] = !isShowsNotice(notice);
    // A full reload is needed because the row's height changes along with its text.
    if (tableView())
        tableView()->reloadData();
}
