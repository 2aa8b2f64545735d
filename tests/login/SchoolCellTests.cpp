/*
 * Builds table cells directly and checks their layout, without a table or a school list around
 * them. Tip rows are made from a tip type and a province, school rows from a record and their
 * position. The label and button or hint of each cell are then measured against each other.
 */
#include "login/SchoolCell.h"
#include "login/SchoolInfo.h"

#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

namespace {

class SchoolCellTest : public kit::testing::KitTest {};

TEST_F(SchoolCellTest, TipRowsLeaveRoomForTheButtonOnlyOnceLocatingHasEnded)
{
    struct Case {
        unsigned long tipType;
        double labelWidth;
        bool button;
    };
    // Without a button the label runs from 15 to 305. With one it ends at 15 + 230 = 245, which
    // leaves 10 before the button at 255. The button is 23 high and so starts at (44 - 23) / 2 =
    // 10.5.
    for (const auto& c : {Case{SchoolCell::kTipLocating, 290, false}, Case{SchoolCell::kTipLocated, 230, true}}) {
        SCOPED_TRACE(c.tipType);
        SchoolCell cell(c.tipType, "广东省");
        EXPECT_EQ(cell.tipLabel()->frame(), (kit::Rect{15, 0, c.labelWidth, 44}));
        EXPECT_EQ(cell.tipLabel()->displayedText(), "当前省份:广东省");
        ASSERT_EQ(cell.tipButton() != nullptr, c.button);
        if (cell.tipButton()) {
            EXPECT_EQ(cell.tipButton()->frame(), (kit::Rect{255, 10.5, 56, 23}));
        }
    }
}

TEST_F(SchoolCellTest, OnlyTheFixedRowOfTheMainTableCarriesTheHint)
{
    // The hint's width is checked against a screen 320 wide, so the size is fixed before a cell is
    // built.
    kit::Screen::main().setSize({320, 568});
    const auto info = SchoolInfo::make("禾野大学", "lumokx");
    struct Case {
        kit::IndexPath indexPath;
        bool searchResult;
        bool hint;
    };
    // Section 0 carries the hint only outside the search results.
    for (const auto& c : {Case{{0, 0}, false, true}, Case{{1, 0}, false, false}, Case{{0, 0}, true, false}}) {
        SCOPED_TRACE(std::to_string(c.indexPath.section) + (c.searchResult ? " result" : ""));
        SchoolCell cell(*info, c.indexPath, c.searchResult);
        const kit::Rect name = cell.nameLabel()->frame();
        EXPECT_EQ(name.minX(), 15);
        EXPECT_DOUBLE_EQ(name.midY(), 22);
        ASSERT_EQ(cell.hintLabel() != nullptr, c.hint);
        if (!cell.hintLabel())
            continue;
        const kit::Rect hint = cell.hintLabel()->frame();
        EXPECT_EQ(hint.minX(), name.maxX() + 10);
        EXPECT_DOUBLE_EQ(hint.maxY(), name.maxY()) << "bottoms aligned";
        EXPECT_LE(hint.width(), 320 - name.maxX() - 15);
    }
}

} // namespace
