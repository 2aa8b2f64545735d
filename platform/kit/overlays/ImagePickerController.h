#pragma once

// The phone's image picker: a screen presented like any other that lets the user pick one
// picture from the photo library or the saved-photos album (a grid of thumbnails) or take one
// with the camera (a shutter), or cancel. Its delegate (held weakly) hears the result on the
// main run loop, after the tap; the picker never dismisses itself, the delegate does.
//
// Pictures come from the installed ImagePickerSource (setSource; none until the device layer
// or a test installs one). A source that is not available is reported: isSourceTypeAvailable
// answers false and create() answers null, so presenting it presents nothing.
//
// A result carries the original picture and, when editing is allowed, an edited one: the
// centred square of the original (the phone's default crop) and its rectangle in pixels.
// Library results also carry the item's address as the source gave it; the picker passes it on
// untouched and never reads it.
#include "platform/kit/Geometry.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/overlays/ImagePickerSource.h"

#include <memory>
#include <string>
#include <vector>

namespace kit {

class CollectionView;
class ImagePickerController;

// What a pick gives.
struct ImagePickerMediaInfo {
    std::string mediaType;
    graphics::Image originalImage;
    // Null unless editing is allowed.
    graphics::Image editedImage;
    Rect cropRect;
    // The library item's address; empty for the camera.
    std::string referenceURL;
};

class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void didFinishPickingMedia(ImagePickerController&, const ImagePickerMediaInfo&) {}
    virtual void didCancel(ImagePickerController&) {}
};

class ImagePickerController : public NavigationController {
public:
    static constexpr const char* kLibraryTitle = "照片";
    static constexpr const char* kSavedPhotosTitle = "相机胶卷";
    static constexpr const char* kCancelTitle = "取消";
    static constexpr const char* kShutterTitle = "拍照";
    static constexpr int kColumns = 4;
    static constexpr double kSpacing = 1;

    static void setSource(std::shared_ptr<ImagePickerSource> source);
    static std::shared_ptr<ImagePickerSource> source();
    static bool isSourceTypeAvailable(ImagePickerSourceType type);
    static std::vector<std::string> availableMediaTypesForSourceType(ImagePickerSourceType type);
    // A picker for an available source; null otherwise.
    static std::shared_ptr<ImagePickerController> create(ImagePickerSourceType type = ImagePickerSourceType::PhotoLibrary);

    // Prefer create(), which refuses an unavailable source.
    explicit ImagePickerController(ImagePickerSourceType type = ImagePickerSourceType::PhotoLibrary);
    ~ImagePickerController() override;

    ImagePickerSourceType sourceType() const { return sourceType_; }
    // Images only unless set; the grid shows the items of these types (a movie also counts as a video).
    const std::vector<std::string>& mediaTypes() const { return mediaTypes_; }
    void setMediaTypes(std::vector<std::string> types) { mediaTypes_ = std::move(types); }
    bool allowsEditing() const { return allowsEditing_; }
    void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
    std::shared_ptr<ImagePickerControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<ImagePickerControllerDelegate>& delegate) { delegate_ = delegate; }

    // The items the grid shows, once the source has answered.
    const std::vector<ImagePickerItem>& items() const { return items_; }
    bool hasLoadedItems() const { return loaded_; }
    // The grid of a library picker once its view is loaded; null for the camera.
    std::shared_ptr<CollectionView> gridView() const;

    // What the picker's screens do on taps: pick an item of the grid, take a picture, cancel.
    void pickItem(long index);
    void takePicture();
    void cancel();

    // For the picker's screens: asks the source for the items (once).
    void loadItems(std::function<void()> loaded);

private:
    bool shows(const ImagePickerItem& item) const;
    void finish(ImagePickerMediaInfo info);

    ImagePickerSourceType sourceType_;
    std::vector<std::string> mediaTypes_{MediaTypes::Image};
    bool allowsEditing_ = false;
    std::weak_ptr<ImagePickerControllerDelegate> delegate_;
    std::vector<ImagePickerItem> items_;
    bool loaded_ = false;
    bool loading_ = false;
};

} // namespace kit
