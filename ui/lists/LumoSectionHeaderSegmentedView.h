#pragma once

// The row of text tabs a section header can carry: one LumoSectionHeaderSegmentedButton per
// title, side by side from x 0, the row as wide as its tabs and 42 high. The first tab starts
// selected. A tap on another tab calls clickButtonAtIndex with its index and then selects it;
// a tap on the selected tab, or any tap while no callback is set, changes nothing.
#include "ui/lists/LumoSectionHeaderSegmentedButton.h"

#include "platform/kit/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class LumoSectionHeaderSegmentedView : public kit::View {
public:
    LumoSectionHeaderSegmentedView();

    static std::shared_ptr<LumoSectionHeaderSegmentedView> initWithTitles(const std::vector<std::string>& titles);

    const std::vector<std::shared_ptr<LumoSectionHeaderSegmentedButton>>& buttons() const { return buttons_; }
    long long index() const { return index_; }
    // The selected tab gets its title in the theme colour and its line; the others grey, no line.
    // An index without a tab leaves every tab unselected.
    void setIndex(long long index);

    std::function<void(long long)> clickButtonAtIndex;

    // The tap action of every tab.
    void clickPlatButton(kit::Control& button);

private:
    std::vector<std::shared_ptr<LumoSectionHeaderSegmentedButton>> buttons_;
    long long index_ = 0;
};
