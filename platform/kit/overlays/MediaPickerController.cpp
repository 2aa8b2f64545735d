/*
 * Filters the shared music library into a list of its own, builds a button for each entry, and
 * turns taps into a delegate call posted to the main run loop. The constructor takes the snapshot,
 * viewDidLoad makes the buttons, and viewWillLayoutSubviews places them. items_, marked_ and, once
 * the view is loaded, rows_ run in parallel, so one index names the same entry in all three.
 */
#include "platform/kit/overlays/MediaPickerController.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/ThreadCheck.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"

namespace kit {
namespace {

std::vector<MediaItem>& libraryItems()
{
    static std::vector<MediaItem> items;
    return items;
}

} // namespace

void MediaPickerController::setLibrary(std::vector<MediaItem> items) { libraryItems() = std::move(items); }
const std::vector<MediaItem>& MediaPickerController::library() { return libraryItems(); }

MediaPickerController::MediaPickerController(MediaItemTypes types) : types_(types)
{
    // Items are copied, so a later setLibrary leaves this picker's list alone. With types_ Music |
    // AudioBook (1 | 4 = 5), a Podcast (2) gives 2 & 5 = 0 and is left out.
    for (const auto& item : libraryItems())
        if (item.type & types_)
            items_.push_back(item);
    marked_.assign(items_.size(), false);
}

void MediaPickerController::viewDidLoad()
{
    view()->setBackgroundColor(Color::white());
    // The buttons hold the picker weakly: it owns them, so a strong reference in their actions
    // would be a cycle that keeps it alive.
    std::weak_ptr<ViewController> weak = weak_from_this();
    auto makeButton = [&](const std::string& title, std::function<void(MediaPickerController&)> action) {
        auto button = std::make_shared<Button>();
        button->setTitle(title);
        button->setTitleColor(Color::black());
        button->setTitleColor(Color::rgb(21, 138, 223), ControlStates::Selected);
        button->addAction(ControlEvent::TouchUpInside, [weak, action = std::move(action)](Control&) {
            if (auto self = std::static_pointer_cast<MediaPickerController>(weak.lock()))
                action(*self);
        });
        view()->addSubview(button);
        return button;
    };
    cancel_ = makeButton(kCancelTitle, [](MediaPickerController& self) { self.cancel(); });
    done_ = makeButton(kDoneTitle, [](MediaPickerController& self) { self.done(); });
    // Read once, here: multiple selection has to be set before the view loads for the done button
    // to show.
    done_->setHidden(!multiple_);
    // Capturing the index is enough because items_ does not change after the constructor.
    for (std::size_t i = 0; i < items_.size(); ++i)
        rows_.push_back(makeButton(items_[i].title, [i](MediaPickerController& self) { self.tapItem(i); }));
    if (!prompt_.empty()) {
        auto label = std::make_shared<Label>(Rect{0, 20, 0, 24});
        label->setText(prompt_);
        // The label has no member; viewWillLayoutSubviews finds it by this tag and gives it its
        // real frame.
        label->setTag(1);
        view()->addSubview(label);
    }
}

void MediaPickerController::viewWillLayoutSubviews()
{
    const Rect bounds = view()->bounds();
    cancel_->setFrame({0, 20, 80, kRowHeight});
    done_->setFrame({bounds.width() - 80, 20, 80, kRowHeight});
    if (auto label = view()->viewWithTag(1))
        label->setFrame({80, 20, bounds.width() - 160, kRowHeight});
    // Rows start below the button bar at 20 + 44 = 64, so row 2 sits at 64 + 2 * 44 = 152.
    const double top = 20 + kRowHeight;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        rows_[i]->setFrame({0, top + double(i) * kRowHeight, bounds.width(), kRowHeight});
}

void MediaPickerController::tapItem(std::size_t index)
{
    LUMO_ASSERT_MAIN_THREAD();
    if (index >= items_.size())
        return;
    if (!multiple_) {
        pick({items_[index]});
        return;
    }
    marked_[index] = !marked_[index];
    // rows_ is empty until the view loads, so there may be no button to update.
    if (index < rows_.size())
        rows_[index]->setSelected(marked_[index]);
}

void MediaPickerController::done()
{
    // Walking items_ keeps library order whatever the tap order; with nothing marked the delegate
    // gets an empty list.
    std::vector<MediaItem> picked;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (marked_[i])
            picked.push_back(items_[i]);
    pick(std::move(picked));
}

void MediaPickerController::cancel()
{
    std::weak_ptr<ViewController> weak = weak_from_this();
    foundation::RunLoop::main().post([weak] {
        auto self = std::static_pointer_cast<MediaPickerController>(weak.lock());
        if (auto delegate = self ? self->delegate() : nullptr)
            delegate->didCancel(*self);
    });
}

void MediaPickerController::pick(std::vector<MediaItem> items)
{
    // The delegate is looked up when the posted task runs, not at the tap. If the picker or its
    // delegate is gone by then, nothing is reported.
    std::weak_ptr<ViewController> weak = weak_from_this();
    foundation::RunLoop::main().post([weak, items = std::move(items)] {
        auto self = std::static_pointer_cast<MediaPickerController>(weak.lock());
        if (auto delegate = self ? self->delegate() : nullptr)
            delegate->didPickMediaItems(*self, items);
    });
}

} // namespace kit
