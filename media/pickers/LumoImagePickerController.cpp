/*
 * Runs a multi-image picker from loading the albums to handing over the chosen records. Albums are
 * gathered by type, the first one is selected, and its assets fill a grid whose first cell opens
 * the camera. A tapped asset waits in pending_ while the library looks up its address, then
 * becomes a record in selectedAssetArray_; the count and the check marks draw on both. Late
 * answers reach the picker through weak pointers, and finishing or cancelling ends in removeNav,
 * which takes the picker off the screen.
 */
#include "media/pickers/LumoImagePickerController.h"

#include "media/pickers/LumoAssetsCollectionFooterView.h"
#include "media/pickers/LumoPhotoAlbumManager.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"
#include "ui/screens/LumoBaseNavigationController.h"
#include "ui/views/LumoKitStyle.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/devices/photos/PhotoLibrary.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/kit/Application.h"
#include "platform/kit/LayoutConstraint.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

const bool lumoImagePickerControllerRegistered = (foundation::registerClasses<LumoImagePickerController, LumoPhotoAlbumsViewController>(), true);

constexpr const char* kFinishTitle = "完成";

// Values other than 1 and 2 mean photos and videos together. footerText switches on the same
// numbers, so a new value needs a case in both.
devices::AssetsFilter filterFor(unsigned filterType)
{
    switch (filterType) {
    case 1:
        return devices::AssetsFilter::AllPhotos;
    case 2:
        return devices::AssetsFilter::AllVideos;
    default:
        return devices::AssetsFilter::AllAssets;
    }
}

kit::Size screenSize() { return kit::Screen::main().size(); }

} // namespace

// The key window is noted first, because makeKeyAndVisible replaces it and removeNav has to give
// the status back. The navigation controller is told its window so that removeNav can find and
// hide it.
std::shared_ptr<kit::Window> LumoImagePickerController::showInOwnWindow(
    const std::shared_ptr<LumoImagePickerController>& picker)
{
    picker->previousKeyWindow_ = kit::Application::shared().keyWindow();
    auto navigation = std::make_shared<LumoBaseNavigationController>(picker);
    auto window = std::make_shared<kit::Window>(kit::Screen::main().bounds());
    window->setWindowLevel(kWindowLevel);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    navigation->setWindow(window);
    return window;
}

// Needs a picker already owned by a shared_ptr, so it can't be used in a constructor.
std::shared_ptr<LumoImagePickerController> LumoImagePickerController::self()
{
    return std::static_pointer_cast<LumoImagePickerController>(shared_from_this());
}

void LumoImagePickerController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    // Set before loading, which reads it. The order counts too: sortAssetsGroups lists the albums
    // by it, and the first album listed is the one shown.
    groupTypes_ = {devices::AssetsGroupType::Library, devices::AssetsGroupType::SavedPhotos,
        devices::AssetsGroupType::PhotoStream, devices::AssetsGroupType::Album};
    loadAssetsGroups();
    setExtendedLayoutIncludesOpaqueBars(true);
    setAutomaticallyAdjustsScrollViewInsets(false);
    setEdgesForExtendedLayout(kit::RectEdges::None);
    toolBar();
    selectedAssetArray_.clear();
    view()->setBackgroundColor(graphics::Color::white());
    setTitle(kTitle);
    navigationItem().setLeftBarButtonItems(
        LumoBarButtonItem::barButtonItemsWithTypes({long(kSwitchItemType)}, LumoBarButtonItem::DelegateRef(self())));
}

// --- Albums ---------------------------------------------------------------------------------

void LumoImagePickerController::loadAssetsGroups()
{
    loadingGroups_ = true;
    // The answer may come after the picker has gone, so the closure must not keep it alive or use
    // it unchecked.
    std::weak_ptr<LumoImagePickerController> weak = self();
    loadAssetsGroupsWithTypes(groupTypes_, filterFor(filterType), [weak](auto groups, bool failed) {
        auto picker = weak.lock();
        if (!picker)
            return;
        picker->loadingGroups_ = false;
        // A failed load leaves the albums and the title as they were; an empty result clears the
        // title.
        if (failed)
            return;
        picker->assetsGroups_ = std::move(groups);
        if (picker->assetsGroups_.empty()) {
            picker->setTitle("");
            return;
        }
        picker->setSelectAssetsGroup(picker->assetsGroups_.front());
        picker->setTitle(picker->assetsGroups_.front()->name());
    });
}

// Starts one enumeration per type, all sharing one Loading record. A null group marks the end of
// an enumeration, so with four types the fourth null sorts the albums and calls the completion.
// The done flag keeps it to a single call: after a failure, later groups stop their enumeration
// and later errors are ignored.
void LumoImagePickerController::loadAssetsGroupsWithTypes(
    const std::vector<unsigned>& types, devices::AssetsFilter filter, GroupsCompletion completion)
{
    struct Loading {
        std::vector<std::shared_ptr<devices::AssetsGroup>> groups;
        std::size_t finishedKinds = 0;
        bool done = false;
        GroupsCompletion completion;
    };
    auto loading = std::make_shared<Loading>();
    loading->completion = std::move(completion);
    // With no types no enumeration would run and nothing would ever call the completion, so it is
    // answered here.
    if (types.empty()) {
        loading->completion({}, false);
        return;
    }
    for (const unsigned type : types) {
        devices::PhotoLibrary::shared().enumerateGroupsWithTypes(
            type,
            [loading, types, filter](const std::shared_ptr<devices::AssetsGroup>& group, bool& stop) {
                if (loading->done) {
                    stop = true;
                    return;
                }
                if (group) {
                    // The filter goes on before the count is asked for, so that albums with
                    // nothing to show under it are left out.
                    group->setAssetsFilter(filter);
                    if (group->numberOfAssets() > 0)
                        loading->groups.push_back(group);
                    return;
                }
                if (++loading->finishedKinds < types.size())
                    return;
                loading->done = true;
                loading->completion(sortAssetsGroups(loading->groups, types), false);
            },
            [loading](const devices::MediaError&) {
                if (loading->done)
                    return;
                loading->done = true;
                loading->completion({}, true);
            });
    }
}

// Inserts each album before the first listed one of a later type, so albums of one type keep their
// order. With viewDidLoad's types, album X, the library and album Y come out as library, X, Y. A
// type missing from the order gets the position past its end and goes last.
std::vector<std::shared_ptr<devices::AssetsGroup>> LumoImagePickerController::sortAssetsGroups(
    const std::vector<std::shared_ptr<devices::AssetsGroup>>& groups, const std::vector<unsigned>& typesOrder)
{
    const auto position = [&](const devices::AssetsGroup& group) {
        return std::size_t(std::find(typesOrder.begin(), typesOrder.end(), group.type()) - typesOrder.begin());
    };
    std::vector<std::shared_ptr<devices::AssetsGroup>> sorted;
    for (const auto& group : groups) {
        const auto at = std::find_if(sorted.begin(), sorted.end(),
            [&](const auto& listed) { return position(*listed) > position(*group); });
        sorted.insert(at, group);
    }
    return sorted;
}

// Choosing the album already shown does not read its assets again. The choice of pictures is not
// touched, so it carries over from one album to the next.
void LumoImagePickerController::setSelectAssetsGroup(const std::shared_ptr<devices::AssetsGroup>& group)
{
    if (!group || (selectAssetsGroup_ && selectAssetsGroup_->isSameAlbum(*group)))
        return;
    selectAssetsGroup_ = group;
    loadAllAssetsForGroups();
}

// Needs selectAssetsGroup_ to be set. The block fills local variables by reference, so the
// enumeration has to finish before this method goes on.
void LumoImagePickerController::loadAllAssetsForGroups()
{
    selectAssetsGroup_->setAssetsFilter(filterFor(filterType));
    std::vector<std::shared_ptr<const devices::Asset>> assets;
    std::size_t photos = 0;
    std::size_t videos = 0;
    selectAssetsGroup_->enumerateAssetsUsingBlock([&](const auto& asset, std::size_t, bool&) {
        assets.push_back(asset);
        // Each comparison adds 0 or 1, so an asset of neither type is listed but not counted in
        // the footer.
        photos += asset->type() == devices::AssetType::Photo;
        videos += asset->type() == devices::AssetType::Video;
    });
    // The asset enumerated last comes first in the grid, right after the camera cell.
    std::reverse(assets.begin(), assets.end());
    numberOfAssets_ = assets.size();
    numberOfPhotos_ = photos;
    numberOfVideos_ = videos;
    assetsArray_ = std::move(assets);
    // The grid is made with the first album and reused for later ones.
    if (!collectionView_)
        buildCollectionView();
    collectionView_->reloadData();
}

void LumoImagePickerController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type != kSwitchItemType || !navigationController())
        return;
    auto list = LumoPhotoAlbumsViewController::initWithAssetsGroups(assetsGroups_);
    list->setDelegate(self());
    navigationController()->pushViewController(list, true);
}

void LumoImagePickerController::didSelectedAssetsGroup(const std::shared_ptr<devices::AssetsGroup>& group)
{
    // The title is set even when the album is unchanged and the line above did nothing.
    setSelectAssetsGroup(group);
    if (group)
        setTitle(group->name());
    if (collectionView_)
        collectionView_->reloadData();
}

// --- Grid -----------------------------------------------------------------------------------

void LumoImagePickerController::buildCollectionView()
{
    kit::CollectionViewFlowLayout layout;
    layout.scrollDirection = kit::CollectionViewFlowLayout::ScrollDirection::Vertical;
    layout.minimumLineSpacing = 2;
    layout.minimumInteritemSpacing = 2;
    const auto screen = screenSize();
    collectionView_ = std::make_shared<kit::CollectionView>(
        kit::Rect{0, 0, view()->bounds().size.width, screen.height - kBarsHeight - kBarHeight}, layout);
    collectionView_->setBackgroundColor(graphics::Color::clear());
    collectionView_->setShowsVerticalScrollIndicator(false);
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setDataSource(self());
    collectionView_->setDelegate(self());
    collectionView_->registerClass<LumoAssetsViewCell>(kCellIdentifier);
    collectionView_->registerSupplementaryView(kit::CollectionView::ElementKindSectionFooter, kFooterIdentifier,
        [](const std::string& identifier) { return std::make_shared<LumoAssetsCollectionFooterView>(identifier); });
    view()->addSubview(collectionView_);
}

// The extra item is the camera cell, present in an empty album too. Five assets give six items,
// and item 5 shows assetsArray_[4].
long LumoImagePickerController::numberOfItems(kit::CollectionView&, long) { return long(assetsArray_.size()) + 1; }

std::shared_ptr<kit::CollectionViewCell> LumoImagePickerController::cellForItem(
    kit::CollectionView& view, const kit::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<LumoAssetsViewCell>(view.dequeueReusableCell(kCellIdentifier, indexPath));
    if (!cell)
        return nullptr;
    cell->setDelegate(self());
    const long item = indexPath.item();
    // The upper test keeps a stale index path from reading past the end of the array.
    if (item == 0 || item > long(assetsArray_.size())) {
        cell->setAsset(nullptr);
        cell->setIsSelected(false);
        return cell;
    }
    const auto& asset = assetsArray_[std::size_t(item - 1)];
    cell->setAsset(asset);
    // Cells are reused, so the mark is worked out anew from the address. An asset still being
    // looked up shows as chosen.
    cell->setIsSelected(assetIsSelected(asset->address()));
    return cell;
}

std::shared_ptr<kit::CollectionReusableView> LumoImagePickerController::viewForSupplementaryElement(
    kit::CollectionView& view, const std::string& kind, const kit::IndexPath& indexPath)
{
    auto footer = std::dynamic_pointer_cast<LumoAssetsCollectionFooterView>(
        view.dequeueReusableSupplementaryView(kind, kFooterIdentifier, indexPath));
    if (footer)
        footer->textLabel()->setText(footerText());
    return footer;
}

// With 3 photos and 2 videos the default case gives "3张照片 2个视频", and filter 1 gives the first part
// alone.
std::string LumoImagePickerController::footerText() const
{
    const auto photos = std::to_string(numberOfPhotos_) + "张照片";
    const auto videos = std::to_string(numberOfVideos_) + "个视频";
    switch (filterType) {
    case 1:
        return photos;
    case 2:
        return videos;
    default:
        return photos + " " + videos;
    }
}

// The 8 pt are the two side insets and the two gaps between three cells, 2 pt each. A 320 pt
// screen gives 104 pt cells, and 3 * 104 + 8 = 320. A change to the insets or the spacing must be
// made here as well.
std::optional<kit::Size> LumoImagePickerController::sizeForItem(kit::CollectionView&, const kit::IndexPath&)
{
    const double side = (screenSize().width - 8) / 3;
    return kit::Size{side, side};
}

std::optional<kit::EdgeInsets> LumoImagePickerController::insetForSection(kit::CollectionView&, long)
{
    return kit::EdgeInsets{2, 2, 2, 2};
}

std::optional<kit::Size> LumoImagePickerController::referenceSizeForFooter(kit::CollectionView& view, long)
{
    return kit::Size{view.bounds().size.width, kFooterHeight};
}

// The grid's own selection is cleared at once, since the picker keeps its own and a second tap has
// to be reported again. The camera cell has no asset and is left to its button.
void LumoImagePickerController::didSelectItem(kit::CollectionView& view, const kit::IndexPath& indexPath)
{
    view.deselectItem(indexPath, false);
    auto cell = std::dynamic_pointer_cast<LumoAssetsViewCell>(view.cellForItem(indexPath));
    if (cell && cell->asset())
        didSelectItemAssetsViewCell(*cell);
}

// --- Selection ------------------------------------------------------------------------------

long LumoImagePickerController::limit() const { return std::strtol(maximumNumberOfSelection.c_str(), nullptr, 10); }

// A choice moves from pending_ to selectedAssetArray_ when its look-up succeeds, so the total
// stays the same. With 2 records, 1 look-up under way and 3 entries in selectedCountArray it is 6.
// assetIsSelected does not look into selectedCountArray.
std::size_t LumoImagePickerController::selectionCount() const
{
    return selectedAssetArray_.size() + pending_.size() + selectedCountArray.size();
}

bool LumoImagePickerController::assetIsSelected(const std::string& address) const
{
    return pending_.contains(address) ||
        std::any_of(selectedAssetArray_.begin(), selectedAssetArray_.end(),
            [&](const auto& record) { return record->assetPropertyURL == address; });
}

void LumoImagePickerController::showLimitMessage()
{
    UIViewControllerAlertMessage::hud_AlertMessage(LumoLocalizedString::fill(kLimitText, {maximumNumberOfSelection}));
}

void LumoImagePickerController::didSelectItemAssetsViewCell(LumoAssetsViewCell& cell)
{
    const auto address = cell.assetAddress();
    if (address.empty())
        return;
    // Tapping a chosen picture drops it. This comes before the limit test, so that a full
    // selection can still be made smaller.
    if (assetIsSelected(address)) {
        cell.setIsSelected(false);
        removeAssetsObject(address);
        resetFinishFrame(false);
        return;
    }
    // With a limit of 9, a count of 8 lets one more in and a count of 9 shows the message. limit()
    // gives 0 for a text that doesn't start with a number, and then each new choice is refused.
    if (long(selectionCount()) >= limit()) {
        showLimitMessage();
        return;
    }
    cell.setIsSelected(true);
    addAssetsObject(address, cell.img(), {});
    resetFinishFrame(true);
}

void LumoImagePickerController::didDeselectItemAssetsViewCell(LumoAssetsViewCell& cell)
{
    removeAssetsObject(cell.assetAddress());
    resetFinishFrame(false);
    cell.setIsSelected(false);
}

void LumoImagePickerController::removeAssetsObject(const std::string& address)
{
    // A choice still being looked up is dropped; its answer will be ignored.
    pending_.erase(address);
    const auto it = std::find_if(selectedAssetArray_.begin(), selectedAssetArray_.end(),
        [&](const auto& record) { return record->assetPropertyURL == address; });
    if (it != selectedAssetArray_.end())
        selectedAssetArray_.erase(it);
}

// The completion gets nullopt once the record is stored, or the error when the look-up fails. It
// isn't called when the choice was dropped or replaced meanwhile, or when the picker has gone. The
// limit is not tested here; callers do that first.
void LumoImagePickerController::addAssetsObject(const std::string& address, const graphics::Image&,
    std::function<void(const std::optional<devices::MediaError>& error)> completionBlock)
{
    auto record = std::make_shared<LumoAssets>();
    if (selectAssetsGroup_) {
        record->groupPropertyID = selectAssetsGroup_->persistentId();
        record->groupPropertyURL = selectAssetsGroup_->address();
    }
    record->assetPropertyURL = address;
    // Tells apart look-ups of the same address. If a picture is chosen as number 7, dropped and
    // chosen again as number 8, the answer to 7 finds 8 in pending_ and is ignored.
    const unsigned lookup = nextLookup_++;
    // Entered before the library is asked, so that even an immediate answer finds its entry.
    pending_[address] = lookup;

    // Ends the look-up: false when the choice was dropped or replaced meanwhile.
    auto settle = [address, lookup](LumoImagePickerController& picker) {
        const auto it = picker.pending_.find(address);
        if (it == picker.pending_.end() || it->second != lookup)
            return false;
        picker.pending_.erase(it);
        return true;
    };
    auto failed = [address, settle, completionBlock](LumoImagePickerController& picker, devices::MediaError error) {
        if (!settle(picker))
            return;
        // The mark was set when the picture was tapped, so a failure takes it back. A cell out of
        // sight needs nothing: cellForItem works out its mark when it next appears.
        if (auto* cell = picker.cellShowing(address))
            cell->setIsSelected(false);
        picker.resetFinishFrame(false);
        if (completionBlock)
            completionBlock(error);
    };
    std::weak_ptr<LumoImagePickerController> weak = self();
    devices::PhotoLibrary::shared().assetForURL(
        address,
        [weak, address, record, settle, failed, completionBlock](const std::shared_ptr<const devices::Asset>& asset) {
            auto picker = weak.lock();
            if (!picker)
                return;
            // An answer without an asset counts as a failure, with the album manager's not-found
            // code.
            if (!asset) {
                failed(*picker, {LumoPhotoAlbumManager::kNotFoundCode, "no asset at the address"});
                return;
            }
            if (!settle(*picker))
                return;
            record->photo = asset->fullScreenImage();
            // A record of the address may be there already when a caller added it directly.
            picker->removeAssetsObject(address);
            // Records stand in the order in which their look-ups ended, which may differ from the
            // order of the taps.
            picker->selectedAssetArray_.push_back(record);
            if (completionBlock)
                completionBlock(std::nullopt);
        },
        [weak, failed](const devices::MediaError& error) {
            if (auto picker = weak.lock())
                failed(*picker, error);
        });
}

void LumoImagePickerController::resetFinishFrame(bool)
{
    // Choices being looked up are counted already, so the title is the same after a choice and
    // after a drop.
    const auto total = selectionCount();
    // A total of 3 gives "完成(3)"; with none the title has no number.
    finishButton()->setTitle(total > 0 ? std::string(kFinishTitle) + "(" + std::to_string(total) + ")" : kFinishTitle);
}

// The pointer belongs to a cell the grid owns and may reuse for another asset, so use it at once
// and don't store it. Null means that no visible cell shows the address.
LumoAssetsViewCell* LumoImagePickerController::cellShowing(const std::string& address)
{
    if (!collectionView_)
        return nullptr;
    for (const auto& cell : collectionView_->visibleCells()) {
        auto* assetCell = dynamic_cast<LumoAssetsViewCell*>(cell.get());
        if (assetCell && assetCell->assetAddress() == address)
            return assetCell;
    }
    return nullptr;
}

// --- Bottom bar -----------------------------------------------------------------------------

const std::shared_ptr<kit::View>& LumoImagePickerController::toolBar()
{
    if (toolBar_)
        return toolBar_;
    const auto size = view()->bounds().size;
    toolBar_ = std::make_shared<kit::View>(kit::Rect{0, size.height - kBarHeight - kBarsHeight, size.width, kBarHeight});
    toolBar_->setBackgroundColor(graphics::Color::white());
    view()->addSubview(toolBar_);
    auto& root = *view();
    toolBar_->makeConstraints([&root](kit::ConstraintMaker& make) {
        make.left().right().bottom().equalTo(root);
        make.height().equalTo(kBarHeight);
    });
    auto& bar = *toolBar_;
    // The getter creates the button and sets cancelButton_, which the next statement uses
    // directly. The finish button below depends on the same order.
    toolBar_->addSubview(cancelButton());
    cancelButton_->makeConstraints([&bar](kit::ConstraintMaker& make) {
        make.top().left().bottom().equalTo(bar);
        make.width().equalTo(kButtonWidth);
    });
    toolBar_->addSubview(finishButton());
    finishButton_->makeConstraints([&bar](kit::ConstraintMaker& make) {
        make.top().right().bottom().equalTo(bar);
        make.width().equalTo(kButtonWidth);
    });
    return toolBar_;
}

const std::shared_ptr<kit::Button>& LumoImagePickerController::cancelButton()
{
    if (cancelButton_)
        return cancelButton_;
    cancelButton_ = std::make_shared<kit::Button>();
    cancelButton_->setTitle("取消");
    cancelButton_->setTitleColor(graphics::Color::black());
    cancelButton_->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { cancelPhotoSelect(); }, this);
    return cancelButton_;
}

const std::shared_ptr<kit::Button>& LumoImagePickerController::finishButton()
{
    if (finishButton_)
        return finishButton_;
    finishButton_ = std::make_shared<kit::Button>();
    finishButton_->setTitle(kFinishTitle);
    finishButton_->setTitleColor(LumoKitStyle::themeColor());
    finishButton_->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { finishPhotoDidSelected(); }, this);
    return finishButton_;
}

// --- Camera and ending ----------------------------------------------------------------------

void LumoImagePickerController::startPhotoAssetsViewCell(LumoAssetsViewCell&)
{
    // Tested before the camera opens, because the picture taken is added later without another
    // test of the limit.
    if (long(selectionCount()) >= limit()) {
        showLimitMessage();
        return;
    }
    if (!kit::ImagePickerController::isSourceTypeAvailable(kit::ImagePickerSourceType::Camera))
        return;
    auto camera = kit::ImagePickerController::create(kit::ImagePickerSourceType::Camera);
    camera->setAllowsEditing(false);
    camera->setDelegate(self());
    presentViewController(camera, true);
}

// Saves the picture to the library under the current album's name, then adds the saved asset by
// its address like a tapped one. When its record is stored the picker finishes by itself. If
// saving or the look-up fails, the picker stays open.
void LumoImagePickerController::didFinishPickingMedia(
    kit::ImagePickerController& picker, const kit::ImagePickerMediaInfo& info)
{
    const auto albumName = selectAssetsGroup_ ? selectAssetsGroup_->name() : std::string();
    std::weak_ptr<LumoImagePickerController> weak = self();
    LumoPhotoAlbumManager::sharedManager().saveImage(info.originalImage, albumName,
        [weak](const std::shared_ptr<const devices::Asset>& asset, const devices::MediaError& error) {
            auto owner = weak.lock();
            if (!owner || !asset || error)
                return;
            owner->addAssetsObject(asset->address(), {}, [weak](const std::optional<devices::MediaError>& failure) {
                if (auto again = weak.lock(); again && !failure)
                    again->finishPhotoDidSelected();
            });
        });
    // The camera closes without waiting for the save, whose answer reaches the picker through the
    // weak pointer.
    if (auto presenting = picker.presentingViewController())
        presenting->dismissViewController(false);
}

void LumoImagePickerController::didCancel(kit::ImagePickerController& picker)
{
    if (auto presenting = picker.presentingViewController())
        presenting->dismissViewController(true);
}

void LumoImagePickerController::finishPhotoDidSelected()
{
    // removeNav may give up the last other owner of the picker, and the delegate call below still
    // needs it. The picker is off the screen before the delegate hears of the result, so the
    // delegate can show something of its own.
    auto keep = self();
    removeNav();
    if (auto delegate = this->delegate())
        delegate->imagePickerController(*this, selectedAssetArray_, false);
}

// Closes the picker without a word to the delegate.
void LumoImagePickerController::cancelPhotoSelect() { removeNav(); }

void LumoImagePickerController::removeNav()
{
    // What goes away is released on a later turn of the loop: this may run inside a touch of
    // the window being removed.
    std::shared_ptr<kit::ViewController> navigation =
        navigationController() ? navigationController()->shared_from_this() : nullptr;
    std::shared_ptr<kit::Window> window;
    // The cast gives null without a navigation controller or with one of another class. The picker
    // then has no window of its own to close and is just taken from its parent below.
    if (auto* own = dynamic_cast<LumoBaseNavigationController*>(navigation.get()); own && own->window()) {
        window = own->window();
        window->setRootViewController(nullptr);
        window->setHidden(true);
        own->setWindow(nullptr);
    }
    // The former window becomes key again if it still exists and is not hidden.
    if (auto previous = previousKeyWindow_.lock(); previous && !previous->isHidden())
        previous->makeKeyWindow();
    auto keep = self();
    removeFromParentViewController();
    // The empty closure is there for its captures: it owns the picker, the navigation controller
    // and the window until the loop has run it.
    foundation::RunLoop::main().post([keep, navigation, window] {});
}
