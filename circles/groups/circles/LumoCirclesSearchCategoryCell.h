#pragma once

// The circle search's category grid as one table row: three tiles a line, each the title of a
// category dictionary; a tap on a tile tells the delegate its index path. The row is
// (count / 3) x 54 + 64 points high.
#include "platform/foundation/values/Json.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

class LumoCirclesSearchCategoryCellDelegate {
public:
    virtual ~LumoCirclesSearchCategoryCellDelegate() = default;
    virtual bool answersDidSelectGategoryItem() const { return true; }
    virtual void didSelectGategoryItemAtIndexPath(const kit::IndexPath& /*indexPath*/) {}
};

class LumoCirclesSearchCategoryCell : public kit::TableViewCell {
public:
    static constexpr const char* kItemIdentifier = "CategoryCollectionViewCell";
    static constexpr double kInset = 4;
    static constexpr double kItemHeight = 44;
    static constexpr double kLineSpacing = 10;
    static constexpr double kTopInset = 10;

    explicit LumoCirclesSearchCategoryCell(
        kit::TableViewCellStyle style = kit::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    const foundation::Json& infoArray() const { return infoArray_; }
    // Stores the categories and reloads the grid.
    void setInfoArray(foundation::Json categories);
    std::weak_ptr<LumoCirclesSearchCategoryCellDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<LumoCirclesSearchCategoryCellDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<kit::CollectionView>& collectionView() const { return collectionView_; }

    // The row height for the categories.
    static double setCellHeightWithInfo(const foundation::Json& categories);

    void layoutSubviews() override;

private:
    class Grid;
    void didSelectItem(const kit::IndexPath& indexPath);

    foundation::Json infoArray_ = foundation::Json::array();
    std::weak_ptr<LumoCirclesSearchCategoryCellDelegate> delegate_;
    std::shared_ptr<kit::CollectionView> collectionView_;
    std::shared_ptr<Grid> grid_;
};
