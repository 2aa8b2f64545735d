#pragma once

// An item of a navigation bar: a title, an image or a view of its own, or a fixed or flexible
// space. Title and image items become buttons when a bar shows them; a tap runs the action.
// A subclass can make items of a kind of its own around a custom view.
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kit {

class View;

class BarButtonItem : public std::enable_shared_from_this<BarButtonItem> {
public:
    virtual ~BarButtonItem() = default;

    enum class Style { Plain = 0, Bordered = 1, Done = 2 };
    enum class SystemItem { None, FixedSpace, FlexibleSpace };
    using Action = std::function<void(BarButtonItem&)>;

    static std::shared_ptr<BarButtonItem> withTitle(std::string title, Action action = {}, Style style = Style::Plain);
    static std::shared_ptr<BarButtonItem> withImage(graphics::Image image, Action action = {}, Style style = Style::Plain);
    static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);
    // A fixed space of a width (negative widths pull the neighbours closer).
    static std::shared_ptr<BarButtonItem> fixedSpace(double width);
    static std::shared_ptr<BarButtonItem> flexibleSpace();

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const graphics::Image& image() const { return image_; }
    void setImage(graphics::Image image);
    const std::shared_ptr<View>& customView() const { return customView_; }
    Style style() const { return style_; }
    SystemItem systemItem() const { return systemItem_; }
    double width() const { return width_; }
    void setWidth(double width) { width_ = width; }
    std::optional<graphics::Color> tintColor() const { return tintColor_; }
    void setTintColor(std::optional<graphics::Color> color);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    void setAction(Action action) { action_ = std::move(action); }

    // Runs the action (what a tap on the item does).
    void perform();
    // The view a bar shows for this item: the custom view, or a button made on first use; null
    // for spaces.
    std::shared_ptr<View> view();

protected:
    // For items of a kind of their own, made by their own factories.
    BarButtonItem() = default;
    void setCustomView(std::shared_ptr<View> view) { customView_ = std::move(view); }

private:
    void updateButton();

    std::string title_;
    graphics::Image image_;
    std::shared_ptr<View> customView_;
    std::shared_ptr<View> button_;
    Style style_ = Style::Plain;
    SystemItem systemItem_ = SystemItem::None;
    double width_ = 0;
    std::optional<graphics::Color> tintColor_;
    bool enabled_ = true;
    int tag_ = 0;
    Action action_;
};

} // namespace kit
