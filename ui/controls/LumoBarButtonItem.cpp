/*
 * Makes navigation bar items from type numbers and routes their taps. A number is looked up in
 * entryForType, which gives the kind of item and its text or image name; initWithType builds the
 * matching button, and withButton wraps it in an item, stores the number as the button's tag and
 * connects the tap. barButtonItemsWithType then attaches the delegate and puts a fixed space in
 * front. A tap returns through clickBarButtonItem, which reads the tag to choose between the
 * delegate's calls and the default navigation.
 */
#include "ui/controls/LumoBarButtonItem.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

#include <limits>

namespace {

constexpr unsigned long kBackType = 1;
constexpr double kTextFontSize = 15;

enum class Kind { None, Back, Space, Text, Image };

struct TypeEntry {
    Kind kind;
    const char* content; // the text or the image name
};

// The system-wide table of bar-button types.
TypeEntry entryForType(unsigned long type)
{
    // These nine numbers share one picture; their taps still differ, because the tag keeps the
    // number asked for.
    if (type >= 17 && type <= 25)
        return {Kind::Image, "course_search"};
    switch (type) {
    case 1: return {Kind::Back, nullptr};
    case 2: return {Kind::Image, "form_close"};
    case 4: return {Kind::Space, nullptr};
    case 5: return {Kind::Text, "取消"};
    case 6: return {Kind::Text, "确定"};
    case 7: return {Kind::Text, "班级介绍"};
    case 8: return {Kind::Text, "统计"};
    case 9: return {Kind::Text, "规则"};
    case 10: return {Kind::Text, "目录"};
    case 11: return {Kind::Text, "更多闯关"};
    case 12: return {Kind::Text, "反馈"};
    case 13: return {Kind::Text, "发送"};
    case 14: return {Kind::Text, "删除"};
    case 15: return {Kind::Text, "保存"};
    case 16: return {Kind::Text, "保存"};
    case 26: return {Kind::Text, "分享"};
    case 27: return {Kind::Image, "details_bk"};
    case 28: return {Kind::Image, "group_open"};
    case 29: return {Kind::Image, "editMore"};
    case 30: return {Kind::Image, "ranking_sorting"};
    case 31: return {Kind::Image, "icon_close"};
    case 32: return {Kind::Text, "切换图库"};
    case 33: return {Kind::Image, "btn_scan_bg"};
    case 34: return {Kind::Text, "签到历史"};
    // Types 35 and 37 show the same picture as the back item but are ordinary image items: their
    // taps go to the delegate's clickBarButtonItem and never navigate by themselves.
    case 35: return {Kind::Image, "form_back"};
    case 36: return {Kind::Text, "筛选"};
    case 37: return {Kind::Image, "form_back"};
    case 38: return {Kind::Image, "work_icon_more"};
    default: return {Kind::None, nullptr};
    }
}

} // namespace

LumoBarButtonItem::Items LumoBarButtonItem::barButtonItemsWithTypes(
    const std::vector<long>& types, const DelegateRef& delegate)
{
    // One type gives 15 - 15 = 0 and several give 5 - 15 = -10; the types {1, 34} yield four
    // items: space, back, space, text.
    const long space = types.size() < 2 ? 15 : 5;
    Items items;
    for (long type : types) {
        // A negative number names no type, as any number above the table does.
        const unsigned long number = type < 0 ? 0 : static_cast<unsigned long>(type);
        for (auto& item : barButtonItemsWithType(number, delegate, space))
            items.push_back(std::move(item));
    }
    return items;
}

LumoBarButtonItem::Items LumoBarButtonItem::barButtonItemsWithType(
    unsigned long type, const DelegateRef& delegate, long space)
{
    auto item = initWithType(type);
    // Type 4 yields a plain space and an unknown type yields null; the cast gives null for both,
    // so only items built around a button get a delegate.
    if (auto own = std::dynamic_pointer_cast<LumoBarButtonItem>(item))
        own->setDelegate(delegate);
    // The width of current systems (7.0 and later).
    Items items{kit::BarButtonItem::fixedSpace(double(space - 15))};
    // A missing item ends the list, as an array literal ends at its first missing element.
    if (item)
        items.push_back(std::move(item));
    return items;
}

std::shared_ptr<kit::BarButtonItem> LumoBarButtonItem::initWithType(unsigned long type)
{
    const TypeEntry entry = entryForType(type);
    switch (entry.kind) {
    case Kind::None:
        return nullptr;
    case Kind::Back:
        return initBackBarButtonItem();
    case Kind::Space:
        return kit::BarButtonItem::fixedSpace(0);
    case Kind::Text: {
        auto item = initWithType(type, entry.content);
        if (type == 34)
            item->setTintColor(graphics::Color::white());
        return item;
    }
    case Kind::Image:
        return initWithTypeImageName(type, entry.content);
    }
    return nullptr;
}

std::shared_ptr<LumoBarButtonItem> LumoBarButtonItem::initWithType(unsigned long type, const std::string& title)
{
    const std::string text = LumoLocalizedString::localized(title);
    // The label below gets this same font, since the button's width comes from measuring with it.
    const graphics::Font font = graphics::Font::system(kTextFontSize);
    // The width a self-sizing label of the text would take at the screen's width.
    const double width = graphics::TextMeasurer::boundingSize(text, font,
        {kit::Screen::main().size().width, double(std::numeric_limits<float>::max())})
                             .width;
    auto button = std::make_shared<kit::Button>(kit::Rect{0, 0, width + 10, 30}, kit::Button::Type::Custom);
    button->setTitle(text, kit::ControlStates::Normal);
    button->setTitleColor(graphics::Color::white(), kit::ControlStates::Normal);
    button->titleLabel()->setFont(font);
    return withButton(button, type);
}

std::shared_ptr<LumoBarButtonItem> LumoBarButtonItem::initWithTypeImageName(
    unsigned long type, std::string_view imageName, bool isWithDot)
{
    const graphics::Image image = LumoBundleImage::named(imageName);
    auto button = std::make_shared<kit::Button>(kit::Rect{{0, 0}, image.size()}, kit::Button::Type::Custom);
    button->setImage(image, kit::ControlStates::Normal);
    if (isWithDot) {
        const double width = button->frame().width();
        // On an image 24 wide the dot spans 23 to 29 across and -3 to 3 down, so it hangs over the
        // top right corner.
        auto dot = std::make_shared<kit::ImageView>(kit::Rect{width - 1, -3, 6, 6});
        dot->setImage(LumoBundleImage::named("Alumni-Circle_Remind_"));
        button->addSubview(dot);
    }
    return withButton(button, type);
}

std::shared_ptr<LumoBarButtonItem> LumoBarButtonItem::initBackBarButtonItem()
{
    const graphics::Image image = LumoBundleImage::named("form_back");
    auto button = std::make_shared<kit::Button>(kit::Rect{0, 0, 18, 44}, kit::Button::Type::Custom);
    button->setImage(image, kit::ControlStates::Normal);
    button->setImage(image, kit::ControlStates::Highlighted);
    return withButton(button, kBackType);
}

std::shared_ptr<LumoBarButtonItem> LumoBarButtonItem::withButton(
    const std::shared_ptr<kit::Button>& button, unsigned long type)
{
    // The constructor is private, so make_shared cannot call it.
    auto item = std::shared_ptr<LumoBarButtonItem>(new LumoBarButtonItem());
    button->setTag(static_cast<int>(type));
    // The item holds the button: the button reaches back to it weakly.
    std::weak_ptr<LumoBarButtonItem> weak = item;
    button->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control& sender) {
        if (auto self = weak.lock())
            self->clickBarButtonItem(static_cast<kit::Button&>(sender));
    });
    item->setCustomView(button);
    return item;
}

std::shared_ptr<kit::Button> LumoBarButtonItem::button() const
{
    // The cast is unchecked: it holds because withButton sets a kit::Button as the custom view,
    // and replacing that with another kind of view would break it.
    return std::static_pointer_cast<kit::Button>(customView());
}

void LumoBarButtonItem::clickBarButtonItem(kit::Button& sender)
{
    // The delegate or the navigation may drop the last other reference to this item during the
    // call, so it holds itself until it returns; the item must be owned by a shared_ptr.
    auto keep = shared_from_this();
    const auto delegate = delegate_.delegate();
    if (sender.tag() != int(kBackType)) {
        if (delegate)
            delegate->clickBarButtonItem(sender, static_cast<unsigned long>(sender.tag()));
        return;
    }
    if (delegate && delegate->answersClickBackBarButtonItem()) {
        delegate->clickBackBarButtonItem(sender);
        return;
    }
    // Reached when the delegate is gone or does not take back taps, or when the object is a screen
    // without the delegate interface; the two weak references are filled separately.
    const auto screen = delegate_.screen();
    if (!screen)
        return;
    // A sole controller has nothing beneath it to pop to, so its screen is dismissed; with three
    // in the stack one is popped, and without a navigation controller the tap does nothing.
    kit::NavigationController* navigation = screen->navigationController();
    if (navigation && navigation->viewControllers().size() == 1)
        screen->dismissViewController(true);
    else if (navigation)
        navigation->popViewController(true);
}
