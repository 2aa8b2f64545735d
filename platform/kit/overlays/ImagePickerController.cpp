/*
 * Lets the user pick from a grid of items given by an installed source, or take a picture on a
 * camera screen, and reports the outcome to a delegate. The picker is a navigation controller
 * whose root screen is chosen by source type; the screens keep no items and find the picker
 * through their navigation controller. When the grid's view loads it asks the picker to load
 * items, which are filtered and then shown. Picks and pictures meet in finish. Both finish and
 * cancel post the delegate call to the main run loop.
 */
#include "platform/kit/overlays/ImagePickerController.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/ThreadCheck.h"
#include "platform/kit/BarButtonItem.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/lists/CollectionView.h"

#include <algorithm>

namespace kit {
namespace {

constexpr const char* kCellIdentifier = "ImagePickerCell";

// One source serves the whole process, and it is null until setSource is called. Code that calls
// into it for loading or capturing takes its own shared_ptr copy first.
std::shared_ptr<ImagePickerSource>& installedSource()
{
    static std::shared_ptr<ImagePickerSource> source;
    return source;
}

// Gives null both when the screen has no navigation controller and when that controller is not a
// picker, so callers check the result before using it.
ImagePickerController* pickerOf(const ViewController& screen)
{
    return dynamic_cast<ImagePickerController*>(screen.navigationController());
}

// One thumbnail of the grid, filling the cell.
class ImagePickerCell : public CollectionViewCell {
public:
    explicit ImagePickerCell(std::string identifier)
        : CollectionViewCell(std::move(identifier))
        , imageView_(std::make_shared<ImageView>())
    {
        imageView_->setContentMode(ContentMode::ScaleAspectFill);
        imageView_->setClipsToBounds(true);
        imageView_->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
        // This is only the starting frame; the autoresizing mask above makes the image follow the
        // content view when the cell changes size.
        imageView_->setFrame(contentView()->bounds());
        contentView()->addSubview(imageView_);
        setBackgroundColor(Color::lightGray());
    }

    void show(const graphics::Image& thumbnail) { imageView_->setImage(thumbnail); }

private:
    std::shared_ptr<ImageView> imageView_;
};

// The grid of a library source, under the title of the source and a cancel button.
class GridScreen : public ViewController, public CollectionViewDataSource, public CollectionViewDelegate {
public:
    explicit GridScreen(ImagePickerSourceType type)
    {
        setTitle(type == ImagePickerSourceType::SavedPhotosAlbum ? ImagePickerController::kSavedPhotosTitle
                                                                 : ImagePickerController::kLibraryTitle);
        // The grid starts under the bar, not behind it.
        setEdgesForExtendedLayout(RectEdges::None);
    }

    // Null until viewDidLoad has run, which gridView passes on to its caller.
    const std::shared_ptr<CollectionView>& grid() const { return grid_; }

    void viewDidLoad() override
    {
        view()->setBackgroundColor(Color::white());
        auto self = std::static_pointer_cast<GridScreen>(shared_from_this());
        // The closures below are stored by the bar button and handed to the source, so they hold
        // the screen weakly and do nothing once it is gone.
        std::weak_ptr<GridScreen> weak = self;
        navigationItem().setRightBarButtonItem(BarButtonItem::withTitle(ImagePickerController::kCancelTitle,
            [weak](BarButtonItem&) {
                if (auto screen = weak.lock(); screen && pickerOf(*screen))
                    pickerOf(*screen)->cancel();
            }));

        CollectionViewFlowLayout layout;
        layout.minimumLineSpacing = ImagePickerController::kSpacing;
        layout.minimumInteritemSpacing = ImagePickerController::kSpacing;
        grid_ = std::make_shared<CollectionView>(view()->bounds(), layout);
        grid_->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
        grid_->setBackgroundColor(Color::white());
        grid_->registerClass<ImagePickerCell>(kCellIdentifier);
        grid_->setDataSource(self);
        grid_->setDelegate(self);
        view()->addSubview(grid_);
        // Loading comes last because the callback uses grid_, and a source that answers at once
        // would run it before loadItems returns.
        if (auto* picker = pickerOf(*this))
            picker->loadItems([weak] {
                if (auto screen = weak.lock())
                    screen->grid_->reloadData();
            });
    }

    void viewWillLayoutSubviews() override
    {
        const double width = view()->bounds().width();
        // There is one gap fewer than there are columns. For example, 4 columns spaced 2 apart in
        // a width of 320 would give (320 - 6) / 4 = 78.5.
        const double side = (width - (ImagePickerController::kColumns - 1) * ImagePickerController::kSpacing) /
            ImagePickerController::kColumns;
        // A view with no width yet would make the side negative, so it is held to at least 1.
        grid_->layout().itemSize = {std::max(side, 1.0), std::max(side, 1.0)};
        grid_->invalidateLayout();
    }

    long numberOfItems(CollectionView&, long) override
    {
        // The count is 0 without a picker and also until the source has delivered, so the grid
        // starts empty and fills on reloadData.
        auto* picker = pickerOf(*this);
        return picker ? long(picker->items().size()) : 0;
    }

    std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& view, const IndexPath& indexPath) override
    {
        auto cell = std::static_pointer_cast<ImagePickerCell>(view.dequeueReusableCell(kCellIdentifier, indexPath));
        auto* picker = pickerOf(*this);
        if (picker && indexPath.item() < long(picker->items().size()))
            cell->show(picker->items()[std::size_t(indexPath.item())].thumbnail);
        return cell;
    }

    void didSelectItem(CollectionView& view, const IndexPath& indexPath) override
    {
        // The selection is cleared at once, so the item does not stay marked and can be tapped
        // again if the grid remains on screen.
        view.deselectItem(indexPath, false);
        if (auto* picker = pickerOf(*this))
            picker->pickItem(indexPath.item());
    }

private:
    std::shared_ptr<CollectionView> grid_;
};

// The camera: a black viewfinder with a shutter and a cancel button, without a bar.
class CameraScreen : public ViewController {
public:
    void viewDidLoad() override
    {
        view()->setBackgroundColor(Color::black());
        shutter_ = makeButton(ImagePickerController::kShutterTitle, [](ImagePickerController& picker) { picker.takePicture(); });
        cancel_ = makeButton(ImagePickerController::kCancelTitle, [](ImagePickerController& picker) { picker.cancel(); });
    }

    void viewWillLayoutSubviews() override
    {
        const Rect bounds = view()->bounds();
        // In a width of 320 the shutter starts at x 125 and ends at 195. Its centre and that of
        // the cancel button both lie 55 above the bottom edge.
        shutter_->setFrame({bounds.width() / 2 - 35, bounds.height() - 90, 70, 70});
        cancel_->setFrame({15, bounds.height() - 70, 60, 30});
    }

private:
    // The action is a plain function pointer, so the lambdas passed in cannot capture anything.
    // The picker is looked up at each tap and handed to them.
    std::shared_ptr<Button> makeButton(const std::string& title, void (*action)(ImagePickerController&))
    {
        auto button = std::make_shared<Button>();
        button->setTitle(title);
        button->setTitleColor(Color::white());
        std::weak_ptr<ViewController> weak = weak_from_this();
        button->addAction(ControlEvent::TouchUpInside, [weak, action](Control&) {
            if (auto screen = weak.lock(); screen && pickerOf(*screen))
                action(*pickerOf(*screen));
        });
        view()->addSubview(button);
        return button;
    }

    std::shared_ptr<Button> shutter_;
    std::shared_ptr<Button> cancel_;
};

// Runs while the picker's base class is being initialised, before sourceType_ is set, so the type
// has to come in as an argument.
std::shared_ptr<ViewController> makeRoot(ImagePickerSourceType type)
{
    if (type == ImagePickerSourceType::Camera)
        return std::make_shared<CameraScreen>();
    return std::make_shared<GridScreen>(type);
}

} // namespace

// Passing null removes the source; from then on no type is available and create returns null.
void ImagePickerController::setSource(std::shared_ptr<ImagePickerSource> source) { installedSource() = std::move(source); }

std::shared_ptr<ImagePickerSource> ImagePickerController::source() { return installedSource(); }

bool ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType type)
{
    const auto& source = installedSource();
    return source && source->isSourceTypeAvailable(type);
}

std::vector<std::string> ImagePickerController::availableMediaTypesForSourceType(ImagePickerSourceType type)
{
    const auto& source = installedSource();
    return source ? source->availableMediaTypes(type) : std::vector<std::string>{};
}

std::shared_ptr<ImagePickerController> ImagePickerController::create(ImagePickerSourceType type)
{
    // The constructor does not make this check, so create is the way to learn that a source type
    // cannot be used.
    if (!isSourceTypeAvailable(type))
        return nullptr;
    return std::make_shared<ImagePickerController>(type);
}

ImagePickerController::ImagePickerController(ImagePickerSourceType type)
    : NavigationController(makeRoot(type))
    , sourceType_(type)
{
    if (type == ImagePickerSourceType::Camera)
        setNavigationBarHidden(true);
}

ImagePickerController::~ImagePickerController() = default;

std::shared_ptr<CollectionView> ImagePickerController::gridView() const
{
    // The grid is sought at the bottom of the stack, so it is found even with other screens pushed
    // over it. For a camera the result is null.
    const auto& stack = viewControllers();
    auto* grid = stack.empty() ? nullptr : dynamic_cast<GridScreen*>(stack.front().get());
    return grid ? grid->grid() : nullptr;
}

bool ImagePickerController::shows(const ImagePickerItem& item) const
{
    const auto listed = [this](const char* type) {
        return std::find(mediaTypes_.begin(), mediaTypes_.end(), type) != mediaTypes_.end();
    };
    // The two video types stand for each other: a Movie item is shown when only Video is listed,
    // and the reverse. Other types need their own entry, and an empty list shows nothing.
    if (item.mediaType == MediaTypes::Movie || item.mediaType == MediaTypes::Video)
        return listed(MediaTypes::Movie) || listed(MediaTypes::Video);
    return listed(item.mediaType.c_str());
}

void ImagePickerController::loadItems(std::function<void()> loaded)
{
    LUMO_ASSERT_MAIN_THREAD();
    auto source = installedSource();
    // A repeated call returns without running its callback. With no source neither flag is set, so
    // a later call can still load.
    if (loading_ || loaded_ || !source)
        return;
    // Set before the source is called: if it answered at once, setting the flag afterwards would
    // leave it true for good.
    loading_ = true;
    std::weak_ptr<ViewController> weak = weak_from_this();
    source->loadItems(sourceType_, [weak, loaded = std::move(loaded)](std::vector<ImagePickerItem> items) {
        auto self = std::static_pointer_cast<ImagePickerController>(weak.lock());
        if (!self)
            return;
        self->items_.clear();
        // The source's order is kept, and a grid index is a position in this filtered list, not in
        // what the source delivered.
        for (auto& item : items)
            if (self->shows(item))
                self->items_.push_back(std::move(item));
        self->loading_ = false;
        self->loaded_ = true;
        // The callback runs after the items and flags are in place, because reloading the grid
        // reads the items back through the picker.
        if (loaded)
            loaded();
    });
}

void ImagePickerController::pickItem(long index)
{
    // An index outside the filtered items is ignored, and the delegate hears nothing.
    if (index < 0 || index >= long(items_.size()))
        return;
    const auto& item = items_[std::size_t(index)];
    ImagePickerMediaInfo info;
    info.mediaType = item.mediaType;
    info.originalImage = item.picture;
    info.referenceURL = item.address;
    finish(std::move(info));
}

void ImagePickerController::takePicture()
{
    auto source = installedSource();
    if (!source || sourceType_ != ImagePickerSourceType::Camera)
        return;
    std::weak_ptr<ViewController> weak = weak_from_this();
    source->capturePicture([weak](graphics::Image picture) {
        auto self = std::static_pointer_cast<ImagePickerController>(weak.lock());
        // The picker may be gone by the time the picture arrives. A null picture is dropped
        // without a delegate call, which leaves the camera screen as it was.
        if (!self || picture.isNull())
            return;
        ImagePickerMediaInfo info;
        info.mediaType = MediaTypes::Image;
        info.originalImage = std::move(picture);
        self->finish(std::move(info));
    });
}

void ImagePickerController::cancel()
{
    std::weak_ptr<ViewController> weak = weak_from_this();
    // Posting lets the tap finish before the delegate runs, so a delegate that lets go of the
    // picker does not destroy the button in the middle of its own action.
    foundation::RunLoop::main().post([weak] {
        auto self = std::static_pointer_cast<ImagePickerController>(weak.lock());
        if (auto delegate = self ? self->delegate() : nullptr)
            delegate->didCancel(*self);
    });
}

void ImagePickerController::finish(ImagePickerMediaInfo info)
{
    if (allowsEditing_ && !info.originalImage.isNull()) {
        const int w = info.originalImage.pixelWidth();
        const int h = info.originalImage.pixelHeight();
        const int side = std::min(w, h);
        // The crop is the largest centred square, in pixels: 4000 by 3000 gives side 3000 at x
        // 500, y 0. Halving as double keeps an odd difference exact, so 101 by 100 starts at x
        // 0.5. The original image stays in info beside the edited one.
        info.cropRect = {double(w - side) / 2, double(h - side) / 2, double(side), double(side)};
        info.editedImage = info.originalImage.cropped(info.cropRect);
    }
    std::weak_ptr<ViewController> weak = weak_from_this();
    foundation::RunLoop::main().post([weak, info = std::move(info)] {
        auto self = std::static_pointer_cast<ImagePickerController>(weak.lock());
        // The delegate is read when the posted call runs, not when the pick was made, so one
        // cleared in between is not called. self keeps the picker alive during the call.
        if (auto delegate = self ? self->delegate() : nullptr)
            delegate->didFinishPickingMedia(*self, info);
    });
}

} // namespace kit
