/*
 * Shows system alerts and passes on the tapped index, either to a block at every tap or through a
 * signal that gives one index and completes. Both ways build the alert with makeAlert; the signal
 * way then hands it to nextIndexSignal, which also serves alerts shown elsewhere.
 * CompleteWhenReleased covers the case where no tap comes, by tying completion to the life of the
 * subscription's callbacks.
 */
#include "ui/alerts/UIAlertViewManager.h"

#include "platform/foundation/loop/RunLoop.h"

namespace {

using SubscriberPtr = foundation::Signal<long>::SubscriberPtr;

std::shared_ptr<kit::AlertController> makeAlert(const std::string& title, const std::string& message,
    const std::shared_ptr<kit::AlertDelegate>& delegate, const std::optional<std::string>& cancelButtonTitle,
    const std::vector<std::string>& otherButtonTitles)
{
    auto alert = kit::AlertController::alert(title, message, cancelButtonTitle, otherButtonTitles);
    alert->setDelegate(delegate);
    return alert;
}

// Completes the subscriber (from the main run loop) when the last holder lets go: kept by the
// subscription to the alert, it goes when the alert does.
struct CompleteWhenReleased {
    explicit CompleteWhenReleased(SubscriberPtr s) : subscriber(std::move(s)) {}
    // A copy would complete the subscriber as soon as it was destroyed, so the callbacks share one
    // guard through a shared_ptr.
    CompleteWhenReleased(const CompleteWhenReleased&) = delete;
    CompleteWhenReleased& operator=(const CompleteWhenReleased&) = delete;
    ~CompleteWhenReleased()
    {
        // The subscriber moves into the posted block, which keeps it alive after this guard is
        // gone. This also runs after a normal completion, so it relies on a second sendCompleted
        // having no effect.
        foundation::RunLoop::main().post([s = std::move(subscriber)] { s->sendCompleted(); });
    }
    SubscriberPtr subscriber;
};

} // namespace

std::shared_ptr<kit::AlertController> UIAlertViewManager::showAlertNextBlock(std::function<void(long)> nextBlock,
    const std::string& title, const std::string& message, const std::shared_ptr<kit::AlertDelegate>& delegate,
    const std::optional<std::string>& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles)
{
    auto alert = makeAlert(title, message, delegate, cancelButtonTitle, otherButtonTitles);
    alert->show();
    // Held by the alert's signal only, so the block goes with the alert.
    alert->buttonClickedSignal().deliverOnMain().subscribe([block = std::move(nextBlock)](long index) {
        if (block)
            block(index);
    });
    return alert;
}

// The alert shows at the call, not at the subscription: whoever subscribes after it has closed
// gets no index, only completion.
foundation::Signal<long> UIAlertViewManager::signal_showAlertViewWithTitle(const std::string& title,
    const std::string& message, const std::shared_ptr<kit::AlertDelegate>& delegate,
    const std::optional<std::string>& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles)
{
    auto alert = makeAlert(title, message, delegate, cancelButtonTitle, otherButtonTitles);
    alert->show();
    return nextIndexSignal(alert);
}

foundation::Signal<long> UIAlertViewManager::nextIndexSignal(const std::shared_ptr<kit::AlertController>& alert)
{
    // The signal holds the alert weakly: it does not keep a closed alert alive.
    return foundation::Signal<long>::create(
        [weak = std::weak_ptr<kit::AlertController>(alert)](const SubscriberPtr& subscriber) -> foundation::Disposable {
            const auto shown = weak.lock();
            // A closed alert can send no more taps, so waiting on it would leave the subscriber
            // hanging.
            if (!shown || !shown->isVisible()) {
                subscriber->sendCompleted();
                return {};
            }
            auto guard = std::make_shared<CompleteWhenReleased>(subscriber);
            // take(1) is applied per subscription, so two subscribers waiting together both get
            // the same tap.
            return shown->buttonClickedSignal().take(1).deliverOnMain().subscribe(
                [guard](long index) { guard->subscriber->sendNext(index); },
                [guard](const std::error_code& error) { guard->subscriber->sendError(error); },
                [guard] { guard->subscriber->sendCompleted(); });
        });
}
