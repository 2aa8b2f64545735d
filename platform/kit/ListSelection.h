#pragma once

// Selection and touch highlighting of the rows or items of a list (tables and collection views
// share it).
//
// A finger that comes down on an item highlights it (when allowed); lifting it on the item taps
// it: with single selection the item becomes the one selected (the others are deselected and
// said so), with multiple selection it toggles. Selecting or deselecting in code tells nobody.
#include "platform/kit/IndexPath.h"
#include "platform/kit/Touch.h"

#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace kit {

class View;

// What a cell's touches mean for its list.
enum class CellTouch { Began, Ended, Cancelled };
// Ended when the finger lifted inside the cell, else cancelled.
CellTouch liftedTouch(const View& cell, const Touches& touches);

class ListSelection {
public:
    struct Callbacks {
        // Shows the state on the item's cell, when it has one in view.
        std::function<void(const IndexPath&, bool selected)> show;
        std::function<void(const IndexPath&)> didSelect;
        std::function<void(const IndexPath&)> didDeselect;
    };

    explicit ListSelection(Callbacks callbacks) : callbacks_(std::move(callbacks)) {}

    bool allowsSelection = true;
    bool allowsMultipleSelection = false;

    bool contains(const IndexPath& indexPath) const { return selected_.count(indexPath) > 0; }
    std::vector<IndexPath> all() const { return {selected_.begin(), selected_.end()}; }
    std::optional<IndexPath> first() const;

    // In code: no delegate hears of it.
    void select(const IndexPath& indexPath);
    void deselect(const IndexPath& indexPath);
    void deselectAll();
    // Forgets the selection without showing it (the cells are gone).
    void clear();

    // A finger came down on an item; true when the item should show highlighted.
    bool touchBegan(const IndexPath& indexPath, bool mayHighlight);
    // The finger went away; true when it lifted on the item it came down on (a tap).
    bool touchEnded(const IndexPath& indexPath, bool lifted);
    // A tap chose an item (after the delegate's say): select or toggle it, telling the delegate.
    void tap(const IndexPath& indexPath);
    // The item's cell left the view: its touch is over.
    void forget(const IndexPath& indexPath);

private:
    void select(const IndexPath& indexPath, bool notify);

    Callbacks callbacks_;
    std::set<IndexPath> selected_;
    std::optional<IndexPath> touched_;
};

} // namespace kit
