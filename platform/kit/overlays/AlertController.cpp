/*
 * Builds alerts and action sheets, shows each in a window of its own, and carries a button press
 * through to dismissal. The title, message, accessory and actions live in fields, and each change
 * to them calls rebuild, which throws the window's views away and lays them out again. With no
 * window rebuild does nothing, so an alert can be filled in before show. show adds the alert to a
 * shared list that owns it, and dismiss takes it out. A tap and a direct pressButton call follow
 * the same path.
 */
#include "platform/kit/overlays/AlertController.h"

#include "platform/foundation/text/Strings.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"

#include <algorithm>

namespace kit {
namespace {

constexpr double kAlertWidth = 270;
constexpr double kAlertButtonHeight = 44;
constexpr double kSheetButtonHeight = 57;
constexpr double kAlertPadding = 16;

// The strong references in this list keep a shown alert alive after its creator lets go of it.
// show appends, so the order is oldest first.
std::vector<std::shared_ptr<AlertController>>& shown()
{
    static std::vector<std::shared_ptr<AlertController>> alerts;
    return alerts;
}

std::shared_ptr<Label> makeLabel(const std::string& text, const graphics::Font& font, double width)
{
    auto label = std::make_shared<Label>();
    label->setText(text);
    label->setFont(font);
    label->setNumberOfLines(0);
    label->setTextAlignment(TextAlignment::Center);
    const Size size = label->sizeThatFits({width, 0});
    label->setFrame({0, 0, width, text.empty() ? 0 : size.height});
    return label;
}

} // namespace

// Title and message often come from the service: they are cut to what a screen shows.
AlertController::AlertController(std::string title, std::string message, Style style)
    : style_(style), title_(foundation::shownText(title)), message_(foundation::shownText(message))
{
}

std::shared_ptr<AlertController> AlertController::make(std::string title, std::string message, Style style)
{
    // The constructor is private, so std::make_shared cannot call it. The object must still be
    // owned by a shared_ptr, because show, pressButton and dismiss call shared_from_this.
    return std::shared_ptr<AlertController>(new AlertController(std::move(title), std::move(message), style));
}

std::shared_ptr<AlertController> AlertController::alert(std::string title, std::string message,
    std::optional<std::string> cancelTitle, std::vector<std::string> otherTitles)
{
    auto alert = make(std::move(title), std::move(message), Style::Alert);
    // Without a cancel title the other buttons start at 0 and cancelButtonIndex gives -1.
    if (cancelTitle)
        alert->addAction({std::move(*cancelTitle), ActionStyle::Cancel, {}});
    for (auto& other : otherTitles)
        alert->addButton(std::move(other));
    return alert;
}

std::shared_ptr<AlertController> AlertController::actionSheet(std::string title, std::optional<std::string> cancelTitle,
    std::optional<std::string> destructiveTitle, std::vector<std::string> otherTitles)
{
    auto sheet = make(std::move(title), {}, Style::ActionSheet);
    if (destructiveTitle)
        sheet->addAction({std::move(*destructiveTitle), ActionStyle::Destructive, {}});
    for (auto& other : otherTitles)
        sheet->addButton(std::move(other));
    // It has to be added last: rebuild sets a sheet's cancel button apart only when it is the
    // final action.
    if (cancelTitle)
        sheet->addAction({std::move(*cancelTitle), ActionStyle::Cancel, {}});
    return sheet;
}

std::vector<std::shared_ptr<AlertController>> AlertController::visibleAlerts() { return shown(); }

void AlertController::dismissAll()
{
    // The loop walks a copy because dismiss erases from the shared list. The delegate gets -1,
    // which matches no button.
    for (const auto& alert : std::vector(shown()))
        alert->dismiss(-1, false);
}

void AlertController::setTitle(std::string title)
{
    title_ = foundation::shownText(title);
    rebuild();
}

void AlertController::setMessage(std::string message)
{
    message_ = foundation::shownText(message);
    rebuild();
}

void AlertController::setAccessoryView(std::shared_ptr<View> view)
{
    accessory_ = std::move(view);
    rebuild();
}

long AlertController::addAction(Action action)
{
    actions_.push_back(std::move(action));
    rebuild();
    // Actions are only ever appended, so an index handed out here stays good for the life of the
    // alert.
    return long(actions_.size()) - 1;
}

std::string AlertController::buttonTitle(long index) const
{
    return index >= 0 && index < numberOfButtons() ? actions_[std::size_t(index)].title : std::string();
}

long AlertController::cancelButtonIndex() const
{
    auto it = std::find_if(actions_.begin(), actions_.end(), [](const Action& a) { return a.style == ActionStyle::Cancel; });
    return it == actions_.end() ? -1 : long(it - actions_.begin());
}

void AlertController::show()
{
    if (visible_)
        return;
    visible_ = true;
    shown().push_back(shared_from_this());
    window_ = std::make_shared<Window>(Screen::main().bounds());
    window_->setWindowLevel(Window::LevelAlert);
    window_->setBackgroundColor(Color::white(0, 0.4));
    // This must follow the creation of window_, since rebuild returns at once without one.
    rebuild();
    window_->makeKeyAndVisible();
}

void AlertController::rebuild()
{
    if (!window_)
        return;
    for (const auto& view : std::vector(window_->subviews()))
        view->removeFromSuperview();
    const Rect screen = window_->bounds();
    const bool sheet = style_ == Style::ActionSheet;
    const double width = sheet ? screen.width() - 16 : kAlertWidth;
    auto box = std::make_shared<View>();
    box->setBackgroundColor(Color::white(0.97));
    box->layer().setCornerRadius(sheet ? 13 : 14);
    box->setClipsToBounds(true);

    // y is the height of the box used so far. With neither title nor message it starts at 0, so
    // the buttons reach the top edge.
    double y = title_.empty() && message_.empty() ? 0 : kAlertPadding + 4;
    for (const auto& [text, font] : {std::pair{title_, graphics::Font::boldSystem(sheet ? 13 : 17)},
             std::pair{message_, graphics::Font::system(13)}}) {
        if (text.empty())
            continue;
        auto label = makeLabel(text, font, width - 2 * kAlertPadding);
        label->setFrame({kAlertPadding, y, width - 2 * kAlertPadding, label->frame().height()});
        box->addSubview(label);
        y += label->frame().height() + 4;
    }
    if (accessory_) {
        const Size size = accessory_->frame().size;
        // The accessory keeps its own size and is only centred: one 200 wide in a 270 wide alert
        // starts at x 35.
        accessory_->setFrame({(width - size.width) / 2, y + 4, size.width, size.height});
        box->addSubview(accessory_);
        y += size.height + 8;
    }
    // The text loop leaves a gap of 4 below the last label, so adding 12 makes the full padding of
    // 16.
    if (y > 0)
        y += kAlertPadding - 4;

    const double buttonHeight = sheet ? kSheetButtonHeight : kAlertButtonHeight;
    const bool sideBySide = !sheet && actions_.size() == 2;
    // The alert owns the window and the window holds the buttons, so a strong pointer in a button
    // would close a ring.
    std::weak_ptr<AlertController> weak = weak_from_this();
    double sheetBottom = 0;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        const Action& action = actions_[i];
        auto button = std::make_shared<Button>(Button::Type::System);
        button->setTitle(action.title);
        button->titleLabel()->setFont(action.style == ActionStyle::Cancel ? graphics::Font::boldSystem(sheet ? 20 : 17)
                                                                          : graphics::Font::system(sheet ? 20 : 17));
        if (action.style == ActionStyle::Destructive)
            button->setTitleColor(Color::rgb(255, 59, 48));
        button->addAction(ControlEvent::TouchUpInside, [weak, i](Control&) {
            if (auto self = weak.lock())
                self->pressButton(long(i));
        });
        button->setBackgroundColor(Color::white(0.97));
        // This button goes straight into the window. On a screen 480 high it starts at 480 - 8 -
        // 57 = 415, and sheetBottom becomes 65, so the box ends at 407, 8 above it.
        if (sheet && action.style == ActionStyle::Cancel && i + 1 == actions_.size()) {
            // The cancel button of a sheet sits apart, below the others.
            button->layer().setCornerRadius(13);
            button->setClipsToBounds(true);
            sheetBottom = buttonHeight + 8;
            button->setFrame({8, screen.height() - 8 - buttonHeight, width, buttonHeight});
            window_->addSubview(button);
            continue;
        }
        Rect frame{0, y, width, buttonHeight};
        if (sideBySide)
            frame = {i == 0 ? 0 : width / 2, y, width / 2, buttonHeight};
        else
            y += buttonHeight;
        button->setFrame(frame.insetBy(0, 0.25));
        box->addSubview(button);
    }
    // Both buttons of a pair were placed at the same y, so their shared row is counted once here.
    if (sideBySide)
        y += buttonHeight;
    if (sheet)
        box->setFrame({8, screen.height() - 8 - sheetBottom - y, width, y});
    else
        box->setFrame({(screen.width() - width) / 2, (screen.height() - y) / 2, width, y});
    window_->insertSubview(box, 0);
}

foundation::Signal<long> AlertController::buttonClickedSignal()
{
    // The subject is made on the first request and shared by later ones. Until then pressButton
    // has nothing to send to.
    if (!clicked_)
        clicked_ = foundation::Subject<long>::create();
    return clicked_->signal();
}

bool AlertController::pressButton(long index)
{
    if (!visible_ || index < 0 || index >= numberOfButtons())
        return false;
    // A handler may dismiss the alert, which drops it from the shared list; keep holds it until
    // this method returns. The delegate, callback and subscribers are still told in that case.
    auto keep = shared_from_this();
    // The handler is copied out because it may call addAction, which can move the actions in
    // memory while it runs.
    if (auto handler = actions_[std::size_t(index)].handler)
        handler();
    if (auto d = delegate())
        d->alertClickedButton(*this, index);
    if (auto callback = callback_)
        callback(index);
    if (auto clicked = clicked_)
        clicked->sendNext(index);
    dismiss(index);
    return true;
}

void AlertController::dismiss(long buttonIndex, bool)
{
    if (!visible_)
        return;
    // The list may hold the last reference, so this one must be taken before the erase below.
    auto keep = shared_from_this();
    if (auto d = delegate())
        d->alertWillDismiss(*this, buttonIndex);
    // isVisible is still true in alertWillDismiss and already false in alertDidDismiss.
    visible_ = false;
    if (window_) {
        window_->setHidden(true);
        window_.reset();
    }
    std::erase(shown(), keep);
    // The delegate is looked up again, as it may have been replaced or destroyed since the first
    // call.
    if (auto d = delegate())
        d->alertDidDismiss(*this, buttonIndex);
}

} // namespace kit
