#pragma once

// Red badges on the items of a tab bar: a 9 x 9 LumoNotificationRedPointView added to the bar
// at the top right of the item's icon, tagged kBadgeTagBase + item index. A badge fades in when
// drawn and fades out (leaving the bar 0.3 seconds later) when removed; drawing and removing
// again while it fades leaves the item in the state last asked for. Indexes at or beyond the
// number of items are ignored. Stateless; the bar belongs to the main thread.
#include "platform/kit/TabBar.h"

class UITabBarRedPoint {
public:
    static constexpr int kBadgeTagBase = 888;
    static constexpr double kBadgeSize = 9;

    // Puts a badge on the item unless it has one (one that is fading out comes back).
    static void drawRedPointWithItemIndex(kit::TabBar& tabBar, long index);
    static void hideBadgeOnItemIndex(kit::TabBar& tabBar, long index);
    // Fades the item's badges out.
    static void removeBadgeOnItemIndex(kit::TabBar& tabBar, long index);
    // YES when the index is not an item's, or the item carries a badge (fading ones included).
    static bool checkItemsRedPointWithIndex(const kit::TabBar& tabBar, long index);
};
