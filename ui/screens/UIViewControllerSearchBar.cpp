/*
 * Gives a view controller that also derives from this class a search field and its editing state,
 * with the field, mask and flag kept as named properties instead of members. addSearchBar installs
 * the field and makes this object its delegate; from then on the edit events raise and drop the
 * flag and the mask. The cancel button reads the flag to choose between ending the edit and
 * popping the screen, while the search key hands over the text and then gives up the focus.
 */
#include "ui/screens/UIViewControllerSearchBar.h"

#include "ui/views/UIImageFillColor.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/kit/Application.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"

namespace {

constexpr unsigned long kCancelType = 5;
constexpr double kSearchBarHeight = 30;

template <typename T> T valueOr(const std::any& value, T fallback)
{
    // The pointer form of any_cast gives null for an empty value or another type, so an unset
    // property reads as the fallback instead of throwing.
    if (const T* stored = std::any_cast<T>(&value))
        return *stored;
    return fallback;
}

} // namespace

std::shared_ptr<kit::SearchBar> UIViewControllerSearchBar::searchBar() const
{
    return valueOr<std::shared_ptr<kit::SearchBar>>(valueForProperty(kSearchBarProperty), nullptr);
}

void UIViewControllerSearchBar::setSearchBar(std::shared_ptr<kit::SearchBar> searchBar)
{
    // Null is stored as an empty value, which the getter reads back as null.
    setValue(searchBar ? std::any(std::move(searchBar)) : std::any(), kSearchBarProperty);
}

std::shared_ptr<kit::Button> UIViewControllerSearchBar::maskButton() const
{
    return valueOr<std::shared_ptr<kit::Button>>(valueForProperty(kMaskButtonProperty), nullptr);
}

void UIViewControllerSearchBar::setMaskButton(std::shared_ptr<kit::Button> maskButton)
{
    setValue(maskButton ? std::any(std::move(maskButton)) : std::any(), kMaskButtonProperty);
}

bool UIViewControllerSearchBar::isSearching() const
{
    return valueOr<bool>(valueForProperty(kIsSearchingProperty), false);
}

void UIViewControllerSearchBar::setIsSearching(bool searching) { setValue(searching, kIsSearchingProperty); }

// A cast across to a sibling base, which needs the run-time type of the whole object, so a static
// cast would not do.
kit::ViewController* UIViewControllerSearchBar::screen() { return dynamic_cast<kit::ViewController*>(this); }

std::shared_ptr<kit::ViewController> UIViewControllerSearchBar::sharedScreen()
{
    kit::ViewController* controller = screen();
    return controller ? controller->shared_from_this() : nullptr;
}

void UIViewControllerSearchBar::addSearchBar()
{
    const auto controller = sharedScreen();
    if (!controller)
        return;
    auto bar = std::make_shared<kit::SearchBar>(kit::Rect{0, 0, kit::Screen::main().size().width, kSearchBarHeight});
    bar->setBackgroundColor(graphics::Color::clear());
    bar->setPlaceholder(LumoLocalizedString::localized("输入关键字"));
    // Shares ownership with the controller while pointing at this part of it, since this class has
    // no shared_ptr of its own.
    bar->setDelegate(std::shared_ptr<kit::SearchBarDelegate>(controller, this));
    kit::NavigationItem& item = controller->navigationItem();
    item.setTitleView(bar);
    // Moved only now, after the title view has been given the bar.
    setSearchBar(std::move(bar));
    item.setLeftBarButtonItems({});
    item.setHidesBackButton(true);
    item.setRightBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes({5, 4}, controller));
}

void UIViewControllerSearchBar::startSearchWithText(const std::string&) {}

void UIViewControllerSearchBar::hideKeyboard()
{
    if (const auto mask = maskButton())
        mask->removeFromSuperview();
    // Emptied so that the next edit can put up a new mask, and before the focus goes: if that
    // reports the end of editing, this method is entered again and finds no mask to remove.
    setMaskButton(nullptr);
    if (const auto bar = searchBar())
        bar->resignFirstResponder();
    if (const auto window = kit::Application::shared().keyWindow())
        window->endEditing(true);
}

void UIViewControllerSearchBar::clickMaskButton(kit::Control&) { hideKeyboard(); }

void UIViewControllerSearchBar::clickBarButtonItem(kit::Button&, unsigned long type)
{
    // Item 4, which addSearchBar also puts on the right, is ignored here.
    if (type != kCancelType)
        return;
    // The flag is not lowered here; searchBarTextDidEndEditing does that.
    if (isSearching()) {
        hideKeyboard();
        return;
    }
    if (kit::ViewController* controller = screen())
        if (kit::NavigationController* navigation = controller->navigationController())
            navigation->popViewController(true);
}

void UIViewControllerSearchBar::searchBarTextDidBeginEditing(kit::SearchBar&)
{
    // Set before the early return, so a repeated start still counts as searching.
    setIsSearching(true);
    // One mask, however often editing starts.
    if (maskButton())
        return;
    const kit::Size screenSize = kit::Screen::main().size();
    // On a 375 by 667 screen the mask starts at 64 and is 603 high.
    auto mask = std::make_shared<kit::Button>(
        kit::Rect{0, kMaskTop, screenSize.width, screenSize.height - kMaskTop}, kit::Button::Type::Custom);
    mask->setBackgroundImage(UIImageFillColor::imageWithFillColor(graphics::Color::black().withAlpha(0.2)));
    std::weak_ptr<kit::ViewController> weak = sharedScreen();
    // The raw this is valid only while the controller lives, so the weak reference is locked first
    // and held during the call.
    mask->addAction(kit::ControlEvent::TouchUpInside, [this, weak](kit::Control& sender) {
        if (const auto alive = weak.lock())
            clickMaskButton(sender);
    });
    if (kit::ViewController* controller = screen())
        if (kit::NavigationController* navigation = controller->navigationController())
            navigation->view()->addSubview(mask);
    setMaskButton(std::move(mask));
}

void UIViewControllerSearchBar::searchBarTextDidEndEditing(kit::SearchBar&)
{
    setIsSearching(false);
    hideKeyboard();
}

void UIViewControllerSearchBar::searchBarSearchButtonClicked(kit::SearchBar& searchBar)
{
    // The search gets the text before the field is emptied.
    startSearchWithText(searchBar.text());
    searchBar.setText({});
    searchBar.resignFirstResponder();
}
