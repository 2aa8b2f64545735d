#pragma once

// The test driver of the kit: finds views, taps, types, scrolls and swipes through the same
// paths real touches take (hit testing, gesture recognisers, controls), reads the current
// screen (top controller, alerts, overlays), dumps a window as text and renders it to PNG.
//
// Everything runs on the main thread. Inputs wait for the screen to come to rest (see Rest below),
// then advance the clock a little, as fingers take time: a tap lasts 0.05 s, a drag moves in
// 60 Hz steps and rests before it lifts. Searches look at the visible windows front to back and,
// unless told otherwise, only at views that show (not hidden, not transparent, inside a window);
// of the views a search of all windows finds, those a finger can reach (their centre inside the
// window and every clipping ancestor) come first.
#include "platform/kit/View.h"
#include "platform/kit/overlays/AlertController.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace foundation {
class Date;
} // namespace foundation

namespace kit {
class DatePicker;
class ImagePickerController;
class MediaPickerController;
class NavigationController;
class ProgressHUD;
class ScrollView;
class TableView;
struct IndexPath;
class ViewController;
class WebView;
class Window;
} // namespace kit

namespace kit::testing {

// Back to a clean kit: no windows, alerts, delegate or keyboard; screen 375 x 667 at scale 2;
// the device upright without notifications; animations on and forgotten.
void resetKit();

// --- Rest -------------------------------------------------------------------------------------
//
// The screen is at rest when nothing is queued for the main loop, no background queue has a task
// to run, no request of the client is on its way (one whose answer the service holds back on
// purpose does not count) and, under the real clock, no animation runs (under the virtual clock
// animations wait for the test to move the clock). Every touch of the driver (tap, drag, swipe)
// waits for rest before the finger goes down, so no reload lands in the middle of a touch; typing
// goes to the focused field at once, as a keyboard does. After the finger lifts, an input runs
// only what it queued, so what shows while its work is on its way can be read. settle() waits
// for rest. In the clock's lapse mode (foundation::Clock::useLapse) a wait for rest that only an
// animation holds up, and a finger's wait for a passing message, skip to the loop's next timer.

// How long a wait for rest may take before it fails (real seconds; a machine under full load).
constexpr double kRestLimit = 20;

// Runs the loop (the clock standing still) until the screen is at rest, laying the windows out
// as it goes. After `limit` seconds it reports what did not come to rest (see onRestFailure) and
// answers false.
bool waitForRest(double limit = kRestLimit);
// What keeps the screen from rest now ("main loop tasks (1), request GET http://... (1)"),
// empty at rest.
std::string unrest();
// Where a wait for rest that ran out reports; standard error when unset.
void onRestFailure(std::function<void(const std::string& what)> report);

// Runs what is queued on the main loop and the layout passes it causes, until the screen is at
// rest (waitForRest).
void settle();
// Rest, and no timer due while a tap lasts (a timer firing between touch-down and touch-up could
// reload a list under the finger and take the touched row away): one due that soon runs first and
// the screen rests again. Every tap does this (under the virtual clock only the rest); a caller
// that finds the view to tap itself calls it before looking, under either clock.
void settleForTap();

// True when the view and its ancestors show: not hidden, not transparent, in a visible window.
bool isVisible(const View& view);

// --- Finding ----------------------------------------------------------------------------------

struct Query {
    std::optional<std::string> text;       // displayedText() equals it
    std::optional<std::string> textContains;
    std::optional<int> tag;
    std::optional<std::string> accessibilityIdentifier;
    std::optional<std::string> className; // View::className() equals it
    std::function<bool(const View&)> predicate;
    bool visibleOnly = true;
};

std::vector<View*> findAll(const Query& query, const View* root = nullptr);
View* find(const Query& query, const View* root = nullptr);
View* findText(const std::string& text, const View* root = nullptr);
View* findTag(int tag, const View* root = nullptr);
View* findIdentifier(const std::string& identifier, const View* root = nullptr);

template <class T>
std::vector<T*> findAllOf(const View* root = nullptr, bool visibleOnly = true)
{
    Query query;
    query.visibleOnly = visibleOnly;
    query.predicate = [](const View& v) { return dynamic_cast<const T*>(&v) != nullptr; };
    std::vector<T*> result;
    for (View* v : findAll(query, root))
        result.push_back(static_cast<T*>(v));
    return result;
}

template <class T>
T* findOf(const View* root = nullptr, bool visibleOnly = true)
{
    auto all = findAllOf<T>(root, visibleOnly);
    return all.empty() ? nullptr : all.front();
}

// --- Input ------------------------------------------------------------------------------------

// Taps the centre of a view (or a point in its coordinates). True when nothing in front of the
// view took the touch: it landed on the view, inside it, or (for a view that takes no touches,
// like a label) on the ancestor behind it.
bool tap(View& view);
bool tap(View& view, Point point);
bool tapText(const std::string& text);
// Taps a point of a window (the key window when null).
void tapAt(Point point, Window* window = nullptr);
void doubleTap(View& view);
void longPress(View& view, double seconds = 0.8);
// Drags a finger by a translation from the centre of a view, in steps, then rests and lifts.
void drag(View& view, Point translation, bool rest = true);
// The same from a point in the view's coordinates.
void drag(View& view, Point from, Point translation, bool rest = true);
// Drags a finger from a point of the view at a constant velocity (points per second) in `steps`
// steps of 1/64 s (exact on the clock), then lifts it at once. A pan recogniser on the way
// reports exactly that velocity when it begins (at the first step that has moved 10 points) and
// at every later step, so what a pan does per change is known.
void dragAtVelocity(View& view, Point from, Point velocity, int steps);
// Drags the content of a scroll view so that its offset becomes `offset` and releases without
// velocity (a paging view still settles on a page); runs the settling animation. Nothing touches
// the content when the offset is already the one asked for. The finger goes down at the centre,
// or at `start` (in the scroll view's space).
void dragTo(ScrollView& scrollView, Point offset);
void dragTo(ScrollView& scrollView, Point offset, Point start);
// Flicks the content by a translation and lets it decelerate to rest.
void flick(ScrollView& scrollView, Point translation);
enum class Direction { Left, Right, Up, Down };
void swipe(View& view, Direction direction, double distance = 200);
// Swipes a row of a table to the left (scrolled into view first); true when its delete button
// then shows.
bool swipeRow(TableView& table, const IndexPath& indexPath);
// Swipes the row and taps its delete button; true when the tap reached the button.
bool deleteRowBySwiping(TableView& table, const IndexPath& indexPath);
// Taps the first title of the table's section index that reads `title`; false when none shows.
bool tapSectionIndexTitle(TableView& table, const std::string& title);
// The swipe from the left edge that pops a navigation stack.
void swipeBack(NavigationController& navigation);
void tapStatusBar();

// Typing goes to the key window's first responder (a text field, text view or search field);
// false when nothing there takes text. "\n" presses return in a text field.
bool type(const std::string& text);
bool pressReturn();
bool deleteBackward(int times = 1);
// An input method commits the text into the focused text field (no edit check, then the change
// is reported as typing is); false when no text field has the focus.
bool commitMarkedText(const std::string& text);
// Focuses a text input by tapping it, then types.
bool typeInto(View& input, const std::string& text);

// --- Reading the screen -----------------------------------------------------------------------

// The controller on top of the key window: the window's root, through what it presents, the
// top of a navigation stack and the selected tab.
ViewController* topViewController(Window* window = nullptr);
std::vector<std::shared_ptr<AlertController>> alerts();
// The newest alert, or null.
std::shared_ptr<AlertController> alert();
// Taps the button with a title on the newest alert; false when there is none.
bool pressAlertButton(const std::string& title);
bool pressAlertButton(long index);
// Overlays (progress HUDs and toasts) that show, front window first.
std::vector<ProgressHUD*> overlays();
// Their texts (label and details, joined by a line break).
std::vector<std::string> overlayTexts();

// --- Image picker ---------------------------------------------------------------------------

// The image picker on top of the key window, or null.
ImagePickerController* imagePicker();
// Picks item `index` of the picker on top by tapping its cell (scrolled into view first); a
// camera picker takes a picture with its shutter instead. Settles, so the delegate has heard.
// False when no picker shows, it has no such item, or the tap did not land.
bool pickImage(long index = 0);
// Taps the cancel button of the picker on top and settles; false when no picker shows.
bool cancelImagePicker();

// --- Date picker ----------------------------------------------------------------------------

// Turns the wheels of a date picker that shows to the date (clamped to its bounds, as the wheels
// stop there) and settles; value-changed goes out when the date changed. False when the picker
// does not show.
bool pickDate(DatePicker& picker, foundation::Date date);

// --- Music picker ---------------------------------------------------------------------------

// The music picker on top of the key window, or null.
MediaPickerController* mediaPicker();
// Taps the rows of the picker on top in order, then its done button when it picks several
// items; settles, so the delegate has heard. False when no picker shows or a row is missing.
bool pickMediaItems(const std::vector<long>& indexes);
// Taps the cancel button of the picker on top and settles; false when no picker shows.
bool cancelMediaPicker();

// --- Web views ------------------------------------------------------------------------------

// Runs the loop in real time until every web view that shows is done loading and its snapshot
// is current; false after the time-out (seconds).
bool waitForWebViews(double timeout = 10);
// Clicks the first link of the page whose text (trimmed) is `text`, as a finger would: the
// page's own click handling runs and the navigation goes by the delegate. The search runs again
// until a link is found: false when none is within the time-out (seconds).
bool tapLink(WebView& webView, const std::string& text, double timeout = 5);

// --- Dumps and pictures -----------------------------------------------------------------------

// The tree as indented text: class, frame, the text shown, state, hidden / alpha / tag / id
// (kit::dumpTree).
std::string dump(const View& view);
// Every visible window, back to front.
std::string dumpScreen();
// Settles and waits for the web views that show, then renders a window (every visible window
// when null) at the screen's scale (kit::renderPng); false when it cannot.
bool snapshot(const std::filesystem::path& path, Window* window = nullptr);
// As snapshot, then copies the picture into the folder $LUMO_KEEP_SNAPSHOTS names, when it is
// set, under `keptName` (the picture's own name when empty); false when the picture could not be
// made or copied.
bool keepSnapshot(const std::filesystem::path& path, const std::string& keptName = {}, Window* window = nullptr);

} // namespace kit::testing
