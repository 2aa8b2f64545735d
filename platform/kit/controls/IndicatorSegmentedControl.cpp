/*
 * Shows a row of equal-width titles with a coloured box behind the selected one, a stripe at its
 * top or bottom edge, and optional border lines. The titles, the selection and the style settings
 * are the state; refreshTitles, placeIndicator and placeBorders derive fonts, frames and colours
 * from them, and the setters call whichever their value affects. A touch records its segment on
 * the way down and selects on the way up only if it is still there. Only that path sends
 * value-changed and calls the index-change handler; selecting from code is silent.
 */
#include "platform/kit/controls/IndicatorSegmentedControl.h"

#include "platform/kit/Label.h"
#include "platform/kit/Touch.h"

#include <algorithm>
#include <cstdio>

namespace kit {
namespace {

constexpr Color kDefaultIndicatorColor = Color::rgb(52, 181, 229);

std::shared_ptr<View> makeIndicatorView()
{
    auto view = std::make_shared<View>();
    view->setUserInteractionEnabled(false);
    view->setHidden(true);
    return view;
}

} // namespace

IndicatorSegmentedControl::IndicatorSegmentedControl() : IndicatorSegmentedControl(std::vector<std::string>{}) {}

IndicatorSegmentedControl::IndicatorSegmentedControl(std::vector<std::string> sectionTitles)
    : box_(makeIndicatorView()), stripe_(makeIndicatorView()), indicatorColor_(kDefaultIndicatorColor)
{
    // The order sets the stacking: box at the back, stripe in front. Both must be in place before
    // the titles are set, because rebuildLabels inserts each label just below the stripe.
    addSubview(box_);
    addSubview(stripe_);
    setSectionTitles(std::move(sectionTitles));
}

void IndicatorSegmentedControl::setSectionTitles(std::vector<std::string> titles)
{
    titles_ = std::move(titles);
    // A selection is kept by index, not by title: going from five titles to three drops a selected
    // 3 but keeps a selected 2, whatever its new text.
    if (selected_ >= numberOfSegments())
        selected_ = NoSegment;
    rebuildLabels();
}

void IndicatorSegmentedControl::rebuildLabels()
{
    for (auto& label : labels_)
        label->removeFromSuperview();
    labels_.clear();
    for (const auto& title : titles_) {
        auto label = std::make_shared<Label>();
        label->setText(title);
        label->setTextAlignment(TextAlignment::Center);
        label->setUserInteractionEnabled(false);
        // Titles lie between the box and the stripe.
        insertSubviewBelow(label, stripe_.get());
        labels_.push_back(std::move(label));
    }
    // Reads labels_ by segment index, so it has to wait until there is one label for each title.
    // The new labels get their frames in the layout pass asked for next.
    refreshTitles();
    setNeedsLayout();
}

void IndicatorSegmentedControl::setSelectedSegmentIndex(long index, bool animated)
{
    // An index out of range clears the selection rather than being clamped to the nearest segment.
    selected_ = index >= 0 && index < numberOfSegments() ? index : NoSegment;
    refreshTitles();
    placeIndicator(animated);
}

void IndicatorSegmentedControl::setSelectionIndicatorHeight(double height)
{
    indicatorHeight_ = std::max(0.0, height);
    placeIndicator(false);
}

void IndicatorSegmentedControl::setSelectionIndicatorColor(Color color)
{
    indicatorColor_ = color;
    placeIndicator(false);
}

void IndicatorSegmentedControl::setSelectionIndicatorLocation(SelectionIndicatorLocation location)
{
    location_ = location;
    placeIndicator(false);
}

void IndicatorSegmentedControl::setSelectionStyle(SelectionStyle style)
{
    style_ = style;
    placeIndicator(false);
}

void IndicatorSegmentedControl::setSelectionIndicatorBoxOpacity(double opacity)
{
    boxOpacity_ = std::clamp(opacity, 0.0, 1.0);
    placeIndicator(false);
}

void IndicatorSegmentedControl::setTitleTextAttributes(TitleAttributes attributes, ControlState state)
{
    (state == ControlStates::Selected ? selectedAttributes_ : normal_) = std::move(attributes);
    refreshTitles();
    // A new font can change the width of the selected title, which the text-width stripe is
    // measured from.
    placeIndicator(false);
}

IndicatorSegmentedControl::TitleAttributes IndicatorSegmentedControl::titleTextAttributes(ControlState state) const
{
    return state == ControlStates::Selected ? selectedAttributes_ : normal_;
}

void IndicatorSegmentedControl::refreshTitles()
{
    // Attributes fall back one by one: the selected title uses its own font or colour, then the
    // normal one, then system 16 or black. Setting only a selected colour therefore keeps the
    // normal font.
    const graphics::Font normalFont = normal_.font.value_or(graphics::Font::system(16));
    const Color normalColor = normal_.color.value_or(Color::black());
    for (long i = 0; i < numberOfSegments(); ++i) {
        Label& label = *labels_[std::size_t(i)];
        const bool selected = i == selected_;
        label.setFont(selected ? selectedAttributes_.font.value_or(normalFont) : normalFont);
        label.setTextColor(selected ? selectedAttributes_.color.value_or(normalColor) : normalColor);
    }
}

Rect IndicatorSegmentedControl::segmentFrame(long index) const
{
    // This check also keeps the division below from running with no segments.
    if (index < 0 || index >= numberOfSegments())
        return {};
    // With three segments in a width of 300, segment 1 gets x 100 and width 100.
    const double width = bounds().width() / double(numberOfSegments());
    return {width * double(index), 0, width, bounds().height()};
}

long IndicatorSegmentedControl::segmentAt(Point point) const
{
    for (long i = 0; i < numberOfSegments(); ++i)
        if (segmentFrame(i).contains(point))
            return i;
    return NoSegment;
}

Rect IndicatorSegmentedControl::selectionIndicatorFrame() const
{
    // An empty rectangle tells placeIndicator to hide the stripe.
    if (selected_ == NoSegment || location_ == SelectionIndicatorLocation::None || indicatorHeight_ <= 0)
        return {};
    const Rect segment = segmentFrame(selected_);
    double x = segment.x();
    double width = segment.width();
    if (style_ == SelectionStyle::TextWidthStripe) {
        // The title's width, capped at the segment's and centred: a title 40 wide in a segment
        // from 100 to 200 gives a stripe from 130 to 170.
        width = std::min(width, labels_[std::size_t(selected_)]->sizeThatFits({}).width);
        x = segment.midX() - width / 2;
    }
    const double y = location_ == SelectionIndicatorLocation::Up ? 0 : bounds().height() - indicatorHeight_;
    return {x, y, width, indicatorHeight_};
}

Rect IndicatorSegmentedControl::selectionIndicatorBoxFrame() const
{
    if (selected_ == NoSegment || style_ != SelectionStyle::Box)
        return {};
    return segmentFrame(selected_);
}

std::shared_ptr<Label> IndicatorSegmentedControl::titleLabel(long index) const
{
    return index >= 0 && index < numberOfSegments() ? labels_[std::size_t(index)] : nullptr;
}

void IndicatorSegmentedControl::placeIndicator(bool animated)
{
    const Rect stripe = selectionIndicatorFrame();
    const Rect box = selectionIndicatorBoxFrame();
    stripe_->setBackgroundColor(indicatorColor_);
    // Opacity multiplies the colour's own alpha: 0.5 with a box opacity of 0.4 gives 0.2.
    box_->setBackgroundColor(indicatorColor_.withAlpha(indicatorColor_.alpha * boxOpacity_));
    // A newly shown indicator starts where it belongs; only a move between sections animates.
    const bool moveStripe = animated && !stripe_->isHidden() && !stripe.isEmpty();
    const bool moveBox = animated && !box_->isHidden() && !box.isEmpty();
    // Must follow the two tests above, which read the old hidden state: unhiding first would make
    // a first showing count as a move and slide in from a stale frame.
    stripe_->setHidden(stripe.isEmpty());
    box_->setHidden(box.isEmpty());
    if (!moveStripe && !stripe.isEmpty())
        stripe_->setFrame(stripe);
    if (!moveBox && !box.isEmpty())
        box_->setFrame(box);
    // The block captures locals by reference, so it has to run before this method returns.
    if (moveStripe || moveBox)
        View::animate(kSelectionDuration, [&] {
            if (moveStripe)
                stripe_->setFrame(stripe);
            if (moveBox)
                box_->setFrame(box);
        });
}

void IndicatorSegmentedControl::layoutSubviews()
{
    Control::layoutSubviews();
    for (long i = 0; i < numberOfSegments(); ++i)
        labels_[std::size_t(i)]->setFrame(segmentFrame(i));
    // Placed without animation, so the indicator goes straight to its segment's new frame when the
    // control is resized.
    placeIndicator(false);
    placeBorders();
}

void IndicatorSegmentedControl::setBorderType(unsigned edges)
{
    // Unknown bits are dropped. Bit i of the mask, borders_[i], frames[i] in placeBorders and
    // kEdgeNames[i] in stateDescription all mean the same edge, in the order top, left, bottom,
    // right; change them together.
    borderType_ = edges & (BorderTop | BorderLeft | BorderBottom | BorderRight);
    for (std::size_t i = 0; i < 4; ++i) {
        const bool wanted = (borderType_ & (1u << i)) != 0;
        if (wanted && !borders_[i]) {
            borders_[i] = std::make_shared<View>();
            borders_[i]->setUserInteractionEnabled(false);
            addSubview(borders_[i]);
        } else if (!wanted && borders_[i]) {
            borders_[i]->removeFromSuperview();
            borders_[i].reset();
        }
    }
    placeBorders();
}

void IndicatorSegmentedControl::setBorderWidth(double width)
{
    borderWidth_ = std::max(0.0, width);
    placeBorders();
}

void IndicatorSegmentedControl::setBorderColor(Color color)
{
    borderColor_ = color;
    placeBorders();
}

std::shared_ptr<View> IndicatorSegmentedControl::borderView(BorderEdge edge) const
{
    // Only a single edge matches, so a combination gives null, as does an edge that is switched
    // off.
    for (std::size_t i = 0; i < 4; ++i)
        if (unsigned(edge) == (1u << i))
            return borders_[i];
    return nullptr;
}

void IndicatorSegmentedControl::placeBorders()
{
    const Rect bounds = this->bounds();
    // Capped at the shorter side so that the bottom and right lines keep an origin inside the
    // control: in 300 by 44, a width of 50 becomes 44.
    const double w = std::min(borderWidth_, std::min(bounds.width(), bounds.height()));
    const Rect frames[4] = {
        {0, 0, bounds.width(), w},
        {0, 0, w, bounds.height()},
        {0, bounds.height() - w, bounds.width(), w},
        {bounds.width() - w, 0, w, bounds.height()},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        if (!borders_[i])
            continue;
        borders_[i]->setFrame(frames[i]);
        borders_[i]->setBackgroundColor(borderColor_);
        // Kept above everything added since.
        bringSubviewToFront(borders_[i].get());
    }
}

bool IndicatorSegmentedControl::beginTracking(const Touch& touch)
{
    // Remembers the segment under the finger for endTracking to compare with; a touch outside
    // every segment stores NoSegment and is still tracked.
    pressed_ = segmentAt(touch.locationIn(this));
    return true;
}

void IndicatorSegmentedControl::cancelTracking() { pressed_ = NoSegment; }

void IndicatorSegmentedControl::endTracking(const Touch& touch)
{
    const long index = segmentAt(touch.locationIn(this));
    const long pressed = pressed_;
    pressed_ = NoSegment;
    // Pressing one segment and releasing on another does nothing, nor does tapping the selected
    // one. The NoSegment test is needed because a touch that began and ended outside the segments
    // has equal indexes and would otherwise clear the selection.
    if (index == NoSegment || index != pressed || index == selected_)
        return;
    // The selection changes before anyone is told, so action handlers already read the new index.
    setSelectedSegmentIndex(index, animateUserSelection_);
    sendActions(ControlEvent::ValueChanged);
    // Runs after the actions and gets the tapped index, even if one of them has since changed the
    // selection.
    if (indexChange_)
        indexChange_(index);
}

std::string IndicatorSegmentedControl::stateDescription() const
{
    std::string state = "selected " + std::to_string(selected_);
    if (borderType_ != BorderNone) {
        static constexpr const char* kEdgeNames[4] = {"top", "left", "bottom", "right"};
        std::string edges;
        for (std::size_t i = 0; i < 4; ++i)
            if (borderType_ & (1u << i))
                edges += edges.empty() ? kEdgeNames[i] : std::string(",") + kEdgeNames[i];
        char width[32];
        // %g drops trailing zeros, giving text such as "selected 1 border top,bottom 0.5".
        std::snprintf(width, sizeof width, "%g", borderWidth_);
        state += " border " + edges + " " + width;
    }
    const std::string base = Control::stateDescription();
    return base.empty() ? state : state + " " + base;
}

} // namespace kit
