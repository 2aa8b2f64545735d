#pragma once

// The buttons of every navigation bar, made from a type number. The numbers are the system's
// shared vocabulary: screens ask for buttons by number and tell the taps apart by number, so
// the table in initWithType is fixed. An item's look is a custom view, a button whose tag is
// the type (the back button's is 1); the tag is the only record of the type.
//
// Taps reach the item's delegate, held weakly, through one call carrying the type. The back
// item (type 1) goes to clickBackBarButtonItem when the delegate answers it; otherwise it pops
// the delegate screen's navigation stack, or dismisses the screen when it is alone in its
// stack. A released delegate leaves the item inert.
#include "platform/kit/BarButtonItem.h"
#include "platform/kit/Button.h"
#include "platform/kit/ViewController.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LumoBarButtonItemDelegate {
public:
    virtual ~LumoBarButtonItemDelegate() = default;
    // A tap on any item but the back item; the type is the button's tag.
    virtual void clickBarButtonItem(kit::Button& /*item*/, unsigned long /*type*/) {}
    // A tap on the back item, when answersClickBackBarButtonItem says so.
    virtual void clickBackBarButtonItem(kit::Button& /*item*/) {}
    virtual bool answersClickBackBarButtonItem() const { return false; }
};

class LumoBarButtonItem : public kit::BarButtonItem {
public:
    using Items = std::vector<std::shared_ptr<kit::BarButtonItem>>;

    // The object an item reports to, held weakly: any object adopting the delegate interface,
    // and when it is a screen, the screen the back item pops or dismisses.
    class DelegateRef {
    public:
        DelegateRef() = default;
        DelegateRef(std::nullptr_t) {}
        template <class T>
        DelegateRef(const std::shared_ptr<T>& object)
            : delegate_(std::dynamic_pointer_cast<LumoBarButtonItemDelegate>(object))
            , screen_(std::dynamic_pointer_cast<kit::ViewController>(object))
        {
        }

        std::shared_ptr<LumoBarButtonItemDelegate> delegate() const { return delegate_.lock(); }
        std::shared_ptr<kit::ViewController> screen() const { return screen_.lock(); }

    private:
        std::weak_ptr<LumoBarButtonItemDelegate> delegate_;
        std::weak_ptr<kit::ViewController> screen_;
    };

    // The items of the types, left to right, each after a fixed space: 0 wide for a single type
    // and -10 for several (the items drawn closer to the edge and to one another). A type
    // without an item adds its space alone.
    static Items barButtonItemsWithTypes(const std::vector<long>& types, const DelegateRef& delegate);
    // [fixed space of width space - 15, the item of the type]; the space alone for a type
    // without an item.
    static Items barButtonItemsWithType(unsigned long type, const DelegateRef& delegate, long space);

    // The item of the type table; null for 0, 3 and above 38. Type 4 is a plain fixed space of
    // width 0.
    static std::shared_ptr<kit::BarButtonItem> initWithType(unsigned long type);
    // A text item: the localised text in white, system font 15, on a button 10 points wider
    // than the text and 30 high.
    static std::shared_ptr<LumoBarButtonItem> initWithType(unsigned long type, const std::string& title);
    // An image item on a button as large as the bundle image, with a small reminder dot just
    // outside its top-right corner when asked for.
    static std::shared_ptr<LumoBarButtonItem> initWithTypeImageName(
        unsigned long type, std::string_view imageName, bool isWithDot = false);
    // The back item: "form_back" on an 18 x 44 button, tag 1.
    static std::shared_ptr<LumoBarButtonItem> initBackBarButtonItem();

    // What a tap on the item's button does.
    void clickBarButtonItem(kit::Button& sender);

    const DelegateRef& delegate() const { return delegate_; }
    void setDelegate(DelegateRef delegate) { delegate_ = std::move(delegate); }

    // The button the item shows.
    std::shared_ptr<kit::Button> button() const;

private:
    LumoBarButtonItem() = default;
    // Makes an item around a button whose taps come back to it.
    static std::shared_ptr<LumoBarButtonItem> withButton(const std::shared_ptr<kit::Button>& button, unsigned long type);

    DelegateRef delegate_;
};
