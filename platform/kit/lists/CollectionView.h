#pragma once

// A scrolling grid of items in sections, placed by a flow layout and fed by a data source and a
// delegate (both held weakly). Like TableView it makes views only for what is in view and reuses
// cells and supplementary views by identifier; operations on items that do not exist do
// nothing. Layout answers that the delegate does not give (nullopt) come from the flow layout.
#include "platform/kit/ScrollView.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/lists/CollectionViewFlowLayout.h"
#include "platform/kit/lists/IndexPath.h"
#include "platform/kit/lists/ListSelection.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class CollectionView;

enum class CollectionViewScrollPosition { None = 0, Top = 1, CenteredVertically = 2, Bottom = 4, Left = 8,
    CenteredHorizontally = 16, Right = 32 };

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual long numberOfSections(CollectionView&) { return 1; }
    virtual long numberOfItems(CollectionView&, long /*section*/) { return 0; }
    // A null cell shows as an empty one.
    virtual std::shared_ptr<CollectionViewCell> cellForItem(CollectionView&, const IndexPath&) { return nullptr; }
    // kind is CollectionView::ElementKindSectionHeader or ...Footer.
    virtual std::shared_ptr<CollectionReusableView> viewForSupplementaryElement(CollectionView&, const std::string& /*kind*/,
        const IndexPath&)
    {
        return nullptr;
    }
};

class CollectionViewDelegate : public ScrollViewDelegate {
public:
    virtual bool shouldHighlightItem(CollectionView&, const IndexPath&) { return true; }
    virtual bool shouldSelectItem(CollectionView&, const IndexPath&) { return true; }
    virtual void didSelectItem(CollectionView&, const IndexPath&) {}
    virtual void didDeselectItem(CollectionView&, const IndexPath&) {}
    virtual void willDisplayCell(CollectionView&, CollectionViewCell&, const IndexPath&) {}

    // Flow layout answers.
    virtual std::optional<Size> sizeForItem(CollectionView&, const IndexPath&) { return std::nullopt; }
    virtual std::optional<EdgeInsets> insetForSection(CollectionView&, long) { return std::nullopt; }
    virtual std::optional<double> minimumLineSpacingForSection(CollectionView&, long) { return std::nullopt; }
    virtual std::optional<double> minimumInteritemSpacingForSection(CollectionView&, long) { return std::nullopt; }
    virtual std::optional<Size> referenceSizeForHeader(CollectionView&, long) { return std::nullopt; }
    virtual std::optional<Size> referenceSizeForFooter(CollectionView&, long) { return std::nullopt; }
};

class CollectionView : public ScrollView {
public:
    static constexpr const char* ElementKindSectionHeader = "CollectionElementKindSectionHeader";
    static constexpr const char* ElementKindSectionFooter = "CollectionElementKindSectionFooter";
    using CellFactory = std::function<std::shared_ptr<CollectionViewCell>(const std::string& identifier)>;
    using SupplementaryFactory = std::function<std::shared_ptr<CollectionReusableView>(const std::string& identifier)>;

    explicit CollectionView(const Rect& frame = {}, CollectionViewFlowLayout layout = {});
    ~CollectionView() override;

    CollectionViewFlowLayout& layout() { return layout_; }
    // Call after changing the layout's properties.
    void invalidateLayout();

    std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<CollectionViewDataSource>& dataSource);
    std::shared_ptr<CollectionViewDelegate> collectionDelegate() const { return collectionDelegate_.lock(); }
    // Also the scroll delegate.
    void setDelegate(const std::shared_ptr<CollectionViewDelegate>& delegate);
    bool allowsSelection() const { return selection_.allowsSelection; }
    void setAllowsSelection(bool allows) { selection_.allowsSelection = allows; }
    bool allowsMultipleSelection() const { return selection_.allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows) { selection_.allowsMultipleSelection = allows; }

    void registerCell(const std::string& identifier, CellFactory factory);
    template <class Cell>
    void registerClass(const std::string& identifier)
    {
        registerCell(identifier, [](const std::string& id) { return std::make_shared<Cell>(id); });
    }
    void registerSupplementaryView(const std::string& kind, const std::string& identifier, SupplementaryFactory factory);
    // From the pool, else new of the registered kind (null when none is registered).
    std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& identifier, const IndexPath& indexPath);
    std::shared_ptr<CollectionReusableView> dequeueReusableSupplementaryView(const std::string& kind,
        const std::string& identifier, const IndexPath& indexPath);

    void reloadData();
    void reloadItems(const std::vector<IndexPath>& items);
    void insertItems(const std::vector<IndexPath>& items);
    void deleteItems(const std::vector<IndexPath>& items);
    // Runs the updates, then takes the new data; the completion runs on the next turn of the loop.
    void performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion = {});

    long numberOfSections() const;
    long numberOfItems(long section) const;
    bool isValid(const IndexPath& indexPath) const;
    std::optional<Rect> frameForItem(const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPathForItemAt(Point point) const;

    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleItems();
    std::shared_ptr<CollectionViewCell> cellForItem(const IndexPath& indexPath);
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;
    std::shared_ptr<CollectionReusableView> supplementaryView(const std::string& kind, long section);

    void scrollToItem(const IndexPath& indexPath, CollectionViewScrollPosition position, bool animated);
    void selectItem(const std::optional<IndexPath>& indexPath, bool animated, CollectionViewScrollPosition position);
    void deselectItem(const IndexPath& indexPath, bool animated);
    std::vector<IndexPath> indexPathsForSelectedItems() const { return selection_.all(); }

    void layoutSubviews() override;
    bool touchesShouldCancelInContentView(View*) const override { return true; }

    // Called by cells as touches reach them.
    void cellTouched(CollectionViewCell& cell, CellTouch touch);

protected:
    void boundsSizeDidChange(Size oldSize) override;

private:
    using Key = std::pair<CollectionViewFlowLayout::Element, IndexPath>;
    ListSelection::Callbacks selectionCallbacks();
    void prepareIfNeeded() const;
    void tile();
    std::shared_ptr<CollectionReusableView> makeView(const CollectionViewFlowLayout::Attributes& attributes);
    void recycle(const std::shared_ptr<CollectionReusableView>& view, CollectionViewFlowLayout::Element element);
    void clearVisible();

    CollectionViewFlowLayout layout_;
    bool layoutValid_ = false;
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> collectionDelegate_;
    std::map<Key, std::shared_ptr<CollectionReusableView>> visible_;
    std::map<std::string, std::vector<std::shared_ptr<CollectionReusableView>>> pool_; // by kind + identifier
    std::map<std::string, CellFactory> cellFactories_;
    std::map<std::string, SupplementaryFactory> supplementaryFactories_; // by kind + identifier
    ListSelection selection_;
};

} // namespace kit
