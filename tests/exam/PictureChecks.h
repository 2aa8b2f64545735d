#pragma once

// Checks on how an image view shows its picture.
#include "platform/kit/ImageView.h"

#include <gtest/gtest.h>

namespace examtest {

// The picture is drawn whole inside the view, at the proportions of its pixels.
inline void expectWholeAtItsProportions(const kit::ImageView& picture, kit::Size pixels)
{
    const kit::Rect bounds = picture.bounds();
    const kit::Rect drawn = kit::ImageView::placeContent(picture.contentMode(), picture.image().size(), bounds);
    EXPECT_GE(drawn.minX(), bounds.minX() - 0.01);
    EXPECT_GE(drawn.minY(), bounds.minY() - 0.01);
    EXPECT_LE(drawn.maxX(), bounds.maxX() + 0.01);
    EXPECT_LE(drawn.maxY(), bounds.maxY() + 0.01);
    EXPECT_NEAR(drawn.width() / drawn.height(), pixels.width / pixels.height, 0.01);
}

} // namespace examtest
