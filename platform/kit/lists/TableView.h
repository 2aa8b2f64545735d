#pragma once

// A scrolling list of rows in sections, plain or grouped, fed by a data source and a delegate
// (both held weakly).
//
// reloadData asks for the section and row counts and every height, and lays out nothing yet;
// the layout pass then makes cells only for the rows in view, and scrolling hands the cells that
// leave the view to a reuse pool per identifier, so a table of 10,000 rows holds about a
// screenful of cells. Asking for the visible cells, or for a row's cell, brings the layout up
// to date first. In plain style the header of the section at the top sticks to the top.
//
// A row whose data source answers canEditRow can be swiped to the left: a delete button shows
// at the row's right end (titled by the delegate, "Delete" by default) and its tap calls the data
// source's commitEditing with the delete style. A touch on any row, a reload or another swipe
// puts the button away first.
//
// A data source that answers sectionIndexTitles gets an index down the right edge that stays in
// view while the rows scroll; a tap on a title scrolls the section that sectionForSectionIndexTitle
// names to the top. The titles are read again on every reloadData. While it shows, the cells'
// content views end where it begins, as on the phone.
//
// Operations on rows that do not exist (scrolling to, selecting, reloading one) do nothing.
// Delegate answers that are not given (nullopt) take the table's defaults: rowHeight, and
// section header and footer heights of 0 in plain style without a title or view, else
// sectionHeaderHeight / sectionFooterHeight.
#include "platform/kit/ScrollView.h"
#include "platform/kit/lists/IndexPath.h"
#include "platform/kit/lists/ListSelection.h"
#include "platform/kit/lists/TableViewCell.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class Button;
class PanGestureRecognizer;
class SectionIndexView;
class TableView;

enum class TableViewStyle { Plain = 0, Grouped = 1 };
enum class TableViewScrollPosition { None = 0, Top = 1, Middle = 2, Bottom = 3 };
enum class TableViewSeparatorStyle { None = 0, SingleLine = 1, SingleLineEtched = 2 };
enum class TableViewRowAnimation { Fade = 0, Right = 1, Left = 2, Top = 3, Bottom = 4, None = 5, Middle = 6,
    Automatic = 100 };
enum class TableViewCellEditingStyle { None = 0, Delete = 1, Insert = 2 };

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual long numberOfSections(TableView&) { return 1; }
    virtual long numberOfRows(TableView&, long /*section*/) { return 0; }
    // A null cell shows as an empty one.
    virtual std::shared_ptr<TableViewCell> cellForRow(TableView&, const IndexPath&) { return nullptr; }
    virtual std::optional<std::string> titleForHeader(TableView&, long /*section*/) { return std::nullopt; }
    virtual std::optional<std::string> titleForFooter(TableView&, long /*section*/) { return std::nullopt; }
    virtual bool canEditRow(TableView&, const IndexPath&) { return false; }
    virtual void commitEditing(TableView&, TableViewCellEditingStyle, const IndexPath&) {}
    // Titles of the section index; none shows no index.
    virtual std::vector<std::string> sectionIndexTitles(TableView&) { return {}; }
    // The section that the index title at `index` stands for.
    virtual long sectionForSectionIndexTitle(TableView&, const std::string& /*title*/, long index) { return index; }
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual std::optional<double> heightForRow(TableView&, const IndexPath&) { return std::nullopt; }
    virtual std::optional<double> heightForHeader(TableView&, long /*section*/) { return std::nullopt; }
    virtual std::optional<double> heightForFooter(TableView&, long /*section*/) { return std::nullopt; }
    virtual std::shared_ptr<View> viewForHeader(TableView&, long /*section*/) { return nullptr; }
    virtual std::shared_ptr<View> viewForFooter(TableView&, long /*section*/) { return nullptr; }
    virtual void willDisplayCell(TableView&, TableViewCell&, const IndexPath&) {}
    virtual bool shouldHighlightRow(TableView&, const IndexPath&) { return true; }
    // The row to select instead, or nothing to select none.
    virtual std::optional<IndexPath> willSelectRow(TableView&, const IndexPath& indexPath) { return indexPath; }
    virtual void didSelectRow(TableView&, const IndexPath&) {}
    virtual void didDeselectRow(TableView&, const IndexPath&) {}
    virtual std::optional<std::string> titleForDeleteConfirmationButton(TableView&, const IndexPath&) { return std::nullopt; }
};

class TableView : public ScrollView {
public:
    // The width of the section index down the right edge.
    static constexpr double kSectionIndexWidth = 16;
    using CellFactory = std::function<std::shared_ptr<TableViewCell>(const std::string& identifier)>;

    explicit TableView(TableViewStyle style = TableViewStyle::Plain);
    TableView(const Rect& frame, TableViewStyle style);
    ~TableView() override;

    TableViewStyle style() const { return style_; }
    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<TableViewDataSource>& dataSource);
    std::shared_ptr<TableViewDelegate> tableDelegate() const { return tableDelegate_.lock(); }
    // Also the scroll delegate.
    void setDelegate(const std::shared_ptr<TableViewDelegate>& delegate);

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double height);
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double height);
    double estimatedRowHeight() const { return estimatedRowHeight_; }
    void setEstimatedRowHeight(double height) { estimatedRowHeight_ = height; }
    TableViewSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewSeparatorStyle style);
    Color separatorColor() const { return separatorColor_; }
    void setSeparatorColor(Color color);
    const std::shared_ptr<View>& tableHeaderView() const { return headerView_; }
    void setTableHeaderView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& tableFooterView() const { return footerView_; }
    void setTableFooterView(std::shared_ptr<View> view);
    bool allowsSelection() const { return selection_.allowsSelection; }
    void setAllowsSelection(bool allows) { selection_.allowsSelection = allows; }
    bool allowsMultipleSelection() const { return selection_.allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows) { selection_.allowsMultipleSelection = allows; }
    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated = false);
    // The row that shows its delete button after a swipe, and that button (null when none shows).
    std::optional<IndexPath> swipedRow() const { return swipedRow_; }
    Button* deleteConfirmationButton() const { return deleteButton_.get(); }
    void hideDeleteConfirmation();

    // The section index (see above). The view is null while there are no titles.
    const std::vector<std::string>& sectionIndexTitles() const;
    Color sectionIndexColor() const { return sectionIndexColor_; }
    void setSectionIndexColor(Color color);
    Color sectionIndexBackgroundColor() const { return sectionIndexBackgroundColor_; }
    void setSectionIndexBackgroundColor(Color color);
    View* sectionIndexView() const;
    // What a tap on the index title at `index` does; an index or section out of range does nothing.
    void scrollToSectionIndexTitle(long index);

    // Cell reuse.
    void registerCell(const std::string& identifier, CellFactory factory);
    template <class Cell>
    void registerClass(const std::string& identifier)
    {
        registerCell(identifier, [](const std::string& id) { return std::make_shared<Cell>(TableViewCellStyle::Default, id); });
    }
    // A cell from the pool, else null.
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier);
    // A cell from the pool, else a new one of the registered kind (null when none is registered).
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier, const IndexPath& indexPath);

    // The template-cell height calculator: the height the registered cell of the identifier
    // gets from its constraints at the table's width (TableViewCell's content view, through
    // View::fittingHeightForWidth), with one template cell per identifier handed to the
    // configuration first. The template is never in the table nor handed out by dequeue.
    // Nothing is added for the separator (a cell draws it inside its own height). Cached per
    // index path; reloadData and a change of the table's width drop the cache. 0 for an
    // identifier with no registered cell.
    double heightForCellWithIdentifier(const std::string& identifier, const IndexPath& indexPath,
        const std::function<void(TableViewCell& cell)>& configuration);

    void reloadData();
    void reloadRows(const std::vector<IndexPath>& rows, TableViewRowAnimation animation = TableViewRowAnimation::Automatic);
    void reloadSections(const std::vector<long>& sections, TableViewRowAnimation animation = TableViewRowAnimation::Automatic);
    // The data source has changed already; the table takes the new counts and heights.
    void insertRows(const std::vector<IndexPath>& rows, TableViewRowAnimation animation = TableViewRowAnimation::Automatic);
    void deleteRows(const std::vector<IndexPath>& rows, TableViewRowAnimation animation = TableViewRowAnimation::Automatic);
    void beginUpdates() {}
    void endUpdates();

    long numberOfSections() const;
    long numberOfRows(long section) const;
    bool isValid(const IndexPath& indexPath) const;
    Rect rectForRow(const IndexPath& indexPath) const;
    Rect rectForSection(long section) const;
    Rect rectForHeader(long section) const;
    Rect rectForFooter(long section) const;
    std::optional<IndexPath> indexPathForRowAt(Point point) const;
    std::vector<IndexPath> indexPathsForRowsIn(const Rect& rect) const;

    std::vector<std::shared_ptr<TableViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleRows();
    // The cell of a row in view, else null.
    std::shared_ptr<TableViewCell> cellForRow(const IndexPath& indexPath);
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
    // The header or footer view of a section in view, else null.
    std::shared_ptr<View> headerView(long section) const;
    std::shared_ptr<View> footerView(long section) const;

    void scrollToRow(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);
    void selectRow(const std::optional<IndexPath>& indexPath, bool animated, TableViewScrollPosition position);
    void deselectRow(const IndexPath& indexPath, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const { return selection_.first(); }
    std::vector<IndexPath> indexPathsForSelectedRows() const { return selection_.all(); }

    void layoutSubviews() override;
    bool touchesShouldCancelInContentView(View*) const override { return true; }
    std::string stateDescription() const override;

    // Called by cells as touches reach them.
    void cellTouched(TableViewCell& cell, CellTouch touch);

protected:
    void boundsSizeDidChange(Size oldSize) override;

private:
    struct Section {
        double top = 0;
        double header = 0;
        double footer = 0;
        std::vector<double> rowTops; // rows + 1 entries, relative to the section's first row
        std::optional<std::string> headerTitle;
        std::optional<std::string> footerTitle;
        double rowsTop() const { return top + header; }
        double bottom() const { return rowsTop() + rowTops.back() + footer; }
        long rows() const { return long(rowTops.size()) - 1; }
    };

    ListSelection::Callbacks selectionCallbacks();
    void computeGeometry();
    // Geometry is computed on demand, also from const queries.
    const std::vector<Section>& geometry() const;
    void tileCells();
    void tileSupplementaryViews(const Rect& visible);
    std::shared_ptr<TableViewCell> makeCell(const IndexPath& indexPath);
    void recycle(const std::shared_ptr<TableViewCell>& cell);
    void clearVisible();
    std::shared_ptr<View> makeSectionView(long section, bool header);
    void configureSeparator(TableViewCell& cell, const IndexPath& indexPath) const;
    bool maySwipeRowAt(Point start, Point translation);
    void rowSwiped();
    void showDeleteConfirmation(const IndexPath& indexPath);
    void commitDelete();
    void layoutSectionIndex();

    TableViewStyle style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> tableDelegate_;
    double rowHeight_ = 44;
    double sectionHeaderHeight_;
    double sectionFooterHeight_;
    double estimatedRowHeight_ = 0;
    TableViewSeparatorStyle separatorStyle_ = TableViewSeparatorStyle::SingleLine;
    Color separatorColor_ = Color::rgb(200, 199, 204);
    std::shared_ptr<View> headerView_;
    std::shared_ptr<View> footerView_;
    bool editing_ = false;

    bool geometryValid_ = false;
    std::vector<Section> sections_;
    double contentHeight_ = 0;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
    std::map<long, std::shared_ptr<View>> headers_;
    std::map<long, std::shared_ptr<View>> footers_;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> pool_;
    std::map<std::string, CellFactory> factories_;
    // The height calculator's template cells (outside the table and the pool) and its answers,
    // good for the width they were worked out at.
    std::map<std::string, std::shared_ptr<TableViewCell>> templateCells_;
    std::map<IndexPath, double> cellHeights_;
    double cellHeightsWidth_ = 0;
    ListSelection selection_;
    std::shared_ptr<PanGestureRecognizer> rowSwipe_;
    std::optional<IndexPath> swipedRow_;
    std::shared_ptr<Button> deleteButton_;
    // A touch that put the delete button away selects nothing until it lifts.
    bool swallowingTouch_ = false;
    std::vector<std::string> indexTitles_;
    std::shared_ptr<SectionIndexView> indexView_;
    Color sectionIndexColor_ = Color::rgb(0, 122, 255);
    Color sectionIndexBackgroundColor_ = Color::clear();
};

} // namespace kit
