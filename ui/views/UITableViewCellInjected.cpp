#include "ui/views/UITableViewCellInjected.h"

#include "platform/kit/lists/TableView.h"
#include "platform/kit/lists/TableViewCell.h"

void UITableViewCellInjected::injected(kit::TableViewCell& cell)
{
    // The platform's tables hold their cells directly (no wrapper view between them), so the
    // table is found up the superview chain rather than exactly two levels up.
    if (auto* table = cell.tableView())
        table->reloadData();
}
