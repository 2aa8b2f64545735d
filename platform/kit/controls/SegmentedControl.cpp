/*
 * Keeps a label per segment and draws the tinted fills, outline and dividers that go with them.
 * Changes to titles, selection, enabled flags and attributes end in refresh, which restyles the
 * labels and asks for layout and drawing. segmentFrame is the shared geometry: label layout, hit
 * testing and drawing all use it, so they agree. A touch is held in pressed_ from beginTracking
 * until endTracking turns it into a selection or cancelTracking drops it.
 */
#include "platform/kit/controls/SegmentedControl.h"

#include "platform/graphics/Context.h"
#include "platform/graphics/Path.h"
#include "platform/kit/Label.h"

#include <algorithm>

namespace kit {
namespace {

constexpr double kHeight = 29;
constexpr double kSegmentPadding = 12;
constexpr double kCornerRadius = 4;

} // namespace

SegmentedControl::SegmentedControl() : SegmentedControl(std::vector<std::string>{}) {}

SegmentedControl::SegmentedControl(std::vector<std::string> titles)
{
    for (auto& title : titles)
        insertSegment(std::move(title), numberOfSegments());
    // Comes after the inserts because the size is measured from the labels, which refresh has by
    // then given their text and font.
    sizeToFit();
}

std::string SegmentedControl::titleForSegment(long index) const
{
    return index >= 0 && index < numberOfSegments() ? segments_[std::size_t(index)].title : std::string();
}

void SegmentedControl::setTitle(std::string title, long index)
{
    if (index < 0 || index >= numberOfSegments())
        return;
    segments_[std::size_t(index)].title = std::move(title);
    refresh();
}

void SegmentedControl::insertSegment(std::string title, long index)
{
    // An index past either end is moved to the nearest end, so the segment is inserted anyway.
    index = std::clamp(index, 0L, numberOfSegments());
    Segment segment{std::move(title), 0, true, std::make_shared<Label>()};
    segment.label->setTextAlignment(TextAlignment::Center);
    addSubview(segment.label);
    segments_.insert(segments_.begin() + index, std::move(segment));
    // Keeps the same segment selected: with 1 selected, inserting at 0 or 1 makes it 2, and
    // inserting at 2 leaves it. NoSegment is below any clamped index, so it stays.
    if (selected_ >= index)
        ++selected_;
    refresh();
}

void SegmentedControl::removeSegment(long index)
{
    if (index < 0 || index >= numberOfSegments())
        return;
    segments_[std::size_t(index)].label->removeFromSuperview();
    segments_.erase(segments_.begin() + index);
    // Removing the selected segment leaves none selected; removing one before it shifts the index
    // down, so 2 becomes 1.
    if (selected_ == index)
        selected_ = NoSegment;
    else if (selected_ > index)
        --selected_;
    refresh();
}

void SegmentedControl::removeAllSegments()
{
    for (auto& segment : segments_)
        segment.label->removeFromSuperview();
    segments_.clear();
    selected_ = NoSegment;
    refresh();
}

double SegmentedControl::widthForSegment(long index) const
{
    return index >= 0 && index < numberOfSegments() ? segments_[std::size_t(index)].width : 0;
}

void SegmentedControl::setWidth(double width, long index)
{
    if (index < 0 || index >= numberOfSegments())
        return;
    segments_[std::size_t(index)].width = width;
    setNeedsLayout();
}

bool SegmentedControl::isEnabledForSegment(long index) const
{
    return index >= 0 && index < numberOfSegments() && segments_[std::size_t(index)].enabled;
}

void SegmentedControl::setEnabled(bool enabled, long index)
{
    if (index < 0 || index >= numberOfSegments())
        return;
    segments_[std::size_t(index)].enabled = enabled;
    refresh();
}

void SegmentedControl::setSelectedSegmentIndex(long index)
{
    // An index out of range clears the selection. No value-changed is sent from here; that is left
    // to endTracking.
    selected_ = index >= 0 && index < numberOfSegments() ? index : NoSegment;
    refresh();
}

void SegmentedControl::setTitleTextAttributes(TitleAttributes attributes, ControlState state)
{
    attributes_[state] = std::move(attributes);
    refresh();
}

SegmentedControl::TitleAttributes SegmentedControl::titleTextAttributes(ControlState state) const
{
    auto it = attributes_.find(state);
    return it == attributes_.end() ? TitleAttributes{} : it->second;
}

void SegmentedControl::refresh()
{
    const TitleAttributes normal = titleTextAttributes(ControlStates::Normal);
    for (long i = 0; i < numberOfSegments(); ++i) {
        Segment& segment = segments_[std::size_t(i)];
        // A pressed segment is styled like the selected one while the finger is down.
        const bool selected = i == selected_ || i == pressed_;
        TitleAttributes attributes = selected ? titleTextAttributes(ControlStates::Selected) : normal;
        segment.label->setText(segment.title);
        // The font falls back from the state's own attributes to the normal ones, then to system
        // 13.
        segment.label->setFont(attributes.font.value_or(normal.font.value_or(graphics::Font::system(13))));
        // Unlike the font, a selected title without its own colour turns white and skips the
        // normal colour, because it sits on a tinted fill.
        Color color = attributes.color.value_or(selected ? Color::white() : normal.color.value_or(tintColor()));
        // Dimming scales the alpha already there, so a colour at 0.5 ends at 0.2.
        if (!segment.enabled || !isEnabled())
            color = color.withAlpha(color.alpha * 0.4);
        segment.label->setTextColor(color);
    }
    setNeedsLayout();
    setNeedsDisplay();
}

Rect SegmentedControl::segmentFrame(long index) const
{
    if (index < 0 || index >= numberOfSegments())
        return {};
    // Set widths are taken first and the rest is split among segments whose width is 0. In a
    // control 320 wide with widths 100, 0 and 0, the share is (320 - 100) / 2 = 110, and the last
    // segment starts at 210. If the set widths use up all the room, the share is 0.
    double fixed = 0;
    long flexible = 0;
    for (const auto& segment : segments_) {
        fixed += segment.width;
        flexible += segment.width > 0 ? 0 : 1;
    }
    const double share = flexible > 0 ? std::max(0.0, bounds().width() - fixed) / double(flexible) : 0;
    double x = 0;
    for (long i = 0; i < index; ++i)
        x += segments_[std::size_t(i)].width > 0 ? segments_[std::size_t(i)].width : share;
    const double w = segments_[std::size_t(index)].width > 0 ? segments_[std::size_t(index)].width : share;
    return {x, 0, w, bounds().height()};
}

long SegmentedControl::segmentAt(Point point) const
{
    for (long i = 0; i < numberOfSegments(); ++i)
        if (segmentFrame(i).contains(point))
            return i;
    return NoSegment;
}

void SegmentedControl::layoutSubviews()
{
    Control::layoutSubviews();
    // The inset of 4 on both sides keeps a title off the dividers.
    for (long i = 0; i < numberOfSegments(); ++i)
        segments_[std::size_t(i)].label->setFrame(segmentFrame(i).insetBy(4, 0));
}

Size SegmentedControl::sizeThatFits(Size) const
{
    // The widest title, with padding on both sides, sets the width for all segments: titles 30 and
    // 50 wide give 74 apiece, 148 in total. Without segments the width is 0 but the height stays.
    double widest = 0;
    for (const auto& segment : segments_)
        widest = std::max(widest, segment.label->sizeThatFits({}).width + 2 * kSegmentPadding);
    return {widest * double(segments_.size()), kHeight};
}

bool SegmentedControl::beginTracking(const Touch& touch)
{
    pressed_ = segmentAt(touch.locationIn(this));
    // Also covers a touch outside the segments, since NoSegment is never enabled.
    if (!isEnabledForSegment(pressed_))
        pressed_ = NoSegment;
    refresh();
    return true;
}

void SegmentedControl::endTracking(const Touch& touch)
{
    const long index = segmentAt(touch.locationIn(this));
    const long pressed = pressed_;
    // Cleared before refresh so that the pressed look goes away on both paths below.
    pressed_ = NoSegment;
    // The finger must lift over the segment it went down on. Sliding off and back still counts,
    // because just the end point is compared. The NoSegment test comes first, as a refused press
    // would otherwise match a lift outside.
    if (index == NoSegment || index != pressed) {
        refresh();
        return;
    }
    // A momentary control reports each completed tap and leaves selected_ alone; otherwise a tap
    // on the selected segment is silent.
    const bool changed = momentary_ || index != selected_;
    if (!momentary_)
        selected_ = index;
    refresh();
    // Sent last, so a handler that reads the selection finds it already updated.
    if (changed)
        sendActions(ControlEvent::ValueChanged);
}

void SegmentedControl::cancelTracking()
{
    pressed_ = NoSegment;
    refresh();
}

void SegmentedControl::drawRect(graphics::Context& context, const Rect& rect)
{
    const Color tint = tintColor();
    // The half-point inset keeps the one-point stroke wholly inside the rectangle.
    const auto outline = graphics::Path::roundedRect(rect.insetBy(0.5, 0.5), kCornerRadius);
    // The chosen segment fills its part of the rounded outline, corners included.
    context.saveGState();
    context.clip(graphics::Path::roundedRect(rect, kCornerRadius));
    for (long i = 0; i < numberOfSegments(); ++i) {
        if (i != selected_ && i != pressed_)
            continue;
        // A segment that is both selected and pressed gets the full tint, not the faint one.
        context.setFillColor(i == selected_ ? tint : tint.withAlpha(0.2));
        context.fillRect(segmentFrame(i));
    }
    // Ends the rounded clip before the outline and dividers are stroked over the fills.
    context.restoreGState();
    context.setStrokeColor(tint);
    context.setLineWidth(1);
    context.stroke(outline);
    // Starts at 1 because a divider stands at the left edge of every segment but the first.
    for (long i = 1; i < numberOfSegments(); ++i) {
        const double x = segmentFrame(i).minX();
        context.strokeLine({x, rect.minY()}, {x, rect.maxY()});
    }
}

std::string SegmentedControl::stateDescription() const
{
    std::string state = "selected " + std::to_string(selected_);
    const std::string base = Control::stateDescription();
    return base.empty() ? state : state + " " + base;
}

} // namespace kit
