#pragma once

// The bar at the top of a navigation stack: 44 points high below the status bar, its background
// reaching up behind the status bar. It shows the top screen's navigation item: the back button
// (unless hidden or replaced by left items), the left items from the leading margin, the right
// items from the trailing margin (the first outermost), fixed spaces between them, and the
// title or title view centred in the room left.
//
// New bars take their look from NavigationBar::appearance().
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/kit/View.h"

#include <memory>
#include <optional>

namespace kit {

class BarButtonItem;
class Label;
class ViewController;

class NavigationBar : public View {
public:
    static constexpr double kHeight = 44;
    static constexpr double kItemSpacing = 8;

    struct TitleAttributes {
        std::optional<graphics::Font> font;
        std::optional<Color> color;
    };
    struct Appearance {
        std::optional<Color> barTintColor;
        std::optional<Color> tintColor;
        TitleAttributes titleTextAttributes;
        graphics::Image backgroundImage;
        std::optional<bool> translucent;
    };
    // The look new bars start with (the phone's appearance proxy).
    static Appearance& appearance();

    NavigationBar();

    std::optional<Color> barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<Color> color);
    const graphics::Image& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(graphics::Image image);
    // The image under the bar: none (the standard hairline), an empty image (no hairline) or a
    // picture.
    const std::optional<graphics::Image>& shadowImage() const { return shadowImage_; }
    // An empty image removes the hairline under the bar.
    void setShadowImage(std::optional<graphics::Image> image);
    // Translucent unless set otherwise; without a setting, a bar with a fully opaque background
    // image is opaque, as on the phone.
    bool isTranslucent() const { return translucent_.value_or(!opaqueBackground_); }
    void setTranslucent(bool translucent);
    const TitleAttributes& titleTextAttributes() const { return titleAttributes_; }
    void setTitleTextAttributes(TitleAttributes attributes);
    // The colour the bar's background shows behind the status bar: its picture's top row, or its
    // tint, or the standard light grey.
    Color colorBehindStatusBar() const;
    int barStyle() const { return barStyle_; }
    void setBarStyle(int style) { barStyle_ = style; }

    // Shows a screen's item, with a back item when the screen has one below it.
    void show(const std::shared_ptr<ViewController>& controller, std::shared_ptr<BarButtonItem> back);
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    // The views of the items shown now, left then right.
    std::vector<std::shared_ptr<View>> itemViews() const;

    void layoutSubviews() override;
    void drawRect(graphics::Context& context, const Rect& rect) override;
    std::string displayedText() const override;

private:
    void reload();
    double margin() const;
    void translucencyDidChange();

    std::optional<Color> barTintColor_;
    graphics::Image backgroundImage_;
    std::optional<graphics::Image> shadowImage_;
    std::optional<bool> translucent_;
    bool opaqueBackground_ = false;
    TitleAttributes titleAttributes_;
    int barStyle_ = 0;

    std::weak_ptr<ViewController> controller_;
    std::shared_ptr<BarButtonItem> back_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<View> titleView_;
    std::vector<std::shared_ptr<BarButtonItem>> left_;
    std::vector<std::shared_ptr<BarButtonItem>> right_;
    std::vector<std::shared_ptr<View>> shown_;
};

} // namespace kit
