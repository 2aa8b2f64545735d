/*
 * Builds a row of tabs and moves the selection between them. Each tab's tag is its position in the
 * titles, and setIndex compares these tags with the wanted index to restyle the whole row. A tap
 * reaches clickPlatButton, which calls the owner's callback and then setIndex.
 */
#include "ui/lists/LumoSectionHeaderSegmentedView.h"

#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIViewFrame.h"

LumoSectionHeaderSegmentedView::LumoSectionHeaderSegmentedView()
    : kit::View(kit::Rect{0, 0, 0, LumoSectionHeaderSegmentedButton::kHeight})
{
}

std::shared_ptr<LumoSectionHeaderSegmentedView> LumoSectionHeaderSegmentedView::initWithTitles(
    const std::vector<std::string>& titles)
{
    auto row = std::make_shared<LumoSectionHeaderSegmentedView>();
    double x = 0;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        auto button = LumoSectionHeaderSegmentedButton::initWithTitle(titles[i]);
        UIViewFrame::setOrigin(*button, {x, 0});
        button->setTag(int(i));
        // The tabs need the row as a shared_ptr target, so they are added here and not in the
        // constructor.
        button->addTarget(row, &LumoSectionHeaderSegmentedView::clickPlatButton, kit::ControlEvent::TouchUpInside);
        row->addSubview(button);
        row->buttons_.push_back(button);
        x += UIViewFrame::width(*button);
    }
    UIViewFrame::setWidth(*row, x);
    if (!titles.empty())
        row->setIndex(0);
    return row;
}

void LumoSectionHeaderSegmentedView::setIndex(long long index)
{
    index_ = index;
    for (const auto& button : buttons_) {
        const bool selected = button->tag() == index;
        button->customTitleLabel()->setTextColor(
            selected ? LumoKitStyle::themeColor() : LumoKitStyle::kSecondaryTextColor);
        button->lineView()->setHidden(!selected);
    }
}

void LumoSectionHeaderSegmentedView::clickPlatButton(kit::Control& button)
{
    if (button.tag() == index_ || !clickButtonAtIndex)
        return;
    // A copy: the callback may replace itself.
    const auto callback = clickButtonAtIndex;
    // During the callback index() still gives the former tab, and a setIndex call made there is
    // overridden by the tapped tab.
    callback(button.tag());
    setIndex(button.tag());
}
