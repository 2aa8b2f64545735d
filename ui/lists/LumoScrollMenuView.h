#pragma once

// A horizontal strip of text items (columns, series, categories of a list) across the screen,
// W x 38/320 high, that scrolls sideways when the items do not fit. The chosen item is drawn
// larger in the theme colour (or btnTitleColor); choosing another one by a tap tells the
// delegate with the item, after which the screen reloads its list. The strip keeps the chosen
// item in view by scrolling just far enough to reveal its neighbour.
//
// A tap on the chosen item, or any tap while canTouch is off, does nothing; a choice made in code
// (selectButtonAtIndex) scrolls but tells nobody. Each item button holds its title label under
// the tag kTitleTag.
#include "ui/lists/LumoScrollMenuInfo.h"
#include "ui/views/LumoScrollView.h"

#include "platform/graphics/Color.h"
#include "platform/kit/Button.h"
#include "platform/kit/View.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class LumoMenuScrollViewDelegate {
public:
    virtual ~LumoMenuScrollViewDelegate() = default;
    // The user chose another item: its button, the menu's type and the item.
    virtual void clickMenuButton(
        kit::Button& button, unsigned long type, const std::shared_ptr<LumoScrollMenuInfo>& menuInfo) = 0;
};

class LumoScrollMenuView : public kit::View {
public:
    using MenuInfos = std::vector<std::shared_ptr<LumoScrollMenuInfo>>;

    static constexpr int kTitleTag = 99;
    static constexpr int kLineTag = 19101;
    static constexpr graphics::Color kTitleColor = graphics::Color::rgb(102, 102, 102);

    // Builds the whole menu, as wide as the screen, with the first item chosen.
    explicit LumoScrollMenuView(MenuInfos menuInfos);

    static std::shared_ptr<LumoScrollMenuView> initWithColumnInfos(MenuInfos menuInfos)
    {
        return std::make_shared<LumoScrollMenuView>(std::move(menuInfos));
    }

    const MenuInfos& menuInfos() const { return menuInfos_; }
    const std::vector<std::shared_ptr<kit::Button>>& buttons() const { return buttons_; }
    const std::shared_ptr<LumoScrollView>& scrollView() const { return scrollView_; }
    long selectedIndex() const { return selectedIndex_; }
    unsigned long type() const { return type_; }
    void setType(unsigned long type) { type_ = type; }
    bool canTouch() const { return canTouch_; }
    void setCanTouch(bool canTouch) { canTouch_ = canTouch; }
    std::shared_ptr<LumoMenuScrollViewDelegate> menuDelegate() const { return menuDelegate_.lock(); }
    void setMenuDelegate(const std::shared_ptr<LumoMenuScrollViewDelegate>& delegate) { menuDelegate_ = delegate; }
    const std::optional<graphics::Color>& btnTitleColor() const { return btnTitleColor_; }
    // Stores the colour and recolours the chosen item.
    void setBtnTitleColor(graphics::Color color);

    // (Re)builds the item buttons from menuInfos, left to right from x 12 with gaps of 6, and
    // chooses the first item. Items that do not fit get wider, even gaps, so that at rest the
    // titles that show end clear of the hint at the right and the next item starts just past the
    // right edge: no title is cut there.
    virtual void createMenuButtons();
    // A new item button, 14 points wider than its title in 16-point text and as high as the menu.
    virtual std::shared_ptr<kit::Button> buttonWithTitle(std::string_view title);
    // Chooses the item without telling the delegate; an index out of range is ignored.
    virtual void selectButtonAtIndex(long index);
    // Styles every title: the item at the index in the colour and 16-point text, the others in
    // 102/102/102 and 13-point text.
    virtual void setBtnTitleColorAtIndex(long index, graphics::Color titleColor);
    // Scrolls so that the button's neighbour (on the side of the half it is in) shows; on the
    // right with its gap, clear of the hint.
    virtual void slideMenuAtButton(const kit::Button& button);
    // What a tap on an item button does.
    virtual void clickMenuButton(kit::Button& button);

private:
    graphics::Color chosenTitleColor() const;

    MenuInfos menuInfos_;
    std::vector<std::shared_ptr<kit::Button>> buttons_;
    std::shared_ptr<LumoScrollView> scrollView_;
    double gap_ = 6;
    long selectedIndex_ = 0;
    unsigned long type_ = 0;
    bool canTouch_ = true;
    std::weak_ptr<LumoMenuScrollViewDelegate> menuDelegate_;
    std::optional<graphics::Color> btnTitleColor_;
};
