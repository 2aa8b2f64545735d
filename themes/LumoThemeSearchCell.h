#pragma once

// The series buttons of the theme search: three to a row, each (W - 32) / 3 wide and 36 high on
// light grey, with the series' name. The cell is 44 points per row plus 9 (9 with no series).
// A tap tells the delegate of the series at the button's position.
#include "foundations/themes/LumoThemeSeriesInfo.h"

#include "platform/graphics/Color.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <vector>

namespace kit {
class Button;
class Control;
} // namespace kit

class LumoThemeSearchCellDelegate {
public:
    virtual ~LumoThemeSearchCellDelegate() = default;
    virtual void didClickThemeSearchCellButton(kit::Button& button, const std::shared_ptr<LumoThemeSeriesInfo>& series) = 0;
};

class LumoThemeSearchCell : public kit::TableViewCell {
public:
    using ThemeSeriesInfos = std::vector<std::shared_ptr<LumoThemeSeriesInfo>>;

    static constexpr std::size_t kButtonsPerRow = 3;
    static constexpr double kGap = 8;
    static constexpr double kTop = 5;
    static constexpr double kButtonHeight = 36;
    static constexpr double kEmptyHeight = 9;
    static constexpr graphics::Color kButtonColor = graphics::Color::rgb(241, 241, 241);
    static constexpr graphics::Color kTitleColor = graphics::Color::rgb(102, 102, 102);

    explicit LumoThemeSearchCell(ThemeSeriesInfos themeSeriesInfos);
    static std::shared_ptr<LumoThemeSearchCell> initWithThemeSeriesInfos(ThemeSeriesInfos themeSeriesInfos)
    {
        return std::make_shared<LumoThemeSearchCell>(std::move(themeSeriesInfos));
    }

    // The height a cell of `count` series has.
    static double heightForCount(std::size_t count);
    double height() const;

    const ThemeSeriesInfos& themeSeriesInfos() const { return themeSeriesInfos_; }
    const std::vector<std::shared_ptr<kit::Button>>& buttons() const { return buttons_; }
    std::shared_ptr<LumoThemeSearchCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoThemeSearchCellDelegate>& delegate) { delegate_ = delegate; }

    std::shared_ptr<kit::Button> themeButtonWithThemeInfo(const LumoThemeSeriesInfo& series);
    void clickCompetencyButton(kit::Control& button);

private:
    ThemeSeriesInfos themeSeriesInfos_;
    std::vector<std::shared_ptr<kit::Button>> buttons_;
    std::weak_ptr<LumoThemeSearchCellDelegate> delegate_;
};
