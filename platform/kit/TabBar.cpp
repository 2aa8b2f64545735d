/*
 * Shows a row of equally wide tabs and reports which one a touch ended on. Setting the items hooks
 * a change callback into each, builds one slot per item and fills the slots from the items; later
 * item, selection or tint changes only refill them. Items and slots share their indices, and the
 * selected index, when set, stays below the item count. The items are raw pointers owned elsewhere
 * and must stay alive until the bar has been given others or is gone. A tap does not change the
 * selection itself: the owner does that in its callback.
 */
#include "platform/kit/TabBar.h"

#include "platform/graphics/Context.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/TabBarItem.h"

#include <algorithm>

namespace kit {

// One tab: image over title, with a badge.
class TabBar::Slot : public View {
public:
    Slot()
    {
        // Slots take no touches, so the bar receives them and works out the index from the
        // position.
        setUserInteractionEnabled(false);
        title->setFont(graphics::Font::system(10));
        title->setTextAlignment(TextAlignment::Center);
        badge->setFont(graphics::Font::system(13));
        badge->setTextColor(Color::white());
        badge->setTextAlignment(TextAlignment::Center);
        badge->setBackgroundColor(Color::rgb(255, 59, 48));
        badge->setClipsToBounds(true);
        addSubview(image);
        addSubview(title);
        // Added last, so the badge lies over the image and the title.
        addSubview(badge);
    }

    void show(const TabBarItem& item, bool selected, Color tint)
    {
        // A selected item without a selected image keeps its normal one.
        const auto& picture = selected && !item.selectedImage().isNull() ? item.selectedImage() : item.image();
        image->setImage(picture);
        title->setText(item.title());
        const auto& attributes = item.titleAttributes(selected);
        // The font falls back from the current state to the normal state and then to size 10. The
        // colour skips the normal state and falls straight back to the tint.
        title->setFont(attributes.font.value_or(item.titleAttributes(false).font.value_or(graphics::Font::system(10))));
        title->setTextColor(attributes.color.value_or(tint));
        titleOffset = item.titlePositionAdjustment();
        badge->setText(item.badgeValue().value_or(""));
        // Only a missing value hides the badge; an empty text still shows one.
        badge->setHidden(!item.badgeValue());
        setNeedsLayout();
    }

    void layoutSubviews() override
    {
        const Rect b = bounds();
        const Size titleSize = title->sizeThatFits({});
        // The title sits 2 points above the bottom and the image is centred in what remains. In a
        // slot 49 high with a title 12 high, titleTop is 35 and an image 25 high starts at 5. The
        // title's offset is applied afterwards and does not move the image.
        const double titleTop = b.height() - 2 - titleSize.height;
        title->setFrame({(b.width() - titleSize.width) / 2 + titleOffset.x, titleTop + titleOffset.y, titleSize.width,
            titleSize.height});
        const Size imageSize = image->image().size();
        const double imageTop = std::max(0.0, (titleTop - imageSize.height) / 2);
        image->setFrame({(b.width() - imageSize.width) / 2, imageTop, imageSize.width, imageSize.height});
        const Size badgeSize = badge->sizeThatFits({});
        // A text 7 wide gives 17 and is raised to 18, which with the corner radius of 9 makes a
        // circle; a text 20 wide gives a pill of 30.
        const double badgeWidth = std::max(18.0, badgeSize.width + 10);
        badge->setFrame({b.width() / 2 + 6, 2, badgeWidth, 18});
        badge->layer().setCornerRadius(9);
    }

    std::string displayedText() const override { return title->text(); }

    std::shared_ptr<ImageView> image = std::make_shared<ImageView>();
    std::shared_ptr<Label> title = std::make_shared<Label>();
    std::shared_ptr<Label> badge = std::make_shared<Label>();
    Point titleOffset;
};

TabBar::TabBar() : View(Rect{0, 0, Screen::main().size().width, kHeight}) {}

TabBar::~TabBar()
{
    // The callbacks capture this bar, so items that outlive it must not keep them.
    for (TabBarItem* item : items_)
        item->setOnChange({});
}

void TabBar::setItems(std::vector<TabBarItem*> items)
{
    // The old items are unhooked before the new ones are hooked, so an item in both lists ends up
    // with a callback. Both old and new items are dereferenced here and must be alive and not
    // null.
    for (TabBarItem* item : items_)
        item->setOnChange({});
    items_ = std::move(items);
    for (TabBarItem* item : items_)
        item->setOnChange([this] { refresh(); });
    // The selection is kept by index, not by item: index 3 is dropped when only three items come
    // in.
    if (selected_ && *selected_ >= items_.size())
        selected_.reset();
    rebuild();
}

TabBarItem* TabBar::selectedItem() const { return selected_ ? items_[*selected_] : nullptr; }

void TabBar::setSelectedIndex(std::optional<std::size_t> index)
{
    // An index out of range is ignored, while an empty one clears the selection.
    if (index && *index >= items_.size())
        return;
    selected_ = index;
    refresh();
}

void TabBar::setBarTintColor(std::optional<Color> color)
{
    barTintColor_ = color;
    setNeedsDisplay();
}

void TabBar::setBackgroundImage(graphics::Image image)
{
    backgroundImage_ = std::move(image);
    setNeedsDisplay();
}

void TabBar::setShadowImage(std::optional<graphics::Image> image)
{
    shadowImage_ = std::move(image);
    setNeedsDisplay();
}

void TabBar::setUnselectedItemTintColor(std::optional<Color> color)
{
    unselectedTint_ = color;
    // The tint is held by the slots' labels, so they are refilled; the bar's own drawing does not
    // use it.
    refresh();
}

void TabBar::rebuild()
{
    for (const auto& slot : slots_)
        slot->removeFromSuperview();
    slots_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto slot = std::make_shared<Slot>();
        // Inserting at the slot's index keeps the slots at the bottom of the subviews, under any
        // other views added to the bar.
        insertSubview(slot, i);
        slots_.push_back(slot);
    }
    refresh();
    setNeedsLayout();
}

void TabBar::refresh()
{
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const bool selected = selected_ == i;
        slots_[i]->show(*items_[i], selected, selected ? tintColor() : unselectedTint_.value_or(Color::white(0.57)));
    }
}

Rect TabBar::slotFrame(std::size_t index) const
{
    // Guards the division below. With four items on a bar 320 wide, index 2 starts at 160.
    if (items_.empty())
        return {};
    const double width = bounds().width() / double(items_.size());
    return {width * double(index), 0, width, bounds().height()};
}

void TabBar::layoutSubviews()
{
    View::layoutSubviews();
    for (std::size_t i = 0; i < slots_.size(); ++i)
        slots_[i]->setFrame(slotFrame(i));
}

void TabBar::touchesEnded(const Touches& touches)
{
    const Point p = touches.front()->locationIn(this);
    if (!bounds().contains(p) || items_.empty())
        return;
    // At 170 on a bar 320 wide with four items, 170 / 80 is 2.125, so slot 2. The upper limit
    // catches a quotient that rounds up to the item count at the right edge. Only the place of
    // release counts, not where the touch began.
    const auto index = std::min(std::size_t(p.x / (bounds().width() / double(items_.size()))), items_.size() - 1);
    if (items_[index]->isEnabled() && onTap_)
        onTap_(index);
}

void TabBar::drawRect(graphics::Context& context, const Rect& rect)
{
    if (!backgroundImage_.isNull()) {
        context.drawImage(backgroundImage_, rect);
    } else {
        Color color = barTintColor_.value_or(Color::white(0.97));
        // Only the default colour is made translucent; a bar tint set by the owner keeps its own
        // alpha.
        if (translucent_ && !barTintColor_)
            color = color.withAlpha(0.94);
        context.setFillColor(color);
        context.fillRect(rect);
    }
    // Three cases: no value draws the default hairline inside the top edge, a null image draws no
    // line at all, and a real image is drawn just above the bar.
    if (shadowImage_) {
        if (!shadowImage_->isNull())
            context.drawImage(*shadowImage_, {rect.x(), rect.y() - shadowImage_->size().height, rect.width(), shadowImage_->size().height});
        return;
    }
    context.setFillColor(Color::white(0, 0.3));
    context.fillRect({rect.x(), rect.y(), rect.width(), 0.5});
}

std::string TabBar::stateDescription() const
{
    return selected_ ? "selected " + std::to_string(*selected_) : std::string("none selected");
}

} // namespace kit
