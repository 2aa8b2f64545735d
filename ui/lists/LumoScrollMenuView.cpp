/*
 * Lays out one button per menu entry in a scrolling strip and keeps the choice, the title styles
 * and the scroll position in step. The constructor sets up the scroll view first, because
 * createMenuButtons fills it. A button's tag is its index in buttons_ and menuInfos_ alike, and
 * tap handling and sliding rely on that match. Taps and choices made in code both pass through
 * selectButtonAtIndex, which restyles the titles and then slides the strip; only clickMenuButton
 * goes on to the delegate. The gap worked out during layout stays in gap_, since sliding needs it
 * again.
 */
#include "ui/lists/LumoScrollMenuView.h"

#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

#include <algorithm>
#include <vector>

namespace {
// The strip's height scales with the screen: 38 on a 320-wide screen, 76 on a 640-wide one.
constexpr double kHeightPer320 = 38;
constexpr double kFirstX = 12;
constexpr double kGap = 6;
constexpr double kTitleMeasureWidth = 500;
constexpr double kTitleExtraWidth = 14;
constexpr double kTitleHeight = 21;
constexpr double kChosenFontSize = 16;
constexpr double kOtherFontSize = 13;
constexpr double kChosenCornerRadius = 4;
constexpr double kHintWidth = 15;
constexpr double kFirstItemTarget = -20;
// A title ends half its extra width inside its button: a button that ends this far before the
// right edge keeps its title clear of the hint.
constexpr double kClearOfHint = kHintWidth - kTitleExtraWidth / 2;

// The gap between items. When they do not fit the strip, the gaps widen evenly so that the items
// showing at rest end clear of the hint and the next one starts at the right edge, out of view:
// no title is cut there, and the hint tells that more follow.
double gapForWidths(const std::vector<double>& widths, double width)
{
    // Totals the content as createMenuButtons lays it out at the normal gap: 12 before the first
    // item, 6 after each item and 6 more at the end.
    double content = kFirstX + kGap;
    for (double w : widths)
        content += w + kGap;
    if (content <= width)
        return kGap;
    double shown = 0;
    std::size_t count = 0;
    // Counts the leading items that fit when each is followed by a gap of at least 8. For five
    // 90-wide items on a 375-wide strip, three need 12 + 270 + 24 = 306 and four would need 404,
    // so the count is 3.
    while (count < widths.size()
        && kFirstX + shown + widths[count] + double(count + 1) * kClearOfHint <= width) {
        shown += widths[count];
        ++count;
    }
    // With every item counted there is no next one to push past the edge, and a count of zero
    // would divide by zero below.
    if (count == 0 || count == widths.size())
        return kGap;
    // Shares the rest of the width among the counted items: (375 - 12 - 270) / 3 = 31 puts them at
    // 12, 133 and 254, and the fourth at exactly 375.
    return std::max(kGap, (width - kFirstX - shown) / double(count));
}
} // namespace

LumoScrollMenuView::LumoScrollMenuView(MenuInfos menuInfos)
    : menuInfos_(std::move(menuInfos))
{
    const double width = kit::Screen::main().size().width;
    const double height = width * kHeightPer320 / 320;
    UIViewFrame::setSize(*this, {width, height});
    kit::View::setBackgroundColor(graphics::Color::white());

    scrollView_ = std::make_shared<LumoScrollView>(kit::Rect{0, 0, width, height});
    UIViewFrame::setPosition(*scrollView_, {width / 2, 0}, {0.5, 0});
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setUserInteractionEnabled(true);
    scrollView_->setBounces(false);
    scrollView_->setScrollsToTop(false);
    addSubview(scrollView_);

    auto hint = std::make_shared<kit::ImageView>(LumoBundleImage::named("form_tab"));
    UIViewFrame::setSize(*hint, {kHintWidth, height});
    UIViewFrame::setPosition(*hint, {UIViewFrame::width(*scrollView_), 0}, {1, 0});
    addSubview(hint);

    auto line = LumoLineView::initWithSize({width, LumoKitStyle::kLineThickness}, LumoKitStyle::kLineColor);
    UIViewFrame::setPosition(*line, {0, height}, {0, 1});
    line->setTag(kLineTag);
    addSubview(line);

    scrollView_->setContentSize({width, height});
    // Although the method is virtual, a call from the constructor runs this class's version, not
    // an override in a derived class.
    createMenuButtons();
}

void LumoScrollMenuView::createMenuButtons()
{
    // Walks a copy, because removeFromSuperview takes views out of the scroll view's own list.
    for (const auto& subview : std::vector(scrollView_->subviews()))
        subview->removeFromSuperview();
    buttons_.clear();

    const double height = UIViewFrame::height(*this);
    std::vector<double> widths;
    for (const auto& info : menuInfos_) {
        // A null entry still gets a button, with an empty title, so that buttons and entries keep
        // the same indices.
        buttons_.push_back(buttonWithTitle(info ? info->name.str() : std::string()));
        widths.push_back(UIViewFrame::width(*buttons_.back()));
    }
    gap_ = gapForWidths(widths, UIViewFrame::width(*this));
    double x = kFirstX;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        auto& button = buttons_[i];
        UIViewFrame::setPosition(*button, {x, height / 2}, {0, 0.5});
        button->setTag(static_cast<int>(i));
        scrollView_->addSubview(button);
        x += widths[i] + gap_;
    }
    // x already includes the gap after the last item. Five 90-wide items with gaps of 31 give 12 +
    // 5 * 121 + 6 = 623.
    const double contentWidth = x + kGap;

    // Set here as well, because selectButtonAtIndex returns early when the menu is empty.
    selectedIndex_ = 0;
    selectButtonAtIndex(0);
    canTouch_ = true;
    scrollView_->setContentSize({contentWidth, height});
}

std::shared_ptr<kit::Button> LumoScrollMenuView::buttonWithTitle(std::string_view title)
{
    // Measuring at the larger, chosen size lets the title fit at both sizes, so the layout need
    // not change when the choice moves.
    const auto font = graphics::Font::system(kChosenFontSize);
    auto label = UILabelResize::initResizeLabelWithText(title, kTitleMeasureWidth, font, false);
    UIViewFrame::setSize(*label, {UIViewFrame::width(*label) + kTitleExtraWidth, kTitleHeight});

    auto button = std::make_shared<kit::Button>(kit::Rect{0, 0, UIViewFrame::width(*label), UIViewFrame::height(*this)});
    // The lambda holds a raw this pointer, so it is bound to a weak lifetime token; no shared_ptr
    // owns the view yet while the constructor runs.
    button->addAction(kit::ControlEvent::TouchUpInside,
        foundation::bindWeak(lifetime().weak(), [this](kit::Control& sender) {
            clickMenuButton(static_cast<kit::Button&>(sender));
        }),
        this);

    UIViewFrame::setPosition(*label, {UIViewFrame::width(*button) / 2, UIViewFrame::height(*button) / 2}, {0.5, 0.5});
    UILabelResize::setText(*label, title, font, kTitleColor, kit::TextAlignment::Center);
    label->setTag(kTitleTag);
    button->addSubview(label);
    return button;
}

graphics::Color LumoScrollMenuView::chosenTitleColor() const
{
    return btnTitleColor_.value_or(LumoKitStyle::themeColor());
}

void LumoScrollMenuView::setBtnTitleColor(graphics::Color color)
{
    btnTitleColor_ = color;
    setBtnTitleColorAtIndex(selectedIndex_, color);
}

void LumoScrollMenuView::selectButtonAtIndex(long index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= buttons_.size())
        return;
    selectedIndex_ = index;
    setBtnTitleColorAtIndex(index, chosenTitleColor());
    slideMenuAtButton(*buttons_[static_cast<std::size_t>(index)]);
}

// Goes through all buttons, so the former choice is reset without having been remembered. An index
// without a button leaves every title in the unchosen style.
void LumoScrollMenuView::setBtnTitleColorAtIndex(long index, graphics::Color titleColor)
{
    for (std::size_t j = 0; j < buttons_.size(); ++j) {
        auto* label = dynamic_cast<kit::Label*>(buttons_[j]->viewWithTag(kTitleTag));
        if (!label)
            continue;
        if (static_cast<long>(j) == index) {
            label->setClipsToBounds(true);
            label->layer().setCornerRadius(kChosenCornerRadius);
            label->setTextColor(titleColor);
            label->setFont(graphics::Font::system(kChosenFontSize));
        } else {
            label->setTextColor(kTitleColor);
            label->setFont(graphics::Font::system(kOtherFontSize));
        }
    }
}

void LumoScrollMenuView::slideMenuAtButton(const kit::Button& button)
{
    const long tag = button.tag();
    if (tag < 0 || static_cast<std::size_t>(tag) >= buttons_.size())
        return;
    const auto t = static_cast<std::size_t>(tag);
    const double offset = scrollView_->contentOffset().x;
    const double width = UIViewFrame::width(*this);
    double target = 0;
    // The button's left edge, measured from the visible left edge, decides which neighbour to
    // reveal.
    if (UIViewFrame::x(button) - offset < width / 2) {
        if (t == 0) {
            target = kFirstItemTarget;
        } else {
            target = UIViewFrame::x(*buttons_[t - 1]);
            if (target > offset)
                return; // the previous item already shows
        }
    } else if (t + 1 < buttons_.size()) {
        // The next item and its gap come into view, its title clear of the hint.
        target = UIViewFrame::right(*buttons_[t + 1]) + gap_ - width;
        // With 90-wide items, gaps of 31 and a 375-wide strip at offset 0, choosing the third item
        // gives 465 + 31 - 375 = 121.
        if (target < offset)
            return; // the next item already shows
    } else {
        // Only a gap and 6 points of content follow the last item's right edge, so this asks for
        // the far end of the strip.
        target = UIViewFrame::right(button);
    }
    // The rectangle is as wide as the scroll view, so it is wholly visible only when the offset
    // equals target.
    scrollView_->scrollRectToVisible(
        {target, 0, UIViewFrame::width(*scrollView_), UIViewFrame::height(*this)}, true);
}

// The button must be one of buttons_, because its tag indexes menuInfos_ directly. The delegate is
// called last, when selectedIndex() already gives the new item.
void LumoScrollMenuView::clickMenuButton(kit::Button& button)
{
    if (!canTouch_ || button.tag() == selectedIndex_)
        return;
    selectedIndex_ = button.tag();
    selectButtonAtIndex(selectedIndex_);
    slideMenuAtButton(button);
    if (auto delegate = menuDelegate_.lock())
        delegate->clickMenuButton(button, type_, menuInfos_[static_cast<std::size_t>(selectedIndex_)]);
}
