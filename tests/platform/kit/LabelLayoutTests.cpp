// The label's kept layout: a measure followed by a draw at the same width lays the text out once,
// and any change of the text, its attributes, the line settings or the limits lays it out again
// with the new inputs.
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/TextLayout.h"
#include "platform/kit/Label.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace kit;
using namespace kit::testing;

namespace {

// Forty characters without a space, which at the width below fill more than two lines. Tests of
// shared or dropped layouts need such a text, as a single line would hardly change with the width.
const std::string kLabelLayoutText = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
constexpr double kLabelLayoutWidth = 100;

class LabelLayoutTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        label = makeLabel();
    }

    // Zero lines means no limit, so only the size passed to layoutFor() can cut the text.
    static std::shared_ptr<Label> makeLabel()
    {
        auto made = std::make_shared<Label>();
        made->setFont(graphics::Font::system(16));
        made->setNumberOfLines(0);
        made->setLineBreakMode(LineBreakMode::CharWrap);
        made->setText(kLabelLayoutText);
        return made;
    }

    // A fresh label with the same settings: the layout a kept one must equal.
    static graphics::TextLayout freshLayout(const Label& like, Size size)
    {
        // This label has never been measured, so its layout comes from the settings alone and owes
        // nothing to one kept earlier. A new setting that affects layout has to be copied here
        // too, or the comparison would use different inputs.
        Label fresh;
        fresh.setFont(like.font());
        fresh.setNumberOfLines(like.numberOfLines());
        fresh.setLineBreakMode(like.lineBreakMode());
        fresh.setTextColor(like.textColor());
        if (like.attributedText())
            fresh.setAttributedText(like.attributedText());
        else
            fresh.setText(like.text());
        // Returned by value because the label ends with this function.
        return fresh.layoutFor(size);
    }

    // Compares the text and the measurements, not the attributes. A changed colour leaves all four
    // equal, so there only the address check of the calling test can notice a stale layout.
    static void expectSameLayout(const graphics::TextLayout& actual, const graphics::TextLayout& expected)
    {
        EXPECT_EQ(actual.attributedString().string(), expected.attributedString().string());
        EXPECT_EQ(actual.lineCount(), expected.lineCount());
        EXPECT_EQ(actual.size(), expected.size());
        EXPECT_EQ(actual.isTruncated(), expected.isTruncated());
    }

    std::shared_ptr<Label> label;
};

TEST_F(LabelLayoutTest, AMeasureThenADrawAtTheSameWidthShareOneLayout)
{
    // Copies of a layout share one attributed string, so its address serves as the identity of a
    // layout: the same address means the kept one was handed out, another means the text was laid
    // out again.
    const Size measured = label->sizeThatFits({kLabelLayoutWidth, 0});
    // A copy keeps the measured layout alive, so a new layout cannot take its place in memory.
    const graphics::TextLayout kept = label->layoutFor({kLabelLayoutWidth, 0});
    ASSERT_GT(kept.lineCount(), 2u);

    // A height of 0 sets no limit. The measured height and 40 more both have room for the full
    // text, so the layout made without a limit is right for all three.
    for (const double height : {0.0, measured.height, measured.height + 40}) {
        SCOPED_TRACE(height);
        const auto& drawn = label->layoutFor({kLabelLayoutWidth, height});
        EXPECT_EQ(&drawn.attributedString(), &kept.attributedString()) << "laid out again";
        expectSameLayout(drawn, freshLayout(*label, {kLabelLayoutWidth, height}));
    }
}

TEST_F(LabelLayoutTest, ALowerHeightOrAnotherWidthLaysTheTextOutAgain)
{
    const graphics::TextLayout kept = label->layoutFor({kLabelLayoutWidth, 0});
    // The bottom edge of the first line: a layout this high has room for that line and none for
    // the second.
    const double oneLine = kept.lineRect(0).maxY();

    const graphics::TextLayout cut = label->layoutFor({kLabelLayoutWidth, oneLine});
    EXPECT_NE(&cut.attributedString(), &kept.attributedString());
    EXPECT_EQ(cut.lineCount(), 1u);
    expectSameLayout(cut, freshLayout(*label, {kLabelLayoutWidth, oneLine}));

    const graphics::TextLayout wider = label->layoutFor({kLabelLayoutWidth * 2, 0});
    EXPECT_NE(&wider.attributedString(), &kept.attributedString());
    EXPECT_LT(wider.lineCount(), kept.lineCount());
    expectSameLayout(wider, freshLayout(*label, {kLabelLayoutWidth * 2, 0}));

    // The cut layout left lines out: it never serves a taller size.
    const auto& whole = label->layoutFor({kLabelLayoutWidth, oneLine * 3});
    EXPECT_NE(&whole.attributedString(), &cut.attributedString());
    expectSameLayout(whole, freshLayout(*label, {kLabelLayoutWidth, oneLine * 3}));
}

TEST_F(LabelLayoutTest, AMeasureAndADrawAtAnotherWidthBothStay)
{
    label->sizeThatFits({kLabelLayoutWidth, 0});
    // Held as copies for the whole test, so that a layout made later cannot land on the address of
    // either.
    const graphics::TextLayout measured = label->layoutFor({kLabelLayoutWidth, 0});
    const graphics::TextLayout drawn = label->layoutFor({kLabelLayoutWidth * 2, 0});
    // The passes switch between the two widths. If the label kept one layout only, the measure at
    // the first width would push out the drawn one and the address checks would fail in the first
    // pass.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        label->sizeThatFits({kLabelLayoutWidth, 0});
        EXPECT_EQ(&label->layoutFor({kLabelLayoutWidth, 0}).attributedString(), &measured.attributedString());
        EXPECT_EQ(&label->layoutFor({kLabelLayoutWidth * 2, 0}).attributedString(), &drawn.attributedString());
    }
}

TEST_F(LabelLayoutTest, EveryChangeOfTheInputsDropsTheKeptLayout)
{
    // The attributed text below has the same characters as the plain one, so the label must notice
    // the attributes and not just compare strings.
    graphics::TextAttributes bold;
    bold.font = graphics::Font::boldSystem(16);
    const std::vector<std::pair<const char*, std::function<void(Label&)>>> changes{
        {"text", [](Label& l) { l.setText("短的文字"); }},
        {"attributed text", [&](Label& l) { l.setAttributedText(graphics::AttributedString(kLabelLayoutText, bold)); }},
        {"font", [](Label& l) { l.setFont(graphics::Font::system(24)); }},
        {"colour", [](Label& l) { l.setTextColor(graphics::Color::rgb(255, 0, 0)); }},
        {"lines", [](Label& l) { l.setNumberOfLines(2); }},
        {"line-break mode", [](Label& l) { l.setLineBreakMode(LineBreakMode::TruncateTail); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // A new label for each change, so that the earlier ones in the list cannot be what dropped
        // the layout.
        label = makeLabel();
        label->sizeThatFits({kLabelLayoutWidth, 0});
        // The layout has to be fetched before the change and kept as a copy; otherwise its memory
        // could be reused and the new layout might show the same address.
        const graphics::TextLayout before = label->layoutFor({kLabelLayoutWidth, 0});
        change(*label);
        const auto& after = label->layoutFor({kLabelLayoutWidth, 0});
        EXPECT_NE(&after.attributedString(), &before.attributedString());
        expectSameLayout(after, freshLayout(*label, {kLabelLayoutWidth, 0}));
    }
}

} // namespace
