/*
 * Stores titles, colours and images per control state and shows those of the current state through
 * a label and an image view. Value setters and state changes end in update(), which resolves the
 * values, hands them to the two subviews and asks for layout and redraw. layoutSubviews() then
 * places image and title as one group, while drawRect() paints the background image.
 */
#include "platform/kit/Button.h"

#include "platform/graphics/Context.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"

#include <algorithm>
#include <type_traits>

namespace kit {

Button::Button(Type type) : Button(Rect{}, type) {}

Button::Button(const Rect& frame, Type type)
    : Control(frame)
    , type_(type)
    , titleLabel_(std::make_shared<Label>())
    , imageView_(std::make_shared<ImageView>())
{
    titleLabel_->setFont(graphics::Font::system(15));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setLineBreakMode(LineBreakMode::TruncateMiddle);
    imageView_->setContentMode(ContentMode::Center);
    addSubview(imageView_);
    addSubview(titleLabel_);
    update();
}

// Tries the exact state, then Selected if that bit is set, then Normal, whose value is returned
// even when absent. With values for Normal and Selected only, a selected and highlighted button
// gets the Selected one, a merely highlighted one the Normal. Each attribute falls back by itself,
// so a state given just a title still shows the normal image.
template <typename Get>
auto Button::resolve(ControlState state, Get get) const -> decltype(get(StateValues{}))
{
    auto valueFor = [&](ControlState s) -> decltype(get(StateValues{})) {
        auto it = values_.find(s);
        return it == values_.end() ? decltype(get(StateValues{})){} : get(it->second);
    };
    // Images are not wrapped in an optional, so a null image counts as absent.
    auto present = [](const auto& v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, graphics::Image>)
            return !v.isNull();
        else
            return v.has_value();
    };
    if (auto v = valueFor(state); present(v))
        return v;
    if (state & ControlStates::Selected)
        if (auto v = valueFor(ControlStates::Selected); present(v))
            return v;
    return valueFor(ControlStates::Normal);
}

void Button::setTitle(std::optional<std::string> title, ControlState state)
{
    values_[state].title = std::move(title);
    update();
}

std::optional<std::string> Button::titleForState(ControlState state) const
{
    return resolve(state, [](const StateValues& v) { return v.title; });
}

void Button::setAttributedTitle(std::optional<graphics::AttributedString> title, ControlState state)
{
    values_[state].attributedTitle = std::move(title);
    update();
}

void Button::setTitleColor(std::optional<Color> color, ControlState state)
{
    values_[state].titleColor = color;
    update();
}

std::optional<Color> Button::titleColorForState(ControlState state) const
{
    return resolve(state, [](const StateValues& v) { return v.titleColor; });
}

void Button::setImage(graphics::Image image, ControlState state)
{
    values_[state].image = std::move(image);
    update();
}

graphics::Image Button::imageForState(ControlState state) const
{
    return resolve(state, [](const StateValues& v) { return v.image; });
}

void Button::setBackgroundImage(graphics::Image image, ControlState state)
{
    values_[state].backgroundImage = std::move(image);
    update();
}

graphics::Image Button::backgroundImageForState(ControlState state) const
{
    return resolve(state, [](const StateValues& v) { return v.backgroundImage; });
}

std::string Button::currentTitle() const
{
    // An attributed title found through the fallbacks wins even over a plain title set for this
    // very state.
    if (auto attributed = resolve(state(), [](const StateValues& v) { return v.attributedTitle; }))
        return attributed->string();
    return titleForState(state()).value_or("");
}

// A colour set for Normal reaches the other states through the fallback, so the white, grey and
// dimmed defaults apply only when no colour is found.
Color Button::currentTitleColor() const
{
    if (auto color = titleColorForState(state()))
        return *color;
    if (type_ == Type::Custom)
        return Color::white();
    if (!isEnabled())
        return Color::white(0.5, 0.6);
    return isHighlighted() ? tintColor().withAlpha(0.2) : tintColor();
}

graphics::Image Button::currentImage() const { return imageForState(state()); }
graphics::Image Button::currentBackgroundImage() const { return backgroundImageForState(state()); }

void Button::setContentEdgeInsets(const EdgeInsets& insets)
{
    contentInsets_ = insets;
    setNeedsLayout();
}

void Button::setTitleEdgeInsets(const EdgeInsets& insets)
{
    titleInsets_ = insets;
    setNeedsLayout();
}

void Button::setImageEdgeInsets(const EdgeInsets& insets)
{
    imageInsets_ = insets;
    setNeedsLayout();
}

void Button::stateDidChange() { update(); }

void Button::update()
{
    if (auto attributed = resolve(state(), [](const StateValues& v) { return v.attributedTitle; }))
        titleLabel_->setAttributedText(attributed);
    else
        titleLabel_->setText(titleForState(state()).value_or(""));
    titleLabel_->setTextColor(currentTitleColor());
    imageView_->setImage(currentImage());
    setNeedsLayout();
    // The button draws the background image itself, so a layout alone would not show a changed
    // one.
    setNeedsDisplay();
}

Size Button::imageSize() const { return currentImage().size(); }

Size Button::titleSize(double maxWidth) const
{
    if (titleLabel_->text().empty())
        return {};
    Size size = titleLabel_->sizeThatFits({});
    // Only the width is cut, the height stays as measured; a negative limit counts as zero.
    size.width = std::min(size.width, std::max(maxWidth, 0.0));
    return size;
}

// Centring a group 60 wide in a rectangle at x 10, 100 wide, gives 10 + (100 - 60) / 2 = 30. A
// group wider than the rectangle overhangs both sides alike.
double Button::groupStart(const Rect& in, double groupWidth) const
{
    switch (contentHorizontalAlignment()) {
    case ContentHorizontalAlignment::Left:
    case ContentHorizontalAlignment::Fill:
        return in.minX();
    case ContentHorizontalAlignment::Right:
        return in.maxX() - groupWidth;
    case ContentHorizontalAlignment::Center:
        break;
    }
    return in.minX() + (in.width() - groupWidth) / 2;
}

// Fill starts at the top like Top; of the two parts, only the title is also stretched to the full
// height.
double Button::placeVertically(const Rect& in, double height) const
{
    switch (contentVerticalAlignment()) {
    case ContentVerticalAlignment::Top:
    case ContentVerticalAlignment::Fill:
        return in.minY();
    case ContentVerticalAlignment::Bottom:
        return in.maxY() - height;
    case ContentVerticalAlignment::Center:
        break;
    }
    return in.minY() + (in.height() - height) / 2;
}

// In content 100 wide from x 0, a centred image of 20 and title of 50 start at 15 and 35. Insets
// narrow the rectangle used for centring, so a left image inset of 10 moves the image by 5, and
// left 10 with right -10 by the full 10.
Rect Button::imageRectForContentRect(const Rect& contentRect) const
{
    Size image = imageSize();
    image = {std::min(image.width, contentRect.width()), std::min(image.height, contentRect.height())};
    const Size title = titleSize(contentRect.width() - image.width);
    const Rect in = contentRect.inset(imageInsets_);
    return {groupStart(in, image.width + title.width), placeVertically(in, image.height), image.width, image.height};
}

Rect Button::titleRectForContentRect(const Rect& contentRect) const
{
    const double imageWidth = std::min(imageSize().width, contentRect.width());
    Size title = titleSize(contentRect.width() - imageWidth);
    const Rect in = contentRect.inset(titleInsets_);
    // A title of several lines wraps in the room beside the image, and grows no higher than the
    // content.
    if (titleLabel_->numberOfLines() != 1 && !titleLabel_->text().empty()) {
        const double room = std::max(0.0, in.width() - imageWidth);
        title = titleLabel_->sizeThatFits({room, 0});
        title.width = std::min(title.width, room);
        title.height = std::min(title.height, std::max(0.0, in.height()));
    }
    if (contentHorizontalAlignment() == ContentHorizontalAlignment::Fill)
        title.width = std::max(0.0, in.width() - imageWidth);
    if (contentVerticalAlignment() == ContentVerticalAlignment::Fill)
        title.height = in.height();
    // groupStart() gives the start of the whole group, so the image width is added to reach the
    // title. Image insets play no part here, which lets the two parts move independently.
    return {groupStart(in, imageWidth + title.width) + imageWidth, placeVertically(in, title.height), title.width,
        title.height};
}

void Button::layoutSubviews()
{
    Control::layoutSubviews();
    const Rect content = contentRectForBounds(bounds());
    imageView_->setFrame(imageRectForContentRect(content));
    // Reads the image view's new frame, so it has to follow setFrame().
    fitImage();
    titleLabel_->setFrame(titleRectForContentRect(content));
    imageView_->setHidden(currentImage().isNull());
    titleLabel_->setHidden(titleLabel_->text().empty());
}

void Button::fitImage()
{
    // An image larger than its rectangle is scaled down into it rather than drawn beyond the
    // button; one that fits is drawn at its own size. A mode set by the owner is kept.
    const ContentMode mode = imageView_->contentMode();
    // This method switches between these two modes; another mode is taken as the owner's choice.
    if (mode != ContentMode::Center && mode != ContentMode::ScaleAspectFit)
        return;
    const Size image = imageSize();
    const Size room = imageView_->frame().size;
    // A 40 by 40 image in a view 30 wide is scaled to fit; once the view has room for 40 by 40,
    // the next layout returns to Center.
    imageView_->setContentMode(
        image.width > room.width || image.height > room.height ? ContentMode::ScaleAspectFit : ContentMode::Center);
}

// The size offered is ignored. An image of 20 by 20 and a title of 50 by 18, with content insets
// of 5 all round, give 80 by 30; title and image insets are not counted.
Size Button::sizeThatFits(Size) const
{
    const Size image = imageSize();
    const Size title = titleSize(1e9);
    return {image.width + title.width + contentInsets_.left + contentInsets_.right,
        std::max(image.height, title.height) + contentInsets_.top + contentInsets_.bottom};
}

void Button::drawRect(graphics::Context& context, const Rect& rect)
{
    // Resolved at draw time, so update() need only ask for a redraw.
    const auto background = currentBackgroundImage();
    if (!background.isNull())
        context.drawImage(background, backgroundRectForBounds(rect));
}

} // namespace kit
