// The question directory: a row per paper entry, answered choice questions dimmed, picture
// questions as pictures, row heights from the content, and rows that do nothing when tapped.
#include "exam/answering/ExamDirectoryViewController.h"
#include "foundations/exam/records/ExamPaperQuestionInfo.h"

#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "tests/exam/PictureChecks.h"
#include "tests/ui/ScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace kit::testing;

namespace {

// Text colours expected on the rows: 204 grey for an answered choice question, 64 grey for the
// rest.
constexpr graphics::Color kDirectoryDimmed = graphics::Color::rgb(204, 204, 204);
constexpr graphics::Color kDirectoryDark = graphics::Color::rgb(64, 64, 64);

// Builds an entry from the same JSON shape the records are read from. The page counts from 0 and
// shifts into ids and name: page 4 gives question id 504, entry id 904 and a name starting 第5题.
// The ids stay clear of the small numbers passed as answered, so those cannot match an id by
// accident.
std::shared_ptr<ExamPaperQuestionInfo> directoryEntry(int page, int type, int quesType = 1)
{
    foundation::Json question{{"id", 500 + page}, {"name", "第" + std::to_string(page + 1) + "题：以下说法是否正确"},
        {"questionTypeId", type}, {"quesType", quesType}};
    // A quesType of 2 makes a picture question, which needs an address. It still carries a name,
    // so a picture row without a label shows that the name is left out on purpose.
    if (quesType == 2)
        question["url"] = "/upload/exam/q" + std::to_string(page) + ".png";
    return ExamPaperQuestionInfo::initWithDictionary(foundation::Json{{"id", 900 + page}, {"examQuestionVo", question}});
}

class DirectoryTest : public uitest::ScreenTest {
protected:
    // Entries and answered numbers are set before presenting, so the table has both when it first
    // builds its rows. Another call replaces the navigation held by the fixture, which lets a loop
    // open one screen per case.
    std::shared_ptr<ExamDirectoryViewController> open(
        std::vector<std::shared_ptr<ExamPaperQuestionInfo>> entries, std::vector<long> answered, kit::Size size)
    {
        auto screen = std::make_shared<ExamDirectoryViewController>();
        screen->setQustionInfos(std::move(entries));
        screen->setSelectedQuestions(std::move(answered));
        navigation_ = present(screen, size);
        return screen;
    }

    // The label of a text row's cell.
    static kit::Label* rowLabel(ExamDirectoryViewController& screen, long row)
    {
        // A row without a cell and a cell without a label both give nullptr, which is why callers
        // assert on the result before reading it.
        auto cell = screen.tableView()->cellForRow(kit::IndexPath{0, row});
        return cell ? findOf<kit::Label>(cell.get(), false) : nullptr;
    }

    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

TEST_F(DirectoryTest, AnsweredChoicePagesAreDimmedTheOthersDark)
{
    // Pages 0 and 2 single choice and answered; page 4 a written question listed as answered
    // all the same; the rest unanswered choices.
    std::vector<std::shared_ptr<ExamPaperQuestionInfo>> entries;
    for (int page = 0; page < 10; ++page)
        entries.push_back(directoryEntry(page, page == 4 ? 4 : 1));
    auto screen = open(entries, {0, 2, 4}, {375, 812});
    EXPECT_EQ(screen->title(), "习题目录");
    EXPECT_EQ(screen->tableView()->separatorStyle(), kit::TableViewSeparatorStyle::None);
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 10);
    for (long row = 0; row < 10; ++row) {
        SCOPED_TRACE(row);
        kit::Label* label = rowLabel(*screen, row);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), "第" + std::to_string(row + 1) + "题：以下说法是否正确");
        // Row 4 is the telling one: it is in the answered list but its type is 4, so being listed
        // is not enough to dim it.
        EXPECT_EQ(label->textColor(), row == 0 || row == 2 ? kDirectoryDimmed : kDirectoryDark);
    }
}

TEST_F(DirectoryTest, RowHeightsFollowTheContentAtEachWidth)
{
    // Six copies of a 19-character sentence make 114 characters, far more than one 17-point line
    // holds even at the widest text width of 364.
    std::string longName;
    for (int i = 0; i < 6; ++i)
        longName += "在下列选项中选出最符合安全规范的做法。";
    // No ids and no quesType are sent, so this entry also shows that a question without a quesType
    // gets a text row.
    auto longEntry = ExamPaperQuestionInfo::initWithDictionary(
        foundation::Json{{"examQuestionVo", {{"name", longName}, {"questionTypeId", 1}}}});
    for (double width : {320.0, 375.0, 414.0}) {
        SCOPED_TRACE(width);
        auto screen = open({directoryEntry(0, 1), longEntry, directoryEntry(2, 1, 2)}, {}, {width, 736});
        // The text leaves 25 points free on both sides: widths 320, 375 and 414 give 270, 325 and
        // 364.
        const double w = std::trunc(width - 50);
        const auto font = graphics::Font::system(17);
        // Text rows add 15 points above and 15 below the measured height and then drop the
        // fraction, so a measured 20.3 would give 50. The picture row is fixed at 15 + 100 + 15 =
        // 130.
        const double rows[] = {
            std::trunc(UILabelResize::measuredSize("第1题：以下说法是否正确", w, font).height + 30),
            std::trunc(UILabelResize::measuredSize(longName, w, font).height + 30),
            130,
        };
        EXPECT_GT(rows[1], rows[0]) << "the long name wraps";
        for (long row = 0; row < 3; ++row)
            EXPECT_DOUBLE_EQ(screen->tableView()->rectForRow(kit::IndexPath{0, row}).height(), rows[row]) << row;

        kit::Label* label = rowLabel(*screen, 1);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->frame().origin, (kit::Point{25, 15}));
        EXPECT_DOUBLE_EQ(UIViewFrame::width(*label), w);
        EXPECT_EQ(label->font(), font);

        // The picture row: w x 100 at (25, 15), no text; the line at the row's height.
        auto cell = screen->tableView()->cellForRow(kit::IndexPath{0, 2});
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(findOf<kit::Label>(cell.get(), false), nullptr);
        auto images = findAllOf<kit::ImageView>(cell->contentView().get(), false);
        // Sorting from top to bottom frees the checks from the order of the subviews: the picture
        // at y 15 comes first, the line at y 130 second.
        std::ranges::sort(images, {}, [](const kit::ImageView* image) { return image->frame().y(); });
        ASSERT_EQ(images.size(), 2u);
        EXPECT_EQ(images[0]->frame(), (kit::Rect{25, 15, w, 100}));
        // The row draws its own line because the table's separators are switched off. It spans the
        // full width, unlike the indented picture.
        EXPECT_EQ(images[1]->frame(), (kit::Rect{0, 130, width, 0.5}));
    }
}

// A question picture of any shape shows whole in the wide row, at its own proportions.
TEST_F(DirectoryTest, PictureRowShowsTheWholePicture)
{
    struct Case {
        const char* name;
        kit::Size pixels;
    };
    // The picture area is 325 x 100 here, a ratio of 3.25. Upright and squarish are narrower than
    // that and are limited by height (300 x 400 fits as 75 x 100); the banner is wider and is
    // limited by width (900 x 100 fits as 325 x 36.1).
    const Case cases[] = {{"upright", {300, 400}}, {"squarish", {360, 272}}, {"banner", {900, 100}}};
    for (int page = 0; page < 3; ++page) {
        const Case& c = cases[page];
        SCOPED_TRACE(c.name);
        const auto bytes = graphics::Image::filled(graphics::Color::rgb(200, 40, 40), c.pixels).pngData();
        // A separate address for each shape keeps a picture loaded in one pass from answering for
        // the next.
        const std::string url = "upload/exam/shape" + std::to_string(page) + ".png";
        service.on("GET", url, testsupport::Reply::bytes(std::string(bytes.begin(), bytes.end()), "image/png"));
        auto entry = directoryEntry(page, 3, 2);
        // Replaces the helper's address, which starts with a slash, by the exact path the reply
        // was registered under.
        entry->examQuestionInfo->url = url;
        auto screen = open({entry}, {}, {375, 667});
        auto cell = screen->tableView()->cellForRow(kit::IndexPath{0, 0});
        ASSERT_NE(cell, nullptr);
        kit::ImageView* picture = nullptr;
        // The separator line is an image view as well, so the picture is told apart by its height
        // of 100.
        for (auto* image : findAllOf<kit::ImageView>(cell->contentView().get(), false))
            if (image->frame().height() == 100)
                picture = image;
        ASSERT_NE(picture, nullptr);
        // The picture arrives after the row is built. The three pixel widths differ, so waiting
        // for this one proves that the right file is in place before its proportions are checked.
        ASSERT_TRUE(runUntil([&] { return picture->image().pixelWidth() == c.pixels.width; }));

        examtest::expectWholeAtItsProportions(*picture, c.pixels);
    }
}

TEST_F(DirectoryTest, TappingARowSelectsNothingAndStaysOnTheDirectory)
{
    // The directory is pushed over a host screen instead of using open, so a wrongly handled tap
    // would show as a stack of one or three screens instead of two.
    auto screen = std::make_shared<ExamDirectoryViewController>();
    screen->setQustionInfos({directoryEntry(0, 1, 2), directoryEntry(1, 1)});
    screen->setSelectedQuestions({0, 1});
    auto host = std::make_shared<kit::ViewController>();
    navigation_ = present(host);
    navigation_->pushViewController(screen, false);
    settle();

    auto cell = screen->tableView()->cellForRow(kit::IndexPath{0, 1});
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(tap(*cell));
    settle();
    EXPECT_EQ(navigation_->viewControllers().size(), 2u);
    EXPECT_EQ(topViewController(), screen.get());
    EXPECT_FALSE(screen->tableView()->indexPathForSelectedRow().has_value());
    // Row 1 is an answered choice, so its dimmed colour must survive the tap as well.
    EXPECT_EQ(rowLabel(*screen, 1)->textColor(), kDirectoryDimmed);
}

} // namespace
