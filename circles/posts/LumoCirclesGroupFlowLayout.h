#pragma once

// The layout of the circle strip: 41 x 58 items in one sideways-scrolling row, 10 points apart,
// sections inset 20 points left and right. It is redone whenever the strip's bounds change; while
// preparing it notes the strip's width and the item width.
#include "platform/kit/lists/CollectionViewFlowLayout.h"

class LumoCirclesGroupFlowLayout {
public:
    static constexpr kit::Size kItemSize{41, 58};
    static constexpr double kSpacing = 10;
    static constexpr double kSideInset = 20;

    // The flow layout of the strip.
    static kit::CollectionViewFlowLayout layout();
    // Notes the strip's width and the item width (the strip calls it when its bounds change).
    void prepareLayout(double stripWidth);

    double collectionWidth = 0;
    double itemWidth = 0;
};
