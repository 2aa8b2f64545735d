#pragma once

// What a navigation bar shows for one screen: title or title view, left and right items, and
// the back item the next screen's bar shows. A bar showing the item follows its changes.
#include "platform/kit/BarButtonItem.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {

class View;

class NavigationItem {
public:
    using Items = std::vector<std::shared_ptr<BarButtonItem>>;

    // The item's own title (kept to a shown text's length); empty means the controller's title.
    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::shared_ptr<View>& titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<View> view);

    const Items& leftBarButtonItems() const { return left_; }
    void setLeftBarButtonItems(Items items);
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) { setLeftBarButtonItems(item ? Items{item} : Items{}); }
    const Items& rightBarButtonItems() const { return right_; }
    void setRightBarButtonItems(Items items);
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) { setRightBarButtonItems(item ? Items{item} : Items{}); }
    std::shared_ptr<BarButtonItem> leftBarButtonItem() const { return left_.empty() ? nullptr : left_.front(); }
    std::shared_ptr<BarButtonItem> rightBarButtonItem() const { return right_.empty() ? nullptr : right_.front(); }

    // Shown by the bar of the next screen in place of the default back button.
    const std::shared_ptr<BarButtonItem>& backBarButtonItem() const { return back_; }
    void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item);
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides);

    // Called after every change (the bar showing the item sets it).
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }
    // Tells the bar showing the item to show it again (its controller's title changed).
    void changed();

private:

    std::string title_;
    std::shared_ptr<View> titleView_;
    Items left_;
    Items right_;
    std::shared_ptr<BarButtonItem> back_;
    bool hidesBackButton_ = false;
    std::function<void()> onChange_;
};

} // namespace kit
