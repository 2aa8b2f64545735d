/*
 * Runs the photo-marking grid from loading to delivery. viewDidLoad starts a library walk that
 * appends each photo to the model and reloads the grid at its end; cellForItem draws from the
 * model, and tapped writes each new mark back to it. The finish button sends the model's pictures
 * to whatever delegate_ points at, which is the proxy once a signal has been asked for. The proxy
 * emits on its subject and then calls the delegate it replaced, so both kinds of listener are
 * served.
 */
#include "media/pickers/OrvCustomPhotoViewController.h"

#include "media/pickers/UIViewControllerALAsset.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"
#include "ui/controls/NSObjectCreateControls.h"

#include "platform/foundation/loop/WeakBind.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/BarButtonItem.h"
#include "platform/kit/Button.h"
#include "platform/kit/NavigationItem.h"

namespace {
const bool orvCustomPhotoViewControllerRegistered = (foundation::registerClasses<OrvCustomPhotoViewController>(), true);

constexpr double kBarButtonSize = 40;
} // namespace

// Sends each delegate message on a signal and forwards it to the delegate it stands in for.
class OrvCustomPhotoViewController::Proxy : public OrvCustomPhotoViewControllerDelegate {
public:
    void didSelectImage(const graphics::Image& image) override
    {
        // Signal subscribers hear of the picture before the replaced delegate does.
        selected->sendNext(image);
        if (auto behind = previous.lock())
            behind->didSelectImage(image);
    }
    void didSelectCompletionImages(const Images& images) override
    {
        completion->sendNext(images);
        if (auto behind = previous.lock())
            behind->didSelectCompletionImages(images);
    }

    std::shared_ptr<foundation::Subject<graphics::Image>> selected = foundation::Subject<graphics::Image>::create();
    std::shared_ptr<foundation::Subject<Images>> completion = foundation::Subject<Images>::create();
    // Weak, like delegate_ itself: standing in for a delegate doesn't prolong its life, and once
    // it is gone only the signals are served.
    std::weak_ptr<OrvCustomPhotoViewControllerDelegate> previous;
};

OrvCustomPhotoViewController::OrvCustomPhotoViewController() : OrvCustomPhotoViewController(0, 0) {}

OrvCustomPhotoViewController::OrvCustomPhotoViewController(unsigned assetType, long maxSelected)
    : viewModel_(OrvCustomPhotoModel::initWithALAssetType(assetType, maxSelected))
{
}

OrvCustomPhotoViewController::~OrvCustomPhotoViewController() = default;

void OrvCustomPhotoViewController::signal_openAssetPhotoResourcesLibraryWithAssetType(unsigned assetType,
    long maxSelected, const PresentBlock& presentBlock, std::function<void(const Images&)> completion)
{
    // Nothing here keeps the picker after the return. The navigation controller carries it, so the
    // present block has to present or store that controller for a result to come.
    auto picker = initWithALAssetType(assetType, maxSelected);
    auto navigation = std::make_shared<kit::NavigationController>(picker);
    if (presentBlock)
        presentBlock(navigation);
    // Asking for the signal also installs the proxy as delegate, which is what lets the finish
    // button find a receiver.
    picker->signal_didSelectCompletion().deliverOnMain().subscribe(
        [completion = std::move(completion)](const Images& images) {
            if (completion)
                completion(images);
        });
}

std::shared_ptr<OrvCustomPhotoViewController::Proxy> OrvCustomPhotoViewController::proxy()
{
    if (!proxy_)
        proxy_ = std::make_shared<Proxy>();
    // The check keeps the proxy from becoming its own previous delegate, which would make
    // forwarding call itself without end. If setDelegate has replaced the proxy since, the next
    // request for a signal puts it back in front of the new delegate.
    if (delegate_.lock() != proxy_) {
        proxy_->previous = delegate_;
        delegate_ = proxy_;
    }
    return proxy_;
}

std::shared_ptr<OrvCustomPhotoViewControllerDelegate> OrvCustomPhotoViewController::signal_delegateProxy()
{
    // Unlike proxy(), this leaves delegate_ alone, so the object returned receives the picker's
    // messages only after one of the signals has been asked for.
    if (!proxy_)
        proxy_ = std::make_shared<Proxy>();
    return proxy_;
}

foundation::Signal<OrvCustomPhotoViewController::Images> OrvCustomPhotoViewController::signal_didSelectCompletion()
{
    return proxy()->completion->signal();
}

foundation::Signal<graphics::Image> OrvCustomPhotoViewController::signal_didSelect()
{
    return proxy()->selected->signal();
}

void OrvCustomPhotoViewController::viewDidLoad()
{
    // Goes first because it creates the collection view that the cell class is registered with
    // below.
    OrvBaseCustomPhotoViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());
    collectionView()->registerClass<CustomPhotosCell>(CustomPhotosCell::kIdentifier);
    // The picker stores this block itself, so it is bound weakly; a strong capture would be a
    // cycle that keeps the picker alive.
    setSelectIndexPathCell(foundation::bindWeak(weak_from_this(),
        [this](kit::CollectionViewCell& cell, const kit::IndexPath& indexPath) {
            if (auto* photo = dynamic_cast<CustomPhotosCell*>(&cell))
                tapped(*photo, indexPath);
        }));

    auto barButton = [this](const char* title, void (OrvCustomPhotoViewController::*action)(kit::Control&)) {
        auto button = NSObjectCreateControls::createButtonBackgroudImage("", "", title, title);
        button->setTitleColor(graphics::Color::black());
        button->setTitleColor(graphics::Color::black(), kit::ControlStates::Highlighted);
        button->setImageEdgeInsets({0, -10, 0, 0});
        button->setFrame({0, 0, kBarButtonSize, kBarButtonSize});
        button->addTarget(selfAs<OrvCustomPhotoViewController>(), action, kit::ControlEvent::TouchUpInside);
        return kit::BarButtonItem::withCustomView(button);
    };
    navigationItem().setRightBarButtonItem(barButton(kFinishTitle, &OrvCustomPhotoViewController::completed));
    navigationItem().setLeftBarButtonItem(barButton(kCancelTitle, &OrvCustomPhotoViewController::dismiss));

    // The walk can outlast the picker, so its three callbacks hold it weakly. Photos are only
    // collected on the way, and the grid is reloaded once the walk reports its end; a failure
    // drops what was collected.
    auto weak = std::weak_ptr<OrvCustomPhotoViewController>(selfAs<OrvCustomPhotoViewController>());
    UIViewControllerALAsset::openPhotoLibraryWithALAssetType(
        viewModel_->assetType(),
        [weak](const std::shared_ptr<const devices::Asset>& asset) {
            if (auto self = weak.lock())
                self->viewModel_->photosAddObject({false, asset});
        },
        [weak](const devices::MediaError&) {
            if (auto self = weak.lock())
                self->viewModel_->photosRemoveAllObjects();
        },
        [weak] {
            if (auto self = weak.lock())
                self->collectionView()->reloadData();
        });
}

std::shared_ptr<kit::CollectionViewCell> OrvCustomPhotoViewController::cellForItem(kit::CollectionView& collectionView,
    const kit::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<CustomPhotosCell>(
        collectionView.dequeueReusableCell(CustomPhotosCell::kIdentifier, indexPath));
    const auto& photos = viewModel_->photos();
    // The grid may ask for an item the model no longer holds, since a failed walk empties it; such
    // a cell is returned without being filled.
    if (!cell || indexPath.item() < 0 || std::size_t(indexPath.item()) >= photos.size())
        return cell;
    const auto& entry = photos[std::size_t(indexPath.item())];
    if (entry.asset)
        cell->setPhotoImage(entry.asset->thumbnail());
    // Set for unmarked photos too, because a reused cell may still carry the mark of the photo it
    // showed before.
    cell->setMarked(entry.marked);
    return cell;
}

void OrvCustomPhotoViewController::tapped(CustomPhotosCell& cell, const kit::IndexPath& indexPath)
{
    // With 3 pictures held by the opener and 7 marked, 7 + 3 reaches 10 and a further mark is
    // refused. The isZoomIn test lets a tap on an already marked cell through at the limit.
    if (long(viewModel_->fullScreenImages().size()) + viewModel_->maxSelected() >= kLimit && !cell.isZoomIn()) {
        UIViewControllerAlertMessage::hud_AlertMessage(kLimitText);
        return;
    }
    // The cell switches first and its answer is the new mark, which the model then records, so the
    // two stay in step.
    const bool marked = cell.updateNeeded();
    viewModel_->reloadDataForIsAddObject(marked, std::size_t(indexPath.item()));
}

void OrvCustomPhotoViewController::completed(kit::Control& sender)
{
    // Holding the delegate in a local pointer keeps it alive for the whole call, although the
    // picker itself refers to it weakly.
    auto target = delegate();
    if (!target)
        return;
    // A copy: the delegate may drop the picker, and with it the model.
    const Images images = viewModel_->fullScreenImages();
    target->didSelectCompletionImages(images);
    dismiss(sender);
}

void OrvCustomPhotoViewController::dismiss(kit::Control&) { dismissViewController(true); }
