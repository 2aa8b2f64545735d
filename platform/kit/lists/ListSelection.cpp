/*
 * Keeps the set of selected items and the one touched item, and turns cell touches into selection
 * changes. A touch that begins with a highlight sets touched_; a matching end passes willSelect
 * and exists, then goes through tap to choose or unchoose. Calls from code reach the same two
 * methods with notify false, so the cells are updated while the delegate hears nothing.
 */
#include "platform/kit/lists/ListSelection.h"

#include "platform/kit/View.h"

namespace kit {

CellTouch liftedTouch(const View& cell, const Touches& touches)
{
    return cell.bounds().contains(touches.front()->locationIn(&cell)) ? CellTouch::Ended : CellTouch::Cancelled;
}

std::optional<IndexPath> ListSelection::first() const
{
    // The set is ordered by section, then row, so its beginning is the lowest selected position.
    if (selected_.empty())
        return std::nullopt;
    return *selected_.begin();
}

bool ListSelection::select(const std::optional<IndexPath>& indexPath)
{
    if (!indexPath) {
        // Runs over a copy, because unchoose erases from selected_ during the loop.
        for (const auto& old : std::set(selected_))
            unchoose(old, false);
        return false;
    }
    if (!exists(*indexPath))
        return false;
    choose(*indexPath, false);
    return true;
}

void ListSelection::deselect(const IndexPath& indexPath) { unchoose(indexPath, false); }

void ListSelection::clear()
{
    selected_.clear();
    touched_.reset();
}

void ListSelection::touch(const IndexPath& indexPath, CellTouch touch)
{
    if (touch == CellTouch::Began) {
        const bool agreed = !callbacks_.shouldHighlight || callbacks_.shouldHighlight(indexPath);
        const bool highlighted = allowsSelection && agreed;
        if (highlighted)
            touched_ = indexPath;
        if (callbacks_.showHighlighted)
            callbacks_.showHighlighted(indexPath, highlighted);
        return;
    }
    if (callbacks_.showHighlighted)
        callbacks_.showHighlighted(indexPath, false);
    // Goes on only for the item recorded when the touch began; after forget nothing matches.
    if (touched_ != indexPath)
        return;
    touched_.reset();
    if (touch != CellTouch::Ended || !allowsSelection)
        return;
    const auto target = callbacks_.willSelect ? callbacks_.willSelect(indexPath) : indexPath;
    if (target && exists(*target))
        tap(*target);
}

void ListSelection::forget(const IndexPath& indexPath)
{
    if (touched_ == indexPath)
        touched_.reset();
}

void ListSelection::tap(const IndexPath& indexPath)
{
    if (allowsMultipleSelection && contains(indexPath))
        unchoose(indexPath, true);
    else
        choose(indexPath, true);
}

void ListSelection::choose(const IndexPath& indexPath, bool notify)
{
    if (!allowsMultipleSelection) {
        // The others go first, again from a copy. An item that is already selected stays in the
        // set and is shown and reported once more.
        for (const auto& old : std::set(selected_)) {
            if (old != indexPath)
                unchoose(old, notify);
        }
    }
    selected_.insert(indexPath);
    if (callbacks_.showSelected)
        callbacks_.showSelected(indexPath, true);
    if (notify && callbacks_.didSelect)
        callbacks_.didSelect(indexPath);
}

void ListSelection::unchoose(const IndexPath& indexPath, bool notify)
{
    selected_.erase(indexPath);
    if (callbacks_.showSelected)
        callbacks_.showSelected(indexPath, false);
    if (notify && callbacks_.didDeselect)
        callbacks_.didDeselect(indexPath);
}

} // namespace kit
