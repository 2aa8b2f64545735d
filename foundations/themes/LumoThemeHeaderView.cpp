/*
 * Lays out a section header whose height follows its title. The constructor starts at the initial
 * height and hands over to setupWithTitle, which makes the bar and the label on its first call
 * only and updates the same two on later calls. It can therefore be called again with another
 * title without stacking up views.
 */
#include "foundations/themes/LumoThemeHeaderView.h"

#include "ui/views/LumoKitStyle.h"
#include "ui/views/UILabelResize.h"

#include "platform/kit/Label.h"
#include "platform/kit/LayoutConstraint.h"
#include "platform/kit/Screen.h"

namespace {

constexpr graphics::Color kTitleColor = graphics::Color::rgb(51, 51, 51);
constexpr double kTitleFontSize = 16;
// Room kept at the right of the title.
constexpr double kTitleRightRoom = 24;

} // namespace

LumoThemeHeaderView::LumoThemeHeaderView(std::string_view title)
    : kit::View(kit::Rect(0, 0, kit::Screen::main().size().width, kInitialHeight))
{
    setBackgroundColor(graphics::Color::white());
    setupWithTitle(title);
}

std::shared_ptr<LumoThemeHeaderView> LumoThemeHeaderView::initWithTitle(std::string_view title)
{
    return std::make_shared<LumoThemeHeaderView>(title);
}

void LumoThemeHeaderView::setupWithTitle(std::string_view title)
{
    const double width = kit::Screen::main().size().width;
    if (!barView_) {
        barView_ = std::make_shared<kit::View>(kit::Rect(0, 0, kBarWidth, kBarHeight));
        addSubview(barView_);
        // The bar hangs on constraints to the header, not on a fixed frame, so it stays centred
        // when the height changes below.
        barView_->makeConstraints([this](kit::ConstraintMaker& make) {
            make.left().equalTo(*this);
            make.centerY().equalTo(*this);
            make.width().equalTo(kBarWidth);
            make.height().equalTo(kBarHeight);
        });
    }
    barView_->setBackgroundColor(LumoKitStyle::themeColor());

    if (!titleLabel_) {
        titleLabel_ = std::make_shared<kit::Label>();
        addSubview(titleLabel_);
    }
    const auto font = graphics::Font::system(kTitleFontSize);
    titleLabel_->setText(std::string(title));
    titleLabel_->setFont(font);
    titleLabel_->setTextColor(kTitleColor);
    titleLabel_->setBackgroundColor(graphics::Color::clear());
    titleLabel_->setTextAlignment(kit::TextAlignment::Left);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setLineBreakMode(kit::LineBreakMode::WordWrap);
    // On a screen 320 wide the title wraps at 320 - 7.5 - 24 = 288.5.
    const kit::Size size = UILabelResize::measuredSize(title, width - kBarWidth - kTitleRightRoom, font);
    titleLabel_->setFrame({kTitleLeft, kTitleTop, size.width, size.height});

    // The label must have its frame by now: a title 20 high ends at 32, making the header 44 high.
    setFrame({frame().origin, {width, titleLabel_->frame().maxY() + kTitleTop}});
    setNeedsLayout();
}
