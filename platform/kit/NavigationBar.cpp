/*
 * Draws a bar and lays out the title and button items of the view controller it currently shows.
 * show() hooks the bar to the controller's navigation item, so a change there runs reload(), which
 * rebuilds the item lists and subviews and asks for layout. layoutSubviews() then places the items
 * from both ends and fits the title between them. Colours, background image and title attributes
 * start from the shared appearance and can be set per bar afterwards.
 */
#include "platform/kit/NavigationBar.h"

#include "platform/graphics/Context.h"
#include "platform/kit/BarButtonItem.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewController.h"

#include <algorithm>

namespace kit {

NavigationBar::Appearance& NavigationBar::appearance()
{
    // One shared object, created at the first call and copied from by the constructor, so changing
    // it later affects only bars made afterwards.
    static Appearance look;
    return look;
}

NavigationBar::NavigationBar() : View(Rect{0, 0, Screen::main().size().width, kHeight}), titleLabel_(std::make_shared<Label>())
{
    const Appearance& look = appearance();
    barTintColor_ = look.barTintColor;
    backgroundImage_ = look.backgroundImage;
    opaqueBackground_ = backgroundImage_.isOpaque();
    translucent_ = look.translucent;
    titleAttributes_ = look.titleTextAttributes;
    if (look.tintColor)
        setTintColor(look.tintColor);
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setLineBreakMode(LineBreakMode::TruncateTail);
    setTitleTextAttributes(titleAttributes_);
    addSubview(titleLabel_);
}

double NavigationBar::margin() const { return bounds().width() >= 414 ? 20 : 16; }

void NavigationBar::setBarTintColor(std::optional<Color> color)
{
    barTintColor_ = color;
    setNeedsDisplay();
}

void NavigationBar::setBackgroundImage(graphics::Image image)
{
    const bool translucent = isTranslucent();
    backgroundImage_ = std::move(image);
    opaqueBackground_ = backgroundImage_.isOpaque();
    setNeedsDisplay();
    if (translucent != isTranslucent())
        translucencyDidChange();
}

void NavigationBar::setTranslucent(bool translucent)
{
    // isTranslucent() is compared before and after instead of the stored flag, so the superview is
    // laid out again only when the effective result changes.
    const bool before = isTranslucent();
    translucent_ = translucent;
    if (before != isTranslucent())
        translucencyDidChange();
}

void NavigationBar::translucencyDidChange()
{
    // Screens below the bar start under it or below it.
    setNeedsDisplay();
    if (View* parent = superview())
        parent->setNeedsLayout();
}

void NavigationBar::setShadowImage(std::optional<graphics::Image> image)
{
    shadowImage_ = std::move(image);
    setNeedsDisplay();
}

void NavigationBar::setTitleTextAttributes(TitleAttributes attributes)
{
    titleAttributes_ = std::move(attributes);
    titleLabel_->setFont(titleAttributes_.font.value_or(graphics::Font::boldSystem(17)));
    titleLabel_->setTextColor(titleAttributes_.color.value_or(Color::black()));
    setNeedsLayout();
}

void NavigationBar::show(const std::shared_ptr<ViewController>& controller, std::shared_ptr<BarButtonItem> back)
{
    // The former controller's item must stop calling this bar, or its changes would still reload
    // it.
    if (auto old = controller_.lock())
        old->navigationItem().setOnChange({});
    controller_ = controller;
    back_ = std::move(back);
    if (controller) {
        // Weak, because the callback is handed to the item and must not keep the bar alive.
        std::weak_ptr<View> weak = weak_from_this();
        controller->navigationItem().setOnChange([weak] {
            if (auto bar = weak.lock())
                static_cast<NavigationBar&>(*bar).reload();
        });
    }
    reload();
}

void NavigationBar::reload()
{
    // What the last reload put in is taken out first, so repeated calls do not pile up subviews.
    for (const auto& view : shown_)
        view->removeFromSuperview();
    shown_.clear();
    if (titleView_)
        titleView_->removeFromSuperview();
    titleView_.reset();
    left_.clear();
    right_.clear();

    auto controller = controller_.lock();
    if (!controller) {
        titleLabel_->setText({});
        setNeedsLayout();
        return;
    }
    NavigationItem& item = controller->navigationItem();
    titleLabel_->setText(item.title().empty() ? controller->title() : item.title());
    titleView_ = item.titleView();
    // The back button steps aside for any left item, even a fixed space.
    if (back_ && !item.hidesBackButton() && item.leftBarButtonItems().empty())
        left_.push_back(back_);
    for (const auto& i : item.leftBarButtonItems())
        left_.push_back(i);
    right_ = item.rightBarButtonItems();
    // Items without a view stay in left_ and right_, where layout still needs the fixed spaces.
    for (const auto* list : {&left_, &right_})
        for (const auto& i : *list)
            if (auto view = i->view()) {
                addSubview(view);
                shown_.push_back(view);
            }
    if (titleView_)
        addSubview(titleView_);
    titleLabel_->setHidden(titleView_ != nullptr);
    setNeedsLayout();
}

std::vector<std::shared_ptr<View>> NavigationBar::itemViews() const { return shown_; }

void NavigationBar::layoutSubviews()
{
    View::layoutSubviews();
    const double height = bounds().height();
    auto place = [&](View& view, double x) {
        // A view that already has a size keeps it; an empty one is measured for the bar's height.
        Size size = view.frame().size;
        if (size.isEmpty())
            size = view.sizeThatFits({0, height});
        view.setFrame({x, (height - size.height) / 2, size.width, size.height});
        return size.width;
    };
    // left and right close in on each other as items are placed, and what remains between them is
    // the title's room.
    double left = margin();
    for (const auto& item : left_) {
        if (item->systemItem() == BarButtonItem::SystemItem::FixedSpace) {
            left += item->width();
            continue;
        }
        if (auto view = item->view())
            left += place(*view, left) + kItemSpacing;
    }
    double right = bounds().width() - margin();
    for (const auto& item : right_) {
        if (item->systemItem() == BarButtonItem::SystemItem::FixedSpace) {
            right -= item->width();
            continue;
        }
        auto view = item->view();
        if (!view)
            continue;
        // The width is needed before placing, as right items are positioned by their far edge; the
        // first item ends up outermost.
        Size size = view->frame().size;
        if (size.isEmpty())
            size = view->sizeThatFits({0, height});
        right -= size.width;
        place(*view, right);
        right -= kItemSpacing;
    }
    // The title is centred on the bar, moved aside only as far as the items need.
    View& title = titleView_ ? *titleView_ : *titleLabel_;
    Size size = titleView_ ? titleView_->frame().size : titleLabel_->sizeThatFits({});
    const double room = std::max(0.0, right - left);
    size.width = std::min(size.width, room);
    double x = (bounds().width() - size.width) / 2;
    // On a 320 wide bar with left 100 and right 304, a 150 wide title would centre at 85 and is
    // moved to 100. The inner max keeps the upper bound of clamp() from falling below its lower
    // one, which the standard forbids.
    x = std::clamp(x, left, std::max(left, right - size.width));
    title.setFrame({x, (height - size.height) / 2, size.width, size.height});
}

void NavigationBar::drawRect(graphics::Context& context, const Rect& rect)
{
    // The background reaches up behind the status bar.
    const double statusBar = frame().minY();
    // With the bar at y 20 and a 44 high rect starting at 0, this runs from -20 with height 64.
    const Rect background{rect.x(), rect.y() - statusBar, rect.width(), rect.height() + statusBar};
    if (!backgroundImage_.isNull()) {
        context.drawImage(backgroundImage_, background);
    } else {
        Color color = barTintColor_.value_or(Color::white(0.97));
        // Only the default colour is thinned; a tint that was set is drawn with its own alpha.
        if (isTranslucent() && !barTintColor_)
            color = color.withAlpha(0.94);
        context.setFillColor(color);
        context.fillRect(background);
    }
    if (shadowImage_) {
        // An image that is set but null suppresses the line altogether; no image at all gives the
        // half-point hairline below.
        if (!shadowImage_->isNull())
            context.drawImage(*shadowImage_, {rect.x(), rect.maxY(), rect.width(), shadowImage_->size().height});
        return;
    }
    context.setFillColor(Color::white(0, 0.3));
    context.fillRect({rect.x(), rect.maxY() - 0.5, rect.width(), 0.5});
}

Color NavigationBar::colorBehindStatusBar() const
{
    if (!backgroundImage_.isNull() && backgroundImage_.pixelWidth() > 0 && backgroundImage_.pixelHeight() > 0) {
        // The mean of a few points along the top row, where the status bar's marks stand.
        constexpr int kSamples = 5;
        Color sum{0, 0, 0, 0};
        for (int i = 0; i < kSamples; ++i) {
            // Dividing by one less than the sample count puts the last sample on the last column:
            // a width of 101 reads 0, 25, 50, 75 and 100.
            const Color c = backgroundImage_.pixelAt((backgroundImage_.pixelWidth() - 1) * i / (kSamples - 1), 0);
            sum = {sum.red + c.red / kSamples, sum.green + c.green / kSamples, sum.blue + c.blue / kSamples,
                sum.alpha + c.alpha / kSamples};
        }
        return sum;
    }
    return barTintColor_.value_or(Color::white(0.97));
}

std::string NavigationBar::displayedText() const { return titleView_ ? std::string() : titleLabel_->text(); }

} // namespace kit
