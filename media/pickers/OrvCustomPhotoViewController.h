#pragma once

// A grid of the photos of the saved-photos album in which the user marks photos with a tap and
// finishes with "完成"; the opener gets the full-screen pictures of the marked photos, in the
// order OrvCustomPhotoModel keeps. The pictures the opener already holds plus the marked ones
// may not pass ten: a tap beyond that shows "最多只能选择十张照片" and marks nothing, while
// unmarking is always possible. "取消" closes the picker and delivers nothing.
//
// The result goes to the delegate; asking for a signal puts a proxy in the delegate's place that
// sends each message on the signal and still forwards it to the delegate set before.
// Main thread only.
#include "media/pickers/CustomPhotosCell.h"
#include "media/pickers/OrvBaseCustomPhotoViewController.h"
#include "media/pickers/OrvCustomPhotoModel.h"

#include "platform/foundation/loop/Signal.h"
#include "platform/kit/Control.h"
#include "platform/kit/NavigationController.h"

#include <functional>
#include <memory>
#include <vector>

class OrvCustomPhotoViewControllerDelegate {
public:
    virtual ~OrvCustomPhotoViewControllerDelegate() = default;
    // One picture; the picker never sends it.
    virtual void didSelectImage(const graphics::Image& image) = 0;
    // The marked pictures, on finish.
    virtual void didSelectCompletionImages(const std::vector<graphics::Image>& images) = 0;
};

class OrvCustomPhotoViewController : public OrvBaseCustomPhotoViewController {
    LUMO_OBJECT_WITH_BASE(OrvCustomPhotoViewController, "OrvCustomPhotoViewController", OrvBaseCustomPhotoViewController)
public:
    static constexpr long kLimit = 10;
    static constexpr const char* kLimitText = "最多只能选择十张照片";
    static constexpr const char* kFinishTitle = "完成";
    static constexpr const char* kCancelTitle = "取消";

    using Images = std::vector<graphics::Image>;
    using PresentBlock = std::function<void(const std::shared_ptr<kit::NavigationController>& navigation)>;

    // Photos (asset type 0), nothing held.
    OrvCustomPhotoViewController();
    OrvCustomPhotoViewController(unsigned assetType, long maxSelected);
    static std::shared_ptr<OrvCustomPhotoViewController> initWithALAssetType(unsigned assetType, long maxSelected)
    {
        return std::make_shared<OrvCustomPhotoViewController>(assetType, maxSelected);
    }
    ~OrvCustomPhotoViewController() override;

    // Makes the picker inside a navigation controller, hands that to the present block (the caller
    // presents it) and calls the completion with each array the picker delivers, on the main loop.
    static void signal_openAssetPhotoResourcesLibraryWithAssetType(
        unsigned assetType, long maxSelected, const PresentBlock& presentBlock, std::function<void(const Images&)> completion);

    const std::shared_ptr<OrvCustomPhotoModel>& viewModel() const { return viewModel_; }
    std::shared_ptr<OrvCustomPhotoViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<OrvCustomPhotoViewControllerDelegate>& delegate) { delegate_ = delegate; }

    // The proxy of the signals, made on first use and kept by the picker.
    std::shared_ptr<OrvCustomPhotoViewControllerDelegate> signal_delegateProxy();
    foundation::Signal<Images> signal_didSelectCompletion();
    foundation::Signal<graphics::Image> signal_didSelect();

    // The finish button: delivers the pictures to the delegate and closes (nothing without one).
    void completed(kit::Control& sender);
    // The cancel button: closes, animated.
    void dismiss(kit::Control& sender);

    void viewDidLoad() override;
    long numberOfSections(kit::CollectionView&) override { return 1; }
    long numberOfItems(kit::CollectionView&, long) override { return long(viewModel_->photos().size()); }
    std::shared_ptr<kit::CollectionViewCell> cellForItem(kit::CollectionView&, const kit::IndexPath&) override;

private:
    class Proxy;
    void tapped(CustomPhotosCell& cell, const kit::IndexPath& indexPath);
    std::shared_ptr<Proxy> proxy();

    std::shared_ptr<OrvCustomPhotoModel> viewModel_;
    std::weak_ptr<OrvCustomPhotoViewControllerDelegate> delegate_;
    std::shared_ptr<Proxy> proxy_;
};
