/*
 * Compiles the drawing and text headers together and checks that a context reports its size in
 * points.
 */
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Framesetter.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/TextMeasurer.h"

#include <gtest/gtest.h>

TEST(GraphicsHeaders, Compile)
{
    graphics::BitmapContext context({10, 10}, 2);
    EXPECT_EQ(context.size().width, 10);
}
