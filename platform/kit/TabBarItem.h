/*
 * Holds the look of one tab as plain values and reports edits through a single callback. Each
 * setter of a displayed value stores it and then calls changed(), which runs the function given to
 * setOnChange, so the listener reads the new value back through the getters. The tag is the
 * exception: it is stored without a report.
 */
#pragma once

// What a tab bar shows for one tab: title, image and selected image, badge, title offset and
// title attributes per state. A tab bar showing the item follows its changes.
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/kit/Geometry.h"

#include <functional>
#include <optional>
#include <string>

namespace kit {

class TabBarItem {
public:
    struct TitleAttributes {
        std::optional<graphics::Font> font;
        std::optional<graphics::Color> color;
    };

    TabBarItem() = default;
    TabBarItem(std::string title, graphics::Image image, graphics::Image selectedImage = {})
        : title_(std::move(title)), image_(std::move(image)), selectedImage_(std::move(selectedImage))
    {
    }

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); changed(); }
    const graphics::Image& image() const { return image_; }
    void setImage(graphics::Image image) { image_ = std::move(image); changed(); }
    const graphics::Image& selectedImage() const { return selectedImage_; }
    void setSelectedImage(graphics::Image image) { selectedImage_ = std::move(image); changed(); }
    const std::optional<std::string>& badgeValue() const { return badge_; }
    void setBadgeValue(std::optional<std::string> badge) { badge_ = std::move(badge); changed(); }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; changed(); }
    // Moves the title from its place (for example (0, -2)).
    Point titlePositionAdjustment() const { return titleOffset_; }
    void setTitlePositionAdjustment(Point offset) { titleOffset_ = offset; changed(); }
    const TitleAttributes& titleAttributes(bool selected) const { return selected ? selectedTitle_ : normalTitle_; }
    // Replaces the whole pair for one state: passing only a color clears a font set earlier for
    // that state.
    void setTitleAttributes(TitleAttributes attributes, bool selected)
    {
        (selected ? selectedTitle_ : normalTitle_) = std::move(attributes);
        changed();
    }

    // There is one slot, so a new listener replaces the last one. A function that captures its
    // owner by pointer must be cleared, by passing an empty one, before that owner goes away.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

private:
    void changed()
    {
        // An item without a listener has an empty function, and calling that would throw
        // std::bad_function_call.
        if (onChange_)
            onChange_();
    }

    std::string title_;
    graphics::Image image_;
    graphics::Image selectedImage_;
    std::optional<std::string> badge_;
    int tag_ = 0;
    bool enabled_ = true;
    Point titleOffset_;
    TitleAttributes normalTitle_;
    TitleAttributes selectedTitle_;
    std::function<void()> onChange_;
};

} // namespace kit
