#pragma once

// The cell-touch and selection protocol of the lists (TableView and CollectionView): which items
// are selected, which item a finger is on, and the delegate calls in between.
//
// A finger that comes down on an item's cell highlights it when selection is allowed and the
// delegate agrees. Lifting it on the cell it came down on is a tap: the delegate names the item
// to select (the tapped one, another one, or none), and with single selection that item becomes
// the one selected (the others are deselected, each said so first), while with multiple
// selection it toggles. A touch that is cancelled or lifted elsewhere only ends the highlight.
// Selecting or deselecting in code tells nobody. The list shows every state on its cells through
// the callbacks and answers for its delegate; the selection holds no cells.
#include "platform/kit/Touch.h"
#include "platform/kit/lists/IndexPath.h"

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
    // What the list does and answers for the selection. Every callback may be left empty: a
    // state is then not shown, a question gets the default answer (yes, the tapped item, it
    // exists) and a delegate call is not made.
    struct Callbacks {
        // Shows a state on the item's cell, when it has one in view.
        std::function<void(const IndexPath&, bool selected)> showSelected;
        std::function<void(const IndexPath&, bool highlighted)> showHighlighted;
        // The delegate's say.
        std::function<bool(const IndexPath&)> shouldHighlight;
        // The item a tap on this one selects, or nothing to select none.
        std::function<std::optional<IndexPath>(const IndexPath&)> willSelect;
        std::function<void(const IndexPath&)> didSelect;
        std::function<void(const IndexPath&)> didDeselect;
        // Whether the list has the item.
        std::function<bool(const IndexPath&)> exists;
    };

    explicit ListSelection(Callbacks callbacks) : callbacks_(std::move(callbacks)) {}

    bool allowsSelection = true;
    bool allowsMultipleSelection = false;

    bool contains(const IndexPath& indexPath) const { return selected_.count(indexPath) > 0; }
    std::vector<IndexPath> all() const { return {selected_.begin(), selected_.end()}; }
    std::optional<IndexPath> first() const;

    // In code, telling nobody. Nothing deselects every item; an item the list does not have is
    // left alone. True when the item is now selected.
    bool select(const std::optional<IndexPath>& indexPath);
    void deselect(const IndexPath& indexPath);
    // Forgets the selection without showing it (the cells are gone).
    void clear();

    // A touch on the cell of an item.
    void touch(const IndexPath& indexPath, CellTouch touch);
    // The item's cell left the view: its touch is over.
    void forget(const IndexPath& indexPath);

private:
    void choose(const IndexPath& indexPath, bool notify);
    void unchoose(const IndexPath& indexPath, bool notify);
    void tap(const IndexPath& indexPath);
    bool exists(const IndexPath& indexPath) const { return !callbacks_.exists || callbacks_.exists(indexPath); }

    Callbacks callbacks_;
    std::set<IndexPath> selected_;
    std::optional<IndexPath> touched_;
};

} // namespace kit
