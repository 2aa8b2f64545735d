/*
 * Lays out an indicator and two labels as a centred column and draws a rounded box behind them.
 * layoutSubviews computes box_, which drawRect then paints, so setters that change sizes or
 * positions ask for layout while those that change only the painting ask for display. Showing and
 * hiding work through alpha, and hideSerial_ ties them together: show and hide calls that take
 * effect advance it, and a delayed or fading hide goes on only if the number it remembered is
 * still current. finishHide is the common end of both the immediate and the animated hide.
 */
#include "platform/kit/overlays/ProgressHUD.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/text/Strings.h"
#include "platform/graphics/Context.h"
#include "platform/graphics/Path.h"
#include "platform/kit/Label.h"
#include "platform/kit/controls/ActivityIndicator.h"

#include <algorithm>

namespace kit {
namespace {

// Vertical gap between neighbouring parts of the column.
constexpr double kHudPadding = 4;
constexpr double kMinimumBox = 0;

} // namespace

ProgressHUD::ProgressHUD(const Rect& frame)
    : View(frame)
    , spinner_(std::make_shared<ActivityIndicator>(ActivityIndicator::Style::WhiteLarge))
    , label_(std::make_shared<Label>())
    , details_(std::make_shared<Label>())
{
    // Keeps the overlay covering its superview when that is resized.
    setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    // Starts invisible; only show() raises the alpha, so adding the overlay to a view is not
    // enough.
    setAlpha(0);
    label_->setFont(graphics::Font::boldSystem(16));
    label_->setTextColor(Color::white());
    label_->setTextAlignment(TextAlignment::Center);
    details_->setFont(graphics::Font::boldSystem(12));
    details_->setTextColor(Color::white());
    details_->setTextAlignment(TextAlignment::Center);
    details_->setNumberOfLines(0);
    spinner_->startAnimating();
    addSubview(spinner_);
    addSubview(label_);
    addSubview(details_);
}

std::shared_ptr<ProgressHUD> ProgressHUD::showAddedTo(View& view, bool animated)
{
    auto hud = std::make_shared<ProgressHUD>(view);
    // The caller need not keep the result: the superview owns the overlay until it is hidden, then
    // lets go of it.
    hud->setRemoveFromSuperViewOnHide(true);
    view.addSubview(hud);
    hud->show(animated);
    return hud;
}

std::shared_ptr<ProgressHUD> ProgressHUD::hudFor(const View& view)
{
    // Searched from the back because later subviews lie in front, so the first match is the
    // topmost. Only direct subviews are looked at.
    const auto& subviews = view.subviews();
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
        if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(*it))
            return hud;
    return nullptr;
}

bool ProgressHUD::hideFor(View& view, bool animated)
{
    auto hud = hudFor(view);
    if (!hud)
        return false;
    // Overrides whatever the overlay was set to before. The true returned below means an overlay
    // was found, even if it was already hidden and hide() had nothing to do.
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(animated);
    return true;
}

void ProgressHUD::setMode(Mode mode)
{
    mode_ = mode;
    // The spinner turns only while it is the indicator shown.
    const bool spins = mode == Mode::Indeterminate;
    spinner_->setHidden(!spins);
    if (spins)
        spinner_->startAnimating();
    else
        spinner_->stopAnimating();
    setNeedsLayout();
}

void ProgressHUD::setLabelText(std::string text)
{
    // The text is kept as shownText returns it, and layout, displayedText and the getter all use
    // that form. An empty result takes the label out of the column.
    labelText_ = foundation::shownText(text);
    label_->setText(labelText_);
    setNeedsLayout();
}

void ProgressHUD::setDetailsLabelText(std::string text)
{
    detailsText_ = foundation::shownText(text);
    details_->setText(detailsText_);
    setNeedsLayout();
}

void ProgressHUD::setLabelFont(const graphics::Font& font)
{
    label_->setFont(font);
    setNeedsLayout();
}

void ProgressHUD::setDetailsLabelFont(const graphics::Font& font)
{
    details_->setFont(font);
    setNeedsLayout();
}

void ProgressHUD::setLabelColor(Color color) { label_->setTextColor(color); }
void ProgressHUD::setDetailsLabelColor(Color color) { details_->setTextColor(color); }

void ProgressHUD::setCustomView(std::shared_ptr<View> view) { exchangeSubview(customView_, std::move(view)); }

void ProgressHUD::setOpacity(double opacity)
{
    opacity_ = opacity;
    setNeedsDisplay();
}

void ProgressHUD::setColor(std::optional<Color> color)
{
    // A colour set here replaces the black box together with opacity_; without one, drawRect goes
    // back to black at opacity_.
    color_ = color;
    setNeedsDisplay();
}

void ProgressHUD::setXOffset(double offset)
{
    xOffset_ = offset;
    setNeedsLayout();
}

void ProgressHUD::setYOffset(double offset)
{
    yOffset_ = offset;
    setNeedsLayout();
}

void ProgressHUD::setMargin(double margin)
{
    margin_ = margin;
    setNeedsLayout();
}

void ProgressHUD::setCornerRadius(double radius)
{
    cornerRadius_ = radius;
    setNeedsDisplay();
}

void ProgressHUD::setDimBackground(bool dim)
{
    dimBackground_ = dim;
    setNeedsDisplay();
}

void ProgressHUD::setProgress(float progress)
{
    // Kept within 0 to 1 so that the filled part never runs past the bar: 1.5 is stored as 1.
    progress_ = std::clamp(progress, 0.0f, 1.0f);
    setNeedsDisplay();
}

void ProgressHUD::layoutSubviews()
{
    View::layoutSubviews();
    const Rect b = bounds();
    // Text may be as wide as the view less four margins: two lie inside the box and two keep the
    // box off the view's edges. A 320 wide view with margin 20 leaves 240 for text and at most 280
    // for a box sized by text.
    const double maxWidth = b.width() - 4 * margin_;
    View* indicator = nullptr;
    spinner_->setHidden(mode_ != Mode::Indeterminate);
    if (mode_ == Mode::Indeterminate)
        indicator = spinner_.get();
    if (customView_) {
        customView_->setHidden(mode_ != Mode::CustomView);
        if (mode_ == Mode::CustomView)
            indicator = customView_.get();
    }
    // Modes without an indicator give a zero size, so the column starts with the label.
    const Size indicatorSize = indicator ? indicator->frame().size : Size{};
    // The label is measured at its natural width and then cut to maxWidth, while the details are
    // measured against maxWidth from the start.
    Size labelSize = label_->sizeThatFits({});
    labelSize.width = std::min(labelSize.width, maxWidth);
    const Size detailsSize = details_->sizeThatFits({maxWidth, 0});
    label_->setHidden(labelText_.empty());
    details_->setHidden(detailsText_.empty());

    double width = std::max({indicatorSize.width, labelText_.empty() ? 0 : labelSize.width,
        detailsText_.empty() ? 0 : detailsSize.width});
    // The gap is added only when something already stands above, so a box with a single part has
    // no stray padding.
    double height = indicatorSize.height;
    if (!labelText_.empty())
        height += (height > 0 ? kHudPadding : 0) + labelSize.height;
    if (!detailsText_.empty())
        height += (height > 0 ? kHudPadding : 0) + detailsSize.height;
    width = std::max(width + 2 * margin_, kMinimumBox);
    height = std::max(height + 2 * margin_, kMinimumBox);
    // In a 320 by 480 view with margin 20, a 36 by 36 indicator and a 60 by 20 label give width 60
    // + 40 = 100 and height 36 + 4 + 20 + 40 = 100. Without offsets the box is then at (110, 190).
    box_ = {(b.width() - width) / 2 + xOffset_, (b.height() - height) / 2 + yOffset_, width, height};

    // Walks down the same column that was measured above, so both must use the same gaps. In that
    // example the indicator is at y 210 and the label at 210 + 36 + 4 = 250, ending one margin
    // above the box's bottom at 290.
    double y = box_.minY() + margin_;
    if (indicator) {
        indicator->setFrame({box_.midX() - indicatorSize.width / 2, y, indicatorSize.width, indicatorSize.height});
        y += indicatorSize.height + kHudPadding;
    }
    if (!labelText_.empty()) {
        label_->setFrame({box_.midX() - labelSize.width / 2, y, labelSize.width, labelSize.height});
        y += labelSize.height + kHudPadding;
    }
    if (!detailsText_.empty())
        details_->setFrame({box_.midX() - detailsSize.width / 2, y, detailsSize.width, detailsSize.height});
}

void ProgressHUD::drawRect(graphics::Context& context, const Rect& rect)
{
    // Painted back to front: dim, box, then bar, each over the one before.
    if (dimBackground_) {
        context.setFillColor(Color::white(0, 0.5));
        context.fillRect(rect);
    }
    const Color box = color_.value_or(Color::black().withAlpha(opacity_));
    context.setFillColor(box);
    context.fill(graphics::Path::roundedRect(box_, cornerRadius_));
    // The three determinate modes share one drawing: a faint track with a white part over it. In a
    // box 100 wide with margin 20 the track is 60 wide, and progress 0.5 fills 30.
    if (mode_ == Mode::DeterminateHorizontalBar || mode_ == Mode::Determinate || mode_ == Mode::AnnularDeterminate) {
        const Rect bar{box_.minX() + margin_, box_.minY() + margin_, box_.width() - 2 * margin_, 4};
        context.setFillColor(Color::white(1, 0.3));
        context.fillRect(bar);
        context.setFillColor(Color::white());
        context.fillRect({bar.x(), bar.y(), bar.width() * progress_, bar.height()});
    }
}

void ProgressHUD::show(bool animated)
{
    ++hideSerial_; // a pending delayed hide no longer applies
    hidingLater_ = false;
    showing_ = true;
    setNeedsLayout();
    if (animated)
        View::animate(kFadeDuration, [this] { setAlpha(1); });
    else
        setAlpha(1);
}

void ProgressHUD::hide(bool animated)
{
    // Cleared even when already hidden, since this call is also how a delayed hide ends.
    hidingLater_ = false;
    if (!showing_)
        return;
    showing_ = false;
    // Makes a delayed hide still waiting stale, so it cannot fire after this one.
    ++hideSerial_;
    if (!animated) {
        setAlpha(0);
        finishHide();
        return;
    }
    // The overlay may be destroyed, or shown again, before the fade ends. show() advances
    // hideSerial_, so the old fade's completion then finds another number and neither removes the
    // overlay nor runs the completion.
    std::weak_ptr<View> weak = weak_from_this();
    const unsigned serial = hideSerial_;
    View::animate(kFadeDuration, [this] { setAlpha(0); }, [weak, serial](bool) {
        auto self = std::static_pointer_cast<ProgressHUD>(weak.lock());
        if (self && self->hideSerial_ == serial)
            self->finishHide();
    });
}

void ProgressHUD::hide(bool animated, double afterDelay)
{
    std::weak_ptr<View> weak = weak_from_this();
    // Each delayed hide replaces the one before. After hide(true, 2) and then hide(true, 5), the
    // first task wakes at 2 s with serial 1, finds 2 and does nothing; the second hides at 5 s.
    const unsigned serial = ++hideSerial_;
    hidingLater_ = true;
    foundation::RunLoop::main().postAfter(afterDelay, [weak, serial, animated] {
        auto self = std::static_pointer_cast<ProgressHUD>(weak.lock());
        if (self && self->hideSerial_ == serial)
            self->hide(animated);
    });
}

void ProgressHUD::finishHide()
{
    // The superview may hold the last reference, so removal could destroy the overlay while this
    // method still needs its members.
    auto keep = weak_from_this().lock();
    if (removeOnHide_)
        removeFromSuperview();
    // Moved to a local before the call, so a completion that sets a new one does not destroy
    // itself while running.
    if (auto completion = std::move(completion_))
        completion();
}

std::string ProgressHUD::displayedText() const
{
    if (detailsText_.empty())
        return labelText_;
    return labelText_.empty() ? detailsText_ : labelText_ + "\n" + detailsText_;
}

std::string ProgressHUD::stateDescription() const
{
    // Indexed by the number of the mode, so the order must follow the Mode enum.
    static const char* names[] = {"indeterminate", "determinate", "bar", "annular", "custom view", "text"};
    return std::string(showing_ ? "showing " : "hidden ") + names[int(mode_)];
}

} // namespace kit
