/*
 * Builds the shortcut grid, fills it from the shared configuration and refreshes its counts. The
 * base screen creates the collection view and passes taps to a stored callback; the derived screen
 * registers its cell class and sets that callback once the base has loaded. Entries are fixed at
 * construction, whereas itemVo_ is replaced by each count answer, and the reload that follows
 * brings both together in cellForItem. A tap runs the other way, from the cell's stored config to
 * the screen to push.
 */
#include "workbench/home/LumoWorkbenchModuleViewController.h"

#include "workbench/home/LumoWorkbenchHomeCell.h"
#include "workbench/LumoWorkbenchRequest.h"
#include "workbench/home/LumoWorkbenchViewController.h"

#include "api/LumoTransfer.h"
#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoEmptyViewController.h"
#include "app/config/LumoEntranceConfig.h"
#include "app/config/LumoModulePageConfig.h"

#include "platform/foundation/loop/WeakBind.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"

// The order of these rows does not decide the order in the grid. Codes that ItemRedPoiontVo does
// not produce, such as the DKQD row and the two MODEL_CONFIG rows, find no count and so show no
// badge. A new row needs a matching entry there if it is to have one.
const std::array<LumoWorkbenchModuleViewController::Shortcut, 8> LumoWorkbenchModuleViewController::kShortcuts = {{
    {"FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_DKQD", "外勤定位签到"},
    {"FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_GZBG", "日报周报月报"},
    {"FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_DMCL", "陈列汇报与安排"},
    {"FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_DMXC", "巡店汇报与安排"},
    {"FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_XSBS", "产品销量汇报"},
    {"FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_LHB", "晨会总结与目标"},
    {"MODEL_CONFIG_COMPANY_JOB_PAGE", "在线学习任务"},
    {"MODEL_CONFIG_COMPANY_CLASS_PAGE", "智能培训班"},
}};

void LumoBaseWorkbenchModuleViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    const kit::Size screen = kit::Screen::main().size();
    // Half the screen width gives two columns only because both spacings are 0: on a width of 375
    // each item takes 187.5, which leaves no room for a gap. The header size left empty here is
    // supplied by referenceSizeForHeader.
    const auto layout = createFlowLayoutWithSectionInset({}, 0, 0, {screen.width / 2, kItemHeight}, {}, {});
    collectionView_ = createCollectionViewInParentView(layout, {0, 0, screen.width, screen.height - kBarsHeight});
    collectionView_->setBackgroundColor(graphics::Color::clear());
    view()->addSubview(collectionView_);
    // The identifier must be registered before the grid first asks for a header, as
    // viewForSupplementaryElement dequeues under the same one.
    collectionView_->registerSupplementaryView(kit::CollectionView::ElementKindSectionHeader, kHeaderIdentifier,
        [](const std::string& identifier) { return std::make_shared<LumoWorkbenchHomeReusableView>(identifier); });
}

kit::CollectionViewFlowLayout LumoBaseWorkbenchModuleViewController::createFlowLayoutWithSectionInset(
    const kit::EdgeInsets& sectionInset, double minimumLineSpacing, double minimumInteritemSpacing, kit::Size itemSize,
    kit::Size headerReferenceSize, kit::Size footerReferenceSize)
{
    kit::CollectionViewFlowLayout layout;
    layout.scrollDirection = kit::CollectionViewFlowLayout::ScrollDirection::Vertical;
    layout.sectionInset = sectionInset;
    layout.minimumLineSpacing = minimumLineSpacing;
    layout.minimumInteritemSpacing = minimumInteritemSpacing;
    layout.itemSize = itemSize;
    layout.headerReferenceSize = headerReferenceSize;
    layout.footerReferenceSize = footerReferenceSize;
    return layout;
}

std::shared_ptr<kit::CollectionView> LumoBaseWorkbenchModuleViewController::createCollectionViewInParentView(
    const kit::CollectionViewFlowLayout& layout, const kit::Rect& rect)
{
    auto grid = std::make_shared<kit::CollectionView>(rect, layout);
    // Needs the screen to be owned by a shared_ptr already, so this method cannot be called from a
    // constructor. The cast gives the type that carries the data source and delegate interfaces.
    auto self = std::dynamic_pointer_cast<LumoBaseWorkbenchModuleViewController>(shared_from_this());
    grid->setDataSource(self);
    grid->setDelegate(self);
    grid->setScrollEnabled(true);
    grid->setShowsVerticalScrollIndicator(false);
    grid->setShowsHorizontalScrollIndicator(false);
    grid->setBounces(true);
    grid->setAlwaysBounceVertical(true);
    return grid;
}

kit::CollectionViewCell* LumoBaseWorkbenchModuleViewController::getCollectionViewCellForIndexPath(
    const kit::IndexPath& indexPath, kit::CollectionView* collectionView)
{
    // Gives a borrowed pointer, or null without a grid or cell. It does not keep the cell alive,
    // so use it at once and do not store it.
    return collectionView ? collectionView->cellForItem(indexPath).get() : nullptr;
}

std::shared_ptr<kit::CollectionReusableView> LumoBaseWorkbenchModuleViewController::viewForSupplementaryElement(
    kit::CollectionView& collectionView, const std::string& kind, const kit::IndexPath& indexPath)
{
    if (kind != kit::CollectionView::ElementKindSectionHeader)
        return nullptr;
    auto header = collectionView.dequeueReusableSupplementaryView(kind, kHeaderIdentifier, indexPath);
    // The header has no content of its own: its background, at a height of 0.3, is the line along
    // the top of the grid, an edge the cells do not draw.
    if (header)
        header->setBackgroundColor(kLineColor);
    return header;
}

std::optional<kit::Size> LumoBaseWorkbenchModuleViewController::referenceSizeForHeader(kit::CollectionView&, long)
{
    return kit::Size{kit::Screen::main().size().width, kHairline};
}

void LumoBaseWorkbenchModuleViewController::didSelectItem(
    kit::CollectionView& collectionView, const kit::IndexPath& indexPath)
{
    // Deselects first, so the item is not left selected behind a screen that the callback pushes.
    collectionView.deselectItem(indexPath, true);
    auto* cell = getCollectionViewCellForIndexPath(indexPath, &collectionView);
    if (selectIndexPathCell_)
        selectIndexPathCell_(cell, indexPath);
}

// When the configuration, the module, its first page or that page's first function is missing, the
// list stays empty and the grid shows no items. The entries are read once, so a configuration
// loaded later does not reach a screen that already exists.
LumoWorkbenchModuleViewController::LumoWorkbenchModuleViewController()
{
    const auto appConfig = LumoConfig::sharedConfig().appConfig();
    const auto module
        = appConfig ? appConfig->moduleConfigWithModuleCode(LumoWorkbenchViewController::kModuleCode) : nullptr;
    if (!module || module->modulePageConfgs.empty() || !module->modulePageConfgs.front())
        return;
    const auto& page = module->modulePageConfgs.front();
    if (page->functionConfigs.empty() || !page->functionConfigs.front())
        return;
    for (const auto& child : page->functionConfigs.front()->functionConfigs) {
        if (!child)
            continue;
        // The outer loop follows the server, so the answer LHB, an unknown code, DKQD gives the
        // entries LHB and DKQD, although the table lists DKQD first. The codes in the table are
        // distinct, so a child matches one row at most.
        for (const auto& row : kShortcuts)
            if (child->functionCode == row.functionCode)
                modulePageConfgs_.push_back({row, child});
    }
}

LumoWorkbenchModuleViewController::~LumoWorkbenchModuleViewController()
{
    if (countTransfer_)
        countTransfer_->cancel();
}

void LumoWorkbenchModuleViewController::viewDidLoad()
{
    // The base must load first, because it creates the collection view that the cell class is
    // registered with.
    LumoBaseWorkbenchModuleViewController::viewDidLoad();
    collectionView()->registerClass<LumoWorkbenchHomeCell>(kCellIdentifier);
    // Bound weakly because the screen itself stores this block; a strong reference to the screen
    // would form a cycle and keep it alive.
    setSelectIndexPathCell(foundation::bindWeak(weak_from_this(),
        [this](kit::CollectionViewCell* cell, const kit::IndexPath&) { openShortcut(cell); }));
}

void LumoWorkbenchModuleViewController::viewWillAppear(bool animated)
{
    kit::ViewController::viewWillAppear(animated);
    getItemRedCount();
}

void LumoWorkbenchModuleViewController::getItemRedCount()
{
    // Two appearances in quick succession would otherwise leave two requests running, and the
    // older answer could arrive last and replace the newer counts.
    if (countTransfer_)
        countTransfer_->cancel();
    countTransfer_ = LumoWorkbenchRequest::GetQueryItemCountBySuccess(
        foundation::bindWeak(weak_from_this(),
            [this](const foundation::Json& answer) {
                itemVo_ = LumoWorkbenchItemRedPoiontVo::initWithDictionary(answer);
                // The grid does not exist until viewDidLoad. Counts that arrive earlier are kept
                // in itemVo_ and used when the cells are first filled.
                if (collectionView())
                    collectionView()->reloadData();
            }),
        [](const net::Error&, bool) {});
}

std::shared_ptr<kit::CollectionViewCell> LumoWorkbenchModuleViewController::cellForItem(
    kit::CollectionView& collectionView, const kit::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<LumoWorkbenchHomeCell>(
        collectionView.dequeueReusableCell(kCellIdentifier, indexPath));
    const long item = indexPath.item();
    // An index outside the entries returns the cell unfilled. Until the first answer itemVo_ is
    // null, which setModuleData accepts.
    if (cell && item >= 0 && std::size_t(item) < modulePageConfgs_.size())
        cell->setModuleData(modulePageConfgs_[std::size_t(item)], itemVo_);
    return cell;
}

void LumoWorkbenchModuleViewController::openShortcut(kit::CollectionViewCell* tapped)
{
    // The cast also covers a null cell, which didSelectItem may pass on.
    auto* cell = dynamic_cast<LumoWorkbenchHomeCell*>(tapped);
    if (!cell || !cell->config())
        return;
    std::shared_ptr<kit::ViewController> screen = LumoEntranceConfig().viewControllerByModuleCode(cell->config()->functionCode);
    // A code without a registered screen opens an empty one, still titled with the shortcut's
    // name, so the tap has a visible result.
    if (!screen)
        screen = std::make_shared<LumoEmptyViewController>();
    screen->navigationItem().setTitle(cell->config()->name.str());
    if (auto* navigation = navigationController())
        navigation->pushViewController(screen, true);
}
