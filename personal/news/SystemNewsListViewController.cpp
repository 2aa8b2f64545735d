/*
 * Pages through notices for subclasses, which supply the request through send and the row kind
 * through isAnnouncements. Answers are turned into records_, and the row callbacks look records up
 * there by row number. Heights and cells use the same cell class and kind, so they agree.
 */
#include "personal/news/SystemNewsListViewController.h"

#include "personal/news/SystemNewsCell.h"

SystemNewsListViewController::SystemNewsListViewController()
{
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
}

void SystemNewsListViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // The closure holds only weak references, so a stored copy of it keeps neither the list nor
    // its transfers alive.
    std::weak_ptr<LumoTransferKeeper> transfers = transfers_;
    std::weak_ptr<SystemNewsListViewController> weak =
        std::static_pointer_cast<SystemNewsListViewController>(shared_from_this());
    queryPage(isLoadMore, [transfers, weak](std::int64_t page, PageSuccess success, PageFailure failure) {
        auto self = weak.lock();
        // With the list gone nothing is sent, and neither handler is called from here.
        if (!self)
            return;
        auto transfer = self->send(page, std::move(success), std::move(failure));
        if (auto kept = transfers.lock())
            kept->keep(std::move(transfer));
    });
}

void SystemNewsListViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    takePage(json, isLoadMore, records_,
        [](const foundation::Json& entry) { return std::make_shared<SystemNewsInfo>(entry); },
        {.checksFlag = true, .clearsBeforeFlag = true});
}

// Returns nullptr for a row outside the list; with ten records, rows 0 to 9 are valid.
std::shared_ptr<SystemNewsInfo> SystemNewsListViewController::recordAt(long row) const
{
    if (row < 0 || std::size_t(row) >= records_.size())
        return nullptr;
    return records_[std::size_t(row)];
}

long SystemNewsListViewController::numberOfSections(kit::TableView&) { return 1; }

long SystemNewsListViewController::numberOfRows(kit::TableView&, long) { return long(records_.size()); }

std::optional<double> SystemNewsListViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto record = recordAt(indexPath.row);
    if (!record)
        return 0.0;
    // Builds a temporary cell just to measure it, so each height query costs a full row layout.
    return SystemNewsCell(*record, isAnnouncements()).height();
}

std::shared_ptr<kit::TableViewCell> SystemNewsListViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto record = recordAt(indexPath.row);
    if (!record)
        return std::make_shared<kit::TableViewCell>();
    return SystemNewsCell::initWithSystemNewsInfo(*record, isAnnouncements());
}
