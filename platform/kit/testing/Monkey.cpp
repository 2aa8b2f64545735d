/*
 * Plays random or recorded input against the screens on show and stops at the first failure. play
 * draws an event with next, perform notes it in the trail and sends it through the driver, and
 * check then looks for alerts without buttons and overlays that stay too long; replay sends given
 * events down the same path. When asked to leave, finish gives overlays time to go and leaveTo
 * walks back towards the screen the run began on. The first failure is kept, and later runs of the
 * same object return false at once. Events convert to text lines and back, so a reported trail can
 * be replayed.
 */
#include "platform/kit/testing/Monkey.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/process/Clock.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/Control.h"
#include "platform/kit/Device.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/TabBarController.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/lists/TableViewCell.h"
#include "platform/kit/overlays/ProgressHUD.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/text/SearchBar.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextView.h"

#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace kit::testing {

namespace {

// The texts typed: short Chinese, emoji, a return, and one very long.
const std::vector<std::string>& monkeyTexts()
{
    // The list is built on the first call and kept. Its last entry repeats a piece of 10
    // characters 60 times, 600 in all. Entries are picked by index, so adding or reordering them
    // changes what a given seed types.
    static const std::vector<std::string> texts = [] {
        std::string longText;
        for (int i = 0; i < 60; ++i)
            longText += "很长的文字😀abc ";
        return std::vector<std::string>{"你好", "学习计划", "👍🎉😀", "a", "测试 test 123", "\n", longText};
    }();
    return texts;
}

// Buttons that take a user out of a presented screen.
bool isCloseText(const std::string& text)
{
    static const std::array<const char*, 9> closers = {"取消", "关闭", "返回", "完成", "确定", "知道了", "我知道了", "退出", "×"};
    // The whole text has to match: a longer title that merely contains “取消” does not count.
    return std::any_of(closers.begin(), closers.end(), [&](const char* closer) { return text == closer; });
}

// The result is the first word of a trail line. Event::parse finds a kind by comparing with these
// same words, so renaming one makes stored trails unreadable, and a new kind needs a case here, in
// Event::line and in the list and switch of parse.
const char* kindName(Monkey::Kind kind)
{
    switch (kind) {
    case Monkey::Kind::Tap: return "tap";
    case Monkey::Kind::Swipe: return "swipe";
    case Monkey::Kind::Flick: return "flick";
    case Monkey::Kind::Type: return "type";
    case Monkey::Kind::Back: return "back";
    case Monkey::Kind::Answer: return "answer";
    case Monkey::Kind::Turn: return "turn";
    case Monkey::Kind::Wait: return "wait";
    }
    return "?";
}

// Writes one decimal and drops it when it is zero: 12.0 gives "12" and 12.34 gives "12.3". A point
// read back from a trail can therefore differ slightly from the one first played.
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string result = text;
    if (result.ends_with(".0"))
        result.resize(result.size() - 2);
    return result;
}

// Typed text on one line: backslash, line break and '#' escaped.
std::string escapeText(const std::string& text)
{
    // parse cuts a line at the first " # " and parseTrail cuts at line breaks, so neither may
    // appear in typed text. The backslash is escaped as well, or a typed backslash followed by n
    // would come back as a line break.
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '#')
            out += "\\h";
        else
            out += c;
    }
    return out;
}

std::string unescapeText(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        // Any other escaped character stands for itself, which is also how a doubled backslash
        // becomes a single one.
        out += c == 'n' ? '\n' : c == 'h' ? '#' : c;
    }
    return out;
}

std::string describe(const View& view)
{
    std::string what = view.className();
    std::string text = view.displayedText();
    if (text.size() > 40)
        text = text.substr(0, 40) + "…";
    // The description goes behind the " # " of a one-line event, so a line break here would split
    // that event in two.
    for (char& c : text)
        if (c == '\n' || c == '#')
            c = ' ';
    if (!text.empty())
        what += " “" + text + "”";
    return what;
}

// The pointer does not own the window. It is fetched again for each event and each step of
// leaveTo, because an event can close the window or make another one key.
Window* monkeyKeyWindow()
{
    auto window = Application::shared().keyWindow();
    return window.get();
}

// A view counts as its own ancestor here, and a null view has none.
bool isAncestor(const View& ancestor, const View* view)
{
    for (; view; view = view->superview())
        if (view == &ancestor)
            return true;
    return false;
}

// The point of the view's centre in its window, when a touch there reaches the view.
std::optional<Point> reachablePoint(View& view, Window& window)
{
    const Rect bounds = view.bounds();
    if (bounds.size.width < 1 || bounds.size.height < 1)
        return std::nullopt;
    const Point centre = view.convertPointTo(bounds.center(), &window);
    const Rect screen = window.bounds();
    if (!screen.contains(centre))
        return std::nullopt;
    View* hit = window.hitTest(centre);
    // The touch may land on the view itself or on something inside it, such as a label in a cell.
    // When anything else lies in front, the view is not offered as a target.
    if (!hit || !isAncestor(view, hit))
        return std::nullopt;
    return centre;
}

// Targets in window coordinates, each with its description for the trail. The lists are separate
// so that next() can choose the kind of event first and a target for it second.
struct Candidates {
    std::vector<std::pair<Point, std::string>> taps;
    std::vector<std::pair<Point, std::string>> scrolls;
    std::vector<std::pair<Point, std::string>> inputs;
};

void collectCandidates(View& view, Window& window, Candidates& out)
{
    // The whole subtree is skipped here, not just the view: children of a hidden, transparent or
    // non-interactive view take no touches either.
    if (view.isHidden() || view.alpha() < 0.01 || !view.isUserInteractionEnabled())
        return;
    const bool input = dynamic_cast<TextField*>(&view) || dynamic_cast<TextView*>(&view);
    const auto* control = dynamic_cast<Control*>(&view);
    const bool tappable = (control && control->isEnabled()) || dynamic_cast<TableViewCell*>(&view)
        || dynamic_cast<CollectionViewCell*>(&view) || !view.gestureRecognizers().empty();
    // A text input that also scrolls is listed as an input only. Other scroll views may land in
    // two lists, as a scroll target and, when they have gesture recognisers, as a tap target.
    const bool scrolls = dynamic_cast<ScrollView*>(&view) && !input;
    if (input || tappable || scrolls) {
        if (const auto point = reachablePoint(view, window)) {
            if (input)
                out.inputs.emplace_back(*point, describe(view));
            else if (tappable)
                out.taps.emplace_back(*point, describe(view));
            if (scrolls)
                out.scrolls.emplace_back(*point, describe(view));
        }
    }
    // Children are visited even when the view itself has no reachable centre, since a container
    // covered at its middle can still have a free button at its side.
    for (const auto& child : view.subviews())
        collectCandidates(*child, window, out);
}

// The back item of the navigation stack the top screen is on, when one shows.
View* backItem(ViewController* top)
{
    NavigationController* navigation = top ? top->navigationController() : nullptr;
    // With a single controller on the stack there is nothing to pop, so an item on the left of the
    // bar is not a way back.
    if (!navigation || navigation->viewControllers().size() < 2 || navigation->isNavigationBarHidden())
        return nullptr;
    const auto items = navigation->navigationBar().itemViews();
    if (items.empty() || !isVisible(*items.front()) || items.front()->frame().origin.x > 100)
        return nullptr;
    // Covered (a full-screen player over the bar), it is no way back.
    Window* window = items.front()->window();
    if (!window || !reachablePoint(*items.front(), *window))
        return nullptr;
    return items.front().get();
}

bool isPresented(ViewController* controller)
{
    // The parent chain is climbed because the presented controller may be a container, such as a
    // navigation stack, around the screen asked about.
    for (auto* c = controller; c; c = c->parentViewController())
        if (c->presentingViewController())
            return true;
    return false;
}

// A screen with nothing beneath it to go back to: the root of its stack, not presented, in the
// application's main window (without one, the backmost window: a viewer in a window of its own
// above it is no root).
bool isRootScreen(ViewController* top)
{
    if (!top || isPresented(top))
        return false;
    if (auto* navigation = top->navigationController(); navigation && navigation->viewControllers().size() > 1)
        return false;
    auto& application = Application::shared();
    auto base = application.mainWindow();
    if (!base) {
        const auto windows = application.windows();
        if (!windows.empty())
            base = windows.front();
    }
    // With no window at all the screen counts as a root, so leaveTo ends there instead of
    // reporting a failure.
    return !base || base.get() == monkeyKeyWindow();
}

// Seconds a user waits before tapping a screen again for its controls.
constexpr double kControlsSettle = 8;

// The top left corner of the screen, where back arrows stand.
constexpr double kCornerWidth = 80;
constexpr double kCornerHeight = 100;

// A control on the screen that takes the user out of it (cancel, close, back), or its left bar
// item.
// Controls in `tried` are passed over.
View* closeControl(ViewController* top, const std::vector<std::weak_ptr<View>>& tried)
{
    Window* window = monkeyKeyWindow();
    if (!top || !window)
        return nullptr;
    const auto untried = [&tried](const View& view) {
        // A tried view that has since been destroyed locks to null and matches nothing, so a new
        // view that happens to get the same address is still untried.
        return std::none_of(tried.begin(), tried.end(), [&view](const auto& t) { return t.lock().get() == &view; });
    };
    // The ways out are tested in order of how clearly they lead back: the bar's left item, then a
    // control whose text or identifier says so, then any button in the top left corner.
    if (auto* navigation = top->navigationController(); navigation && !navigation->isNavigationBarHidden()) {
        const auto items = navigation->navigationBar().itemViews();
        if (!items.empty() && isVisible(*items.front()) && items.front()->frame().origin.x < 100
            && reachablePoint(*items.front(), *window) && untried(*items.front()))
            return items.front().get();
    }
    Query query;
    query.predicate = [](const View& v) {
        const auto* control = dynamic_cast<const Control*>(&v);
        if (!control || !control->isEnabled())
            return false;
        const auto& id = v.accessibilityIdentifier();
        // The identifier needs only to contain the word, in lower case: "player_close" matches
        // even when the control shows no text.
        return isCloseText(v.displayedText()) || (id && (id->find("close") != std::string::npos
            || id->find("back") != std::string::npos || id->find("cancel") != std::string::npos));
    };
    for (View* view : findAll(query, window))
        if (reachablePoint(*view, *window) && untried(*view))
            return view;
    // A button in the top left corner, where a screen without a bar draws its back arrow.
    query.predicate = [](const View& v) {
        const auto* button = dynamic_cast<const Button*>(&v);
        return button && button->isEnabled();
    };
    for (View* view : findAll(query, window)) {
        if (!reachablePoint(*view, *window) || !untried(*view))
            continue;
        // The corner of the screen-wide view it stands in, which may be turned (a full-screen
        // player lies across the window).
        for (const View* container = view->superview(); container && container != window; container = container->superview()) {
            if (container->bounds().width() < 300)
                continue;
            const Point point = view->convertPointTo(view->bounds().center(), container);
            // The position is measured in the container's own space, so a turned player keeps its
            // top left corner. A button centred at (30, 42) of a container 375 wide counts; boxes
            // narrower than 300 are passed over, as a button would sit in the corner of almost any
            // small box.
            if (point.x - container->bounds().minX() < kCornerWidth && point.y - container->bounds().minY() < kCornerHeight)
                return view;
        }
    }
    return nullptr;
}

// Any button on the screen not tried yet: what a user who finds no way back tries last (a
// player's full-screen switch among its controls).
View* untriedButton(const std::vector<std::weak_ptr<View>>& tried)
{
    Window* window = monkeyKeyWindow();
    if (!window)
        return nullptr;
    Query query;
    query.predicate = [](const View& v) {
        const auto* button = dynamic_cast<const Button*>(&v);
        return button && button->isEnabled();
    };
    for (View* view : findAll(query, window)) {
        const bool wasTried
            = std::any_of(tried.begin(), tried.end(), [view](const auto& t) { return t.lock().get() == view; });
        if (!wasTried && reachablePoint(*view, *window))
            return view;
    }
    return nullptr;
}

} // namespace

std::string Monkey::Event::line() const
{
    std::string out = kindName(kind);
    // The index means something else for each kind: the button's position for an answer, the
    // orientation's value for a turn, milliseconds for a wait.
    switch (kind) {
    case Kind::Tap:
    case Kind::Back:
        out += " " + number(at.x) + " " + number(at.y);
        break;
    case Kind::Swipe:
    case Kind::Flick:
        out += " " + number(at.x) + " " + number(at.y) + " " + number(by.x) + " " + number(by.y);
        break;
    case Kind::Type:
        out += " " + number(at.x) + " " + number(at.y) + " " + escapeText(text);
        break;
    case Kind::Answer:
    case Kind::Turn:
    case Kind::Wait:
        out += " " + std::to_string(index);
        break;
    }
    if (!what.empty())
        out += " # " + what;
    return out;
}

std::optional<Monkey::Event> Monkey::Event::parse(std::string_view line)
{
    std::string_view body = line;
    std::string what;
    // The first " # " is the divider, as typed text has its '#' escaped. The line "type 10 20 a\hb
    // # field" thus gives the point (10, 20), the text "a#b" and the description "field".
    if (const auto hash = line.find(" # "); hash != std::string_view::npos) {
        body = line.substr(0, hash);
        what = std::string(line.substr(hash + 3));
    }
    std::istringstream in{std::string(body)};
    std::string name;
    in >> name;
    Event event;
    event.what = what;
    static const std::array<Kind, 8> kinds = {
        Kind::Tap, Kind::Swipe, Kind::Flick, Kind::Type, Kind::Back, Kind::Answer, Kind::Turn, Kind::Wait};
    // An empty line or an unknown first word gives no event, which lets parseTrail step over lines
    // that are not events.
    const auto kind = std::find_if(kinds.begin(), kinds.end(), [&](Kind k) { return name == kindName(k); });
    if (kind == kinds.end())
        return std::nullopt;
    event.kind = *kind;
    switch (event.kind) {
    case Kind::Tap:
    case Kind::Back:
        if (!(in >> event.at.x >> event.at.y))
            return std::nullopt;
        break;
    case Kind::Swipe:
    case Kind::Flick:
        if (!(in >> event.at.x >> event.at.y >> event.by.x >> event.by.y))
            return std::nullopt;
        break;
    case Kind::Type: {
        if (!(in >> event.at.x >> event.at.y))
            return std::nullopt;
        // One space parts the point from the text, which may begin with spaces of its own.
        const auto used = static_cast<std::size_t>(in.tellg());
        // When the line ends with the point, tellg gives -1, which as an unsigned size is larger
        // than any line, so an event without a text part is refused. A single trailing space is
        // enough for an empty text.
        if (used >= body.size())
            return std::nullopt;
        event.text = unescapeText(body.substr(used + 1));
        break;
    }
    case Kind::Answer:
    case Kind::Turn:
    case Kind::Wait:
        if (!(in >> event.index))
            return std::nullopt;
        break;
    }
    return event;
}

std::string Monkey::screenName(const ViewController& screen)
{
    const char* mangled = typeid(screen).name();
    int status = 0;
    // The demangled name is allocated with malloc and belongs to the caller, hence the copy into a
    // string and the free below. When demangling fails the raw name is used and free gets null,
    // which is allowed.
    char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : mangled;
    std::free(name);
    return result;
}

std::vector<Monkey::Event> Monkey::parseTrail(std::string_view text)
{
    std::vector<Event> events;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // Lines that do not parse are dropped without a word. The heading lines of report() are
        // among them, so a whole report can be passed in.
        if (auto event = Event::parse(line))
            events.push_back(std::move(*event));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return events;
}

// Members are initialised in the order of their declaration, so options_ has to be declared before
// random_, which takes its seed from it.
Monkey::Monkey(Options options) : options_(std::move(options)), random_(options_.seed) {}

// Gives an index from 0 to count - 1. For a count of 0 it gives 0 without drawing a number, so
// callers that index a list must check that it is not empty.
std::size_t Monkey::pick(std::size_t count)
{
    return count == 0 ? 0 : static_cast<std::size_t>(random_() % count);
}

// Without the option the value stays 0, and an overlay's time then runs from the moment check
// first saw it.
std::size_t Monkey::activity() const { return options_.activity ? options_.activity() : 0; }

// The wait option replaces the run of the main loop, for callers that move time in their own way;
// the screen is brought to rest after either.
void Monkey::pass(double seconds)
{
    if (options_.wait)
        options_.wait(seconds);
    else
        foundation::RunLoop::main().runFor(seconds);
    settle();
}

// Keeps the first reason only, since later ones may just follow from it. The result is always
// false so that a caller can return it directly.
bool Monkey::fail(std::string why)
{
    if (failure_.empty())
        failure_ = std::move(why);
    return false;
}

// One roll from 0 to 99 chooses the kind: below 8 a wait, below 11 a turn, below 21 back, below 33
// typing, below 53 a scroll, otherwise a tap. Each draw moves the generator on, so a seed repeats
// a run only while the screens offer the same targets, and an added or reordered draw changes
// every event after it.
Monkey::Event Monkey::next()
{
    Event event;
    // An alert or sheet is mostly answered, sometimes tapped around.
    if (const auto shown = alert(); shown && shown->numberOfButtons() > 0 && pick(10) < 6) {
        event.kind = Kind::Answer;
        event.index = static_cast<long>(pick(static_cast<std::size_t>(shown->numberOfButtons())));
        event.what = shown->actions()[static_cast<std::size_t>(event.index)].title;
        return event;
    }
    Window* window = monkeyKeyWindow();
    Candidates found;
    if (window)
        collectCandidates(*window, *window, found);
    const std::size_t roll = pick(100);
    if (roll < 8) {
        event.kind = Kind::Wait;
        // Milliseconds, from 200 to 2999; perform divides by 1000.
        event.index = 200 + static_cast<long>(pick(2800));
        return event;
    }
    if (roll < 11) {
        // Portrait is listed twice, so half of the turns bring the device back upright or leave it
        // so.
        static const std::array<DeviceOrientation, 4> turns = {DeviceOrientation::Portrait, DeviceOrientation::Portrait,
            DeviceOrientation::LandscapeLeft, DeviceOrientation::LandscapeRight};
        event.kind = Kind::Turn;
        event.index = static_cast<long>(turns[pick(turns.size())]);
        return event;
    }
    // A kind without a target falls through to the next one: a roll of 15 with no back item
    // becomes typing if there is an input, else a scroll, else a tap.
    if (roll < 21) {
        if (View* back = backItem(topViewController())) {
            event.kind = Kind::Back;
            event.at = back->convertPointTo(back->bounds().center(), window);
            event.what = describe(*back);
            return event;
        }
    }
    if (roll < 33 && !found.inputs.empty()) {
        const auto& [point, what] = found.inputs[pick(found.inputs.size())];
        event.kind = Kind::Type;
        event.at = point;
        event.what = what;
        event.text = monkeyTexts()[pick(monkeyTexts().size())];
        return event;
    }
    if (roll < 53 && !found.scrolls.empty()) {
        const auto& [point, what] = found.scrolls[pick(found.scrolls.size())];
        static const std::array<Point, 4> directions = {Point{0, -1}, Point{0, 1}, Point{-1, 0}, Point{1, 0}};
        const Point direction = directions[pick(directions.size())];
        // The finger moves between 40 and 339 points along one axis, and one scroll in four is a
        // flick.
        const double distance = 40 + static_cast<double>(pick(300));
        event.kind = pick(4) == 0 ? Kind::Flick : Kind::Swipe;
        event.at = point;
        event.by = {direction.x * distance, direction.y * distance};
        event.what = what;
        return event;
    }
    event.kind = Kind::Tap;
    if (!found.taps.empty() && pick(10) < 9) {
        const auto& [point, what] = found.taps[pick(found.taps.size())];
        event.at = point;
        event.what = what;
    } else {
        // Anywhere on the screen, as a stray finger.
        const Rect bounds = window ? window->bounds() : Rect{};
        // Whole points from 0 to the width or height less one; without a window both are 0. The
        // braces are evaluated left to right, so x is drawn before y.
        event.at = {static_cast<double>(pick(static_cast<std::size_t>(std::max(1.0, bounds.size.width)))),
            static_cast<double>(pick(static_cast<std::size_t>(std::max(1.0, bounds.size.height))))};
        event.what = "anywhere";
    }
    return event;
}

void Monkey::perform(const Event& event)
{
    // The listener and the trail get the event before it is carried out, so the last one noted is
    // the one under way if the application stops in the middle of it.
    if (options_.played)
        options_.played(event);
    trail_.push_back(event);
    Window* window = monkeyKeyWindow();
    switch (event.kind) {
    case Kind::Tap:
    case Kind::Back:
        if (window)
            tapAt(event.at, window);
        break;
    case Kind::Swipe:
    case Kind::Flick:
        if (window) {
            // A swipe rests before the finger lifts and so leaves no speed; a flick lifts at once
            // and gets 1.5 s for the content to slow down.
            drag(*window, event.at, event.by, event.kind == Kind::Swipe);
            pass(event.kind == Kind::Flick ? 1.5 : 0.3);
        }
        break;
    case Kind::Type:
        if (window) {
            // The tap is there to move the focus, as type() sends its text to whatever has the
            // focus, not to this point.
            tapAt(event.at, window);
            type(event.text);
        }
        break;
    case Kind::Answer:
        pressAlertButton(event.index);
        break;
    case Kind::Turn:
        Device::current().setOrientation(static_cast<DeviceOrientation>(event.index));
        break;
    case Kind::Wait:
        pass(static_cast<double>(event.index) / 1000.0);
        // A wait is its own pause and returns here; the other kinds share the short pause below,
        // in which their effects can begin to show.
        return;
    }
    pass(0.1);
}

bool Monkey::check()
{
    // Such an alert fails at once, without any time allowance, because nothing the user does can
    // answer it.
    for (const auto& shown : alerts())
        if (shown->numberOfButtons() == 0)
            return fail("an alert with no way to dismiss it: “" + shown->title() + "” “" + shown->message() + "”");
    const double now = foundation::Clock::monotonic();
    const std::size_t working = activity();
    // Rebuilt from the overlays that show now, so one that has gone is forgotten and starts from
    // zero if it comes back.
    std::vector<Shown> still;
    for (ProgressHUD* overlay : overlays()) {
        // The entry is matched by the object and not by its text: a HUD that changes its label
        // keeps its time, while a new HUD with the same text gets a new one.
        auto kept = std::static_pointer_cast<ProgressHUD>(overlay->shared_from_this());
        auto known = std::find_if(shown_.begin(), shown_.end(), [&](const Shown& s) { return s.overlay.lock() == kept; });
        Shown entry = known != shown_.end() ? *known : Shown{kept, now, working};
        // The clock counts from when the service last took a request.
        if (entry.activity != working) {
            entry.activity = working;
            entry.since = now;
        }
        // With a limit of 10 s, an overlay first seen at 5 s whose service takes a request by the
        // check at 9 s fails at 19 s, not at 15 s.
        if (now - entry.since >= options_.stuckSeconds) {
            std::string text;
            for (const auto& line : overlayTexts())
                text += " “" + line + "”";
            return fail("an overlay still showing " + number(now - entry.since) + " s after the service went quiet:" + text);
        }
        still.push_back(entry);
    }
    shown_ = std::move(still);
    return true;
}

// Stops early once no overlay shows. For 2.5 s it passes at most 1, 1 and 0.5 s, with a check
// after each slice.
bool Monkey::settleAndCheck(double seconds)
{
    if (!failure_.empty())
        return false;
    // In slices, so an overlay's time is read as the clock moves.
    for (double waited = 0; waited < seconds; waited += 1) {
        pass(std::min(1.0, seconds - waited));
        if (!check())
            return false;
        if (overlays().empty())
            break;
    }
    return check();
}

// Each round looks at the screen afresh, takes the first way out that applies and starts over,
// because one step may bring up an alert or another screen. The limit of 40 rounds ends a walk
// that goes in circles, such as a screen that keeps asking the same question.
bool Monkey::leaveTo(const std::weak_ptr<ViewController>& home)
{
    bool swipedBack = false;
    int tapsAcross = 0;
    bool turnedBack = false;
    std::vector<std::weak_ptr<View>> tried;
    long answers = 0;
    for (int attempt = 0; attempt < 40; ++attempt) {
        if (const auto shown = alert(); shown && shown->numberOfButtons() > 0) {
            // First the cancel (or last) button, which closes a stray alert; when the way back
            // asks again, its other buttons in turn ("确定" to leave an exam).
            const long buttons = shown->numberOfButtons();
            long answer = buttons - 1;
            for (long i = 0; i < buttons; ++i)
                if (shown->actions()[static_cast<std::size_t>(i)].style == AlertController::ActionStyle::Cancel)
                    answer = i;
            // The count runs on through the whole walk. With two buttons and the cancel button
            // first, the answers go 0, 1, 0 and so on, so a question that comes back gets the
            // other answer next time.
            answer = (answer + answers++) % buttons;
            perform(Event{Kind::Answer, {}, {}, {}, answer, "leaving"});
            continue;
        }
        if (imagePicker()) {
            // The pickers are cancelled through the driver directly and not through perform, so
            // these steps do not appear in the trail.
            cancelImagePicker();
            continue;
        }
        if (mediaPicker()) {
            cancelMediaPicker();
            continue;
        }
        ViewController* top = topViewController();
        if (!top)
            return true;
        // The starting screen may have been destroyed during the play; then this is null and only
        // a root screen ends the walk.
        const auto start = home.lock();
        if (top == start.get() || isRootScreen(top))
            return true;
        Window* window = monkeyKeyWindow();
        if (View* back = backItem(top)) {
            perform(Event{Kind::Back, back->convertPointTo(back->bounds().center(), window), {}, {}, 0, "leaving"});
            pass(0.5);
            continue;
        }
        if (auto* navigation = top->navigationController(); navigation && navigation->viewControllers().size() > 1
            && !swipedBack) {
            // Without a back item the edge swipe is the user's way back; tried once.
            swipedBack = true;
            const std::size_t depth = navigation->viewControllers().size();
            View& stack = *navigation->view();
            const Point from = stack.convertPointTo({5, stack.bounds().midY()}, monkeyKeyWindow());
            // The swipe starts 5 points from the left edge at mid height and covers 60% of the
            // width, 225 points on a screen 375 wide.
            perform(Event{Kind::Flick, from, {stack.bounds().width() * 0.6, 0}, {}, 0, "leaving: edge swipe"});
            // Only a shorter stack proves that the swipe worked. Otherwise the same round goes on
            // to the controls.
            if (navigation->viewControllers().size() < depth)
                continue;
        }
        if (View* close = closeControl(top, tried)) {
            // Each control is tried once, and given time: a viewer may close after a moment, and
            // a full-screen player's button may first bring back the screen's own back item.
            tried.push_back(close->shared_from_this());
            perform(Event{Kind::Tap, close->convertPointTo(close->bounds().center(), window), {}, {}, 0,
                "leaving: " + describe(*close)});
            pass(1);
            continue;
        }
        if (!turnedBack && Device::current().orientation() != DeviceOrientation::Portrait) {
            // A phone turned on its side is turned back (a player that went full screen with
            // the turn comes back into its screen); the controls are tried again after it.
            turnedBack = true;
            perform(Event{Kind::Turn, {}, {}, {}, static_cast<long>(DeviceOrientation::Portrait), "leaving: turned back"});
            pass(1);
            tried.clear();
            continue;
        }
        // A full-screen viewer without a button closes on a tap across it, and a player shows
        // (or hides) its controls; then every button on the screen is tried, with another tap
        // across when none shows (controls that hid themselves meanwhile: the user first lets
        // the hiding that earlier taps started run out).
        const auto tapAcross = [&] {
            // The first tap across comes without this wait, as no earlier tap across has set any
            // controls to hide.
            if (tapsAcross > 0)
                pass(kControlsSettle);
            ++tapsAcross;
            perform(Event{Kind::Tap, window->bounds().center(), {}, {}, 0, "leaving: a tap across the screen"});
            pass(1);
        };
        if (tapsAcross == 0 && window) {
            tapAcross();
            continue;
        }
        if (View* button = window ? untriedButton(tried) : nullptr) {
            // Noted before the tap, since the tap may remove the button and leave the pointer
            // dangling. The entry is weak and does not keep the button alive.
            tried.push_back(button->shared_from_this());
            perform(Event{Kind::Tap, button->convertPointTo(button->bounds().center(), window), {}, {}, 0,
                "leaving: trying " + describe(*button)});
            pass(1);
            continue;
        }
        // Reached when no untried button shows. Together with the first one this allows three taps
        // across; each may bring up controls that the next round can try.
        if (tapsAcross < 3 && window) {
            tapAcross();
            continue;
        }
        break;
    }
    // Looked up again because the last round may have left the screen just as the attempts ran
    // out.
    ViewController* top = topViewController();
    const auto start = home.lock();
    if (!top || top == start.get() || isRootScreen(top))
        return true;
    return fail("a screen the user cannot leave: " + screenName(*top));
}

// The screen is brought to rest first, so a transition still on its way does not give the wrong
// starting screen. The weak pointer lets the application destroy the screen during the play.
std::weak_ptr<ViewController> Monkey::currentScreen()
{
    settle();
    ViewController* top = topViewController();
    return top ? std::static_pointer_cast<ViewController>(top->shared_from_this()) : std::weak_ptr<ViewController>();
}

bool Monkey::finish(const std::weak_ptr<ViewController>& home)
{
    // The overlays a play left have the stuck time to go; then the user walks back.
    if (!settleAndCheck(options_.stuckSeconds + 1))
        return false;
    // Checked once more after the walk, as leaving can itself bring up an alert or an overlay.
    return leaveTo(home) && check();
}

bool Monkey::play(int count, bool leave)
{
    if (!failure_.empty())
        return false;
    const auto home = currentScreen();
    for (int i = 0; i < count; ++i) {
        perform(next());
        if (!check())
            return false;
    }
    // Without leave the run ends on whatever screen the last event reached, and a further play
    // takes that screen as its start.
    return !leave || finish(home);
}

bool Monkey::replay(const std::vector<Event>& events, bool leave)
{
    if (!failure_.empty())
        return false;
    // The recorded events are performed as they are, with no look at whether the same targets
    // show, so the application should start from the same state as when the trail was made.
    const auto home = currentScreen();
    for (const Event& event : events) {
        perform(event);
        if (!check())
            return false;
    }
    return !leave || finish(home);
}

std::string Monkey::report() const
{
    // The seed and the trail are two ways to repeat a run: the seed draws the events anew, while
    // the trail can go through parseTrail to replay. The trail also holds the steps leaveTo
    // performed, marked "leaving".
    std::string out = "monkey seed " + std::to_string(options_.seed) + ", " + std::to_string(trail_.size()) + " events";
    out += failure_.empty() ? ": no failure\n" : ": " + failure_ + "\n";
    out += "trail:\n";
    for (const Event& event : trail_)
        out += event.line() + "\n";
    return out;
}

} // namespace kit::testing
