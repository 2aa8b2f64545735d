/*
 * Lays out one button per series when the cell is built and turns a tap back into its series. The
 * link between the two is the button's tag, which holds the series' index in a list that does not
 * change after construction. The height comes from a static function of the count, so a table can
 * ask for it before a cell exists and still get the height the cell gives itself.
 */
#include "themes/LumoThemeSearchCell.h"

#include "ui/views/UIImageFillColor.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

LumoThemeSearchCell::LumoThemeSearchCell(ThemeSeriesInfos themeSeriesInfos)
    : themeSeriesInfos_(std::move(themeSeriesInfos))
{
    const double width = kit::Screen::main().size().width;
    setBackgroundColor(graphics::Color::white());
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // The 32 is four gaps of 8: one at each edge and two between the buttons. On a width of 320 a
    // button is 96 wide and the columns start at 8, 112 and 216.
    const double buttonWidth = (width - 32) / 3;
    for (std::size_t index = 0; index < themeSeriesInfos_.size(); ++index) {
        const auto& series = themeSeriesInfos_[index];
        // A null series still gets a button, made from a default series, so the positions of the
        // others hold.
        auto button = themeButtonWithThemeInfo(series ? *series : LumoThemeSeriesInfo());
        button->setTag(static_cast<int>(index));
        const auto row = static_cast<double>(index / kButtonsPerRow);
        const auto column = static_cast<double>(index % kButtonsPerRow);
        button->setFrame(
            {kGap + column * (buttonWidth + kGap), kTop + row * (kButtonHeight + kGap), buttonWidth, kButtonHeight});
        contentView()->addSubview(button);
        buttons_.push_back(std::move(button));
    }
    setFrame({0, 0, width, heightForCount(themeSeriesInfos_.size())});
}

double LumoThemeSearchCell::heightForCount(std::size_t count)
{
    // Adding 2 before dividing by 3 rounds up: 4 series give 6 / 3 = 2 rows and 97 points, while
    // none give 0 rows and 9. The 44 is a button's 36 plus a gap of 8.
    const auto rows = static_cast<double>((count + kButtonsPerRow - 1) / kButtonsPerRow);
    return 44 * rows + kEmptyHeight;
}

double LumoThemeSearchCell::height() const { return frame().height(); }

std::shared_ptr<kit::Button> LumoThemeSearchCell::themeButtonWithThemeInfo(const LumoThemeSeriesInfo& series)
{
    const double width = (kit::Screen::main().size().width - 32) / 3;
    auto button = std::make_shared<kit::Button>(kit::Rect{0, 0, width, kButtonHeight});
    // One fill serves every button.
    static const graphics::Image fill = UIImageFillColor::imageWithFillColor(kButtonColor);
    button->setBackgroundImage(fill);
    button->setTitle(series.seriesName().str());
    button->setTitleColor(kTitleColor);
    button->titleLabel()->setFont(graphics::Font::system(15));
    // The cell owns its buttons, so it outlives every tap they send.
    button->addAction(
        kit::ControlEvent::TouchUpInside, [this](kit::Control& control) { clickCompetencyButton(control); }, this);
    return button;
}

void LumoThemeSearchCell::clickCompetencyButton(kit::Control& button)
{
    auto* tapped = dynamic_cast<kit::Button*>(&button);
    const auto index = static_cast<std::size_t>(button.tag());
    // The locked pointer keeps the delegate alive until the call returns.
    auto owner = delegate();
    if (!owner || !tapped || button.tag() < 0 || index >= themeSeriesInfos_.size())
        return;
    owner->didClickThemeSearchCellButton(*tapped, themeSeriesInfos_[index]);
}
