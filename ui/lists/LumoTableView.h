#pragma once

// The table of every list screen: a platform table that the list screens make and reload. It adds
// nothing to the table's behaviour; it exists so that list screens and their cells have one
// class to name.
#include "platform/kit/lists/TableView.h"

class LumoTableView : public kit::TableView {
public:
    using kit::TableView::TableView;

    // The platform's reload.
    void reloadData() { kit::TableView::reloadData(); }
};
