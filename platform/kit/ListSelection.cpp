/*
 * Holds which items of a list are selected and which one a finger is down on, and reports changes
 * through optional callbacks. A touch runs from touchBegan() to touchEnded(), whose true result
 * tells the caller that it was a tap; tap() then selects or toggles. The cell's look goes through
 * show, the delegate's news through didSelect and didDeselect.
 */
#include "platform/kit/ListSelection.h"

#include "platform/kit/View.h"

namespace kit {

CellTouch liftedTouch(const View& cell, const Touches& touches)
{
    // Only the first touch is looked at, and there must be one.
    return cell.bounds().contains(touches.front()->locationIn(&cell)) ? CellTouch::Ended : CellTouch::Cancelled;
}

std::optional<IndexPath> ListSelection::first() const
{
    if (selected_.empty())
        return std::nullopt;
    // The lowest index path in set order, not the earliest selected.
    return *selected_.begin();
}

void ListSelection::select(const IndexPath& indexPath) { select(indexPath, false); }

void ListSelection::select(const IndexPath& indexPath, bool notify)
{
    if (!allowsMultipleSelection) {
        // Iterates a copy because deselect() erases from selected_.
        for (const auto& old : std::set(selected_)) {
            if (old == indexPath)
                continue;
            deselect(old);
            if (notify && callbacks_.didDeselect)
                callbacks_.didDeselect(old);
        }
    }
    selected_.insert(indexPath);
    if (callbacks_.show)
        callbacks_.show(indexPath, true);
    if (notify && callbacks_.didSelect)
        callbacks_.didSelect(indexPath);
}

void ListSelection::deselect(const IndexPath& indexPath)
{
    selected_.erase(indexPath);
    if (callbacks_.show)
        callbacks_.show(indexPath, false);
}

void ListSelection::deselectAll()
{
    for (const auto& old : std::set(selected_))
        deselect(old);
}

void ListSelection::clear()
{
    selected_.clear();
    touched_.reset();
}

bool ListSelection::touchBegan(const IndexPath& indexPath, bool mayHighlight)
{
    if (!allowsSelection || !mayHighlight)
        return false;
    touched_ = indexPath;
    return true;
}

bool ListSelection::touchEnded(const IndexPath& indexPath, bool lifted)
{
    const bool tapped = lifted && touched_ == indexPath;
    if (touched_ == indexPath)
        touched_.reset();
    // allowsSelection is asked again since it may have changed while the finger was down.
    return tapped && allowsSelection;
}

void ListSelection::tap(const IndexPath& indexPath)
{
    if (allowsMultipleSelection && contains(indexPath)) {
        deselect(indexPath);
        if (callbacks_.didDeselect)
            callbacks_.didDeselect(indexPath);
        return;
    }
    select(indexPath, true);
}

void ListSelection::forget(const IndexPath& indexPath)
{
    if (touched_ == indexPath)
        touched_.reset();
}

} // namespace kit
