/*
 * Shows the items of a data source as reusable views, keeping views only for what meets the
 * current bounds. Changes of data, delegate or size mark the layout stale, and the next layout
 * pass or geometry query prepares it again. In a layout pass tile() then matches visible_ to the
 * elements the layout reports. Views that leave go to pool_, from which the data source can
 * dequeue them when tile() asks for new ones. Touches come in from the cells and pass to
 * selection_, which answers through callbacks that reach the visible cells and the delegate.
 */
#include "platform/kit/lists/CollectionView.h"

#include <algorithm>

namespace kit {
namespace {

using Element = CollectionViewFlowLayout::Element;

const char* kindOf(Element element)
{
    switch (element) {
    case Element::Header:
        return CollectionView::ElementKindSectionHeader;
    case Element::Footer:
        return CollectionView::ElementKindSectionFooter;
    case Element::Cell:
        break;
    }
    // Must stay the same word that dequeueReusableCell puts in its pool key, or recycled cells
    // would never be found again.
    return "cell";
}

// The newline keeps the two parts apart: "a" with "bc" and "ab" with "c" would otherwise share one
// key.
std::string poolKey(const std::string& kind, const std::string& identifier) { return kind + "\n" + identifier; }

} // namespace

CollectionView::CollectionView(const Rect& frame, CollectionViewFlowLayout layout)
    : ScrollView(frame)
    , layout_(std::move(layout))
    , selection_(selectionCallbacks())
{
    setBackgroundColor(Color::black());
}

CollectionView::~CollectionView() = default;

// The callbacks capture this and look cells up in visible_ at the time of the call, so they hold
// no cell pointers that could go stale. An item without a visible cell is skipped here; tile()
// gives its cell the selected state when it comes into view. Without a delegate, highlighting and
// selecting are allowed.
ListSelection::Callbacks CollectionView::selectionCallbacks()
{
    auto cell = [this](const IndexPath& p) {
        auto it = visible_.find({Element::Cell, p});
        return it == visible_.end() ? nullptr : static_cast<CollectionViewCell*>(it->second.get());
    };
    return {
        .showSelected = [cell](const IndexPath& p, bool on) {
            if (auto* c = cell(p))
                c->setSelected(on);
        },
        .showHighlighted = [cell](const IndexPath& p, bool on) {
            if (auto* c = cell(p))
                c->setHighlighted(on);
        },
        .shouldHighlight = [this](const IndexPath& p) {
            auto d = collectionDelegate();
            return !d || d->shouldHighlightItem(*this, p);
        },
        .willSelect = [this](const IndexPath& p) -> std::optional<IndexPath> {
            auto d = collectionDelegate();
            if (d && !d->shouldSelectItem(*this, p))
                return std::nullopt;
            return p;
        },
        .didSelect = [this](const IndexPath& p) {
            if (auto d = collectionDelegate())
                d->didSelectItem(*this, p);
        },
        .didDeselect = [this](const IndexPath& p) {
            if (auto d = collectionDelegate())
                d->didDeselectItem(*this, p);
        },
        .exists = [this](const IndexPath& p) { return isValid(p); },
    };
}

void CollectionView::invalidateLayout()
{
    layoutValid_ = false;
    setNeedsLayout();
}

void CollectionView::setDataSource(const std::shared_ptr<CollectionViewDataSource>& dataSource)
{
    dataSource_ = dataSource;
    reloadData();
}

// The layout takes sizes, insets and spacings from the delegate, so a new one makes the prepared
// frames stale.
void CollectionView::setDelegate(const std::shared_ptr<CollectionViewDelegate>& delegate)
{
    collectionDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
    invalidateLayout();
}

// Line breaks depend on the size of the bounds, so the frames must be worked out again before they
// are next read.
void CollectionView::boundsSizeDidChange(Size) { layoutValid_ = false; }

void CollectionView::registerCell(const std::string& identifier, CellFactory factory)
{
    cellFactories_[identifier] = std::move(factory);
}

void CollectionView::registerSupplementaryView(const std::string& kind, const std::string& identifier, SupplementaryFactory factory)
{
    supplementaryFactories_[poolKey(kind, identifier)] = std::move(factory);
}

// Takes a pooled cell first and clears its selected and highlighted states before prepareForReuse,
// so an override of that starts from a neutral cell. Otherwise the registered factory makes one.
// The factory should pass the identifier on to the cell, because recycle() files the cell under
// the identifier it carries.
std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string& identifier, const IndexPath&)
{
    auto& pool = pool_[poolKey("cell", identifier)];
    if (!pool.empty()) {
        auto cell = std::static_pointer_cast<CollectionViewCell>(std::move(pool.back()));
        pool.pop_back();
        cell->setSelected(false);
        cell->setHighlighted(false);
        cell->prepareForReuse();
        return cell;
    }
    auto factory = cellFactories_.find(identifier);
    return factory == cellFactories_.end() ? nullptr : factory->second(identifier);
}

std::shared_ptr<CollectionReusableView> CollectionView::dequeueReusableSupplementaryView(const std::string& kind,
    const std::string& identifier, const IndexPath&)
{
    const std::string key = poolKey(kind, identifier);
    auto& pool = pool_[key];
    if (!pool.empty()) {
        auto view = std::move(pool.back());
        pool.pop_back();
        view->prepareForReuse();
        return view;
    }
    auto factory = supplementaryFactories_.find(key);
    return factory == supplementaryFactories_.end() ? nullptr : factory->second(identifier);
}

// A view with an empty reuse identifier is not pooled; it is only taken off the screen. The pool
// keeps its own shared pointer, so a caller may erase the visible_ entry afterwards.
void CollectionView::recycle(const std::shared_ptr<CollectionReusableView>& view, Element element)
{
    view->removeFromSuperview();
    if (!view->reuseIdentifier().empty())
        pool_[poolKey(kindOf(element), view->reuseIdentifier())].push_back(view);
}

void CollectionView::clearVisible()
{
    for (auto& [key, view] : visible_) {
        selection_.forget(key.second);
        recycle(view, key.first);
    }
    visible_.clear();
}

// Const queries such as numberOfItems come through here too, hence the const_cast: preparing fills
// in the layout and the content size on demand.
void CollectionView::prepareIfNeeded() const
{
    if (layoutValid_)
        return;
    auto* self = const_cast<CollectionView*>(this);
    // Set before prepare(), which calls the data source and the delegate. If one of them asks this
    // view for a count or a frame, the nested call returns at the check above instead of
    // recursing, and sees just the sections finished so far.
    self->layoutValid_ = true;
    self->layout_.prepare(*self);
    self->setContentSize(layout_.contentSize());
}

long CollectionView::numberOfSections() const
{
    prepareIfNeeded();
    return layout_.numberOfSections();
}

long CollectionView::numberOfItems(long section) const
{
    prepareIfNeeded();
    return layout_.numberOfItems(section);
}

// A section out of range counts 0 items, so every row in it fails the test.
bool CollectionView::isValid(const IndexPath& p) const { return p.row >= 0 && p.row < numberOfItems(p.section); }

std::optional<Rect> CollectionView::frameForItem(const IndexPath& indexPath) const
{
    prepareIfNeeded();
    return layout_.frameForItem(indexPath);
}

std::optional<IndexPath> CollectionView::indexPathForItemAt(Point point) const
{
    prepareIfNeeded();
    // The 1 x 1 probe can also touch a neighbour that starts less than one unit away, so
    // contains() makes the final choice.
    for (const auto& attributes : layout_.attributesIn({point.x, point.y, 1, 1}))
        if (attributes.element == Element::Cell && attributes.frame.contains(point))
            return attributes.indexPath;
    return std::nullopt;
}

// --- Tiling -----------------------------------------------------------------------------------

void CollectionView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    // Must come before tile(), which reads frames from the layout without checking that they are
    // current.
    prepareIfNeeded();
    tile();
}

// A missing cell becomes a blank one, so each item in view has a cell. A missing header or footer
// stays null, and tile() leaves it out.
std::shared_ptr<CollectionReusableView> CollectionView::makeView(const CollectionViewFlowLayout::Attributes& attributes)
{
    auto ds = dataSource();
    if (attributes.element == Element::Cell) {
        std::shared_ptr<CollectionViewCell> cell = ds ? ds->cellForItem(*this, attributes.indexPath) : nullptr;
        return cell ? cell : std::make_shared<CollectionViewCell>();
    }
    return ds ? ds->viewForSupplementaryElement(*this, kindOf(attributes.element), attributes.indexPath) : nullptr;
}

// Runs in two passes: first it recycles views that are no longer wanted, then it makes the missing
// ones. In that order a cell that scrolls off the top can be dequeued in the same pass for an item
// that appears at the bottom.
void CollectionView::tile()
{
    auto wanted = layout_.attributesIn(bounds());
    std::vector<Key> keys;
    for (const auto& attributes : wanted)
        keys.emplace_back(attributes.element, attributes.indexPath);
    // The binary search below needs sorted keys.
    std::sort(keys.begin(), keys.end());
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (std::binary_search(keys.begin(), keys.end(), it->first)) {
            ++it;
            continue;
        }
        // A header or footer is keyed by {section, 0}, the same path as the first item of its
        // section. Without this test, a header scrolling away would make selection_ forget that
        // item while its cell may still be in view.
        if (it->first.first == Element::Cell)
            selection_.forget(it->first.second);
        recycle(it->second, it->first.first);
        it = visible_.erase(it);
    }
    auto d = collectionDelegate();
    for (const auto& attributes : wanted) {
        const Key key{attributes.element, attributes.indexPath};
        auto it = visible_.find(key);
        const bool fresh = it == visible_.end();
        if (fresh) {
            auto view = makeView(attributes);
            // Nothing is stored for a null view, so the data source is asked again on the next
            // pass.
            if (!view)
                continue;
            // Cells go in at the back and supplementary views on top, so headers and footers are
            // drawn over cells where they overlap.
            if (attributes.element == Element::Cell)
                insertSubview(view, 0);
            else
                addSubview(view);
            it = visible_.emplace(key, std::move(view)).first;
        }
        // Views that stay get their frame again as well, since the layout may have been prepared
        // anew since the last pass.
        it->second->setFrame(attributes.frame);
        if (attributes.element != Element::Cell)
            continue;
        auto& cell = static_cast<CollectionViewCell&>(*it->second);
        // Comes before willDisplayCell, so the delegate sees the cell with its frame and selected
        // state in place. Only newly made entries are announced, not those kept from an earlier
        // pass.
        cell.setSelected(selection_.contains(attributes.indexPath));
        if (fresh && d)
            d->willDisplayCell(*this, cell, attributes.indexPath);
    }
}

// The visible views are pooled first, so the next layout pass can reuse them for the new data. The
// selection is dropped as well, because its index paths may now name other items.
void CollectionView::reloadData()
{
    clearVisible();
    selection_.clear();
    invalidateLayout();
}

// Only drops the cells; tile() asks for new ones in the next layout pass and marks them from
// selection_, which is left alone here. Paths that are not visible, or are listed twice, are
// skipped.
void CollectionView::reloadItems(const std::vector<IndexPath>& items)
{
    for (const auto& path : items) {
        auto it = visible_.find({Element::Cell, path});
        if (it == visible_.end())
            continue;
        recycle(it->second, Element::Cell);
        visible_.erase(it);
    }
    invalidateLayout();
}

// The paths are not used: both calls reload everything, which also clears the selection.
void CollectionView::insertItems(const std::vector<IndexPath>&) { reloadData(); }
void CollectionView::deleteItems(const std::vector<IndexPath>&) { reloadData(); }

void CollectionView::performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion)
{
    if (updates)
        updates();
    reloadData();
    // An animation of no length carries the completion, so it is not called from inside this
    // method.
    if (completion)
        Animator::animate(0, 0, 0, {}, std::move(completion));
}

// --- Cells and selection ----------------------------------------------------------------------

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells()
{
    // Applies a pending reload or scroll first, so that visible_ matches the current bounds. The
    // other lookups that call this need it for the same reason.
    layoutIfNeeded();
    std::vector<std::shared_ptr<CollectionViewCell>> cells;
    for (const auto& [key, view] : visible_)
        if (key.first == Element::Cell)
            cells.push_back(std::static_pointer_cast<CollectionViewCell>(view));
    return cells;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems()
{
    layoutIfNeeded();
    std::vector<IndexPath> paths;
    for (const auto& [key, view] : visible_)
        if (key.first == Element::Cell)
            paths.push_back(key.second);
    return paths;
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItem(const IndexPath& indexPath)
{
    layoutIfNeeded();
    auto it = visible_.find({Element::Cell, indexPath});
    return it == visible_.end() ? nullptr : std::static_pointer_cast<CollectionViewCell>(it->second);
}

// Compares addresses in visible_ as it stands and does not lay out first, so a cell already
// recycled gives nullopt.
std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const
{
    for (const auto& [key, view] : visible_)
        if (view.get() == &cell)
            return key.second;
    return std::nullopt;
}

std::shared_ptr<CollectionReusableView> CollectionView::supplementaryView(const std::string& kind, long section)
{
    layoutIfNeeded();
    // Any kind other than the header constant is looked up as a footer.
    const Element element = kind == ElementKindSectionHeader ? Element::Header : Element::Footer;
    auto it = visible_.find({element, {section, 0}});
    return it == visible_.end() ? nullptr : it->second;
}

// Each position moves one axis and keeps the other. For an item from y 300 to 350 in bounds 200
// high, Top gives 300, CenteredVertically 325 - 100 = 225 and Bottom 350 - 200 = 150. The result
// is then clamped, so items near an end stop at the edge of the scroll range. An item that does
// not exist leaves the offset as it is.
void CollectionView::scrollToItem(const IndexPath& indexPath, CollectionViewScrollPosition position, bool animated)
{
    auto frame = frameForItem(indexPath);
    if (!frame)
        return;
    const Rect visible = bounds();
    Point offset = contentOffset();
    switch (position) {
    case CollectionViewScrollPosition::Top:
        offset.y = frame->minY();
        break;
    case CollectionViewScrollPosition::CenteredVertically:
        offset.y = frame->midY() - visible.height() / 2;
        break;
    case CollectionViewScrollPosition::Bottom:
        offset.y = frame->maxY() - visible.height();
        break;
    case CollectionViewScrollPosition::Left:
        offset.x = frame->minX();
        break;
    case CollectionViewScrollPosition::CenteredHorizontally:
        offset.x = frame->midX() - visible.width() / 2;
        break;
    case CollectionViewScrollPosition::Right:
        offset.x = frame->maxX() - visible.width();
        break;
    case CollectionViewScrollPosition::None:
        scrollRectToVisible(*frame, animated);
        return;
    }
    const Point lo = minimumContentOffset(), hi = maximumContentOffset();
    setContentOffset({std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)}, animated);
}

void CollectionView::selectItem(const std::optional<IndexPath>& indexPath, bool animated, CollectionViewScrollPosition position)
{
    // The dereference below relies on select() returning false for an empty path.
    if (selection_.select(indexPath) && position != CollectionViewScrollPosition::None)
        scrollToItem(*indexPath, position, animated);
}

void CollectionView::deselectItem(const IndexPath& indexPath, bool) { selection_.deselect(indexPath); }

void CollectionView::cellTouched(CollectionViewCell& cell, CellTouch touch)
{
    // A touch from a cell that is no longer in visible_ has no item and is dropped.
    if (const auto path = indexPathForCell(cell)) {
        auto keep = shared_from_this(); // the delegate may let go of the collection view
        selection_.touch(*path, touch);
    }
}

} // namespace kit
