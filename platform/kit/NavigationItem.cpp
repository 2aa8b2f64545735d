/*
 * Stores what a bar shows for one screen; each setter puts its new value in place before calling
 * changed(), so the callback reads the new state.
 */
#include "platform/kit/NavigationItem.h"

#include "platform/foundation/text/Strings.h"

namespace kit {

void NavigationItem::changed()
{
    // With no bar attached the callback is empty, and calling an empty std::function would throw.
    if (onChange_)
        onChange_();
}

void NavigationItem::setTitle(std::string title)
{
    title_ = foundation::shownText(title);
    changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view)
{
    titleView_ = std::move(view);
    changed();
}

void NavigationItem::setLeftBarButtonItems(Items items)
{
    left_ = std::move(items);
    changed();
}

void NavigationItem::setRightBarButtonItems(Items items)
{
    right_ = std::move(items);
    changed();
}

void NavigationItem::setBackBarButtonItem(std::shared_ptr<BarButtonItem> item)
{
    back_ = std::move(item);
    changed();
}

void NavigationItem::setHidesBackButton(bool hides)
{
    hidesBackButton_ = hides;
    changed();
}

} // namespace kit
