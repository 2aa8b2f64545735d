/*
 * Lays out the reward card once, in the constructor, for the current screen width and coin name.
 * The coin name sets the button diameter, which sets the gaps, the grid and the position of the
 * button for other amounts below it. Taps pass through the two click methods to a weakly held
 * delegate, with the amount carried in the button's tag. A later change of coin name or screen
 * width does not move what is already built.
 */
#include "foundations/comment/LumoRewardTableViewCell.h"

#include "ui/views/UILabelResize.h"

#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Screen.h"

#include <cmath>

namespace {

// Wide enough that an ordinary coin name is measured on one line.
constexpr double kRewardCellMeasureWidth = 1000;

// Empty when the first page configuration or its organisation part is absent.
std::string rewardCellCoinName()
{
    const auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
    return firstPage && firstPage->orgConfig ? firstPage->orgConfig->coinName.str() : std::string();
}

} // namespace

double LumoRewardTableViewCell::buttonDiameterForCoinName(const std::string& coinName)
{
    const double width
        = UILabelResize::measuredSize(coinName, kRewardCellMeasureWidth, graphics::Font::system(kAmountFontSize)).width;
    // The result jumps at the limit: a name 64.9 points wide gives 65, one of 65 gives 75, and one
    // of 70.4 gives 80.
    return width < kMinimumDiameter ? kMinimumDiameter : std::trunc(width + 10);
}

LumoRewardTableViewCell::LumoRewardTableViewCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier))
{
    const double screenWidth = kit::Screen::main().bounds().width();
    setFrame({0, 0, screenWidth, kHeight});
    contentView()->setFrame(bounds());
    setBackgroundColor(graphics::Color::clear());
    contentView()->setBackgroundColor(graphics::Color::clear());
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);

    // Added first so that the hint and the buttons, its siblings in the content view, are drawn
    // over it.
    cardView_ = std::make_shared<kit::View>(kit::Rect{kCardInset, 0, screenWidth - 2 * kCardInset, kHeight});
    cardView_->setBackgroundColor(graphics::Color::white());
    cardView_->layer().setCornerRadius(kCardCornerRadius);
    contentView()->addSubview(cardView_);

    const auto hintFont = graphics::Font::system(kHintFontSize);
    const std::string hint = LumoLocalizedString::localized("-- 鼓励一下,期待作者有更多好的内容 --");
    const auto hintSize = UILabelResize::measuredSize(hint, screenWidth, hintFont);
    hintLabel_ = std::make_shared<kit::Label>(
        kit::Rect{(screenWidth - hintSize.width) / 2, kHintTop, hintSize.width, hintSize.height});
    UILabelResize::setText(*hintLabel_, hint, hintFont, kHintColor, kit::TextAlignment::Center);
    contentView()->addSubview(hintLabel_);

    const std::string coinName = rewardCellCoinName();
    const double d = buttonDiameterForCoinName(coinName);
    // Three buttons leave four gaps. A 375-point screen with 65-point buttons gives (375 - 195) /
    // 4 = 45.
    const double gap = (screenWidth - 3 * d) / 4;
    for (int i = 0; i < kAmounts; ++i) {
        const int column = i % 3;
        const int row = i / 3;
        // With a gap of 45 and a diameter of 65 the columns start at x = 55, 160 and 265. Rows are
        // one and a half diameters apart, so they start at y = 70 and 167.5.
        auto button = std::make_shared<kit::Button>(
            kit::Rect{gap + 10 + column * (d + gap - 5), kGridTop + 1.5 * d * row, d, d});
        button->layer().setCornerRadius(d / 2);
        // The tag is the amount in coins, and the click handler and the delegate read it as such;
        // tags starting at 0 would reward one coin too few.
        button->setTag(i + 1);
        button->setTitle(
            LumoLocalizedString::fill(LumoLocalizedString::localized("%d个%@"), {std::to_string(i + 1), coinName}),
            kit::ControlStates::Normal);
        button->titleLabel()->setFont(graphics::Font::system(kAmountFontSize));
        button->setTitleColor(kAmountTitleColor, kit::ControlStates::Normal);
        button->setBackgroundColor(kAmountColor);
        // The action captures the cell as a bare pointer, so a button kept beyond the cell's life
        // must not be tapped.
        button->addAction(
            kit::ControlEvent::TouchUpInside,
            [this](kit::Control& sender) { clickrewardButton(static_cast<kit::Button&>(sender)); }, this);
        contentView()->addSubview(button);
        rewardButtons_.push_back(std::move(button));
    }

    // Placed under the second row, whose bottom is at 70 + 2.5 diameters. For a diameter of 65
    // that is 232.5, cut to 232, plus 32 gives y = 264; the button ends at 304, inside the
    // 315-point cell.
    otherButton_ = std::make_shared<kit::Button>(kit::Rect{(screenWidth - kOtherSize.width) / 2,
        std::floor(d + kGridTop + 1.5 * d) + kOtherGap, kOtherSize.width, kOtherSize.height});
    otherButton_->layer().setCornerRadius(3);
    otherButton_->setBackgroundColor(kOtherColor);
    otherButton_->addAction(
        kit::ControlEvent::TouchUpInside,
        [this](kit::Control& sender) { clickOtherCountBtn(static_cast<kit::Button&>(sender)); }, this);
    contentView()->addSubview(otherButton_);

    const double middle = kOtherSize.height / 2;
    auto icon = std::make_shared<kit::ImageView>(LumoBundleImage::named("jb_icon"));
    icon->setFrame({kOtherIconLeft, middle - kOtherIconSize.height / 2, kOtherIconSize.width, kOtherIconSize.height});
    // The icon, like the label below, takes no touches, so a tap on it reaches the button.
    icon->setUserInteractionEnabled(false);
    otherButton_->addSubview(icon);

    const auto titleFont = graphics::Font::boldSystem(kOtherLabelFontSize);
    const std::string title = LumoLocalizedString::localized("其他数额");
    const auto titleSize = UILabelResize::measuredSize(title, kOtherSize.width, titleFont);
    titleLabel_ = std::make_shared<kit::Label>(
        kit::Rect{kOtherLabelLeft, middle - titleSize.height / 2, titleSize.width, titleSize.height});
    UILabelResize::setText(*titleLabel_, title, titleFont, graphics::Color::white(), kit::TextAlignment::Left);
    titleLabel_->setUserInteractionEnabled(false);
    otherButton_->addSubview(titleLabel_);
}

void LumoRewardTableViewCell::clickrewardButton(kit::Button& button)
{
    // Locking keeps the delegate alive for the whole call. If it is gone or does not answer this
    // event, the tap does nothing.
    if (auto delegate = delegate_.lock(); delegate && delegate->respondsToClickRewardButton())
        delegate->rewardTableViewCell(*this, button, button.tag());
}

void LumoRewardTableViewCell::clickOtherCountBtn(kit::Button& button)
{
    if (auto delegate = delegate_.lock(); delegate && delegate->respondsToClickOtherButton())
        delegate->rewardTableViewCellClickOtherButton(*this, button);
}
