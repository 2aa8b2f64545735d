/*
 * Finds, adds and fades badges on a tab bar using nothing but the bar's own subviews: the tag,
 * base plus item index, is the only record of which item a badge belongs to. Drawing first looks
 * for that tag, then either shows the existing badge again or adds a new one.
 */
#include "ui/controls/UITabBarRedPoint.h"

#include "ui/controls/LumoNotificationRedPointView.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {
constexpr double kBadgeX = 0.54;
constexpr double kBadgeY = 0.15;

bool isItemIndex(const kit::TabBar& tabBar, long index)
{
    // The sign is tested first, since a negative index cast to size_t would become huge.
    return index >= 0 && static_cast<std::size_t>(index) < tabBar.items().size();
}

std::vector<std::shared_ptr<LumoNotificationRedPointView>> badgesOf(const kit::TabBar& tabBar, long index)
{
    // Collects owning pointers, so the caller's loop does not depend on the bar's subview list
    // staying unchanged.
    std::vector<std::shared_ptr<LumoNotificationRedPointView>> badges;
    for (const auto& subview : tabBar.subviews())
        if (subview->tag() == UITabBarRedPoint::kBadgeTagBase + index)
            if (auto badge = std::dynamic_pointer_cast<LumoNotificationRedPointView>(subview))
                badges.push_back(std::move(badge));
    return badges;
}

// Narrowed to single precision, then up to the next whole point.
double ceilInSinglePrecision(double value)
{
    // Single precision drops tiny excesses before rounding up: 100.0000001 becomes 100 and stays
    // 100, where the double would give 101.
    return std::ceil(static_cast<float>(value));
}
} // namespace

bool UITabBarRedPoint::checkItemsRedPointWithIndex(const kit::TabBar& tabBar, long index)
{
    if (!isItemIndex(tabBar, index))
        return true;
    for (const auto& subview : tabBar.subviews())
        if (subview->tag() == kBadgeTagBase + index)
            return true;
    return false;
}

void UITabBarRedPoint::drawRedPointWithItemIndex(kit::TabBar& tabBar, long index)
{
    if (!isItemIndex(tabBar, index))
        return;
    if (checkItemsRedPointWithIndex(tabBar, index)) {
        // Guards against dropping a badge asked for while the previous one fades out: that one
        // comes back when its fade-out ends.
        for (const auto& badge : badgesOf(tabBar, index))
            badge->showRedPoint();
        return;
    }
    removeBadgeOnItemIndex(tabBar, index);
    const double n = static_cast<double>(tabBar.items().size());
    const kit::Size bar = tabBar.bounds().size;
    // The badge starts 0.54 of the way into its item's share of the width. On a bar 375 wide with
    // 5 items, index 1 gives 375 * 1.54 / 5 = 115.5, so 116.
    const double x = ceilInSinglePrecision(bar.width * ((static_cast<double>(index) + kBadgeX) / n));
    const double y = ceilInSinglePrecision(bar.height * kBadgeY);
    auto badge = LumoNotificationRedPointView::initWithFrame({x, y, kBadgeSize, kBadgeSize});
    badge->setTag(kBadgeTagBase + static_cast<int>(index));
    // Half the side makes the square a circle.
    badge->layer().setCornerRadius(kBadgeSize / 2);
    tabBar.addSubview(badge);
}

void UITabBarRedPoint::removeBadgeOnItemIndex(kit::TabBar& tabBar, long index)
{
    if (!isItemIndex(tabBar, index))
        return;
    for (const auto& badge : badgesOf(tabBar, index))
        badge->removeRedPoint();
}

void UITabBarRedPoint::hideBadgeOnItemIndex(kit::TabBar& tabBar, long index)
{
    if (isItemIndex(tabBar, index))
        removeBadgeOnItemIndex(tabBar, index);
}
