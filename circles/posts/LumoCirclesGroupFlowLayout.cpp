/*
 * Builds the strip's flow layout from the fixed sizes without touching any instance, while the two
 * measured widths live in the owner's instance and are refreshed through prepareLayout().
 */
#include "circles/posts/LumoCirclesGroupFlowLayout.h"

kit::CollectionViewFlowLayout LumoCirclesGroupFlowLayout::layout()
{
    kit::CollectionViewFlowLayout layout;
    layout.scrollDirection = kit::CollectionViewFlowLayout::ScrollDirection::Horizontal;
    layout.itemSize = kItemSize;
    layout.minimumLineSpacing = kSpacing;
    layout.minimumInteritemSpacing = kSpacing;
    layout.sectionInset = kit::EdgeInsets{0, kSideInset, 0, kSideInset};
    return layout;
}

void LumoCirclesGroupFlowLayout::prepareLayout(double stripWidth)
{
    collectionWidth = stripWidth;
    itemWidth = kItemSize.width;
}
