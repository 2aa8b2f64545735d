#pragma once

// Reloading the table a cell belongs to, from the cell: for code that changes what a cell shows
// and wants its whole table to follow. Stateless; main thread, as views are.
namespace kit {
class TableViewCell;
}

class UITableViewCellInjected {
public:
    // The table the cell is in reloads its data; nothing happens for a cell outside a table.
    static void injected(kit::TableViewCell& cell);
};
