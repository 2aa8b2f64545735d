// The step writer numbers the demo's steps, writes a text and a picture of each and an index
// page over them.
#include "tools/demo/DemoSteps.h"

#include "platform/graphics/Image.h"
#include "platform/kit/Label.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

namespace fs = std::filesystem;

class DemoStepsTest : public kit::testing::KitTest {
protected:
    // A file that cannot be opened reads as an empty string, so StartsWith and HasSubstr fail on
    // it while Not(HasSubstr) holds.
    static std::string read(const fs::path& path)
    {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // A screen showing one label.
    void showLabel(const std::string& text)
    {
        auto screen = std::make_shared<kit::ViewController>();
        screen->view()->setBackgroundColor(graphics::Color::white());
        auto label = std::make_shared<kit::Label>(kit::Rect{10, 40, 200, 20});
        label->setText(text);
        screen->view()->addSubview(label);
        show(screen, {320, 480});
    }
};

TEST_F(DemoStepsTest, StepsAreNumberedInOrderWithTheirTextAndPicture)
{
    const auto folder = home() / "steps";
    // The stale file and the subfolder are put there before the writer is made, because it is the
    // constructor that empties the folder.
    fs::create_directories(folder / "old");
    std::ofstream(folder / "99-stale.txt") << "from before";

    DemoSteps steps(folder);
    EXPECT_FALSE(fs::exists(folder / "99-stale.txt")) << "the folder starts empty";
    EXPECT_FALSE(fs::exists(folder / "old"));

    showLabel("第一屏");
    // The third argument becomes the "waited for:" line under the heading and the fourth ends the
    // text. The second step leaves both out, and its text then has no "waited for:" line at all.
    ASSERT_TRUE(steps.write("first", "the first screen", "GET /demo/courses?page=1", "a note\n"));
    showLabel("第二屏");
    ASSERT_TRUE(steps.write("second", "the second screen"));
    // A failed step takes the next number and gets a text and a picture like the others. Its
    // reason stands after "FAILED: " in the heading and without that prefix in failures().
    EXPECT_TRUE(steps.fail("third", "the list did not come"));

    const std::string first = read(folder / "01-first.txt");
    EXPECT_THAT(first, StartsWith("# 01-first: the first screen\nwaited for: GET /demo/courses?page=1\n"));
    EXPECT_THAT(first, HasSubstr("\"第一屏\""));
    EXPECT_THAT(first, Not(HasSubstr("第二屏"))) << "only the screen of that step";
    EXPECT_THAT(first, ::testing::EndsWith("a note\n"));

    const std::string second = read(folder / "02-second.txt");
    EXPECT_THAT(second, StartsWith("# 02-second: the second screen\n"));
    EXPECT_THAT(second, Not(HasSubstr("waited for:")));
    EXPECT_THAT(second, HasSubstr("\"第二屏\""));
    EXPECT_THAT(read(folder / "03-third.txt"), StartsWith("# 03-third: FAILED: the list did not come\n"));

    for (const char* picture : {"01-first.png", "02-second.png", "03-third.png"}) {
        // The screen is 320 by 480 points and the pictures have two pixels to a point: 320 * 2 =
        // 640 and 480 * 2 = 960.
        const auto image = graphics::Image::fromFile(folder / picture);
        ASSERT_FALSE(image.isNull()) << picture;
        EXPECT_EQ(image.pixelWidth(), 640) << picture;
        EXPECT_EQ(image.pixelHeight(), 960) << picture;
    }
    // Each step lists its text before its picture, so three steps give six paths.
    EXPECT_THAT(steps.written(), ElementsAre(folder / "01-first.txt", folder / "01-first.png", folder / "02-second.txt",
                                     folder / "02-second.png", folder / "03-third.txt", folder / "03-third.png"));
    ASSERT_EQ(steps.failures().size(), 1u);
    EXPECT_EQ(steps.failures()[0].stem(), "03-third");
    EXPECT_EQ(steps.failures()[0].failure, "the list did not come");
}

TEST_F(DemoStepsTest, TheIndexShowsEveryStepInOrderWithEscapedText)
{
    const auto folder = home() / "steps";
    DemoSteps steps(folder);
    showLabel("x");
    // The caption holds <, >, & and a double quote, the next step's an apostrophe. They must reach
    // the page as entities, or "<first>" would be read as a tag.
    ASSERT_TRUE(steps.write("list", "courses <first> & \"more\"", "GET /demo/courses?page=1&size=12"));
    showLabel("y");
    ASSERT_TRUE(steps.write("web", "the page's link"));
    steps.fail("banner", "pictures <missing>");
    ASSERT_TRUE(steps.writeIndex());
    // writeIndex adds its own file to the end of written(), after the files of the steps.
    EXPECT_EQ(steps.written().back(), folder / "index.html");

    const std::string index = read(folder / "index.html");
    EXPECT_THAT(index, StartsWith("<!DOCTYPE html>"));
    EXPECT_THAT(index, HasSubstr("courses &lt;first&gt; &amp; &quot;more&quot;"));
    EXPECT_THAT(index, Not(HasSubstr("/demo/courses"))) << "requests are in the texts, not on the page";
    EXPECT_THAT(index, HasSubstr("the page&#39;s link"));
    EXPECT_THAT(index, HasSubstr("failed: pictures &lt;missing&gt;"));
    EXPECT_THAT(index, Not(HasSubstr("<first>")));
    // Pictures by relative path, in step order.
    const auto list = index.find("<img src=\"01-list.png\"");
    const auto web = index.find("<img src=\"02-web.png\"");
    const auto banner = index.find("<img src=\"03-banner.png\"");
    ASSERT_NE(list, std::string::npos);
    ASSERT_NE(web, std::string::npos);
    ASSERT_NE(banner, std::string::npos);
    // find gives the offset of the first match, so a smaller number means earlier on the page. The
    // npos checks come first because npos is the largest value and would pass as the right side of
    // a comparison.
    EXPECT_LT(list, web);
    EXPECT_LT(web, banner);
    EXPECT_THAT(index, Not(HasSubstr(folder.string()))) << "no absolute paths";
}

TEST_F(DemoStepsTest, WhatTheChecksFindFailsTheStepAndIsListedInItsText)
{
    const auto folder = home() / "steps";
    DemoSteps steps(folder);
    showLabel("第一屏");
    ASSERT_TRUE(steps.write("first", "the first screen"));
    // The screen has not changed since the first step. The last argument declares that, so this
    // step passes, while the next one has the same picture without it and fails.
    ASSERT_TRUE(steps.write("again", "the same screen, said so", {}, {}, true));
    // The result of write does not tell whether the checks passed: it is true here, and the
    // finding goes to failures().
    ASSERT_TRUE(steps.write("unchanged", "nothing happened"));
    showLabel("一行放不下的很长很长很长很长很长很长很长很长很长很长很长很长的标题");
    auto* label = kit::testing::findOf<kit::Label>();
    ASSERT_TRUE(label);
    // The label is 200 by 20 points, so wrapped by words the long title needs more lines than its
    // height can show.
    label->setLineBreakMode(kit::LineBreakMode::WordWrap);
    ASSERT_TRUE(steps.write("cut", "a title cut off"));

    // Only failed steps are in this list, so index 0 is step 3 and index 1 is step 4.
    ASSERT_EQ(steps.failures().size(), 2u);
    EXPECT_EQ(steps.failures()[0].stem(), "03-unchanged");
    EXPECT_THAT(steps.failures()[0].failure, HasSubstr("the same picture"));
    EXPECT_EQ(steps.failures()[1].stem(), "04-cut");
    EXPECT_THAT(steps.failures()[1].failure, HasSubstr("cut off"));
    EXPECT_THAT(read(folder / "04-cut.txt"), HasSubstr("checks:\ntext: kit::Window[1]/kit::View/kit::Label"));
    EXPECT_THAT(read(folder / "02-again.txt"), Not(HasSubstr("checks:")));
}

TEST_F(DemoStepsTest, AFolderThatCannotBeMadeFailsTheWrite)
{
    // A regular file stands where a parent folder is needed, so no folder can be made below it.
    // The constructor goes through all the same, and the failure shows in the results of write and
    // writeIndex.
    const auto blocker = home() / "file";
    std::ofstream(blocker) << "x";
    DemoSteps steps(blocker / "steps");
    EXPECT_FALSE(steps.write("first", "first"));
    EXPECT_FALSE(steps.writeIndex());
    EXPECT_TRUE(steps.entries().empty());
    EXPECT_TRUE(steps.written().empty());
    EXPECT_TRUE(fs::is_regular_file(blocker)) << "what was in the way stays";
}

} // namespace
