#pragma once

// One row of picture tiles of topicals or columns, two abreast, for every theme list and the
// course page's suggested topicals. The screen's type code decides what the row shows:
// - type 1 (topicals): row 0 shows the whole list as a grid of two columns, any other row
//   nothing;
// - every other type: the topicals at 2 x row and 2 x row + 1, side by side.
// Type 2 draws column tiles (name over the picture, the teacher below it); the others theme
// tiles (name below the picture). The cell is laid out once, when made, and its height is the
// row's height (15 when it shows nothing); heightWithThemeInfos gives the same height without
// making the cell. A tap on a tile reaches the weak delegate with the tile's topical.
//
// The cell holds the screen's list itself, not a copy, when given it shared (screens make a
// cell for every row of a long list, and each would otherwise copy the whole list).
#include "foundations/themes/LumoThemeCellDelegate.h"
#include "foundations/themes/LumoThemeInfo.h"

#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <vector>

namespace kit {
class Button;
class Control;
class View;
} // namespace kit

class LumoThemeCell : public kit::TableViewCell {
public:
    using ThemeInfos = std::vector<std::shared_ptr<LumoThemeInfo>>;
    using SharedThemeInfos = std::shared_ptr<const ThemeInfos>;

    // The margins and gaps of the tiles.
    static constexpr double kMargin = 10;
    static constexpr double kTop = 15;
    static constexpr double kThemeStripHeight = 34;
    static constexpr double kTeacherHeadSize = 24;

    LumoThemeCell(SharedThemeInfos themeInfos, long long row, unsigned long long interfaceType);
    static std::shared_ptr<LumoThemeCell> initWithThemeInfos(
        SharedThemeInfos themeInfos, long long row, unsigned long long interfaceType);
    // The same with a copy of the list.
    static std::shared_ptr<LumoThemeCell> initWithThemeInfos(
        const ThemeInfos& themeInfos, long long row, unsigned long long interfaceType);

    // Stores the type and the list and lays the tiles out again.
    void setThemeInfos(SharedThemeInfos themeInfos, long long row, unsigned long long interfaceType);

    // The height a cell of `count` topicals would have for the row and type, at the current
    // screen width.
    static double heightWithThemeInfos(std::size_t count, long long row, unsigned long long interfaceType);
    // The width of a tile at the current screen width: (W - 30) / 2.
    static double tileWidth();

    double height() const;
    unsigned long long interfaceType() const { return interfaceType_; }
    const ThemeInfos& themeInfos() const { return *themeInfos_; }
    // The tiles shown, left to right and top to bottom.
    const std::vector<std::shared_ptr<kit::View>>& tiles() const { return tiles_; }

    std::shared_ptr<LumoThemeCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoThemeCellDelegate>& delegate) { delegate_ = delegate; }

    // Tells the delegate of the topical at the button's tag.
    void clickThemeButton(kit::Control& button);

private:
    // The indexes of the topicals shown.
    static std::vector<std::size_t> shownIndexes(std::size_t count, long long row, unsigned long long interfaceType);
    static double tileHeight(unsigned long long interfaceType);
    std::shared_ptr<kit::View> themeViewWithThemeInfo(const LumoThemeInfo& info, std::size_t index);
    std::shared_ptr<kit::View> columnViewWithThemeInfo(const LumoThemeInfo& info, std::size_t index);
    std::shared_ptr<kit::Button> tapButton(const kit::Rect& frame, std::size_t index);

    unsigned long long interfaceType_ = 0;
    SharedThemeInfos themeInfos_ = std::make_shared<const ThemeInfos>();
    std::vector<std::shared_ptr<kit::View>> tiles_;
    std::weak_ptr<LumoThemeCellDelegate> delegate_;
};
