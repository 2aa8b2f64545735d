/*
 * Shows sectioned rows in a scroll view, holding cells only for the rows inside the visible
 * bounds. computeGeometry asks the data source and delegate for counts, titles and heights and
 * stores the positions; queries reach them through geometry(), which rebuilds them when
 * geometryValid_ is false. Setters and reloads mostly clear that flag and ask for layout, and
 * layoutSubviews then matches cells, headers, footers, delete button and index column to the
 * bounds. Cells that scroll out go to a pool by identifier. Touches run through cellTouched to the
 * selection, which answers through callbacks.
 */
#include "platform/kit/lists/TableView.h"

#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/PanGestureRecognizer.h"
#include "platform/kit/TapGestureRecognizer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace kit {
namespace {

// Turns NaN, infinite and negative heights into 0. Row tops therefore never decrease, which the
// binary search in indexPathsForRowsIn needs.
double saneHeight(double height) { return std::isfinite(height) && height > 0 ? height : 0; }

// The default view for a section title.
std::shared_ptr<View> titleView(const std::string& title, bool plain)
{
    auto view = std::make_shared<View>();
    auto label = std::make_shared<Label>();
    label->setText(title);
    if (plain) {
        view->setBackgroundColor(Color::white(0.97));
        label->setFont(graphics::Font::boldSystem(17));
    } else {
        label->setFont(graphics::Font::system(13));
        label->setTextColor(Color::white(0.43));
    }
    // Label and view both start with an empty frame; the flexible size lets the label grow with
    // the view once tiling sets its frame.
    label->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    view->addSubview(label);
    return view;
}

// Used twice in tileCells: the swiped cell moves left by this much, and the button fills the strip
// it leaves.
constexpr double kDeleteButtonWidth = 74;
// How far a row is swiped to the left before its delete button shows.
constexpr double kSwipeDistance = 30;

// The horizontal swipe on a row; the table decides whether it may begin.
class RowSwipeRecognizer : public PanGestureRecognizer {
public:
    explicit RowSwipeRecognizer(std::function<bool(Point, Point)> mayBegin) : mayBegin_(std::move(mayBegin)) {}

protected:
    bool shouldBeginWithTranslation(Point translation) override { return mayBegin_(startLocation(), translation); }

private:
    std::function<bool(Point, Point)> mayBegin_;
};

// Section index entries: one line of this height each, the column centred down the table.
constexpr double kIndexWidth = TableView::kSectionIndexWidth;
constexpr double kIndexEntryHeight = 14;

} // namespace

// The index column: one label per title; a tap picks the title under the finger.
class SectionIndexView : public View {
public:
    explicit SectionIndexView(std::function<void(long)> picked) : picked_(std::move(picked))
    {
        addGestureRecognizer(std::make_shared<TapGestureRecognizer>([this](GestureRecognizer& tap) {
            if (tap.state() == GestureRecognizer::Recognized)
                pick(tap.locationIn(this).y);
        }));
    }

    void setTitles(const std::vector<std::string>& titles, Color color)
    {
        // The table calls this on every layout, so the labels are rebuilt only when the titles
        // differ. The colour is cheap and is set each time.
        if (titles != titles_) {
            for (const auto& label : labels_)
                label->removeFromSuperview();
            labels_.clear();
            titles_ = titles;
            for (const auto& title : titles_) {
                auto label = std::make_shared<Label>();
                label->setText(title);
                label->setFont(graphics::Font::boldSystem(11));
                label->setTextAlignment(TextAlignment::Center);
                // The labels take no touches, so a tap lands on the column, whose recognizer knows
                // the position.
                label->setUserInteractionEnabled(false);
                addSubview(label);
                labels_.push_back(std::move(label));
            }
        }
        for (const auto& label : labels_)
            label->setTextColor(color);
        setNeedsLayout();
    }

    void layoutSubviews() override
    {
        View::layoutSubviews();
        const double top = firstTop();
        for (std::size_t i = 0; i < labels_.size(); ++i)
            labels_[i]->setFrame({0, top + double(i) * kIndexEntryHeight, bounds().width(), kIndexEntryHeight});
    }

private:
    // Ten titles in a column 400 high start at (400 - 140) / 2 = 130. A list taller than the
    // column starts at 0 and runs past the bottom.
    double firstTop() const { return std::max(0.0, (bounds().height() - double(labels_.size()) * kIndexEntryHeight) / 2); }

    void pick(double y)
    {
        // Without this check size() - 1 below would wrap around for an empty column.
        if (labels_.empty())
            return;
        // With the first entry at 130, a tap at 150 gives floor(20 / 14) = 1, the second title.
        // Taps above or below the entries are clamped to the first or last one.
        const double entry = std::floor((y - firstTop()) / kIndexEntryHeight);
        picked_(long(std::clamp(entry, 0.0, double(labels_.size() - 1))));
    }

    std::function<void(long)> picked_;
    std::vector<std::string> titles_;
    std::vector<std::shared_ptr<Label>> labels_;
};

TableView::TableView(TableViewStyle style) : TableView(Rect{}, style) {}

TableView::TableView(const Rect& frame, TableViewStyle style)
    : ScrollView(frame)
    , style_(style)
    , sectionHeaderHeight_(style == TableViewStyle::Plain ? 28 : 18)
    , sectionFooterHeight_(style == TableViewStyle::Plain ? 28 : 18)
    , selection_(selectionCallbacks())
{
    setAlwaysBounceVertical(true);
    setBackgroundColor(style == TableViewStyle::Plain ? Color::white() : Color::rgb(239, 239, 244));
    rowSwipe_ = std::make_shared<RowSwipeRecognizer>(
        [this](Point start, Point translation) { return maySwipeRowAt(start, translation); });
    rowSwipe_->setMaximumNumberOfTouches(1);
    rowSwipe_->addTarget([this](GestureRecognizer&) { rowSwiped(); }, this);
    addGestureRecognizer(rowSwipe_);
}

TableView::~TableView() = default;

// Each callback looks up the cell or delegate when it runs, so none of them goes stale. The
// constructor calls this while members are still being set up, which works because the lambdas
// only capture the table and read nothing yet. A row without a visible cell shows nothing here;
// tileCells applies its selection when it comes into view.
ListSelection::Callbacks TableView::selectionCallbacks()
{
    auto cell = [this](const IndexPath& p) {
        auto it = visible_.find(p);
        return it == visible_.end() ? nullptr : it->second.get();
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
            auto d = tableDelegate();
            return !d || d->shouldHighlightRow(*this, p);
        },
        .willSelect = [this](const IndexPath& p) {
            auto d = tableDelegate();
            // Without a delegate the tapped row itself is selected; a delegate may name another
            // row or none.
            return d ? d->willSelectRow(*this, p) : p;
        },
        .didSelect = [this](const IndexPath& p) {
            if (auto d = tableDelegate())
                d->didSelectRow(*this, p);
        },
        .didDeselect = [this](const IndexPath& p) {
            if (auto d = tableDelegate())
                d->didDeselectRow(*this, p);
        },
        .exists = [this](const IndexPath& p) { return isValid(p); },
    };
}

void TableView::setDataSource(const std::shared_ptr<TableViewDataSource>& dataSource)
{
    dataSource_ = dataSource;
    // Old index paths mean nothing to a new source, so cells, selection and measured heights all
    // go.
    reloadData();
}

void TableView::setDelegate(const std::shared_ptr<TableViewDelegate>& delegate)
{
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
    // Row, header and footer heights may come from the delegate, so the positions are stale.
    // Visible cells and the selection stay.
    geometryValid_ = false;
    setNeedsLayout();
}

void TableView::setRowHeight(double height)
{
    // Used for rows the delegate gives no height for. Several setters in a row cost one
    // recomputation, made at the next layout or geometry query.
    rowHeight_ = height;
    geometryValid_ = false;
    setNeedsLayout();
}

void TableView::setSectionHeaderHeight(double height)
{
    sectionHeaderHeight_ = height;
    geometryValid_ = false;
    setNeedsLayout();
}

void TableView::setSectionFooterHeight(double height)
{
    sectionFooterHeight_ = height;
    geometryValid_ = false;
    setNeedsLayout();
}

void TableView::setSeparatorStyle(TableViewSeparatorStyle style)
{
    // Separators take no room, so the geometry stays valid; the layout passes the new style to the
    // visible cells.
    separatorStyle_ = style;
    setNeedsLayout();
}

void TableView::setSeparatorColor(Color color)
{
    separatorColor_ = color;
    setNeedsLayout();
}

// Set again, the same view lays the table out anew.
void TableView::setTableHeaderView(std::shared_ptr<View> view)
{
    // computeGeometry takes the height from the view's frame. To change the height, set the frame
    // first and then pass the view in again.
    exchangeSubview(headerView_, std::move(view), 0);
    geometryValid_ = false;
    setNeedsLayout();
}

void TableView::setTableFooterView(std::shared_ptr<View> view)
{
    exchangeSubview(footerView_, std::move(view), 0);
    geometryValid_ = false;
    setNeedsLayout();
}

void TableView::setEditing(bool editing, bool)
{
    editing_ = editing;
    setNeedsLayout();
}

// --- Swipe to delete ---------------------------------------------------------------------------

bool TableView::maySwipeRowAt(Point start, Point translation)
{
    // The movement must go left and be more horizontal than vertical: (-20, 5) may begin, while
    // (-5, 20) is left to scrolling.
    if (editing_ || translation.x >= 0 || std::abs(translation.x) <= std::abs(translation.y))
        return false;
    // The start comes in the coordinates that a null view stands for and has to be converted
    // before rows can be looked up. A start on a header or an empty area finds no row and so no
    // swipe.
    const auto path = indexPathForRowAt(convertPointFrom(start, nullptr));
    auto ds = dataSource();
    return path && ds && ds->canEditRow(*this, *path);
}

void TableView::rowSwiped()
{
    // The row does not follow the finger; the distance is judged once, when the swipe ends.
    if (rowSwipe_->state() != GestureRecognizer::State::Ended)
        return;
    const Point translation = rowSwipe_->translationIn(this);
    // A translation of -30 shows the button, -29 does not.
    if (translation.x > -kSwipeDistance)
        return;
    // Goes back to where the finger came down: now at x 200 after moving -50, it started at 250. A
    // finger that drifts onto a neighbouring row still picks the first one.
    const Point start = {rowSwipe_->locationIn(this).x - translation.x, rowSwipe_->locationIn(this).y - translation.y};
    if (const auto path = indexPathForRowAt(start))
        showDeleteConfirmation(*path);
}

void TableView::showDeleteConfirmation(const IndexPath& indexPath)
{
    // Takes away an earlier button first, so at most one row is swiped at a time.
    hideDeleteConfirmation();
    auto d = tableDelegate();
    const auto title = d ? d->titleForDeleteConfirmationButton(*this, indexPath) : std::nullopt;
    deleteButton_ = std::make_shared<Button>(Button::Type::Custom);
    deleteButton_->setBackgroundColor(Color::rgb(255, 59, 48));
    deleteButton_->setTitle(title.value_or("Delete"));
    deleteButton_->setTitleColor(Color::white());
    // The table holds the button and the button holds the action, so a strong pointer here would
    // keep the table alive for ever. shared_from_this needs a table that is owned by a shared_ptr.
    std::weak_ptr<TableView> weak = std::static_pointer_cast<TableView>(shared_from_this());
    deleteButton_->addAction(
        ControlEvent::TouchUpInside,
        [weak](Control&) {
            if (auto table = weak.lock())
                table->commitDelete();
        },
        this);
    // Button and row get their places from tileCells, which reads swipedRow_ in the coming layout.
    swipedRow_ = indexPath;
    addSubview(deleteButton_);
    setNeedsLayout();
}

void TableView::hideDeleteConfirmation()
{
    if (deleteButton_)
        deleteButton_->removeFromSuperview();
    deleteButton_.reset();
    // Callers may come here with nothing swiped; a layout is needed only when a row has to slide
    // back.
    if (!swipedRow_)
        return;
    swipedRow_.reset();
    setNeedsLayout();
}

void TableView::commitDelete()
{
    // Copied because hideDeleteConfirmation resets swipedRow_.
    const auto path = swipedRow_;
    auto keep = shared_from_this(); // the data source may let go of the table
    hideDeleteConfirmation();
    // The rows may have changed since the swipe, so the path is checked again. The table removes
    // nothing itself; the data source is told and makes the change.
    if (auto ds = dataSource(); ds && path && isValid(*path))
        ds->commitEditing(*this, TableViewCellEditingStyle::Delete, *path);
}

void TableView::boundsSizeDidChange(Size oldSize)
{
    // Heights may depend on the width, so a new width drops both the positions and the measured
    // heights. A change of height alone only alters which rows are visible.
    if (oldSize.width != bounds().width()) {
        geometryValid_ = false;
        cellHeights_.clear();
    }
}

// --- Reuse ------------------------------------------------------------------------------------

void TableView::registerCell(const std::string& identifier, CellFactory factory)
{
    factories_[identifier] = std::move(factory);
    // A template made by the previous factory must not go on measuring for the new one.
    templateCells_.erase(identifier);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier)
{
    auto it = pool_.find(identifier);
    // An identifier stays in the pool after its last cell is taken, so an empty list counts as no
    // cell.
    if (it == pool_.end() || it->second.empty())
        return nullptr;
    auto cell = std::move(it->second.back());
    it->second.pop_back();
    // Clears the states left by the previous row before the cell's own reset; tileCells sets the
    // selection again for the new row.
    cell->setSelected(false);
    cell->setHighlighted(false);
    cell->prepareForReuse();
    return cell;
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier, const IndexPath&)
{
    // Prefers a pooled cell and builds one only when there is none. The result is null for an
    // identifier that was never registered.
    if (auto cell = dequeueReusableCell(identifier))
        return cell;
    auto factory = factories_.find(identifier);
    return factory == factories_.end() ? nullptr : factory->second(identifier);
}

// The cell's own layout gives the content view its width (less an accessory); its height is what
// the content view's constraints need. The separator is drawn inside the cell, so nothing is added
// for it.
double TableView::heightForCellWithIdentifier(const std::string& identifier, const IndexPath& indexPath,
    const std::function<void(TableViewCell& cell)>& configuration)
{
    const double width = bounds().width();
    // The cache holds heights for a single width, and another width empties it.
    if (width != cellHeightsWidth_) {
        cellHeights_.clear();
        cellHeightsWidth_ = width;
    }
    // The key is the index path alone, without the identifier. A row keeps its first measured
    // height until the width changes or reloadData runs.
    if (auto known = cellHeights_.find(indexPath); known != cellHeights_.end())
        return known->second;
    // The lookup adds an empty entry for a new identifier; it is erased below if no cell can be
    // made, so a later registration gets another try.
    auto& cell = templateCells_[identifier];
    if (!cell) {
        auto factory = factories_.find(identifier);
        if (factory != factories_.end() && factory->second)
            cell = factory->second(identifier);
        if (!cell) {
            templateCells_.erase(identifier);
            return 0;
        }
    }
    auto keep = cell; // the configuration may register again and drop the map's entry
    // One template measures every row of its identifier, so what the previous row left has to be
    // cleared.
    keep->prepareForReuse();
    performWithoutAnimation([&] {
        // Only the width matters here; rowHeight_ is a provisional height until the content is
        // measured.
        keep->setFrame({0, 0, width, rowHeight_});
        if (configuration)
            configuration(*keep);
        // The frame is often the same as for the last row, so layout is asked for explicitly after
        // the new content is in.
        keep->setNeedsLayout();
        keep->layoutIfNeeded();
    });
    const auto& content = keep->contentView();
    // After layout the content view has its final width, which is what text must wrap to.
    const double height = content ? content->fittingHeightForWidth(content->bounds().width()) : 0;
    cellHeights_[indexPath] = height;
    return height;
}

void TableView::recycle(const std::shared_ptr<TableViewCell>& cell)
{
    cell->removeFromSuperview();
    // The pool is looked up by identifier, so a cell without one is let go instead of kept.
    if (!cell->reuseIdentifier().empty())
        pool_[cell->reuseIdentifier()].push_back(cell);
}

void TableView::clearVisible()
{
    for (auto& [path, cell] : visible_) {
        // Ends a touch on the cell, so a finger lifted later does not select a row whose cell is
        // gone.
        selection_.forget(path);
        recycle(cell);
    }
    visible_.clear();
    for (auto* views : {&headers_, &footers_}) {
        for (auto& [section, view] : *views)
            view->removeFromSuperview();
        views->clear();
    }
}

// --- Geometry ---------------------------------------------------------------------------------

void TableView::computeGeometry()
{
    // Set before the data source and delegate are asked. If one of them makes a geometry query
    // meanwhile, geometry() returns the sections built so far instead of starting this method
    // again without end.
    geometryValid_ = true;
    sections_.clear();
    auto ds = dataSource();
    auto d = tableDelegate();
    // A negative count is taken as none, here and for the rows below.
    const long count = ds ? std::max(0L, ds->numberOfSections(*this)) : 0;
    indexTitles_ = ds ? ds->sectionIndexTitles(*this) : std::vector<std::string>{};
    double y = headerView_ ? headerView_->frame().height() : 0;
    const bool plain = style_ == TableViewStyle::Plain;
    for (long s = 0; s < count; ++s) {
        Section section;
        section.top = y;
        section.headerTitle = ds->titleForHeader(*this, s);
        section.footerTitle = ds->titleForFooter(*this, s);
        std::optional<double> header = d ? d->heightForHeader(*this, s) : std::nullopt;
        std::optional<double> footer = d ? d->heightForFooter(*this, s) : std::nullopt;
        // The delegate's height comes first. Without one, a plain section with no title gets 0,
        // while a grouped section keeps the table's height even when untitled. The footer follows
        // the same rule.
        section.header = saneHeight(header ? *header : plain && !section.headerTitle ? 0 : sectionHeaderHeight_);
        section.footer = saneHeight(footer ? *footer : plain && !section.footerTitle ? 0 : sectionFooterHeight_);
        const long rows = std::max(0L, ds->numberOfRows(*this, s));
        section.rowTops.reserve(std::size_t(rows) + 1);
        // Holds one entry more than there are rows, measured from the start of the rows. Heights
        // 44, 44 and 60 give 0, 44, 88, 148, so row r spans entries r and r + 1 and the last entry
        // is the end of the rows.
        section.rowTops.push_back(0);
        double rowY = 0;
        for (long r = 0; r < rows; ++r) {
            std::optional<double> height = d ? d->heightForRow(*this, {s, r}) : std::nullopt;
            rowY += saneHeight(height ? *height : rowHeight_);
            section.rowTops.push_back(rowY);
        }
        y = section.bottom();
        sections_.push_back(std::move(section));
    }
    contentHeight_ = y + (footerView_ ? footerView_->frame().height() : 0);
    const double width = bounds().width();
    // Header and footer views are stretched to the table's width but keep their own height.
    if (headerView_)
        headerView_->setFrame({0, 0, width, headerView_->frame().height()});
    if (footerView_)
        footerView_->setFrame({0, y, width, footerView_->frame().height()});
    setContentSize({width, contentHeight_});
}

const std::vector<TableView::Section>& TableView::geometry() const
{
    // Lets const queries bring the positions up to date. The reference points into sections_,
    // which the next computation clears, so do not keep it across calls that may invalidate or
    // rebuild the geometry.
    if (!geometryValid_)
        const_cast<TableView*>(this)->computeGeometry();
    return sections_;
}

long TableView::numberOfSections() const { return long(geometry().size()); }

long TableView::numberOfRows(long section) const
{
    const auto& sections = geometry();
    // A section out of range has 0 rows, which is why isValid needs no section check of its own.
    return section >= 0 && section < long(sections.size()) ? sections[std::size_t(section)].rows() : 0;
}

bool TableView::isValid(const IndexPath& p) const { return p.row >= 0 && p.row < numberOfRows(p.section); }

Rect TableView::rectForRow(const IndexPath& p) const
{
    if (!isValid(p))
        return {};
    const Section& s = geometry()[std::size_t(p.section)];
    // With tops 0, 44, 88, row 1 starts 44 below the start of the rows and is 88 - 44 = 44 high.
    const double top = s.rowsTop() + s.rowTops[std::size_t(p.row)];
    return {0, top, bounds().width(), s.rowTops[std::size_t(p.row) + 1] - s.rowTops[std::size_t(p.row)]};
}

Rect TableView::rectForSection(long section) const
{
    if (section < 0 || section >= numberOfSections())
        return {};
    const Section& s = geometry()[std::size_t(section)];
    return {0, s.top, bounds().width(), s.bottom() - s.top};
}

Rect TableView::rectForHeader(long section) const
{
    if (section < 0 || section >= numberOfSections())
        return {};
    const Section& s = geometry()[std::size_t(section)];
    return {0, s.top, bounds().width(), s.header};
}

Rect TableView::rectForFooter(long section) const
{
    if (section < 0 || section >= numberOfSections())
        return {};
    const Section& s = geometry()[std::size_t(section)];
    // Measured up from the end of the section, so the rows need not be added up.
    return {0, s.bottom() - s.footer, bounds().width(), s.footer};
}

std::vector<IndexPath> TableView::indexPathsForRowsIn(const Rect& rect) const
{
    std::vector<IndexPath> paths;
    const auto& sections = geometry();
    for (std::size_t si = 0; si < sections.size(); ++si) {
        const Section& s = sections[si];
        // Sections that only touch the rectangle's edge are skipped, as are those without rows.
        if (s.bottom() <= rect.minY() || s.top >= rect.maxY() || s.rows() == 0)
            continue;
        const double from = rect.minY() - s.rowsTop();
        // The first row whose bottom is below the top of the rectangle.
        auto it = std::upper_bound(s.rowTops.begin() + 1, s.rowTops.end(), from);
        // With tops 0, 44, 88, 148 and from = 50 the search stops at 88, entry 2, so the loop
        // starts at row 1 (44 to 88). If the rectangle begins below the last row, in the footer,
        // the start equals rows() and nothing is added. Paths come out in ascending order, which
        // tileCells relies on.
        for (long r = long(it - s.rowTops.begin()) - 1; r < s.rows(); ++r) {
            if (s.rowsTop() + s.rowTops[std::size_t(r)] >= rect.maxY())
                break;
            paths.push_back({long(si), r});
        }
    }
    return paths;
}

std::optional<IndexPath> TableView::indexPathForRowAt(Point point) const
{
    // Near a boundary the 1 by 1 rectangle can touch two rows, so contains makes the final choice.
    for (const auto& path : indexPathsForRowsIn({point.x, point.y, 1, 1}))
        if (rectForRow(path).contains(point))
            return path;
    return std::nullopt;
}

// --- Tiling -----------------------------------------------------------------------------------

void TableView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    // Tiling reads sections_ and indexTitles_ directly, so they must be current first.
    if (!geometryValid_)
        computeGeometry();
    tileCells();
}

std::shared_ptr<TableViewCell> TableView::makeCell(const IndexPath& indexPath)
{
    auto ds = dataSource();
    std::shared_ptr<TableViewCell> cell = ds ? ds->cellForRow(*this, indexPath) : nullptr;
    // A blank cell stands in when the source gives none. tileCells counts on this: an empty entry
    // in visible_ means a row that has no cell yet.
    if (!cell)
        cell = std::make_shared<TableViewCell>();
    return cell;
}

void TableView::configureSeparator(TableViewCell& cell, const IndexPath&) const
{
    // Applied to each visible cell on every layout, so style and colour changes also reach cells
    // already in view.
    cell.showsSeparator_ = separatorStyle_ != TableViewSeparatorStyle::None;
    cell.separatorColor_ = separatorColor_;
    cell.setNeedsDisplay();
}

void TableView::tileCells()
{
    const Rect visible = bounds();
    const auto wanted = indexPathsForRowsIn(visible);
    // Cells that left the bounds are recycled before new ones are made, so a row scrolling in can
    // take the cell of one scrolling out. The binary search needs wanted to be sorted, which it
    // is.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (std::binary_search(wanted.begin(), wanted.end(), it->first)) {
            ++it;
            continue;
        }
        selection_.forget(it->first);
        recycle(it->second);
        it = visible_.erase(it);
    }
    auto d = tableDelegate();
    for (const auto& path : wanted) {
        auto& cell = visible_[path];
        const bool fresh = !cell;
        if (fresh) {
            cell = makeCell(path);
            // Goes in at the back, so headers, footers, the delete button and the index column
            // stay above the rows.
            insertSubview(cell, 0);
        }
        Rect frame = rectForRow(path);
        // The swiped row moves left as a whole and keeps its width, uncovering the strip for the
        // button.
        if (swipedRow_ == path)
            frame = {frame.x() - kDeleteButtonWidth, frame.y(), frame.width(), frame.height()};
        cell->setFrame(frame);
        configureSeparator(*cell, path);
        // A cell from the pool comes back unselected, so the state is restored from the selection,
        // which outlives the cells.
        cell->setSelected(selection_.contains(path));
        // Told once each time a row gets a cell, after frame and selection are set, so the
        // delegate's changes are not overwritten by them.
        if (fresh && d)
            d->willDisplayCell(*this, *cell, path);
    }
    tileSupplementaryViews(visible);
    if (deleteButton_ && swipedRow_) {
        // rectForRow gives the place before the shift: in a table 320 wide the button covers 246
        // to 320, while the cell starts at -74.
        const Rect row = rectForRow(*swipedRow_);
        deleteButton_->setFrame({row.maxX() - kDeleteButtonWidth, row.y(), kDeleteButtonWidth, row.height()});
        bringSubviewToFront(deleteButton_.get());
    }
    layoutSectionIndex();
}

// --- Section index ----------------------------------------------------------------------------

const std::vector<std::string>& TableView::sectionIndexTitles() const
{
    // Called for its effect: the titles are read together with the geometry.
    geometry();
    return indexTitles_;
}

View* TableView::sectionIndexView() const { return indexView_.get(); }

void TableView::setSectionIndexColor(Color color)
{
    sectionIndexColor_ = color;
    setNeedsLayout();
}

void TableView::setSectionIndexBackgroundColor(Color color)
{
    sectionIndexBackgroundColor_ = color;
    setNeedsLayout();
}

void TableView::layoutSectionIndex()
{
    if (indexTitles_.empty()) {
        if (indexView_)
            indexView_->removeFromSuperview();
        indexView_.reset();
        return;
    }
    if (!indexView_) {
        indexView_ = std::make_shared<SectionIndexView>([this](long index) { scrollToSectionIndexTitle(index); });
        addSubview(indexView_);
    }
    indexView_->setTitles(indexTitles_, sectionIndexColor_);
    indexView_->setBackgroundColor(sectionIndexBackgroundColor_);
    // Stays at the right edge of the visible area while the rows scroll under it.
    const Rect visible = bounds();
    // The bounds move with the scrolling, so the frame is set anew on each layout. The column is
    // kept between the top and bottom insets and never gets a negative height.
    const EdgeInsets inset = contentInset();
    indexView_->setFrame({visible.maxX() - kIndexWidth, visible.minY() + inset.top, kIndexWidth,
        std::max(0.0, visible.height() - inset.top - inset.bottom)});
    // Headers and footers added during this layout would otherwise cover the column.
    bringSubviewToFront(indexView_.get());
}

void TableView::scrollToSectionIndexTitle(long index)
{
    const auto& titles = sectionIndexTitles();
    auto ds = dataSource();
    if (!ds || index < 0 || index >= long(titles.size()))
        return;
    // A copy, because the data source might make the table read its titles again during the call
    // below.
    const std::string title = titles[std::size_t(index)];
    const long section = ds->sectionForSectionIndexTitle(*this, title, index);
    // The data source may map a title to no section; any number out of range leaves the list where
    // it is.
    if (section < 0 || section >= numberOfSections())
        return;
    Point offset = contentOffset();
    // A section starting at 500 under a top inset of 64 gives offset 436. The clamp stops a short
    // last section at the end of the content.
    offset.y = std::clamp(rectForSection(section).minY() - contentInset().top, minimumContentOffset().y,
        maximumContentOffset().y);
    setContentOffset(offset, false);
}

std::shared_ptr<View> TableView::makeSectionView(long section, bool header)
{
    auto d = tableDelegate();
    // The delegate's view wins over a title; with neither, the result is null and the space stays
    // empty.
    if (auto view = d ? (header ? d->viewForHeader(*this, section) : d->viewForFooter(*this, section)) : nullptr)
        return view;
    const Section& s = sections_[std::size_t(section)];
    const auto& title = header ? s.headerTitle : s.footerTitle;
    return title ? titleView(*title, style_ == TableViewStyle::Plain) : nullptr;
}

void TableView::tileSupplementaryViews(const Rect& visible)
{
    // The top edge below the inset, where plain headers stick.
    const double top = visible.minY() + contentInset().top;
    for (long si = 0; si < long(sections_.size()); ++si) {
        const Section& s = sections_[std::size_t(si)];
        for (const bool header : {true, false}) {
            auto& views = header ? headers_ : footers_;
            const double height = header ? s.header : s.footer;
            Rect frame = header ? rectForHeader(si) : rectForFooter(si);
            // Grouped headers and all footers simply scroll with their section.
            if (header && style_ == TableViewStyle::Plain) {
                // Sticks to the top until the end of its section pushes it up.
                const double sectionEnd = s.rowsTop() + s.rowTops.back();
                // For a section from 0 with a 28 high header and rows ending at 428: at top 100
                // the header sits at 100, at top 410 it is held at 428 - 28 = 400 and so slides
                // out with its last row.
                frame = {frame.x(), std::min(std::max(frame.y(), top), sectionEnd - height), frame.width(), height};
                // Whatever the rows' height, the header does not rise above the start of its
                // section.
                frame = {frame.x(), std::max(frame.y(), s.top), frame.width(), height};
            }
            const bool shows = height > 0 && frame.intersects(visible);
            auto it = views.find(si);
            if (!shows) {
                if (it != views.end()) {
                    // Section views are not pooled; one that scrolls back into view is made again.
                    it->second->removeFromSuperview();
                    views.erase(it);
                }
                continue;
            }
            if (it == views.end()) {
                auto view = makeSectionView(si, header);
                // Nothing is stored for a missing view, so it is asked for again on the next
                // layout.
                if (!view)
                    continue;
                addSubview(view);
                it = views.emplace(si, std::move(view)).first;
            }
            it->second->setFrame(frame);
        }
    }
}

// --- Reloading --------------------------------------------------------------------------------

void TableView::reloadData()
{
    cellHeights_.clear();
    // Comes before the new data is read, since the swiped path may name another row afterwards.
    hideDeleteConfirmation();
    clearVisible();
    // The cells are already gone, so the selection is dropped without showing or reporting it.
    selection_.clear();
    geometryValid_ = false;
    setNeedsLayout();
}

void TableView::reloadRows(const std::vector<IndexPath>& rows, TableViewRowAnimation)
{
    geometryValid_ = false;
    for (const auto& path : rows) {
        auto it = visible_.find(path);
        // A row out of view has no cell to replace; it gets a fresh one when it scrolls in.
        if (it == visible_.end())
            continue;
        recycle(it->second);
        // The missing entry makes the next layout ask the data source for a new cell. The
        // selection is kept and tileCells shows it on that cell.
        visible_.erase(it);
    }
    setNeedsLayout();
}

void TableView::reloadSections(const std::vector<long>& sections, TableViewRowAnimation animation)
{
    std::vector<IndexPath> rows;
    // Collects the paths first, because reloadRows erases from visible_.
    for (const auto& [path, cell] : visible_)
        if (std::find(sections.begin(), sections.end(), path.section) != sections.end())
            rows.push_back(path);
    for (long section : sections)
        for (auto* views : {&headers_, &footers_})
            if (auto it = views->find(section); it != views->end()) {
                // Removed so that titles and delegate views are made anew; frames alone would not
                // update them.
                it->second->removeFromSuperview();
                views->erase(it);
            }
    reloadRows(rows, animation);
}

// Every later row would change its index path, so the whole table is reloaded, which also clears
// the selection. Deleting works the same way.
void TableView::insertRows(const std::vector<IndexPath>&, TableViewRowAnimation) { reloadData(); }

void TableView::deleteRows(const std::vector<IndexPath>&, TableViewRowAnimation) { reloadData(); }

void TableView::endUpdates()
{
    // Counts and heights are asked for again, while visible cells and the selection stay.
    geometryValid_ = false;
    setNeedsLayout();
}

// --- Cells and selection ----------------------------------------------------------------------

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells()
{
    // Carries out a pending layout first, so the answer matches the current data and offset.
    layoutIfNeeded();
    std::vector<std::shared_ptr<TableViewCell>> cells;
    for (const auto& [path, cell] : visible_)
        cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows()
{
    layoutIfNeeded();
    std::vector<IndexPath> paths;
    for (const auto& [path, cell] : visible_)
        paths.push_back(path);
    return paths;
}

std::shared_ptr<TableViewCell> TableView::cellForRow(const IndexPath& indexPath)
{
    layoutIfNeeded();
    auto it = visible_.find(indexPath);
    // Null for a row outside the visible bounds, even if it exists.
    return it == visible_.end() ? nullptr : it->second;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const
{
    for (const auto& [path, visible] : visible_)
        if (visible.get() == &cell)
            return path;
    return std::nullopt;
}

std::shared_ptr<View> TableView::headerView(long section) const
{
    auto it = headers_.find(section);
    return it == headers_.end() ? nullptr : it->second;
}

std::shared_ptr<View> TableView::footerView(long section) const
{
    auto it = footers_.find(section);
    return it == footers_.end() ? nullptr : it->second;
}

void TableView::scrollToRow(const IndexPath& indexPath, TableViewScrollPosition position, bool animated)
{
    if (!isValid(indexPath))
        return;
    const Rect row = rectForRow(indexPath);
    const Rect visible = bounds();
    Point offset = contentOffset();
    switch (position) {
    case TableViewScrollPosition::Top:
        offset.y = row.minY() - contentInset().top;
        break;
    case TableViewScrollPosition::Middle:
        // A row from 440 to 484 in a table 400 high gives 462 - 200 = 262.
        offset.y = row.midY() - visible.height() / 2;
        break;
    case TableViewScrollPosition::Bottom:
        offset.y = row.maxY() - visible.height() + contentInset().bottom;
        break;
    case TableViewScrollPosition::None:
        // Scrolls as little as possible: a row above the view goes to its top, one below to its
        // bottom, and a row fully in view causes no movement.
        if (row.minY() < visible.minY())
            offset.y = row.minY();
        else if (row.maxY() > visible.maxY())
            offset.y = row.maxY() - visible.height();
        break;
    }
    const Point lo = minimumContentOffset(), hi = maximumContentOffset();
    // Rows near either end cannot reach the wanted position, so the offset stops at the limits of
    // the content.
    offset.y = std::clamp(offset.y, lo.y, hi.y);
    setContentOffset(offset, animated);
}

void TableView::selectRow(const std::optional<IndexPath>& indexPath, bool animated, TableViewScrollPosition position)
{
    // select returns false for an empty path and for a row the table lacks, so the path holds a
    // value whenever it is read here.
    if (selection_.select(indexPath) && position != TableViewScrollPosition::None)
        scrollToRow(*indexPath, position, animated);
}

void TableView::deselectRow(const IndexPath& indexPath, bool) { selection_.deselect(indexPath); }

void TableView::cellTouched(TableViewCell& cell, CellTouch touch)
{
    // With a delete button showing, a new touch on a cell only closes it and selects nothing.
    if (touch == CellTouch::Began && swipedRow_) {
        hideDeleteConfirmation();
        swallowingTouch_ = true;
    }
    if (swallowingTouch_) {
        // Stays set from the beginning of that touch and is cleared by its end or cancellation,
        // which is itself still swallowed. The next touch is handled normally.
        swallowingTouch_ = touch == CellTouch::Began;
        return;
    }
    if (const auto path = indexPathForCell(cell)) {
        auto keep = shared_from_this(); // the delegate may let go of the table
        selection_.touch(*path, touch);
    }
}

std::string TableView::stateDescription() const
{
    std::ostringstream out;
    // Reads sections_ directly, so describing the table never calls the data source; the count is
    // that of the last computation.
    out << ScrollView::stateDescription() << " sections " << sections_.size();
    return out.str();
}

} // namespace kit
