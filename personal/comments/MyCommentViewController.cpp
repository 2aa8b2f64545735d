/*
 * Pages the signed-in user's comments into a table. queryDataSourceIsLoadMore asks for a page,
 * parseResultWithJson turns the entries of a reply into shared CommentInfo objects, and the row
 * callbacks read them from commentInfos_. Measuring and showing a row both go through
 * MyCommentCell::setInfo, so the height fits what is drawn. Cells hold the same entry objects as
 * the list, so a fold toggled in a cell is still there when the table reloads.
 */
#include "personal/comments/MyCommentViewController.h"

#include "api/LumoSharedRequestForPersonal.h"
#include "app/session/LoginResultInfo.h"
#include "foundations/course/lists/LumoCourseDetailsOpener.h"
#include "ui/refresh/LumoPushToRefreshView.h"
#include "ui/refresh/UIScrollViewLumoPushToRefresh.h"

#include "platform/foundation/values/JsonReader.h"

namespace {
// The comma expression registers the class during static initialisation and leaves true as the
// value; the constructor names the constant so that it counts as used.
const bool myCommentViewControllerRegistered = (foundation::registerClasses<MyCommentViewController>(), true);
} // namespace

MyCommentViewController::MyCommentViewController()
{
    (void)myCommentViewControllerRegistered;
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
}

void MyCommentViewController::viewDidLoad()
{
    RefreshTableViewController::viewDidLoad();
    auto& table = *tableView();
    selectStyleNone(true);
    table.setEstimatedRowHeight(kEstimatedRowHeight);
    auto footer = UIScrollViewLumoPushToRefresh::pushToRefreshView(table);
    if (footer && footer->footerViewLine())
        footer->footerViewLine()->setHidden(true);
    // heightForRow and cellForRow both look the cell up by this identifier, so it has to be
    // registered before the table asks for rows.
    table.registerClass<MyCommentCell>(MyCommentCell::kIdentifier);
}

void MyCommentViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    const foundation::Value userId(LoginResultInfo::sharedLoginResult()->userId);
    // The closure holds the keeper weakly, so it does not prolong the keeper's life; once the
    // keeper has gone with the controller, lock() gives null and the transfer is not kept.
    std::weak_ptr<LumoTransferKeeper> transfers = transfers_;
    queryPage(isLoadMore, [userId, transfers](std::int64_t page, PageSuccess success, PageFailure failure) {
        auto transfer = LumoSharedRequestForPersonal::GetMyCourseCommentsListWithUserId(
            userId, page, std::move(success), std::move(failure));
        if (auto kept = transfers.lock())
            kept->keep(std::move(transfer));
    });
}

void MyCommentViewController::takeComments(const foundation::Json& entries, bool isLoadMore)
{
    // With 10 rows held, a first page of 10 leaves 10 rows, and a further page of 10 makes 20.
    if (!isLoadMore)
        commentInfos_.clear();
    const long long me = LoginResultInfo::sharedLoginResult()->userId.integerValue();
    for (const auto& entry : foundation::JsonReader(entries).arrayValue())
        commentInfos_.push_back(std::make_shared<CommentInfo>(entry, me));
}

void MyCommentViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    const auto& result = foundation::JsonReader(json)["result"].arrayValue();
    // The rows are stored before the base's page step, so a reload made there already counts them.
    takeComments(result, isLoadMore);
    dealWithDataSource(result, isLoadMore);
}

long MyCommentViewController::numberOfSections(kit::TableView&) { return 1; }

long MyCommentViewController::numberOfRows(kit::TableView&, long) { return long(commentInfos_.size()); }

std::optional<double> MyCommentViewController::heightForRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // With 10 entries, rows 0 to 9 are measured, and row 10 or a negative row gets height 0
    // without touching the vector.
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= commentInfos_.size())
        return 0.0;
    const auto& info = commentInfos_[std::size_t(indexPath.row)];
    return table.heightForCellWithIdentifier(MyCommentCell::kIdentifier, indexPath, [&info](kit::TableViewCell& cell) {
        if (auto* row = dynamic_cast<MyCommentCell*>(&cell))
            row->setInfo(info);
    });
}

std::shared_ptr<kit::TableViewCell> MyCommentViewController::cellForRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<MyCommentCell>(table.dequeueReusableCell(MyCommentCell::kIdentifier, indexPath));
    if (!cell)
        cell = std::make_shared<MyCommentCell>();
    if (indexPath.row >= 0 && std::size_t(indexPath.row) < commentInfos_.size())
        cell->setInfo(commentInfos_[std::size_t(indexPath.row)]);
    // shared_from_this() does not give the delegate type, hence the cast. The cell stores a weak
    // pointer, so controller and cell do not own each other.
    cell->setDelegate(std::dynamic_pointer_cast<MyCommentCellDelegate>(shared_from_this()));
    return cell;
}

void MyCommentViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // Deselecting comes before the range and kind tests, so a row that opens nothing does not stay
    // highlighted either.
    table.deselectRow(indexPath, false);
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= commentInfos_.size())
        return;
    const auto& info = *commentInfos_[std::size_t(indexPath.row)];
    if (info.isCourseOrComment)
        LumoCourseDetailsOpener::pushDetailsOfCourse(*this, info.targetId);
}

void MyCommentViewController::didClickMyCommentCellTag(long, bool, long)
{
    // The arguments are not needed, because the fold state lives in the entry. The reload also
    // drops the cached row heights, without which the row would keep its height from before the
    // fold.
    tableView()->reloadData();
}
