// The rows that open the task screens: the title row, the description row "任务描述", the
// form's heading "任务反馈" and the feedback heading with its slider and hint, each built on a
// screen 320 and 375 points wide with the pinned font and read from the window dump.
#include "foundations/form/LumoBaseTaskDescriptionCell.h"
#include "foundations/form/LumoFeedbackTaskDescriptionCell.h"
#include "foundations/form/LumoMixTaskDescriptionCell.h"
#include "foundations/form/LumoMixTaskJSONModel.h"
#include "foundations/form/LumoTaskOverviewCell.h"
#include "tests/task/FormRowTesting.h"
#include "tests/task/TaskRecords.h"

#include "platform/foundation/values/JsonModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using formrowtest::dumpLine;
using formrowtest::dumpedFrame;
using formrowtest::frameText;

// Long enough to need several lines in the description row at both screen widths.
const std::string kLongText = "门店巡检需要拍摄货架、收银台和门头的照片，并写明陈列中发现的问题以及整改的时间安排";

class FormDescriptionTest : public formrowtest::FormRowTest {
protected:
    void SetUp() override
    {
        FormRowTest::SetUp();
        // The two icons differ in colour, so that iconName() can tell them apart.
        usePictures({{"img_more_image", graphics::Color::rgb(255, 0, 0)}, {"img_editor", graphics::Color::rgb(0, 0, 255)}});
    }

    // Starts from the complete sample answer and replaces only name and remarks, so the rows work
    // on an envelope decoded from JSON. The sample has to decode with a result, as the pointer is
    // used without a check.
    static std::shared_ptr<LumoMixTaskJSONModel> form(const std::string& name, const std::string& remarks)
    {
        auto envelope = foundation::JsonModel::fromJson<LumoMixTaskJSONModel>(tasktest::formAnswer());
        envelope->result->name = name;
        envelope->result->remarks = remarks;
        return envelope;
    }

    // The icon's picture: "img_more_image", "img_editor", "" for none, "?" for another.
    std::string iconName(const LumoBaseTaskDescriptionCell& row) const
    {
        // An absent picture and an unknown one give different answers, so a case expecting no icon
        // fails when a wrong one is shown.
        const auto& image = row.logoImageView()->image();
        if (image.isNull())
            return "";
        for (const char* name : {"img_more_image", "img_editor"})
            if (showsPicture(image, name))
                return name;
        return "?";
    }
};

TEST_F(FormDescriptionTest, TitleRowShowsTheTitleAloneOrWithTheDescriptionBesideIt)
{
    for (const double width : {320.0, 375.0}) {
        SCOPED_TRACE(width);
        showScreen(width);

        auto& titled = place(std::make_shared<LumoTaskOverviewCell>());
        titled.initWithTaskOverviewType(LumoTaskOverviewCell::kTitleType, form("门店巡检", "每周一次"));
        // The title takes 18 points per character here: four characters make 72, and the 18
        // characters of the long title below make 324.
        EXPECT_EQ(dumpLine(*titled.taskTitleLabel()), "kit::Label (15,20,72,21.1) \"门店巡检\"");
        // The row's height is the label's top, its height and a bottom margin: 20 + 21.1 + 15 =
        // 56.1.
        EXPECT_EQ(dumpedFrame(titled), frameText(0, 0, width, 20 + 21.1 + 15));
        EXPECT_EQ(titled.contentLabel(), nullptr) << "kind 0 shows no description";

        // A title of 18 characters (324 points) fits on one line of the wider screen and wraps
        // onto two within the 290 points of the narrower one; the row grows with it.
        const std::string longTitle = "门店巡检需要拍摄货架收银台和门头照片";
        auto& wrapped = place(std::make_shared<LumoTaskOverviewCell>());
        wrapped.initWithTaskOverviewType(LumoTaskOverviewCell::kTitleType, form(longTitle, ""));
        const kit::Rect label = wrapped.taskTitleLabel()->frame();
        if (width == 375) {
            EXPECT_EQ(dumpLine(*wrapped.taskTitleLabel()), "kit::Label (15,20,324,21.1) \"" + longTitle + "\"");
        } else {
            // Where the lines break decides how wide the label gets, so only the upper limit is
            // fixed: 320 less 15 on each side. The height must come to two lines, with one point
            // of tolerance (more than 41.2).
            EXPECT_LE(label.width(), 290);
            EXPECT_GT(label.height(), 2 * 21.1 - 1);
        }
        // The expected height comes from the label's actual bottom edge, so the same line holds
        // for one line and for two.
        EXPECT_EQ(dumpedFrame(wrapped), frameText(0, 0, width, label.maxY() + 15));

        // Kind 1: the title at most 100 wide, the description 16 points to its right in what a
        // new 320-point row leaves, on every screen.
        auto& overview = place(std::make_shared<LumoTaskOverviewCell>());
        overview.initWithTaskOverviewType(LumoTaskOverviewCell::kOverviewType, form("门店巡检", kLongText));
        const kit::Rect title = overview.taskTitleLabel()->frame();
        // At 15 points per character the title needs 60, which is below its limit of 100, so the
        // label is only as wide as its text.
        EXPECT_EQ(dumpLine(*overview.taskTitleLabel()), "kit::Label (15,15,60,17.58) \"门店巡检\"");
        const kit::Rect content = overview.contentLabel()->frame();
        // 31 is the left margin of 15 plus the gap of 16. With a title 60 wide the description
        // starts at 91.
        EXPECT_EQ(content.x(), title.width() + 31);
        EXPECT_EQ(content.y(), 15);
        // 274 - 60 = 214, so the description runs from 91 to 305 and ends 15 points before the
        // edge of a 320-point row. On the 375-point screen it keeps that width, although the row
        // itself spans the screen.
        EXPECT_EQ(content.width(), 274 - title.width());
        EXPECT_EQ(dumpedFrame(overview), frameText(0, 0, width, content.maxY() + 15));
        // The rows are taken off so that the next width starts without them.
        for (auto* row : {&titled, &wrapped, &overview})
            row->removeFromSuperview();
    }
}

TEST_F(FormDescriptionTest, TitleRowOfAFeedbackTask)
{
    showScreen(375);
    const auto envelope = foundation::JsonModel::fromJson<LumoFeedbackTaskJSONModel>(tasktest::feedbackAnswer());
    auto& row = place(std::make_shared<LumoTaskOverviewCell>());
    // The row takes a feedback envelope in the same way as the form envelope of the previous test,
    // and the texts come from the sample answer.
    row.initWithTaskOverviewType(LumoTaskOverviewCell::kOverviewType, envelope);
    EXPECT_EQ(row.taskTitleLabel()->text(), "门店拍照");
    EXPECT_EQ(row.contentLabel()->text(), "拍三张照片");

    // No envelope: nothing is laid out and the row keeps the size of a new row.
    auto& empty = place(std::make_shared<LumoTaskOverviewCell>());
    // The empty pointer carries its type, so the call is resolved as it is for a real feedback
    // envelope.
    empty.initWithTaskOverviewType(LumoTaskOverviewCell::kTitleType, std::shared_ptr<LumoFeedbackTaskJSONModel>());
    EXPECT_TRUE(empty.contentView()->subviews().empty());
    // 320 by 44 is the size of a new row. It stays that way although the screen is 375 wide,
    // because nothing was laid out.
    EXPECT_EQ(dumpedFrame(empty), frameText(0, 0, 320, 44));

    // An unknown kind lays nothing out either.
    auto& unknown = place(std::make_shared<LumoTaskOverviewCell>());
    // The envelope is a valid one here, so the empty content view is due to the kind alone.
    unknown.initWithTaskOverviewType(7, envelope);
    EXPECT_TRUE(unknown.contentView()->subviews().empty());
}

TEST_F(FormDescriptionTest, DescriptionRowGrowsWithItsText)
{
    struct Case {
        std::string name;
        std::string content;
    };
    // The empty text is a case of its own: the content label must still exist at its usual place,
    // and the row is closed 15 points below it.
    const std::vector<Case> cases = {{"short", "拍三张照片"}, {"long", kLongText}, {"empty", ""}};
    for (const double width : {320.0, 375.0}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name + " at " + std::to_string(width));
            showScreen(width);
            auto& row = place(std::make_shared<LumoBaseTaskDescriptionCell>());
            row.initWithTaskDescriptionType(LumoBaseTaskDescriptionCell::kDescriptionType, c.content);

            EXPECT_EQ(iconName(row), "img_more_image");
            EXPECT_EQ(dumpedFrame(*row.logoImageView()), "(15,15,14,14)");
            // The heading is as wide as a new 320-point row leaves, on every screen.
            EXPECT_EQ(dumpLine(*row.titleLabel()), "kit::Label (32,15,256,14) \"任务描述\"");
            EXPECT_EQ(row.titleLabel()->textColor(), graphics::Color::white(0.2));
            const auto& content = *row.contentLabel();
            EXPECT_EQ(content.text(), c.content);
            EXPECT_EQ(content.textColor(), graphics::Color::white(0.4));
            // The height depends on how the text wraps, so it is taken from the label. Left edge,
            // top and width are fixed, and the row's height is then derived from the label's
            // bottom.
            const kit::Rect frame = content.frame();
            EXPECT_EQ(dumpedFrame(content), frameText(15, 37, width - 30, frame.height()));
            // Only the long text is held to a minimum height, here more than 32 points.
            if (c.name == "long") {
                EXPECT_GT(frame.height(), 2 * 16.0) << "wraps onto several lines";
            }
            EXPECT_EQ(dumpedFrame(row), frameText(0, 0, width, frame.maxY() + 15));
            row.removeFromSuperview();
        }
    }
}

TEST_F(FormDescriptionTest, HeadingRowsOfTheOtherKinds)
{
    struct Case {
        std::string name;
        long type;
        // Selects the class under test: true builds LumoMixTaskDescriptionCell, false its base
        // class.
        bool mixTask;
        std::string icon;
        std::string heading;
    };
    // Icon and heading are decided separately. The kind picks the icon, so 9 has none in either
    // class, while the subclass sets its heading whatever the kind: 9 still reads "任务反馈" there.
    const std::vector<Case> cases = {
        {"form's heading", 1, true, "img_editor", "任务反馈"},
        {"kind 2 leaves the heading to its subclass", 2, false, "img_editor", ""},
        {"unknown kind", 9, false, "", ""},
        {"form's heading of an unknown kind", 9, true, "", "任务反馈"},
    };
    for (const double width : {320.0, 375.0}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name + " at " + std::to_string(width));
            showScreen(width);
            // Both classes end up in a base pointer, so one set of checks covers them. Each row is
            // initialised through its own type before that.
            std::shared_ptr<LumoBaseTaskDescriptionCell> made;
            if (c.mixTask) {
                auto row = std::make_shared<LumoMixTaskDescriptionCell>();
                // The description is passed in on purpose. These kinds must drop it, which the
                // missing content label and the text search below both confirm.
                row->initWithTaskDescriptionType(c.type, "不显示的描述");
                made = row;
            } else {
                made = std::make_shared<LumoBaseTaskDescriptionCell>();
                made->initWithTaskDescriptionType(c.type, "不显示的描述");
            }
            auto& row = place(made);
            EXPECT_EQ(iconName(row), c.icon);
            EXPECT_EQ(row.titleLabel()->text(), c.heading);
            // The heading keeps its frame even when its text is empty.
            EXPECT_EQ(dumpedFrame(*row.titleLabel()), "(32,15,256,14)");
            EXPECT_EQ(row.contentLabel(), nullptr);
            EXPECT_EQ(kit::testing::findText("不显示的描述", &row), nullptr);
            // Without a description the row has the height of a new row, 44, but it does take the
            // width of the screen.
            EXPECT_EQ(dumpedFrame(row), frameText(0, 0, width, 44));
            row.removeFromSuperview();
        }
    }
}

TEST_F(FormDescriptionTest, FeedbackHeadingRowCarriesTheSliderAndTheHint)
{
    for (const double width : {320.0, 375.0}) {
        SCOPED_TRACE(width);
        showScreen(width);
        // Kept as the concrete type, because the slider and the hint are read through it below.
        auto row = std::make_shared<LumoFeedbackTaskDescriptionCell>();
        // The fraction of 35.8 tells cutting off from rounding: the label must read 35%, where
        // rounding would give 36%.
        row->initWithTaskDescriptionType(LumoBaseTaskDescriptionCell::kFeedbackTaskType, "拍三张照片",
            foundation::Number(35.8), 1);
        place(row);
        EXPECT_EQ(iconName(*row), "img_editor");
        EXPECT_EQ(dumpLine(*row->titleLabel()), "kit::Label (32,15,256,14) \"任务反馈\"");
        EXPECT_EQ(kit::testing::findText("拍三张照片", row.get()), nullptr) << "kind 2 shows no description";
        // The parts stack downwards: the slider runs from 44 to 114, the hint follows 15 points
        // later from 129 to 144, and 20 points below it the row ends at 164.
        EXPECT_EQ(dumpedFrame(*row->progressView()), frameText(15, 44, width - 30, 70));
        EXPECT_EQ(row->progressView()->percentageLabel()->text(), "35%") << "the integer value of the rate";
        EXPECT_EQ(dumpLine(*row->hintLabel()),
            "kit::Label " + frameText(15, 129, width - 30, 15) + " \"给管理员反馈你目前的完成进度吧，可反馈多次\"");
        EXPECT_EQ(row->hintLabel()->textColor(), graphics::Color::white(0.6));
        EXPECT_EQ(dumpedFrame(*row), frameText(0, 0, width, 164));
        row->removeFromSuperview();
    }
}

} // namespace
