#include "tools/demo/DemoChecks.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/refresh/LumoActivityIndicatorView.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/process/Clock.h"
#include "platform/graphics/Image.h"
#include "platform/kit/Animation.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/Control.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/StatusBar.h"
#include "platform/kit/TabBar.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/overlays/ProgressHUD.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/lists/RefreshControl.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/lists/TableViewCell.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/text/AttributedLabel.h"
#include "platform/net/ImageLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

// How far a text or a view may stand past an edge before it counts: rounding of measured text
// to the pixel grid stays inside it.
constexpr double kTolerance = 1;
// The part of a line's height that is space around its letters.
constexpr double kLineSlack = 0.2;

using Visit = std::function<void(const kit::View&)>;

// True when a later window covers the whole screen with an opaque background: nothing of the
// window below shows.
bool isCovered(const kit::Window& window, const std::vector<std::shared_ptr<kit::Window>>& windows)
{
    bool later = false;
    for (const auto& other : windows) {
        if (other.get() == &window) {
            later = true;
            continue;
        }
        if (!later)
            continue;
        const auto* root = other->subviews().empty() ? nullptr : other->subviews().front().get();
        const bool opaque = other->backgroundColor().alpha >= 1
            || (root && root->backgroundColor().alpha >= 1 && !root->isHidden() && root->alpha() >= 1
                && root->frame().contains(other->bounds()));
        if (opaque && other->frame().contains(window.frame()))
            return true;
    }
    return false;
}

// Every visible view of the visible windows that nothing covers, back to front, in drawing
// order.
void eachVisibleView(const Visit& visit)
{
    std::function<void(const kit::View&)> walk = [&](const kit::View& view) {
        if (!kit::testing::isVisible(view))
            return;
        visit(view);
        for (const auto& subview : view.subviews())
            walk(*subview);
    };
    const auto windows = kit::Application::shared().windows();
    for (const auto& window : windows)
        if (!isCovered(*window, windows))
            walk(*window);
}

// The part of the view that shows, in its window's coordinates: inside its window and inside
// every ancestor that clips (a scroll view shows only its bounds).
kit::Rect shownRect(const kit::View& view)
{
    const kit::Window* window = view.window();
    if (!window)
        return {};
    kit::Rect shown = view.convertRectTo(view.bounds(), window).intersection(window->bounds());
    for (const kit::View* v = view.superview(); v && v != window && !shown.isEmpty(); v = v->superview())
        if (v->clipsToBounds() || dynamic_cast<const kit::ScrollView*>(v))
            shown = shown.intersection(v->convertRectTo(v->bounds(), window));
    return shown;
}

// True when some of the view lies on the screen.
bool isOnScreen(const kit::View& view) { return !shownRect(view).isEmpty(); }

// The mean colour a picture shows in a rectangle of its window (the status bar), from its pixels
// there; nothing when the picture leaves part of it uncovered or shows it through.
std::optional<graphics::Color> pictureColourUnder(const kit::ImageView& view, const kit::Rect& inWindow)
{
    const graphics::Image& image = view.currentImage();
    const kit::Window* window = view.window();
    if (image.isNull() || !window || image.pixelWidth() <= 0 || image.pixelHeight() <= 0)
        return std::nullopt;
    const kit::Rect placed = kit::ImageView::placeContent(view.contentMode(), image.size(), view.bounds());
    const kit::Rect area = view.convertRectFrom(inWindow.intersection(shownRect(view)), window);
    if (placed.isEmpty() || area.isEmpty())
        return std::nullopt;
    constexpr int kSamples = 16;
    double red = 0, green = 0, blue = 0;
    int counted = 0;
    for (int i = 0; i < kSamples; ++i)
        for (int j = 0; j < kSamples; ++j) {
            const kit::Point point{area.x() + (i + 0.5) * area.width() / kSamples,
                area.y() + (j + 0.5) * area.height() / kSamples};
            if (!placed.contains(point))
                return std::nullopt;
            const int x = std::clamp(int((point.x - placed.x()) / placed.width() * image.pixelWidth()), 0, image.pixelWidth() - 1);
            const int y = std::clamp(int((point.y - placed.y()) / placed.height() * image.pixelHeight()), 0, image.pixelHeight() - 1);
            const graphics::Color pixel = image.pixelAt(x, y);
            if (pixel.alpha < 1)
                return std::nullopt;
            red += pixel.red;
            green += pixel.green;
            blue += pixel.blue;
            ++counted;
        }
    return graphics::Color{red / counted, green / counted, blue / counted, 1};
}

std::string shortText(const std::string& text)
{
    constexpr std::size_t kLimit = 24;
    if (text.size() <= kLimit)
        return text;
    std::size_t cut = kLimit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "…";
}

template <typename... Values>
std::string format(const char* pattern, Values... values)
{
    char text[160];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

} // namespace

bool DemoChecks::isMissingPictureGlyph(const graphics::Image& image)
{
    static const std::vector<graphics::Image> glyphs = [] {
        std::vector<graphics::Image> found;
        for (const char* name : {UIImageViewUrlString::kPlaceholderImageName, "pic_load_failed", "pic_compress_error"})
            if (auto glyph = LumoBundleImage::named(name))
                found.push_back(std::move(glyph));
        return found;
    }();
    return !image.isNull()
        && std::any_of(glyphs.begin(), glyphs.end(), [&image](const graphics::Image& glyph) {
               return image.impl() == glyph.impl() || image.samePixels(glyph);
           });
}

namespace {

bool truncatesOnPurpose(kit::LineBreakMode mode)
{
    return mode == kit::LineBreakMode::TruncateHead || mode == kit::LineBreakMode::TruncateMiddle
        || mode == kit::LineBreakMode::TruncateTail || mode == kit::LineBreakMode::Clip;
}

// A bar in front of the views drawn before it, in its window's coordinates.
struct Bar {
    const kit::View* view = nullptr;
    const kit::Window* window = nullptr;
    kit::Rect frame;
    std::size_t order = 0;
    bool atTop = false;
};

bool isInside(const kit::View& view, const kit::View& ancestor)
{
    for (const kit::View* v = &view; v; v = v->superview())
        if (v == &ancestor)
            return true;
    return false;
}

// What a user must be able to reach: controls, rows and the header and footer of a list.
bool mustBeReachable(const kit::View& view)
{
    // A pull-down header waits above the list's content by design.
    if (dynamic_cast<const kit::RefreshControl*>(&view))
        return false;
    if (dynamic_cast<const kit::Control*>(&view) || dynamic_cast<const kit::TableViewCell*>(&view)
        || dynamic_cast<const kit::CollectionViewCell*>(&view))
        return view.isUserInteractionEnabled();
    if (const auto* table = dynamic_cast<const kit::TableView*>(view.superview()))
        return table->tableFooterView().get() == &view || table->tableHeaderView().get() == &view;
    return false;
}

// The nearest scroll view around the view that scrolls up and down, or null.
const kit::ScrollView* verticalScroller(const kit::View& view)
{
    for (const kit::View* v = view.superview(); v; v = v->superview())
        if (const auto* scroll = dynamic_cast<const kit::ScrollView*>(v);
            scroll && (dynamic_cast<const kit::TableView*>(scroll)
                || scroll->maximumContentOffset().y > scroll->minimumContentOffset().y))
            return scroll;
    return nullptr;
}

} // namespace

void DemoChecks::waitForRest(double seconds)
{
    const auto animating = [] {
        for (const auto& animation : kit::Animator::running())
            if (!(animation.options & kit::AnimationOption::Repeat))
                return true;
        return kit::ScrollView::runningAnimations() > 0;
    };
    const auto atRest = [&animating] {
        return net::ImageLoader::shared().pendingAddresses().empty() && !animating();
    };
    auto& loop = foundation::RunLoop::main();
    if (!foundation::Clock::isVirtual()) {
        // In lapse mode animations end without the wait; pictures come in real time.
        loop.runUntilSkipping(atRest, seconds);
        kit::testing::settle();
        return;
    }
    // The virtual clock moves only when told: a frame at a time while an animation runs, as the
    // real one would, and not at all while only a picture is on its way (that waits in real time).
    constexpr double kFrame = 1.0 / 60;
    for (double moved = 0; moved < seconds; moved += kFrame) {
        kit::testing::settle();
        if (atRest())
            return;
        if (animating())
            loop.runFor(kFrame);
        else
            loop.runUntil(atRest, kFrame);
    }
    kit::testing::settle();
}

std::vector<DemoChecks::Finding> DemoChecks::inspect()
{
    auto found = pictures();
    for (auto* more : {&DemoChecks::texts, &DemoChecks::bars, &DemoChecks::spinners, &DemoChecks::aspects,
             &DemoChecks::statusBar}) {
        auto next = more();
        found.insert(found.end(), next.begin(), next.end());
    }
    return found;
}

std::vector<DemoChecks::Finding> DemoChecks::pictures()
{
    std::vector<Finding> found;
    eachVisibleView([&found](const kit::View& view) {
        const auto* imageView = dynamic_cast<const kit::ImageView*>(&view);
        if (!imageView || !isOnScreen(view))
            return;
        if (UIImageViewUrlString::isLoading(*imageView))
            found.push_back({"picture", pathOf(view), "its picture has not come"});
        else if (isMissingPictureGlyph(imageView->currentImage()))
            found.push_back({"picture", pathOf(view), "shows the missing-picture glyph"});
    });
    for (const auto& address : net::ImageLoader::shared().pendingAddresses())
        found.push_back({"picture", address, "still loading"});
    for (const auto& name : LumoBundleImage::takeMissingNames())
        found.push_back({"picture", "resources/" + std::string(LumoBundleImage::kFolderName) + "/" + name,
            "asked for, but no shipped picture has that name"});
    return found;
}

std::vector<DemoChecks::Finding> DemoChecks::texts()
{
    std::vector<Finding> found;
    eachVisibleView([&found](const kit::View& view) {
        const auto* label = dynamic_cast<const kit::Label*>(&view);
        if (!label || label->text().empty() || !isOnScreen(view))
            return;
        const kit::Size bounds = label->bounds().size;
        if (bounds.width <= 0 || bounds.height <= 0)
            return found.push_back({"text", pathOf(view), "has text but no room to show it"});
        const auto& layout = label->layoutFor(bounds);
        const kit::Size needs = layout.size();
        // A label with pictures in its text lays it out itself, sized to it.
        const bool ownLayout = dynamic_cast<const kit::AttributedLabel*>(label) != nullptr;
        const bool purpose = truncatesOnPurpose(label->lineBreakMode()) || ownLayout;
        if (!purpose && needs.width > bounds.width + kTolerance)
            found.push_back({"text", pathOf(view), format("runs %.1f pt past its width %.1f", needs.width - bounds.width, bounds.width)});
        // The line box holds space above and below the letters: a line a little higher than
        // the label still draws its letters inside.
        const double lineHeight = needs.height / std::max<std::size_t>(1, layout.lineCount());
        if (!ownLayout && needs.height > bounds.height + kTolerance + kLineSlack * lineHeight)
            found.push_back({"text", pathOf(view), format("runs %.1f pt past its height %.1f", needs.height - bounds.height, bounds.height)});
        if (!purpose && layout.isTruncated())
            found.push_back({"text", pathOf(view), "is cut off without truncating"});
        if (const auto* button = dynamic_cast<const kit::Button*>(label->superview())) {
            const kit::Rect frame = label->frame();
            const kit::Rect inside = button->bounds();
            if (frame.x() < inside.x() - kTolerance || frame.maxX() > inside.maxX() + kTolerance
                || frame.y() < inside.y() - kTolerance || frame.maxY() > inside.maxY() + kTolerance)
                found.push_back({"text", pathOf(view), "the title stands outside its button"});
        }
    });
    return found;
}

std::vector<DemoChecks::Finding> DemoChecks::bars()
{
    std::vector<Bar> bars;
    std::size_t order = 0;
    std::vector<std::pair<const kit::View*, std::size_t>> candidates;
    eachVisibleView([&](const kit::View& view) {
        ++order;
        const bool tab = dynamic_cast<const kit::TabBar*>(&view) != nullptr;
        if (tab || dynamic_cast<const kit::NavigationBar*>(&view)) {
            const kit::Window* window = view.window();
            bars.push_back({&view, window, view.convertRectTo(view.bounds(), window), order, !tab});
        } else if (mustBeReachable(view)) {
            candidates.emplace_back(&view, order);
        }
    });
    std::vector<Finding> found;
    for (const auto& [view, drawn] : candidates) {
        const kit::Window* window = view->window();
        const kit::Rect frame = view->convertRectTo(view->bounds(), window);
        // Off to a side (another page of a pager) is not under a bar.
        if (frame.maxX() <= 0 || frame.x() >= window->bounds().width() || frame.height() <= 0)
            continue;
        double clearTop = window->bounds().y();
        double clearBottom = window->bounds().maxY();
        bool covered = false;
        for (const auto& bar : bars) {
            if (bar.window != window || bar.order < drawn || isInside(*view, *bar.view))
                continue;
            if (frame.maxX() <= bar.frame.x() || frame.x() >= bar.frame.maxX())
                continue;
            if (bar.atTop)
                clearTop = std::max(clearTop, bar.frame.maxY());
            else
                clearBottom = std::min(clearBottom, bar.frame.y());
            covered = covered || (frame.y() < bar.frame.maxY() - kTolerance && frame.maxY() > bar.frame.y() + kTolerance);
        }
        const auto* scroll = verticalScroller(*view);
        if (!scroll) {
            if (covered)
                found.push_back({"bars", pathOf(*view), "lies under a bar"});
            continue;
        }
        // Where the view can stand as the list scrolls: from its place at the smallest offset to
        // its place at the largest, within the part of the list that no bar covers.
        const kit::Rect visible = scroll->convertRectTo(scroll->bounds(), window);
        clearTop = std::max(clearTop, visible.y());
        clearBottom = std::min(clearBottom, visible.maxY());
        const double offset = scroll->contentOffset().y;
        const double atMin = frame.y() + (offset - scroll->minimumContentOffset().y);
        const double atMax = frame.y() + (offset - scroll->maximumContentOffset().y);
        const double height = std::min(frame.height(), clearBottom - clearTop);
        // Some top between the two places where the view stands wholly in the clear part.
        if (std::max(atMax, clearTop) > std::min(atMin, clearBottom - height) + kTolerance)
            found.push_back({"bars", pathOf(*view),
                format("cannot be scrolled clear of the bars: its top moves between %.1f and %.1f, the part no bar "
                       "covers is %.1f to %.1f",
                    atMax, atMin, clearTop, clearBottom)});
    }
    return found;
}

std::vector<DemoChecks::Finding> DemoChecks::spinners()
{
    std::vector<Finding> found;
    eachVisibleView([&found](const kit::View& view) {
        const auto* kitSpinner = dynamic_cast<const kit::ActivityIndicator*>(&view);
        const auto* listSpinner = dynamic_cast<const LumoActivityIndicatorView*>(&view);
        const bool turning = (kitSpinner && kitSpinner->isAnimating()) || (listSpinner && listSpinner->isAnimating());
        // A progress box says what is under way and goes on its own clock.
        bool inProgressBox = false;
        for (const kit::View* v = view.superview(); v && !inProgressBox; v = v->superview())
            inProgressBox = dynamic_cast<const kit::ProgressHUD*>(v) != nullptr;
        if (turning && !inProgressBox && isOnScreen(view))
            found.push_back({"spinner", pathOf(view), "still turning on a screen at rest"});
    });
    return found;
}

std::vector<DemoChecks::Finding> DemoChecks::aspects()
{
    // How far a picture's proportions may move before the eye sees it squashed.
    constexpr double kAspectTolerance = 0.05;
    // Pictures this small are icons, fills and lines, drawn to the shape of their place on purpose.
    constexpr double kSmallestPicture = 64;
    std::vector<Finding> found;
    eachVisibleView([&found](const kit::View& view) {
        const auto* imageView = dynamic_cast<const kit::ImageView*>(&view);
        if (!imageView || imageView->contentMode() != kit::ContentMode::ScaleToFill || !isOnScreen(view))
            return;
        const auto& image = imageView->currentImage();
        if (image.isNull())
            return;
        const auto caps = image.capInsets();
        if (caps.top > 0 || caps.left > 0 || caps.bottom > 0 || caps.right > 0)
            return;
        const kit::Size picture = image.size();
        const kit::Size shown = view.bounds().size;
        if (picture.width < kSmallestPicture || picture.height < kSmallestPicture || shown.width <= 0 || shown.height <= 0)
            return;
        const double stretch = (shown.width / shown.height) / (picture.width / picture.height);
        if (std::abs(stretch - 1) > kAspectTolerance)
            found.push_back({"aspect", pathOf(view),
                format("a %.0fx%.0f picture drawn into %.0fx%.0f", picture.width, picture.height, shown.width, shown.height)});
    });
    return found;
}

std::vector<DemoChecks::Finding> DemoChecks::statusBar()
{
    const auto& app = kit::Application::shared();
    const kit::Rect bar = app.statusBarFrame();
    if (bar.isEmpty())
        return {};
    // What is drawn last under the middle of the bar, when its colour is known: a navigation
    // bar (its background reaches up behind the status bar), a picture that covers the bar with
    // opaque pixels (their mean) or a view with an opaque colour, each under the translucent
    // veils drawn over it.
    const kit::Point under{bar.midX(), bar.midY()};
    std::optional<graphics::Color> colour;
    const kit::View* below = nullptr;
    eachVisibleView([&](const kit::View& view) {
        const kit::Window* window = view.window();
        if (!window)
            return;
        const kit::Rect frame = view.convertRectTo(view.bounds(), window);
        if (const auto* navigationBar = dynamic_cast<const kit::NavigationBar*>(&view)) {
            if (frame.x() <= under.x && frame.maxX() >= under.x && frame.y() <= bar.maxY() + kTolerance
                && frame.maxY() > under.y) {
                colour = navigationBar->colorBehindStatusBar();
                below = &view;
            }
            return;
        }
        // A row scrolled up out of its list is cut off there and draws nothing under the bar.
        if (!shownRect(view).contains(under) || view.alpha() < 1)
            return;
        const auto* imageView = dynamic_cast<const kit::ImageView*>(&view);
        if (imageView && !imageView->currentImage().isNull()) {
            colour = pictureColourUnder(*imageView, bar);
            below = &view;
        } else if (const graphics::Color background = view.backgroundColor(); background.alpha >= 1) {
            colour = background;
            below = &view;
        } else if (background.alpha > 0 && colour) {
            // A veil over what lies below: the two as the screen mixes them.
            const double a = background.alpha;
            colour = graphics::Color{colour->red * (1 - a) + background.red * a,
                colour->green * (1 - a) + background.green * a, colour->blue * (1 - a) + background.blue * a, 1};
            below = &view;
        }
    });
    if (!colour || !below)
        return {};
    // Mid tones read either way: only a clearly light or clearly dark colour is judged.
    constexpr double kClearlyDark = 0.45;
    constexpr double kClearlyLight = 0.75;
    const double luma = 0.299 * colour->red + 0.587 * colour->green + 0.114 * colour->blue;
    if (luma > kClearlyDark && luma < kClearlyLight)
        return {};
    const auto fitting = kit::StatusBar::styleOver(*colour);
    if (fitting == app.statusBarStyle())
        return {};
    const bool white = app.statusBarStyle() == kit::StatusBarStyle::LightContent;
    return {{"status bar", pathOf(*below),
        format("%s marks over %s (%s)", white ? "white" : "black", white ? "a light colour" : "a dark colour",
            colour->hexString().c_str())}};
}

bool DemoChecks::samePicture(const std::filesystem::path& a, const std::filesystem::path& b, double ignoredPoints)
{
    const auto first = graphics::Image::fromFile(a);
    const auto second = graphics::Image::fromFile(b);
    if (first.isNull() || second.isNull() || first.pixelWidth() != second.pixelWidth()
        || first.pixelHeight() != second.pixelHeight())
        return false;
    const double skip = std::ceil(ignoredPoints * kit::Screen::main().scale());
    const kit::Rect below{0, skip, double(first.pixelWidth()), first.pixelHeight() - skip};
    if (below.height() <= 0)
        return first.samePixels(second);
    return first.cropped(below).samePixels(second.cropped(below));
}

std::string DemoChecks::pathOf(const kit::View& view)
{
    std::vector<std::string> steps;
    for (const kit::View* v = &view; v; v = v->superview()) {
        std::string step = v->className();
        if (const kit::View* parent = v->superview()) {
            int same = 0;
            int place = 0;
            for (const auto& sibling : parent->subviews()) {
                if (sibling->className() != step)
                    continue;
                ++same;
                if (sibling.get() == v)
                    place = same;
            }
            if (same > 1)
                step += "[" + std::to_string(place) + "]";
        } else {
            const auto windows = kit::Application::shared().windows();
            for (std::size_t i = 0; i < windows.size(); ++i)
                if (windows[i].get() == v)
                    step += "[" + std::to_string(i + 1) + "]";
        }
        steps.push_back(std::move(step));
    }
    std::string path;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        path += (path.empty() ? "" : "/") + *it;
    if (const std::string text = view.displayedText(); !text.empty())
        path += " \"" + shortText(text) + "\"";
    return path;
}

std::string DemoChecks::describe(const std::vector<Finding>& findings)
{
    std::string text;
    for (const auto& finding : findings)
        text += finding.check + ": " + finding.path + ": " + finding.what + "\n";
    return text;
}
