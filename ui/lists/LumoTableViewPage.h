#pragma once

// A screen whose content is a table that its container may size and switch: the page containers
// give the table the height of their pager and let only the shown page's table scroll to the top
// on a status-bar tap. A screen that has no such table simply does not adopt it. The member has
// its own name so that a screen with a tableView() accessor of another type can adopt it:
//
//     kit::TableView* pageTableView() const override { return tableView().get(); }
#include "platform/kit/lists/TableView.h"

class LumoTableViewPage {
public:
    virtual ~LumoTableViewPage() = default;

    // The page's table; null while it has none.
    virtual kit::TableView* pageTableView() const = 0;
};
