#include "platform/kit/testing/Driver.h"

#include "platform/foundation/loop/Activity.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/process/Clock.h"
#include "platform/kit/Animation.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/Device.h"
#include "platform/kit/controls/DatePicker.h"
#include "platform/kit/overlays/ImagePickerController.h"
#include "platform/kit/overlays/MediaPickerController.h"
#include "platform/kit/Keyboard.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/overlays/ProgressHUD.h"
#include "platform/kit/ScreenCapture.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/TabBarController.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextView.h"
#include "platform/kit/web/WebView.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cmath>

namespace kit::testing {
namespace {

constexpr double kStep = 1.0 / 60;
constexpr double kTapDuration = 0.05;

void wait(double seconds) { foundation::RunLoop::main().runFor(seconds); }

std::vector<std::shared_ptr<Window>> frontToBack()
{
    auto windows = Application::shared().windows();
    std::reverse(windows.begin(), windows.end());
    return windows;
}

bool shows(const View& view) { return !view.isHidden() && view.alpha() >= 0.01; }

bool matches(const Query& query, const View& view)
{
    if (query.tag && view.tag() != *query.tag)
        return false;
    if (query.accessibilityIdentifier && view.accessibilityIdentifier() != query.accessibilityIdentifier)
        return false;
    if (query.className && view.className() != *query.className)
        return false;
    if (query.text && view.displayedText() != *query.text)
        return false;
    if (query.textContains && view.displayedText().find(*query.textContains) == std::string::npos)
        return false;
    return !query.predicate || query.predicate(view);
}

void collect(const Query& query, const View& view, std::vector<View*>& found)
{
    if (query.visibleOnly && !shows(view))
        return;
    if (matches(query, view))
        found.push_back(const_cast<View*>(&view));
    // Front-most subviews first, as a finger would meet them.
    const auto& subviews = view.subviews();
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
        collect(query, **it, found);
}

// True when a finger can reach the view's centre: inside its window and inside every ancestor
// that clips (a page of a pager scrolled aside, a row scrolled out of its list cannot be).
bool reachable(const View& view)
{
    const Window* window = view.window();
    if (!window)
        return false;
    const Point centre = view.convertPointTo(view.bounds().center(), nullptr);
    if (!window->bounds().contains(centre))
        return false;
    for (const View* ancestor = view.superview(); ancestor; ancestor = ancestor->superview())
        if (ancestor->clipsToBounds() && !ancestor->bounds().contains(ancestor->convertPointFrom(centre, nullptr)))
            return false;
    return true;
}

// A point of a view in its window's coordinates.
Point toWindow(View& view, Point local) { return view.convertPointTo(local, nullptr); }

// Moves a finger from `from` to `to` in steps of one frame.
void moveFinger(Window& window, const std::shared_ptr<Touch>& touch, Point from, Point to, int steps)
{
    for (int i = 1; i <= steps; ++i) {
        wait(kStep);
        const double t = double(i) / steps;
        window.touchMove(touch, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
}

void waitForScrollToRest(ScrollView& scrollView)
{
    for (int i = 0; i < 400 && (scrollView.isDecelerating() || scrollView.isScrollAnimating()); ++i)
        wait(kStep);
    settle();
}

TextField* focusedField()
{
    auto window = Application::shared().keyWindow();
    return window ? dynamic_cast<TextField*>(window->firstResponder()) : nullptr;
}

TextView* focusedTextView()
{
    auto window = Application::shared().keyWindow();
    return window ? dynamic_cast<TextView*>(window->firstResponder()) : nullptr;
}

// Splits UTF-8 text into characters.
std::vector<std::string> characters(const std::string& text)
{
    std::vector<std::string> result;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0xF0)
            length = 4;
        else if (c >= 0xE0)
            length = 3;
        else if (c >= 0xC0)
            length = 2;
        result.push_back(text.substr(i, length));
        i += length;
    }
    return result;
}

} // namespace

void resetKit()
{
    AlertController::dismissAll();
    // A screen that keeps its own window (a window keeps its root) would outlive the test.
    for (const auto& window : Application::shared().windows())
        window->setRootViewController(nullptr);
    Application::shared().reset();
    Screen::main().reset();
    Device::current().reset();
    Keyboard::shared().reset();
    Animator::reset();
    NavigationBar::appearance() = {};
    ImagePickerController::setSource(nullptr);
}

namespace {

std::function<void(const std::string&)>& restFailure()
{
    static std::function<void(const std::string&)> report;
    return report;
}

// Runs what is queued now and lays the windows out, until neither leaves work behind.
void pumpAndLayout()
{
    auto& loop = foundation::RunLoop::main();
    for (int i = 0; i < 100 && loop.pump() > 0; ++i) {
    }
    for (const auto& window : Application::shared().windows())
        window->layoutIfNeeded();
    for (int i = 0; i < 100 && loop.pump() > 0; ++i) {
    }
    for (const auto& window : Application::shared().windows())
        window->checkFocus();
}

} // namespace

std::string unrest()
{
    // The background first: a task that has ended has already posted what it posts to the loop.
    std::string what = foundation::Activity::describe(foundation::Activity::busy());
    const auto add = [&what](const std::string& more) { what += (what.empty() ? "" : ", ") + more; };
    if (const auto tasks = foundation::RunLoop::main().pendingTasks())
        add("main loop tasks (" + std::to_string(tasks) + ")");
    if (!foundation::Clock::isVirtual()) {
        for (const auto& animation : Animator::running())
            if (!(animation.options & AnimationOption::Repeat)) {
                const auto view = animation.view.lock();
                add("animation of " + animation.property + (view ? " on " + view->className() : std::string()));
                break;
            }
        if (const auto scrolling = ScrollView::runningAnimations())
            add("scroll animations (" + std::to_string(scrolling) + ")");
    }
    return what;
}

void onRestFailure(std::function<void(const std::string& what)> report) { restFailure() = std::move(report); }

bool waitForRest(double limit)
{
    // Short slices: work that ends on another thread posts nothing to wake the loop.
    constexpr double kSlice = 0.002;
    using Steady = std::chrono::steady_clock;
    const auto deadline = Steady::now() + std::chrono::duration<double>(limit);
    auto& loop = foundation::RunLoop::main();
    for (;;) {
        pumpAndLayout();
        const std::string what = unrest();
        if (what.empty())
            return true;
        if (Steady::now() >= deadline) {
            const std::string message = "the screen did not come to rest in " + std::to_string(int(limit)) + " s: " + what;
            if (restFailure())
                restFailure()(message);
            else
                std::fprintf(stderr, "%s\n", message.c_str());
            return false;
        }
        // With nothing else on its way only an animation keeps the screen from rest: in lapse
        // mode it ends without the wait.
        if (!loop.skipToNextTimer())
            loop.runUntil([] { return false; }, kSlice);
    }
}

void settle() { waitForRest(); }

bool isVisible(const View& view)
{
    const View* v = &view;
    for (; v; v = v->superview())
        if (!shows(*v))
            return false;
    const Window* window = view.window();
    if (!window)
        return false;
    for (const auto& shown : Application::shared().windows())
        if (shown.get() == window)
            return true;
    return false;
}

// --- Finding ----------------------------------------------------------------------------------

std::vector<View*> findAll(const Query& query, const View* root)
{
    std::vector<View*> found;
    if (root) {
        if (!query.visibleOnly || isVisible(*root))
            collect(query, *root, found);
        return found;
    }
    for (const auto& window : frontToBack())
        collect(query, *window, found);
    // What a finger can reach comes first; the order stays front to back within each part.
    std::stable_partition(found.begin(), found.end(), [](const View* view) { return reachable(*view); });
    return found;
}

View* find(const Query& query, const View* root)
{
    auto all = findAll(query, root);
    return all.empty() ? nullptr : all.front();
}

View* findText(const std::string& text, const View* root)
{
    Query query;
    query.text = text;
    return find(query, root);
}

View* findTag(int tag, const View* root)
{
    Query query;
    query.tag = tag;
    return find(query, root);
}

View* findIdentifier(const std::string& identifier, const View* root)
{
    Query query;
    query.accessibilityIdentifier = identifier;
    return find(query, root);
}

// --- Input ------------------------------------------------------------------------------------

namespace {

// After an input: runs what it queued and the layout that causes, without waiting for the work it
// started (a request, a background load), so what shows meanwhile can be read; the next input,
// settle() and the test's own waits wait for that.
void afterInput() { pumpAndLayout(); }

// A message that goes by itself may stand over the point of the view, taking the touch: a finger
// waits for it to go, as a user does; true when it waited. Under the virtual clock the test moves
// time itself, and the touch lands where it lands.
bool waitForPassingMessageOver(View& view, Point point)
{
    Window* window = view.window();
    if (!window || foundation::Clock::isVirtual())
        return false;
    for (View* over = window->hitTest(toWindow(view, point)); over; over = over->superview())
        if (auto* hud = dynamic_cast<ProgressHUD*>(over); hud && hud->isHidingLater()) {
            const auto keep = hud->shared_from_this();
            foundation::RunLoop::main().runUntilSkipping(
                [hud] { return !hud->window() || hud->alpha() < 0.01; }, kRestLimit);
            waitForRest();
            return true;
        }
    return false;
}

// Touches the point of the view and lifts the finger, without settling first: the caller has just
// found the view in the settled screen.
bool tapNow(View& view, Point point)
{
    Window* window = view.window();
    if (!window)
        return false;
    const auto keepView = view.shared_from_this();
    auto keep = window->shared_from_this();
    auto touch = window->touchDown(toWindow(view, point));
    View* hit = touch->view();
    // On the view, inside it, or through it to an ancestor when it takes no touches itself.
    const bool landed = hit && (hit->isDescendantOf(&view) || view.isDescendantOf(hit));
    wait(kTapDuration);
    window->touchUp(touch);
    afterInput();
    return landed;
}

} // namespace

void settleForTap()
{
    settle();
    auto& loop = foundation::RunLoop::main();
    const double now = foundation::Clock::monotonic();
    if (const auto due = loop.nextTimerDue(); due && *due <= now + kTapDuration) {
        wait(*due - now);
        settle();
    }
}

namespace {

// Before a finger goes down: under the virtual clock the test moves time itself, so only the rest.
void settleBeforeTouch()
{
    if (foundation::Clock::isVirtual())
        settle();
    else
        settleForTap();
}

} // namespace

bool tap(View& view) { return tap(view, view.bounds().center()); }

bool tap(View& view, Point point)
{
    // What the pending layout does may take the view out of its window (a list reloading its
    // rows): then the tap misses.
    const auto keepView = view.shared_from_this();
    settleBeforeTouch();
    waitForPassingMessageOver(view, point);
    return tapNow(view, point);
}

bool tapText(const std::string& text)
{
    // Found in the settled screen and tapped before anything else runs, so a list that lays its
    // rows out again meanwhile cannot leave the tap on a row it has let go.
    settleBeforeTouch();
    View* view = findText(text);
    if (view && waitForPassingMessageOver(*view, view->bounds().center()))
        view = findText(text);
    return view && tapNow(*view, view->bounds().center());
}

void tapAt(Point point, Window* window)
{
    settleBeforeTouch();
    std::shared_ptr<Window> keep = window ? std::static_pointer_cast<Window>(window->shared_from_this())
                                          : Application::shared().keyWindow();
    if (!keep)
        return;
    auto touch = keep->touchDown(point);
    wait(kTapDuration);
    keep->touchUp(touch);
    afterInput();
}

void doubleTap(View& view)
{
    tap(view);
    wait(0.1);
    tap(view);
}

void longPress(View& view, double seconds)
{
    settle();
    Window* window = view.window();
    if (!window)
        return;
    auto keep = window->shared_from_this();
    auto touch = window->touchDown(toWindow(view, view.bounds().center()));
    wait(seconds);
    window->touchUp(touch);
    afterInput();
}

void drag(View& view, Point translation, bool rest) { drag(view, view.bounds().center(), translation, rest); }

void drag(View& view, Point start, Point translation, bool rest)
{
    settle();
    Window* window = view.window();
    if (!window)
        return;
    auto keep = window->shared_from_this();
    const Point from = toWindow(view, start);
    const Point to{from.x + translation.x, from.y + translation.y};
    auto touch = window->touchDown(from);
    const double distance = std::hypot(translation.x, translation.y);
    // A short drag first goes past the recogniser's threshold, then comes back.
    if (distance < 12 && distance > 0) {
        const Point beyond{from.x + translation.x / distance * 12, from.y + translation.y / distance * 12};
        moveFinger(*window, touch, from, beyond, 2);
        moveFinger(*window, touch, beyond, to, 2);
    } else {
        moveFinger(*window, touch, from, to, std::max(2, int(distance / 20)));
    }
    if (rest)
        wait(0.15);
    window->touchUp(touch);
    afterInput();
}

void dragAtVelocity(View& view, Point from, Point velocity, int steps)
{
    // A power of two, so every step lands exactly on the clock and the recogniser's differences
    // of time and place divide to the velocity.
    constexpr double kPanStep = 1.0 / 64;
    settle();
    Window* window = view.window();
    if (!window)
        return;
    auto keep = window->shared_from_this();
    const Point start = toWindow(view, from);
    auto touch = window->touchDown(start);
    for (int i = 1; i <= steps; ++i) {
        wait(kPanStep);
        const double t = i * kPanStep;
        window->touchMove(touch, {start.x + velocity.x * t, start.y + velocity.y * t});
    }
    window->touchUp(touch);
    afterInput();
}

void dragTo(ScrollView& scrollView, Point offset) { dragTo(scrollView, offset, scrollView.bounds().center()); }

void dragTo(ScrollView& scrollView, Point offset, Point start)
{
    const Point now = scrollView.contentOffset();
    // Already there: no finger goes down (a drag of no distance would be a tap on the content).
    if (now.x != offset.x || now.y != offset.y)
        drag(scrollView, start, {now.x - offset.x, now.y - offset.y}, true);
    waitForScrollToRest(scrollView);
}

void flick(ScrollView& scrollView, Point translation)
{
    settle();
    Window* window = scrollView.window();
    if (!window)
        return;
    auto keep = window->shared_from_this();
    const Point from = toWindow(scrollView, scrollView.bounds().center());
    auto touch = window->touchDown(from);
    moveFinger(*window, touch, from, {from.x + translation.x, from.y + translation.y}, 6);
    window->touchUp(touch);
    waitForScrollToRest(scrollView);
}

void swipe(View& view, Direction direction, double distance)
{
    Point translation;
    switch (direction) {
    case Direction::Left:
        translation = {-distance, 0};
        break;
    case Direction::Right:
        translation = {distance, 0};
        break;
    case Direction::Up:
        translation = {0, -distance};
        break;
    case Direction::Down:
        translation = {0, distance};
        break;
    }
    drag(view, translation, false);
}

bool swipeRow(TableView& table, const IndexPath& indexPath)
{
    if (!table.isValid(indexPath))
        return false;
    table.scrollToRow(indexPath, TableViewScrollPosition::None, false);
    settle();
    auto cell = table.cellForRow(indexPath);
    if (!cell)
        return false;
    const Rect b = cell->bounds();
    drag(*cell, {b.width() * 0.75, b.midY()}, {-b.width() * 0.4, 0}, false);
    afterInput();
    return table.swipedRow() == indexPath && table.deleteConfirmationButton();
}

bool deleteRowBySwiping(TableView& table, const IndexPath& indexPath)
{
    if (!swipeRow(table, indexPath))
        return false;
    auto keep = table.shared_from_this();
    return tap(*table.deleteConfirmationButton());
}

bool tapSectionIndexTitle(TableView& table, const std::string& title)
{
    settle();
    View* index = table.sectionIndexView();
    View* entry = index ? findText(title, index) : nullptr;
    if (!entry)
        return false;
    auto keep = table.shared_from_this();
    return tap(*entry);
}

void swipeBack(NavigationController& navigation)
{
    settle();
    View& view = *navigation.view();
    Window* window = view.window();
    if (!window)
        return;
    auto keep = window->shared_from_this();
    const Point from = toWindow(view, {5, view.bounds().midY()});
    auto touch = window->touchDown(from);
    moveFinger(*window, touch, from, {from.x + view.bounds().width() * 0.6, from.y}, 8);
    window->touchUp(touch);
    wait(ViewController::kTransitionDuration + kStep);
    afterInput();
}

void tapStatusBar()
{
    settle();
    Application::shared().tapStatusBar();
    afterInput();
}

bool type(const std::string& text)
{
    if (TextField* field = focusedField()) {
        auto keep = field->shared_from_this();
        for (const auto& character : characters(text))
            field->insertText(character);
    } else if (TextView* textView = focusedTextView()) {
        auto keep = textView->shared_from_this();
        for (const auto& character : characters(text))
            textView->insertText(character);
    } else {
        return false;
    }
    afterInput();
    return true;
}

bool pressReturn()
{
    if (TextField* field = focusedField())
        field->pressReturn();
    else if (TextView* textView = focusedTextView())
        textView->insertText("\n");
    else
        return false;
    afterInput();
    return true;
}

bool deleteBackward(int times)
{
    for (int i = 0; i < times; ++i) {
        if (TextField* field = focusedField())
            field->deleteBackward();
        else if (TextView* textView = focusedTextView())
            textView->deleteBackward();
        else
            return false;
    }
    afterInput();
    return true;
}

bool commitMarkedText(const std::string& text)
{
    TextField* field = focusedField();
    if (!field)
        return false;
    auto keep = field->shared_from_this();
    field->commitMarkedText(text);
    afterInput();
    return true;
}

bool typeInto(View& input, const std::string& text)
{
    tap(input);
    return type(text);
}

// --- Reading the screen -----------------------------------------------------------------------

ViewController* topViewController(Window* window)
{
    std::shared_ptr<Window> keep = window ? std::static_pointer_cast<Window>(window->shared_from_this())
                                          : Application::shared().keyWindow();
    if (!keep || !keep->rootViewController())
        return nullptr;
    ViewController* top = keep->rootViewController().get();
    for (;;) {
        if (auto presented = top->presentedViewController()) {
            top = presented.get();
            continue;
        }
        if (auto* nav = dynamic_cast<NavigationController*>(top); nav && nav->topViewController()) {
            top = nav->topViewController().get();
            continue;
        }
        if (auto* tabs = dynamic_cast<TabBarController*>(top); tabs && tabs->selectedViewController()) {
            top = tabs->selectedViewController().get();
            continue;
        }
        return top;
    }
}

ImagePickerController* imagePicker()
{
    ViewController* top = topViewController();
    if (!top)
        return nullptr;
    if (auto* picker = dynamic_cast<ImagePickerController*>(top))
        return picker;
    return dynamic_cast<ImagePickerController*>(top->navigationController());
}

bool pickImage(long index)
{
    auto* picker = imagePicker();
    if (!picker)
        return false;
    if (picker->sourceType() == ImagePickerSourceType::Camera) {
        View* shutter = findText(ImagePickerController::kShutterTitle, picker->view().get());
        if (!shutter || !tap(*shutter))
            return false;
        settle();
        return true;
    }
    auto grid = picker->gridView();
    const IndexPath path{0, index};
    if (!grid || !grid->isValid(path))
        return false;
    grid->scrollToItem(path, CollectionViewScrollPosition::None, false);
    settle();
    auto cell = grid->cellForItem(path);
    if (!cell || !tap(*cell))
        return false;
    settle();
    return true;
}

bool cancelImagePicker()
{
    auto* picker = imagePicker();
    View* cancel = picker ? findText(ImagePickerController::kCancelTitle, picker->view().get()) : nullptr;
    if (!cancel || !tap(*cancel))
        return false;
    settle();
    return true;
}

MediaPickerController* mediaPicker() { return dynamic_cast<MediaPickerController*>(topViewController()); }

bool pickMediaItems(const std::vector<long>& indexes)
{
    auto* picker = mediaPicker();
    if (!picker)
        return false;
    for (long index : indexes) {
        if (index < 0 || std::size_t(index) >= picker->items().size())
            return false;
        View* row = findText(picker->items()[std::size_t(index)].title, picker->view().get());
        if (!row || !tap(*row))
            return false;
        settle();
    }
    if (picker->allowsPickingMultipleItems()) {
        View* done = findText(MediaPickerController::kDoneTitle, picker->view().get());
        if (!done || !tap(*done))
            return false;
        settle();
    }
    return true;
}

bool cancelMediaPicker()
{
    auto* picker = mediaPicker();
    View* cancel = picker ? findText(MediaPickerController::kCancelTitle, picker->view().get()) : nullptr;
    if (!cancel || !tap(*cancel))
        return false;
    settle();
    return true;
}

bool pickDate(DatePicker& picker, foundation::Date date)
{
    if (!isVisible(picker) || !picker.isEnabled())
        return false;
    picker.pickDate(date);
    settle();
    return true;
}

std::vector<std::shared_ptr<AlertController>> alerts() { return AlertController::visibleAlerts(); }

std::shared_ptr<AlertController> alert()
{
    auto all = alerts();
    return all.empty() ? nullptr : all.back();
}

bool pressAlertButton(long index)
{
    auto current = alert();
    if (!current || index < 0 || index >= current->numberOfButtons())
        return false;
    // Through the button on screen when it can be found, as a finger would.
    if (current->window()) {
        Query query;
        query.text = current->buttonTitle(index);
        query.predicate = [](const View& v) { return dynamic_cast<const Button*>(&v) != nullptr; };
        auto buttons = findAll(query, current->window().get());
        if (buttons.size() == 1 && tap(*buttons.front()))
            return true;
    }
    const bool pressed = current->pressButton(index);
    settle();
    return pressed;
}

bool pressAlertButton(const std::string& title)
{
    auto current = alert();
    if (!current)
        return false;
    for (long i = 0; i < current->numberOfButtons(); ++i)
        if (current->buttonTitle(i) == title)
            return pressAlertButton(i);
    return false;
}

std::vector<ProgressHUD*> overlays() { return findAllOf<ProgressHUD>(); }

std::vector<std::string> overlayTexts()
{
    std::vector<std::string> texts;
    for (ProgressHUD* hud : overlays()) {
        std::string text = hud->displayedText();
        // A custom view carries the text of a toast.
        if (text.empty() && hud->customView())
            for (View* v : findAll(Query{}, hud->customView().get())) {
                if (v->displayedText().empty())
                    continue;
                if (!text.empty())
                    text += '\n';
                text += v->displayedText();
            }
        texts.push_back(text);
    }
    return texts;
}

// --- Dumps and pictures -----------------------------------------------------------------------

std::string dump(const View& view) { return dumpTree(view); }

std::string dumpScreen() { return kit::dumpScreen(); }

bool waitForWebViews(double timeout)
{
    auto& loop = foundation::RunLoop::main();
    return loop.runUntil(
        [] {
            for (WebView* webView : findAllOf<WebView>())
                if (webView->isLoading() || !webView->hasCurrentSnapshot())
                    return false;
            return true;
        },
        timeout);
}

bool tapLink(WebView& webView, const std::string& text, double timeout)
{
    // The text goes into the script as a JSON string, so any character is safe.
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            quoted += escaped;
            continue;
        }
        quoted += c;
    }
    quoted += '"';
    const std::string script = "(function(wanted) {"
                               "  for (const link of document.querySelectorAll('a')) {"
                               "    if (link.textContent.trim() === wanted) { link.click(); return true; }"
                               "  }"
                               "  return false;"
                               "})("
        + quoted + ")";
    // A page that has just loaded may not yet answer with its links (a busy engine), so the
    // search runs again until a link is clicked or the time is up.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    for (;;) {
        // Shared, as the answer may come after the time-out.
        auto clicked = std::make_shared<std::optional<bool>>();
        webView.evaluateJavaScript(script, [clicked](const ScriptResult& result) {
            *clicked = result.ok() && result.json == "true";
        });
        const std::chrono::duration<double> left = deadline - std::chrono::steady_clock::now();
        foundation::RunLoop::main().runUntil([&] { return clicked->has_value(); }, std::max(left.count(), 0.0));
        if (clicked->value_or(false))
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        foundation::RunLoop::main().runUntil([] { return false; }, 0.1);
    }
}

bool snapshot(const std::filesystem::path& path, Window* window)
{
    settle();
    waitForWebViews();
    settle();
    return renderPng(path, window);
}

bool keepSnapshot(const std::filesystem::path& path, const std::string& keptName, Window* window)
{
    if (!snapshot(path, window))
        return false;
    const char* keep = std::getenv("LUMO_KEEP_SNAPSHOTS");
    if (!keep || !*keep)
        return true;
    std::error_code error;
    std::filesystem::copy_file(path, std::filesystem::path(keep) / (keptName.empty() ? path.filename().string() : keptName),
        std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

} // namespace kit::testing
