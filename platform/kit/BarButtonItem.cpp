/*
 * Builds bar items through factories and turns a title or image item into a button the first time
 * view() is asked for one. The item's fields stay the source of truth: the setters here store a
 * value, then updateButton() copies them all to the button if there is one. A tap goes from the
 * button through perform() to the stored action.
 */
#include "platform/kit/BarButtonItem.h"

#include "platform/kit/Button.h"
#include "platform/kit/Label.h"

namespace kit {

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(std::string title, Action action, Style style)
{
    // The constructor is protected, out of reach of make_shared, hence the plain new.
    std::shared_ptr<BarButtonItem> item(new BarButtonItem());
    item->title_ = std::move(title);
    item->action_ = std::move(action);
    item->style_ = style;
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(graphics::Image image, Action action, Style style)
{
    std::shared_ptr<BarButtonItem> item(new BarButtonItem());
    item->image_ = std::move(image);
    item->action_ = std::move(action);
    item->style_ = style;
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view)
{
    std::shared_ptr<BarButtonItem> item(new BarButtonItem());
    item->customView_ = std::move(view);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::fixedSpace(double width)
{
    std::shared_ptr<BarButtonItem> item(new BarButtonItem());
    item->systemItem_ = SystemItem::FixedSpace;
    item->width_ = width;
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::flexibleSpace()
{
    std::shared_ptr<BarButtonItem> item(new BarButtonItem());
    item->systemItem_ = SystemItem::FlexibleSpace;
    return item;
}

void BarButtonItem::setTitle(std::string title)
{
    title_ = std::move(title);
    updateButton();
}

void BarButtonItem::setImage(graphics::Image image)
{
    image_ = std::move(image);
    updateButton();
}

void BarButtonItem::setTintColor(std::optional<graphics::Color> color)
{
    tintColor_ = color;
    updateButton();
}

void BarButtonItem::setEnabled(bool enabled)
{
    enabled_ = enabled;
    updateButton();
}

void BarButtonItem::perform()
{
    if (!enabled_ || !action_)
        return;
    // The action may drop the last other reference to this item or call setAction(); this
    // reference and the copy below keep both alive until it returns.
    auto keep = shared_from_this();
    auto action = action_;
    action(*this);
}

std::shared_ptr<View> BarButtonItem::view()
{
    if (customView_)
        return customView_;
    if (systemItem_ != SystemItem::None)
        return nullptr;
    if (!button_) {
        auto button = std::make_shared<Button>(Button::Type::System);
        button->titleLabel()->setFont(style_ == Style::Done ? graphics::Font::boldSystem(17) : graphics::Font::system(17));
        // The item owns the button and the button owns this callback, so a strong reference would
        // form a cycle and neither would be freed.
        std::weak_ptr<BarButtonItem> weak = weak_from_this();
        button->addAction(ControlEvent::TouchUpInside, [weak](Control&) {
            if (auto item = weak.lock())
                item->perform();
        });
        // Set before updateButton(), which returns early without it.
        button_ = button;
        updateButton();
    }
    return button_;
}

void BarButtonItem::updateButton()
{
    // Only view() sets button_, and with a Button, so the unchecked cast holds.
    auto button = std::static_pointer_cast<Button>(button_);
    if (!button)
        return;
    button->setTitle(title_.empty() ? std::nullopt : std::optional(title_));
    button->setImage(image_);
    button->setTintColor(tintColor_);
    button->setEnabled(enabled_);
    button->sizeToFit();
}

} // namespace kit
