// The count view of course rows: its two forms are exactly as wide as their content, 20 high,
// with the number or the price text in their own fonts and colours.
#include "foundations/course/lists/LumoCourseCommentView.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

namespace {

// Nothing is shown on a screen here: both forms are laid out as soon as they are made, so frames
// can be read straight away.
class CourseCommentViewTest : public kit::testing::KitTest {};

TEST_F(CourseCommentViewTest, NumberAndPriceFormsFitTheirContent)
{
    using V = LumoCourseCommentView;
    auto count = V::initWithWithNumber(1234);
    const auto& label = *count->label();
    EXPECT_EQ(label.text(), "1234");
    EXPECT_EQ(label.textColor(), graphics::Color::rgb(102, 102, 102));
    EXPECT_DOUBLE_EQ(label.font().pointSize(), 12);
    // A label of no width would let the width sums below pass on the constants alone.
    EXPECT_GT(label.frame().width(), 0);
    EXPECT_DOUBLE_EQ(label.frame().y() + label.frame().height() / 2, V::kHeight / 2) << "centred";
    EXPECT_DOUBLE_EQ(count->imageView()->frame().x(), label.frame().width() + 3);
    EXPECT_DOUBLE_EQ(count->imageView()->frame().y(), 1) << "one point below the middle";
    // Number first, then a gap of 3 and 20 for the icon. The price form turns this round, with the
    // icon on the left.
    EXPECT_DOUBLE_EQ(count->frame().width(), label.frame().width() + 3 + 20);
    EXPECT_DOUBLE_EQ(count->frame().height(), 20);
    EXPECT_FALSE(count->imageView()->image().isNull()) << "the shipped reply icon";
    EXPECT_TRUE(V::initWithWithNumber(0, "")->imageView()->image().isNull()) << "no icon for an empty name";

    auto price = V::initWithWithImageName("", "30");
    EXPECT_EQ(price->label()->text(), "30");
    EXPECT_EQ(price->label()->textColor(), graphics::Color::rgb(225, 177, 34));
    EXPECT_DOUBLE_EQ(price->label()->font().pointSize(), 14);
    // The text starts after the icon's 16 and the gap of 3.
    EXPECT_DOUBLE_EQ(price->label()->frame().x(), 19);
    // The icon's middle lies at 2.5 + 17 / 2 = 11, again one point below the middle of a view 20
    // high.
    EXPECT_EQ(price->imageView()->frame(), kit::Rect(0, 2.5, 16, 17));
    EXPECT_DOUBLE_EQ(price->frame().width(), 16 + 3 + price->label()->frame().width());
}

} // namespace
