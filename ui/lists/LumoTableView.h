#pragma once

// The table of every list screen: a platform table that the list screens make and reload. It adds
// nothing to the table's behaviour but a word after each layout pass (the list base keeps its
// no-content picture below a header that came later); it exists so that list screens and their
// cells have one class to name.
#include "platform/kit/lists/TableView.h"

#include <functional>
#include <utility>

class LumoTableView : public kit::TableView {
public:
    using kit::TableView::TableView;

    // The platform's reload.
    void reloadData() { kit::TableView::reloadData(); }

    // Runs after each layout pass of the table (header, rows and footer placed).
    void setAfterLayout(std::function<void()> afterLayout) { afterLayout_ = std::move(afterLayout); }
    void layoutSubviews() override
    {
        kit::TableView::layoutSubviews();
        if (afterLayout_)
            afterLayout_();
    }

private:
    std::function<void()> afterLayout_;
};
