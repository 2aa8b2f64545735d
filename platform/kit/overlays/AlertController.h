#pragma once

// Alerts and action sheets. Each shows in a window of its own at the alert level, over a dimmed
// screen, and keeps itself alive while shown. Its buttons are numbered in the order they show:
// an alert built with a cancel title has it at 0 and the others from 1; an action sheet has the
// destructive button first and the cancel button last. A tap on a button (or pressButton) runs
// that button's handler, then the delegate's clickedButtonAtIndex, the callback and the
// subscribers of buttonClickedSignal, and then dismisses the alert (willDismiss, didDismiss).
//
// The title and message may change while it shows; an accessory view sits under the message.
#include "platform/foundation/loop/Signal.h"
#include "platform/kit/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class AlertController;
class Window;

class AlertDelegate {
public:
    virtual ~AlertDelegate() = default;
    virtual void alertClickedButton(AlertController&, long /*index*/) {}
    virtual void alertWillDismiss(AlertController&, long /*index*/) {}
    virtual void alertDidDismiss(AlertController&, long /*index*/) {}
};

class AlertController : public std::enable_shared_from_this<AlertController> {
public:
    enum class Style { Alert, ActionSheet };
    enum class ActionStyle { Default, Cancel, Destructive };
    struct Action {
        std::string title;
        ActionStyle style = ActionStyle::Default;
        std::function<void()> handler;
    };

    // An alert with buttons [cancel, others...].
    static std::shared_ptr<AlertController> alert(std::string title, std::string message,
        std::optional<std::string> cancelTitle, std::vector<std::string> otherTitles = {});
    // An action sheet with buttons [destructive, others..., cancel].
    static std::shared_ptr<AlertController> actionSheet(std::string title, std::optional<std::string> cancelTitle,
        std::optional<std::string> destructiveTitle, std::vector<std::string> otherTitles = {});
    // An empty one; add its actions in order.
    static std::shared_ptr<AlertController> make(std::string title, std::string message, Style style);

    // Alerts showing now, oldest first.
    static std::vector<std::shared_ptr<AlertController>> visibleAlerts();
    // Dismisses every alert without pressing a button (between tests).
    static void dismissAll();

    Style style() const { return style_; }
    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::string& message() const { return message_; }
    void setMessage(std::string message);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::shared_ptr<View>& accessoryView() const { return accessory_; }
    void setAccessoryView(std::shared_ptr<View> view);

    // Returns the index of the new button.
    long addAction(Action action);
    long addButton(std::string title) { return addAction({std::move(title), ActionStyle::Default, {}}); }
    const std::vector<Action>& actions() const { return actions_; }
    long numberOfButtons() const { return long(actions_.size()); }
    std::string buttonTitle(long index) const;
    // The index of the cancel button, or -1.
    long cancelButtonIndex() const;

    std::shared_ptr<AlertDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<AlertDelegate>& delegate) { delegate_ = delegate; }
    // Called with the index of the pressed button.
    void setCallback(std::function<void(long)> callback) { callback_ = std::move(callback); }
    // The index of each pressed button. It never ends by itself; its subscriptions live with the
    // alert unless disposed.
    foundation::Signal<long> buttonClickedSignal();

    void show();
    bool isVisible() const { return visible_; }
    // What a tap on the button does; false for an index that has no button.
    bool pressButton(long index);
    // Takes the alert away as if the button had been pressed, without running anything but
    // the dismiss calls.
    void dismiss(long buttonIndex, bool animated = true);

    // The window showing the alert, while it shows.
    const std::shared_ptr<Window>& window() const { return window_; }

private:
    AlertController(std::string title, std::string message, Style style);
    void rebuild();

    Style style_;
    std::string title_;
    std::string message_;
    int tag_ = 0;
    std::shared_ptr<View> accessory_;
    std::vector<Action> actions_;
    std::weak_ptr<AlertDelegate> delegate_;
    std::function<void(long)> callback_;
    std::shared_ptr<foundation::Subject<long>> clicked_;
    std::shared_ptr<Window> window_;
    bool visible_ = false;
};

} // namespace kit
