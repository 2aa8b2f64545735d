#pragma once

// The bar of tabs at the bottom of a tab bar controller: 49 points high, one equal slot per
// item with its image (the selected image when selected) over its title, and a badge when the
// item has one. A tap on a slot reports its index to the owner. Views added to the bar (badges
// with tags) stay above the slots.
//
// The bar shows the items of its controller's screens; the controller keeps them alive.
#include "platform/graphics/Image.h"
#include "platform/kit/View.h"

#include <functional>
#include <optional>
#include <vector>

namespace kit {

class TabBarItem;

class TabBar : public View {
public:
    static constexpr double kHeight = 49;

    TabBar();
    ~TabBar() override;

    const std::vector<TabBarItem*>& items() const { return items_; }
    void setItems(std::vector<TabBarItem*> items);
    TabBarItem* selectedItem() const;
    std::optional<std::size_t> selectedIndex() const { return selected_; }
    void setSelectedIndex(std::optional<std::size_t> index);

    std::optional<Color> barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<Color> color);
    const graphics::Image& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(graphics::Image image);
    void setShadowImage(std::optional<graphics::Image> image);
    std::optional<Color> unselectedItemTintColor() const { return unselectedTint_; }
    void setUnselectedItemTintColor(std::optional<Color> color);
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }

    // Called with the index of a tapped slot.
    void setOnTap(std::function<void(std::size_t)> onTap) { onTap_ = std::move(onTap); }
    // The frame of an item's slot, in the bar's coordinates.
    Rect slotFrame(std::size_t index) const;

    void layoutSubviews() override;
    void drawRect(graphics::Context& context, const Rect& rect) override;
    void touchesEnded(const Touches& touches) override;
    void touchesBegan(const Touches&) override {}
    void touchesMoved(const Touches&) override {}
    void touchesCancelled(const Touches&) override {}
    std::string stateDescription() const override;

private:
    class Slot;
    void rebuild();
    void refresh();

    std::vector<TabBarItem*> items_;
    std::vector<std::shared_ptr<Slot>> slots_;
    std::optional<std::size_t> selected_;
    std::optional<Color> barTintColor_;
    graphics::Image backgroundImage_;
    std::optional<graphics::Image> shadowImage_;
    std::optional<Color> unselectedTint_;
    bool translucent_ = true;
    std::function<void(std::size_t)> onTap_;
};

} // namespace kit
