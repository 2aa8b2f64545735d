#pragma once

// The multi-image picker: the photo library one album at a time as a three-column grid whose
// first cell opens the camera, a footer with the album's photo and video counts, a bottom bar
// with "取消" and "完成(n)", and "切换图库" to the album list. The user chooses photos up to a
// limit that also counts what the caller holds already; finishing hands the chosen records
// (LumoAssets) to the delegate. It shows in a window of its own above the application
// (showInOwnWindow) and removes that window itself, giving key status back to the window that had
// it.
//
// Guarantees:
// - The limit counts the caller's items, the records and the choices whose asset look-up is
//   still running, so quick taps never pass it; a selection never holds two records of one
//   address (a tap on a choice still being looked up drops it).
// - A failed look-up adds no record and unmarks its cell: every record handed out has a picture.
// - Album loading always ends: a failed enumeration of any kind ends it with no album and no grid.
// - Records are kept across album switches, in the order their look-ups completed.
// Main thread only.
#include "media/pickers/LumoAssets.h"
#include "media/pickers/LumoAssetsViewCell.h"
#include "media/pickers/LumoPhotoAlbumsViewController.h"
#include "ui/controls/LumoBarButtonItem.h"

#include "platform/devices/MediaError.h"
#include "platform/devices/photos/AssetsGroup.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Value.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/overlays/ImagePickerController.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LumoImagePickerController;

// What the picker reports; only the first is ever sent, always with isSource false.
class LumoImagePickerControllerDelegate {
public:
    virtual ~LumoImagePickerControllerDelegate() = default;
    virtual void imagePickerController(LumoImagePickerController& /*picker*/,
        const std::vector<std::shared_ptr<LumoAssets>>& /*assets*/, bool /*isSource*/)
    {
    }
    virtual void imagePickerController(
        LumoImagePickerController& /*picker*/, const std::shared_ptr<LumoAssets>& /*asset*/, bool /*isSource*/)
    {
    }
    virtual void imagePickerControllerDidCancel(LumoImagePickerController& /*picker*/) {}
};

class LumoImagePickerController : public kit::ViewController,
                                  public foundation::Object,
                                  public kit::CollectionViewDataSource,
                                  public kit::CollectionViewDelegate,
                                  public LumoAssetsViewCellDelegate,
                                  public LumoPhotoAlbumsViewControllerDelegate,
                                  public LumoBarButtonItemDelegate,
                                  public kit::ImagePickerControllerDelegate {
    LUMO_OBJECT(LumoImagePickerController)
public:
    static constexpr double kWindowLevel = 234;
    static constexpr double kBarHeight = 44;
    static constexpr double kBarsHeight = 64;
    static constexpr double kFooterHeight = 46;
    static constexpr double kButtonWidth = 80;
    static constexpr const char* kCellIdentifier = "kLumoImagePickerCellIdentifier";
    static constexpr const char* kFooterIdentifier = "kLumoAssetsFooterViewIdentifier";
    static constexpr const char* kTitle = "选择图片";
    static constexpr const char* kSwitchTitle = "切换图库";
    static constexpr const char* kLimitText = "最多选择%@张照片";
    static constexpr unsigned long kSwitchItemType = 32;

    using GroupsCompletion =
        std::function<void(std::vector<std::shared_ptr<devices::AssetsGroup>> groups, bool failed)>;

    LumoImagePickerController() = default;

    // The caller's side of opening: a navigation stack with the picker as root in a key window
    // at level 234 over the screen, kept alive by the stack.
    static std::shared_ptr<kit::Window> showInOwnWindow(const std::shared_ptr<LumoImagePickerController>& picker);

    // --- Set by the caller before showing ---------------------------------------------------
    std::shared_ptr<LumoImagePickerControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoImagePickerControllerDelegate>& delegate) { delegate_ = delegate; }
    // The limit as text, read as an integer.
    std::string maximumNumberOfSelection;
    // The caller's chosen items; only their number counts.
    std::vector<foundation::Value> selectedCountArray;
    // 0 all assets, 1 photos, 2 videos.
    unsigned filterType = 0;

    // --- State ------------------------------------------------------------------------------
    const std::vector<std::shared_ptr<LumoAssets>>& selectedAssetArray() const { return selectedAssetArray_; }
    const std::vector<std::shared_ptr<const devices::Asset>>& assetsArray() const { return assetsArray_; }
    const std::vector<unsigned>& groupTypes() const { return groupTypes_; }
    const std::vector<std::shared_ptr<devices::AssetsGroup>>& assetsGroups() const { return assetsGroups_; }
    const std::shared_ptr<devices::AssetsGroup>& selectAssetsGroup() const { return selectAssetsGroup_; }
    std::size_t numberOfAssets() const { return numberOfAssets_; }
    std::size_t numberOfPhotos() const { return numberOfPhotos_; }
    std::size_t numberOfVideos() const { return numberOfVideos_; }
    bool isLoadingAssetsGroups() const { return loadingGroups_; }
    // Null until the first album shows.
    const std::shared_ptr<kit::CollectionView>& collectionView() const { return collectionView_; }
    const std::shared_ptr<kit::View>& toolBar();
    const std::shared_ptr<kit::Button>& cancelButton();
    const std::shared_ptr<kit::Button>& finishButton();

    void viewDidLoad() override;

    // --- Albums -----------------------------------------------------------------------------
    void loadAssetsGroups();
    // Enumerates each kind; the completion gets the albums holding assets under the filter,
    // sorted by kind, once every kind has ended, or an empty list and failed as soon as one
    // enumeration fails. It runs once.
    static void loadAssetsGroupsWithTypes(
        const std::vector<unsigned>& types, devices::AssetsFilter filter, GroupsCompletion completion);
    // Stable by the kinds' positions in typesOrder; unlisted kinds last.
    static std::vector<std::shared_ptr<devices::AssetsGroup>> sortAssetsGroups(
        const std::vector<std::shared_ptr<devices::AssetsGroup>>& groups, const std::vector<unsigned>& typesOrder);
    void setSelectAssetsGroup(const std::shared_ptr<devices::AssetsGroup>& group);
    void loadAllAssetsForGroups();
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
    void didSelectedAssetsGroup(const std::shared_ptr<devices::AssetsGroup>& group) override;

    // --- Grid -------------------------------------------------------------------------------
    long numberOfItems(kit::CollectionView& view, long section) override;
    std::shared_ptr<kit::CollectionViewCell> cellForItem(kit::CollectionView& view, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::CollectionReusableView> viewForSupplementaryElement(
        kit::CollectionView& view, const std::string& kind, const kit::IndexPath& indexPath) override;
    std::optional<kit::Size> sizeForItem(kit::CollectionView& view, const kit::IndexPath& indexPath) override;
    std::optional<kit::EdgeInsets> insetForSection(kit::CollectionView& view, long section) override;
    std::optional<kit::Size> referenceSizeForFooter(kit::CollectionView& view, long section) override;
    void didSelectItem(kit::CollectionView& view, const kit::IndexPath& indexPath) override;
    // The footer's text for the filter and counts.
    std::string footerText() const;

    // --- Selection --------------------------------------------------------------------------
    void didSelectItemAssetsViewCell(LumoAssetsViewCell& cell) override;
    void didDeselectItemAssetsViewCell(LumoAssetsViewCell& cell) override;
    // A record, or a choice still being looked up, holds the address.
    bool assetIsSelected(const std::string& address) const;
    void removeAssetsObject(const std::string& address);
    // Looks the address up; on success appends a record with the full-screen picture and calls
    // the block with no error, on failure appends nothing and calls it with the error.
    void addAssetsObject(const std::string& address, const graphics::Image& realImg,
        std::function<void(const std::optional<devices::MediaError>& error)> completionBlock);
    void resetFinishFrame(bool isSelect);
    // Records, choices being looked up and the caller's items.
    std::size_t selectionCount() const;
    long limit() const;

    // --- Camera and ending ------------------------------------------------------------------
    void startPhotoAssetsViewCell(LumoAssetsViewCell& cell) override;
    void didFinishPickingMedia(kit::ImagePickerController& picker, const kit::ImagePickerMediaInfo& info) override;
    void didCancel(kit::ImagePickerController& picker) override;
    void finishPhotoDidSelected();
    void cancelPhotoSelect();
    void removeNav();

private:
    std::shared_ptr<LumoImagePickerController> self();
    void showLimitMessage();
    void buildCollectionView();
    // The visible cell showing the address, if any.
    LumoAssetsViewCell* cellShowing(const std::string& address);

    std::weak_ptr<LumoImagePickerControllerDelegate> delegate_;
    std::vector<std::shared_ptr<LumoAssets>> selectedAssetArray_;
    // Choices whose look-up runs, by address, with the number of the look-up.
    std::map<std::string, unsigned> pending_;
    unsigned nextLookup_ = 1;
    std::vector<std::shared_ptr<const devices::Asset>> assetsArray_;
    std::vector<unsigned> groupTypes_;
    std::vector<std::shared_ptr<devices::AssetsGroup>> assetsGroups_;
    std::shared_ptr<devices::AssetsGroup> selectAssetsGroup_;
    std::size_t numberOfAssets_ = 0;
    std::size_t numberOfPhotos_ = 0;
    std::size_t numberOfVideos_ = 0;
    bool loadingGroups_ = false;
    std::shared_ptr<kit::View> toolBar_;
    std::shared_ptr<kit::Button> cancelButton_;
    std::shared_ptr<kit::Button> finishButton_;
    std::shared_ptr<kit::CollectionView> collectionView_;
    // The key window before the picker's own window showed.
    std::weak_ptr<kit::Window> previousKeyWindow_;
};
