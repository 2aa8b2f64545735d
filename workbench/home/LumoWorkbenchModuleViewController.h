#pragma once

// The workbench's shortcut grid. LumoBaseWorkbenchModuleViewController is a screen holding one
// vertical grid of two columns of 103-point items without gaps under a 0.3-point hairline;
// LumoWorkbenchModuleViewController fills it with the shortcuts of the workbench module's first
// page: the server's shortcuts in the server's order, each one whose code is in the fixed table
// (kShortcuts), with the red-point counts of task/queryItemCountByUserId asked for on every
// appearance. A tap pushes the screen the code-to-screen registry names for the shortcut's
// code, titled with the server's name of the shortcut. Main thread only.
#include "workbench/home/LumoWorkbenchItemRedPoiontVo.h"

#include "app/config/LumoFunctionConfig.h"
#include "api/LumoNetworkRequest.h"

#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewCell.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class LumoWorkbenchHomeCell;

// The grid's section header: a hairline.
class LumoWorkbenchHomeReusableView : public kit::CollectionReusableView {
public:
    using kit::CollectionReusableView::CollectionReusableView;
};

class LumoBaseWorkbenchModuleViewController : public kit::ViewController,
                                              public foundation::Object,
                                              public kit::CollectionViewDataSource,
                                              public kit::CollectionViewDelegate {
    LUMO_OBJECT(LumoBaseWorkbenchModuleViewController)
public:
    static constexpr double kItemHeight = 103;
    static constexpr double kBarsHeight = 113; // navigation bar and tab bar
    static constexpr double kHairline = 0.3;
    static constexpr graphics::Color kLineColor = graphics::Color::rgb(225, 225, 225);
    static constexpr const char* kHeaderIdentifier = "LumoWorkbenchHomeReusableView";

    using SelectIndexPathCell = std::function<void(kit::CollectionViewCell* cell, const kit::IndexPath& indexPath)>;

    void viewDidLoad() override;

    const std::shared_ptr<kit::CollectionView>& collectionView() const { return collectionView_; }
    void setSelectIndexPathCell(SelectIndexPathCell block) { selectIndexPathCell_ = std::move(block); }

    static kit::CollectionViewFlowLayout createFlowLayoutWithSectionInset(const kit::EdgeInsets& sectionInset,
        double minimumLineSpacing, double minimumInteritemSpacing, kit::Size itemSize, kit::Size headerReferenceSize,
        kit::Size footerReferenceSize);
    // A grid with the frame and layout whose data source and delegate are the screen; the caller
    // adds it.
    std::shared_ptr<kit::CollectionView> createCollectionViewInParentView(
        const kit::CollectionViewFlowLayout& layout, const kit::Rect& rect);
    static kit::CollectionViewCell* getCollectionViewCellForIndexPath(
        const kit::IndexPath& indexPath, kit::CollectionView* collectionView);

    long numberOfSections(kit::CollectionView&) override { return 0; }
    long numberOfItems(kit::CollectionView&, long) override { return 0; }
    std::shared_ptr<kit::CollectionViewCell> cellForItem(kit::CollectionView&, const kit::IndexPath&) override
    {
        return nullptr;
    }
    std::shared_ptr<kit::CollectionReusableView> viewForSupplementaryElement(
        kit::CollectionView& collectionView, const std::string& kind, const kit::IndexPath& indexPath) override;
    std::optional<kit::Size> referenceSizeForHeader(kit::CollectionView&, long) override;
    void didSelectItem(kit::CollectionView& collectionView, const kit::IndexPath& indexPath) override;

private:
    std::shared_ptr<kit::CollectionView> collectionView_;
    SelectIndexPathCell selectIndexPathCell_;
};

class LumoWorkbenchModuleViewController : public LumoBaseWorkbenchModuleViewController {
    LUMO_OBJECT_WITH_BASE(
        LumoWorkbenchModuleViewController, "LumoWorkbenchModuleViewController", LumoBaseWorkbenchModuleViewController)
public:
    static constexpr const char* kCellIdentifier = "LumoWorkbenchHomeCell";

    // One row of the fixed table.
    struct Shortcut {
        const char* functionCode;
        const char* subtitle;
    };
    static const std::array<Shortcut, 8> kShortcuts;

    // A grid entry: the row of the table and the server's function of the same code.
    struct Entry {
        Shortcut shortcut;
        std::shared_ptr<LumoFunctionConfig> config;
    };

    // Builds the entries from the workbench module of the shared configuration.
    LumoWorkbenchModuleViewController();
    ~LumoWorkbenchModuleViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    const std::vector<Entry>& modulePageConfgs() const { return modulePageConfgs_; }
    const std::shared_ptr<LumoWorkbenchItemRedPoiontVo>& itemVo() const { return itemVo_; }
    // Asks for the counts; an answer replaces itemVo and reloads the grid, a failure changes nothing.
    void getItemRedCount();

    long numberOfSections(kit::CollectionView&) override { return 1; }
    long numberOfItems(kit::CollectionView&, long) override { return long(modulePageConfgs_.size()); }
    std::shared_ptr<kit::CollectionViewCell> cellForItem(
        kit::CollectionView& collectionView, const kit::IndexPath& indexPath) override;

private:
    void openShortcut(kit::CollectionViewCell* cell);

    std::vector<Entry> modulePageConfgs_;
    std::shared_ptr<LumoWorkbenchItemRedPoiontVo> itemVo_;
    LumoNetworkRequest::Transfer countTransfer_;
};
