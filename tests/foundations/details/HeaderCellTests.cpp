// The header cell of course details: its layout at two widths and two font
// sizes with the edge cases of empty texts, audio and HTML5 courses and button
// rows; what a tap on the picture opens for each type, the inline video (also
// after the audio-stop notification dropped it), downloaded videos, the
// half-played report, the activity rows' taps, the spare text blocks and what the
// cell's own player has loaded.
#include "tests/foundations/details/DetailsTest.h"

#include "foundations/details/LumoAdvantureContentCourseCell.h"
#include "foundations/details/LumoCourseButtonView.h"
#include "foundations/details/LumoCourseDetailsActivityView.h"
#include "foundations/details/LumoCourseDetailsCell.h"

#include "foundations/course/viewers/LumoCourseImageViewController.h"
#include "foundations/course/viewers/LumoCoursePPTViewController.h"
#include "foundations/course/viewers/LumoCourseWebViewController.h"
#include "foundations/course/viewers/LumoCourseWordViewController.h"

#include "media/players/LumoCourseControlView.h"
#include "media/players/OrvBaseVideoPlayerController.h"

#include "ui/views/LumoKitStyle.h"
#include "ui/views/UILabelResize.h"

#include "platform/devices/media/Player.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/Application.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/testing/Driver.h"

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>

using namespace kit::testing;
using foundation::Json;

namespace {

using detailstest::DetailsTest;

// Each test builds a course record, makes the header cell from it inside a fake screen, and then
// compares frames with sums worked out by hand or taps the cell and watches its callbacks. The
// order matters: openScreen, the font size and the configuration come first, then the record is
// filled in, then the cell is made, since the tests change none of these for a finished cell. Taps
// on the picture are answered through Opened, which records the screens the cell hands out and
// supplies the string it gets back. Network answers come from the fake service of the fixture.
class HeaderCellTest : public DetailsTest {
protected:
    void SetUp() override
    {
        // The base comes first because it sets up the session, the organisation and a font size of
        // type 2. The configuration is then replaced by one without attributes but with offline
        // download; a test that needs other button settings calls configure again before it makes
        // its cell.
        DetailsTest::SetUp();
        configure({});
    }
    std::shared_ptr<LumoCourseDetailsCell> cellOf(const std::shared_ptr<LumoCourseDetailsInfo>& info)
    {
        auto cell = LumoCourseDetailsCell::initWithCourseDetailsInfo(info);
        // The cell goes onto the current screen_, which is null until openScreen has run, so a
        // test must open a screen before it calls this. Settling afterwards lets pending layout
        // finish before frames are read or taps are sent.
        put(cell);
        return cell;
    }
    static std::shared_ptr<LumoActivityManagerItemInfo> activity(long long id, const char* type, const char* name)
    {
        auto item = std::make_shared<LumoActivityManagerItemInfo>();
        item->activityId = id;
        item->type = type;
        item->activityName = name;
        return item;
    }
    std::shared_ptr<LumoCourseDetailsInfo> fullCourse()
    {
        // Every text block is filled and there are two activities, so each part of the header
        // takes up height and a wrong gap anywhere shifts all that lies below it.
        auto info = course(7, LumoCourseDetailsInfo::kTypeText);
        info->title = "如何在一个季度里把门店的客流与成交同时提升：店长的十二个习惯";
        info->columnName = "必修";
        info->desc = "课程简介：从排班、陈列到复盘，一步一步讲清楚门店日常里最容易"
                     "被忽视的细节。";
        // The line break guarantees at least two lines of text at each width and font size, which
        // the layout test relies on when it checks whole lines.
        info->content = std::string(40, 'x')
            + " 正文第一段，讲述门店的日常。\n第二段继续说明排"
              "班与陈列的方法，以及复盘时要看的数字。";
        info->remark = "讲得很实在，适合新店长反复看。";
        info->activityInfos = {activity(31, "KS", "期末考试"), activity(32, "CJ", "幸运抽奖")};
        return info;
    }
    static double measured(const std::string& text, double width, double fontSize)
    {
        // The size passed in is the base size: bodyFont adds the user's font setting, so 16 is
        // measured at 13 for type 1 and at 22 for type 4. Choose the font type before calling
        // this, or the expected height belongs to another size.
        return UILabelResize::measuredSize(text, width, LumoBaseCourseDetailsCell::bodyFont(fontSize)).height;
    }
    static void expectFrame(const kit::View& view, kit::Rect expected)
    {
        // The expected values are added up from fractions such as 240 / 339, so the sums may
        // differ in the last digits from those of the cell. The small tolerance absorbs that and
        // still catches a shift of half a point.
        EXPECT_NEAR(view.frame().x(), expected.x(), 1e-6);
        EXPECT_NEAR(view.frame().y(), expected.y(), 1e-6);
        EXPECT_NEAR(view.frame().width(), expected.width(), 1e-6);
        EXPECT_NEAR(view.frame().height(), expected.height(), 1e-6);
    }
    // What the image callback received, in order.
    struct Opened {
        std::vector<std::shared_ptr<kit::ViewController>> screens;
        // The string handed back to the cell on each call. It stays empty except where a test
        // plays a downloaded video and gives the local path here.
        std::string answer;
        LumoBaseCourseDetailsCell::ImageCallback callback()
        {
            // The lambda keeps a pointer to this Opened, so the object must not be moved or
            // destroyed while a tap can still reach the callback. Null screens are recorded too,
            // which lets a test tell a call without a screen from no call at all.
            return [this](const std::shared_ptr<kit::ViewController>& screen, bool animated) {
                EXPECT_FALSE(animated);
                screens.push_back(screen);
                return answer;
            };
        }
    };
};

TEST_F(HeaderCellTest, LaysOutTheTableAtEachWidthAndFontSize)
{
    struct Case {
        double width;
        unsigned long fontType;
        double addition;
    };
    // The smallest and the largest font are each paired with both widths. The third number is the
    // addition expected for the type, so base size 16 must come out as 13 or 22.
    for (const Case c : {Case{320, 1, -3}, Case{320, 4, 6}, Case{375, 1, -3}, Case{375, 4, 6}}) {
        SCOPED_TRACE("width " + std::to_string(c.width) + " addition " + std::to_string(c.addition));
        openScreen(c.width);
        useFontSizeType(c.fontType);
        EXPECT_DOUBLE_EQ(LumoBaseCourseDetailsCell::bodyFont(16).pointSize(), 16 + c.addition);
        const auto info = fullCourse();
        const auto cell = cellOf(info);
        const double W = c.width;
        const double titleHeight = measured(info->title.str(), W - 32, 21);
        expectFrame(*cell->titleLabel(), {16, 16, W - 32, titleHeight});
        // From here y is a cursor: it holds the top of the next block, and each step adds the
        // height of the block just checked plus the gap below it. A new block in the header needs
        // its own step here, or all later checks shift.
        double y = 16 + titleHeight + 12;
        EXPECT_NEAR(cell->columnLabel()->frame().y(), y, 1e-6);
        EXPECT_NEAR(cell->columnLabel()->frame().x(), 16, 1e-6);
        // The column label's height is read from the cell instead of being measured, since the
        // rest of the row hangs on it: the competency label shares its middle line, and the time
        // label ends 16 from the right edge.
        const auto column = cell->columnLabel()->frame();
        EXPECT_NEAR(cell->competencyLabel()->frame().midY(), column.midY(), 1e-6);
        EXPECT_NEAR(cell->timeLabel()->frame().maxX(), W - 16, 1e-6);
        y += column.height() + 12;
        expectFrame(*cell->lineView(), {16, y, W - 32, 0.5});
        y += 0.5 + 18;
        const double descHeight = measured(info->desc.str(), W - 32, 16);
        expectFrame(*cell->descLabel(), {16, y, W - 32, descHeight});
        y += descHeight + 18;
        // The picture keeps the proportion 339 to 240 at any width. At 375 it is 343 wide and
        // about 242.8 high; at 320 it is 288 wide and about 203.9 high.
        const double pictureHeight = (W - 32) * 240 / 339;
        expectFrame(*cell->middleView, {16, y, W - 32, pictureHeight});
        expectFrame(*cell->middleImageView, {0, 0, W - 32, pictureHeight});
        y += pictureHeight + 18;
        // The course text is expected to be a whole number of lines high. A one-line label from
        // the same helper gives the line height, and the measured height is rounded up to full
        // lines: with a line height of 20, a measured 50 would become 3 lines, or 60.
        const double lineHeight
            = UILabelResize::initResizeLabelWithLines(1, W - 30, LumoBaseCourseDetailsCell::bodyFont(16))
                  ->frame()
                  .height();
        const double lines = std::ceil(measured(info->content.str(), W - 30, 16) / lineHeight);
        EXPECT_GE(lines, 2);
        // The course text and the activity rows use margins of 15, where the title, the
        // description and the picture use 16.
        expectFrame(*cell->courseTextView(), {15, y, W - 30, lineHeight * lines});
        y += lineHeight * lines + 24;
        const double remarkHeight = measured(info->remark.str(), W - 64, 16);
        // The box spans the full width, but its text is W - 64 wide and starts at 16, which leaves
        // 48 on the right. The height is 44 above the text, the text itself and 16 below it.
        expectFrame(*cell->remarkBoxView(), {0, y, W, 44 + remarkHeight + 16});
        expectFrame(*cell->remarkLabel(), {16, 44, W - 64, remarkHeight});
        y += 44 + remarkHeight + 16 + 24;
        ASSERT_EQ(cell->activityViews().size(), 2u);
        for (int i = 0; i < 2; ++i) {
            expectFrame(*cell->activityViews()[i], {15, y, W - 30, 35});
            // The tag is the row's index in the activity list, counted from 0. Each row adds its
            // 35 and a gap of 10, the last one included, so two rows move the cursor by 90 and the
            // button row starts 10 below the second.
            EXPECT_EQ(cell->activityViews()[i]->tag(), i);
            y += 35 + 10;
        }
        // The width depends on which buttons are shown, so it is taken from the view, and the
        // check is that the row is centred with that width.
        const double rowWidth = cell->buttonView->frame().width();
        EXPECT_GT(rowWidth, 0);
        expectFrame(*cell->buttonView, {(W - rowWidth) / 2, y, rowWidth, LumoCourseButtonView::rowHeight()});
        y += LumoCourseButtonView::rowHeight() + 22;
        EXPECT_NEAR(cell->height(), y, 1e-6);
        EXPECT_NEAR(cell->frame().width(), W, 1e-6);
        cell->removeFromSuperview();
    }
}

TEST_F(HeaderCellTest, EmptyTextsLeaveNoGapsAndAnEmptyButtonRowNoBottomGap)
{
    // Both course buttons are switched off and offline download is left out of the configuration,
    // so that the button row ends up with no height.
    configure({{"STUDY_COURSE_APPRAISE_BUTTON", "N"}, {"STUDY_COURSE_COLLECT_BUTTON", "N"}}, {}, false);
    openScreen(375);
    auto info = course(7, LumoCourseDetailsInfo::kTypeImage);
    info->title = "";
    const auto cell = cellOf(info);
    // An empty title drops its gap as well as its height: the column label moves up to 16, not to
    // 16 + 12.
    EXPECT_DOUBLE_EQ(cell->columnLabel()->frame().y(), 16);
    EXPECT_EQ(cell->titleLabel()->frame().size, (kit::Size{0, 0}));
    const double lineY = 16 + cell->columnLabel()->frame().height() + 12;
    EXPECT_DOUBLE_EQ(cell->lineView()->frame().y(), lineY);
    const double middleY = lineY + 0.5 + 18;
    EXPECT_DOUBLE_EQ(cell->middleView->frame().y(), middleY);
    // This one value is checked twice. The remark box starts here because the empty course text
    // adds nothing, and the cell ends here because neither the empty box nor the empty button row
    // adds a gap, not even the usual 22 at the bottom.
    const double afterMiddle = middleY + (375 - 32) * 240 / 339.0 + 18;
    EXPECT_DOUBLE_EQ(cell->remarkBoxView()->frame().y(), afterMiddle);
    EXPECT_DOUBLE_EQ(cell->remarkBoxView()->frame().height(), 0);
    EXPECT_DOUBLE_EQ(cell->buttonView->frame().height(), 0);
    EXPECT_DOUBLE_EQ(cell->height(), afterMiddle);
}

TEST_F(HeaderCellTest, AButtonRowWiderThanTheScreenStartsAtTheLeftEdge)
{
    useShareKeys(true);
    // At 200 the row is wider than the screen, and centring would give a negative x that cuts off
    // the first button, so x must stop at 0. At 375 the row fits and is centred as usual.
    for (const double width : {200.0, 375.0}) {
        SCOPED_TRACE(width);
        openScreen(width);
        auto info = course(7);
        // Sharing needs both this flag and the WeChat keys set above; the extra button helps to
        // make the row wider than 200.
        info->isCanShare = true;
        const auto cell = cellOf(info);
        const auto row = cell->buttonView->frame();
        if (width == 200) {
            EXPECT_GT(row.width(), width);
            EXPECT_DOUBLE_EQ(row.x(), 0);
        } else {
            EXPECT_LT(row.width(), width);
            EXPECT_DOUBLE_EQ(row.x(), (width - row.width()) / 2);
        }
        EXPECT_DOUBLE_EQ(cell->height(), row.maxY() + 22);
        cell->removeFromSuperview();
    }
}

TEST_F(HeaderCellTest, AnHtml5CourseShowsNoCourseText)
{
    openScreen(375);
    auto info = course(7, LumoCourseDetailsInfo::kTypeHtml5Page);
    info->content = "<p>ignored</p>";
    const auto cell = cellOf(info);
    // The record does have content, but for this type the text view stays at zero size and adds no
    // second gap, so the remark box follows 18 below the picture.
    EXPECT_EQ(cell->courseTextView()->frame().size, (kit::Size{0, 0}));
    EXPECT_DOUBLE_EQ(cell->remarkBoxView()->frame().y(), cell->middleView->frame().maxY() + 18);
}

TEST_F(HeaderCellTest, AnAudioCourseHasItsBarUnderThePicture)
{
    openScreen(320);
    auto info = course(7, LumoCourseDetailsInfo::kTypeAudio);
    info->audioTime = 95;
    const auto cell = cellOf(info);
    const double w = 320 - 32;
    const double h = w * 240 / 339;
    // The middle view grows by 50 to make room for the bar, while the picture part keeps its usual
    // height h. The bar starts 5 below the picture and is 60 high.
    EXPECT_DOUBLE_EQ(cell->middleView->frame().height(), h + 50);
    ASSERT_TRUE(cell->controlView);
    expectFrame(*cell->controlView, {0, h + 5, w, 60});
    EXPECT_EQ(cell->controlView->mediaURLString(), info->resourceUrl.str());
    EXPECT_FALSE(cell->controlView->isControlEnable());
    // The 95 comes from the record's audioTime, so the length is known while the control is still
    // disabled.
    EXPECT_DOUBLE_EQ(cell->controlView->videoDuration(), 95);
    EXPECT_FALSE(cell->videoPlayerController);
    std::vector<double> durations;
    cell->clickCourseDetailsTimeCallback = [&](double seconds) { durations.push_back(seconds); };
    // The press is sent straight to the bar's delegate, so no tap has to land on the bar. The cell
    // must answer with the duration of 95.
    cell->controlView->delegate()->clickWithCourseControlView(*cell->controlView);
    EXPECT_EQ(durations, std::vector<double>{95});
}

TEST_F(HeaderCellTest, APictureTapOpensTheViewerOfTheType)
{
    // The two icon names get different colours, so that the icon check below can tell one picture
    // from the other.
    usePictures(
        {{"details_picture", graphics::Color::rgb(10, 0, 0)}, {"details_play", graphics::Color::rgb(20, 0, 0)}});
    openScreen(375);
    using IsViewer = bool (*)(const kit::ViewController*);
    struct Case {
        unsigned long long type;
        IsViewer viewer; // nullptr: no screen
        const char* icon;
    };
    const IsViewer image
        = [](const kit::ViewController* s) { return dynamic_cast<const LumoCourseImageViewController*>(s) != nullptr; };
    const IsViewer word
        = [](const kit::ViewController* s) { return dynamic_cast<const LumoCourseWordViewController*>(s) != nullptr; };
    const IsViewer web
        = [](const kit::ViewController* s) { return dynamic_cast<const LumoCourseWebViewController*>(s) != nullptr; };
    // Types 3 and 4 hand over no screen because their page viewer opens in a window of its own,
    // which the next test covers. Types 7 and 9 have neither a screen nor a type icon.
    const Case cases[] = {
        {2, image, "details_picture"},
        {3, nullptr, "details_picture"},
        {4, nullptr, "details_picture"},
        {5, word, "details_picture"},
        {6, web, "details_picture"},
        {7, nullptr, ""},
        {8, web, "details_picture"},
        {9, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto info = course(7, c.type);
        info->targetResourceUrl = service.url("page/index.html");
        info->targetResourceUrls = {service.url("page/1.jpg")};
        const auto cell = cellOf(info);
        Opened opened;
        cell->clickCourseDetailsImageCallback = opened.callback();
        ASSERT_TRUE(tap(*cell->middleImageView));
        // The callback must run exactly once for every type in the table, also for those without a
        // viewer, which pass a null screen.
        ASSERT_EQ(opened.screens.size(), 1u);
        const auto& screen = opened.screens[0];
        if (!c.viewer) {
            EXPECT_FALSE(screen);
        } else {
            ASSERT_TRUE(screen);
            EXPECT_TRUE(c.viewer(screen.get()));
            EXPECT_EQ(screen->title(), info->title.str());
        }
        if (std::string_view(c.icon).empty())
            EXPECT_TRUE(cell->typeIconView()->image().isNull());
        else
            EXPECT_TRUE(showsPicture(cell->typeIconView()->image(), c.icon));
        cell->removeFromSuperview();
        settle();
    }
}

// The page-image viewers shown in windows of their own, oldest first.
std::vector<LumoCoursePPTViewController*> pageViewers()
{
    // The pointers are borrowed from the navigation controllers of the windows, so use them before
    // those windows can close. A window counts when the first controller of its navigation stack
    // is a page viewer; the check for an empty stack must come before front().
    std::vector<LumoCoursePPTViewController*> viewers;
    for (const auto& window : kit::Application::shared().windows())
        if (auto* navigation = dynamic_cast<kit::NavigationController*>(window->rootViewController().get()))
            if (!navigation->viewControllers().empty())
                if (auto* viewer = dynamic_cast<LumoCoursePPTViewController*>(navigation->viewControllers().front().get()))
                    viewers.push_back(viewer);
    return viewers;
}

TEST_F(HeaderCellTest, PageImageCoursesOpenTheirViewerUnderTheCourseTitle)
{
    openScreen(375);
    for (const unsigned long long type : {3ull, 4ull}) {
        SCOPED_TRACE(type);
        auto info = course(7, type);
        info->targetResourceUrls = {service.url("page/1.jpg"), service.url("page/2.jpg")};
        const auto cell = cellOf(info);
        Opened opened;
        cell->clickCourseDetailsImageCallback = opened.callback();
        // The loop does not close the viewer it opens, so the one for type 3 may still be listed
        // when type 4 runs. The test therefore compares the count with the one before the tap and
        // looks at the newest viewer.
        const auto before = pageViewers().size();
        ASSERT_TRUE(tap(*cell->middleImageView));
        settle();
        const auto viewers = pageViewers();
        ASSERT_EQ(viewers.size(), before + 1);
        EXPECT_EQ(viewers.back()->imageUrlStrings(), std::optional(info->targetResourceUrls));
        EXPECT_EQ(viewers.back()->title(), info->title.str());
        cell->removeFromSuperview();
        settle();
    }
}

TEST_F(HeaderCellTest, WithoutAnImageCallbackATapDoesNothing)
{
    openScreen(375);
    const auto cell = cellOf(course(7));
    ASSERT_TRUE(cell->videoPlayerController);
    ASSERT_TRUE(tap(*cell->middleImageView));
    // Inline video depends on the callback being set, even though an online video never calls it:
    // without one the tap lands, but the player stays hidden and the picture stays visible.
    EXPECT_TRUE(cell->videoPlayerController->isHidden());
    EXPECT_FALSE(cell->middleView->isHidden());
}

TEST_F(HeaderCellTest, AVideoPlaysInlineAndAgainAfterTheAudioStopDroppedItsPlayer)
{
    openScreen(375);
    const auto info = course(7);
    info->resourceUrl = service.url("video/7.mp4");
    const auto cell = cellOf(info);
    Opened opened;
    cell->clickCourseDetailsImageCallback = opened.callback();
    // Holding this pointer keeps the first player alive after the cell drops it, so the later
    // comparison cannot be fooled by a new player at the same address.
    const auto first = cell->videoPlayerController;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isHidden());
    EXPECT_EQ(first->frame(), cell->middleView->frame());

    ASSERT_TRUE(tap(*cell->middleImageView));
    // An online video plays inside the cell and does not go through the callback. The player has
    // the same frame as the middle view, and the two swap visibility.
    EXPECT_TRUE(opened.screens.empty());
    EXPECT_TRUE(cell->middleView->isHidden());
    EXPECT_FALSE(first->isHidden());
    EXPECT_EQ(first->url(), info->resourceUrl.str());

    // The stop notification makes the cell let go of its player and show the picture again. The
    // next tap then has to make a new player and give it the address once more.
    foundation::NotificationCenter::defaultCenter().post(LumoCourseControlView::kStopNotification);
    settle();
    EXPECT_FALSE(cell->videoPlayerController);
    EXPECT_FALSE(cell->middleView->isHidden());

    ASSERT_TRUE(tap(*cell->middleImageView));
    ASSERT_TRUE(cell->videoPlayerController);
    EXPECT_NE(cell->videoPlayerController, first);
    EXPECT_FALSE(cell->videoPlayerController->isHidden());
    EXPECT_EQ(cell->videoPlayerController->url(), info->resourceUrl.str());
    EXPECT_TRUE(opened.screens.empty());
}

TEST_F(HeaderCellTest, ADownloadedVideoPlaysItsLocalPathOrTheOnlineAddress)
{
    openScreen(375);
    for (const char* pathText : {"/tmp/course-7/video.mp4", ""}) {
        const std::string path = pathText;
        SCOPED_TRACE(path);
        auto info = course(7);
        // For a downloaded course the tap does call the callback, with a null screen, and the
        // string it returns decides the source: a path is played as it is, and an empty string
        // falls back to the online address.
        info->isDownloadedCourse = true;
        const auto cell = cellOf(info);
        Opened opened;
        opened.answer = path;
        cell->clickCourseDetailsImageCallback = opened.callback();
        ASSERT_TRUE(tap(*cell->middleImageView));
        ASSERT_EQ(opened.screens.size(), 1u);
        EXPECT_FALSE(opened.screens[0]);
        EXPECT_EQ(cell->videoPlayerController->url(), path.empty() ? info->resourceUrl.str() : path);
        cell->removeFromSuperview();
        settle();
    }
}

TEST_F(HeaderCellTest, TheHalfPlayedReportRunsOnceInWholeSeconds)
{
    openScreen(375);
    const auto cell = cellOf(course(7));
    std::vector<double> reports;
    cell->videoViewDidClickCallBack = [&](double seconds) { reports.push_back(seconds); };
    ASSERT_TRUE(cell->videoPlayerController && cell->videoPlayerController->currentPlayTime);
    // The test calls the player's time callback itself, so no media has to play. The 12.7 is cut
    // to 12, not rounded to 13, and the second call adds no report because the first one has
    // already been made.
    cell->videoPlayerController->currentPlayTime(12.7);
    cell->videoPlayerController->currentPlayTime(20.2);
    EXPECT_EQ(reports, std::vector<double>{12});
    EXPECT_TRUE(cell->isplayBackTimeMonitor);
}

TEST_F(HeaderCellTest, AnActivityTapFetchesTheActivityAndHandsItOver)
{
    openScreen(375);
    // The reply carries id 55 while the tapped row has id 32, so the check at the end proves that
    // the callback receives the fetched activity and not the row's own record.
    service.on("GET", "/activityManage/getActivityDetail",
        testsupport::Reply::json({{"flag", true}, {"result", {{"activityId", 55}, {"activityName", "幸运抽奖"}}}}));
    auto info = fullCourse();
    const auto cell = cellOf(info);
    std::vector<std::shared_ptr<LumoActivityManagerItemInfo>> handed;
    cell->clickCourseDetailsActivityCallback
        = [&](const std::shared_ptr<LumoActivityManagerItemInfo>& item) { handed.push_back(item); };
    ASSERT_TRUE(tap(*cell->activityViews()[1]));
    ASSERT_TRUE(runUntil([&] { return !handed.empty(); }, 10));
    const auto request = service.last("/activityManage/getActivityDetail");
    EXPECT_EQ(request.param("activityId"), "32");
    EXPECT_EQ(request.param("enterObjType"), "KC");
    EXPECT_EQ(request.param("enterObjId"), "7");
    EXPECT_EQ(handed[0]->activityId.integerValue(), 55);
    EXPECT_THAT(messages(), testing::Not(testing::Contains(LumoBaseCourseDetailsCell::kInfoIncompleteMessage)));
}

TEST_F(HeaderCellTest, AnActivityWithoutAnIdSaysTheInformationIsIncomplete)
{
    openScreen(375);
    // The reply reports success but has no activityId. The cell must then show the message and
    // leave the callback alone.
    service.on("GET", "/activityManage/getActivityDetail",
        testsupport::Reply::json({{"flag", true}, {"result", {{"activityName", "幸运抽奖"}}}}));
    const auto cell = cellOf(fullCourse());
    int handed = 0;
    cell->clickCourseDetailsActivityCallback = [&](const std::shared_ptr<LumoActivityManagerItemInfo>&) { ++handed; };
    ASSERT_TRUE(tap(*cell->activityViews()[0]));
    ASSERT_TRUE(runUntil(
        [] {
            const auto texts = messages();
            return std::find(texts.begin(), texts.end(), LumoBaseCourseDetailsCell::kInfoIncompleteMessage)
                != texts.end();
        },
        10));
    EXPECT_EQ(handed, 0);
    // Index 5 lies beyond the two rows and must be ignored. Time is advanced so that a late
    // request would show up; the single request counted is the one from the tap above.
    cell->tapActivity(5);
    advance(1);
    EXPECT_EQ(service.requests().size(), 1u);
}

TEST_F(HeaderCellTest, TheSpareBlocksStackATitleItsLinesAndTheText)
{
    struct Case {
        double width;
        unsigned long fontType;
        const char* remark;
    };
    // The last case has an empty remark, to check a block that has a title and lines but no text.
    for (const Case c : {Case{320, 1, "讲得很实在，适合新店长反复看。"}, Case{375, 4, "讲得很实在。"}, Case{375, 2, ""}}) {
        SCOPED_TRACE("width " + std::to_string(c.width) + " font " + std::to_string(c.fontType));
        openScreen(c.width);
        useFontSizeType(c.fontType);
        const double W = c.width;
        auto info = fullCourse();
        info->remark = c.remark;
        const auto cell = LumoAdvantureContentCourseCell::initWithCourseDetailsInfo(info);
        const auto both = cell->descViewAndRemarkView();
        ASSERT_EQ(both->subviews().size(), 2u);
        const auto& desc = *both->subviews()[0];
        const auto& remark = *both->subviews()[1];

        // The view is held by reference, so the container from descViewAndRemarkView has to stay
        // alive while the blocks are checked.
        struct Block {
            const kit::View& view;
            const char* title;
            std::string text;
        };
        for (const Block& b : {Block{desc, "内容简介", info->desc.str()}, Block{remark, "课程点评", c.remark}}) {
            SCOPED_TRACE(b.title);
            ASSERT_EQ(b.view.subviews().size(), 4u);
            const auto* title = dynamic_cast<const kit::Label*>(b.view.subviews()[0].get());
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->text(), b.title);
            EXPECT_EQ(title->textColor(), LumoKitStyle::themeColor());
            EXPECT_DOUBLE_EQ(title->font().pointSize(), LumoBaseCourseDetailsCell::bodyFont(16).pointSize());
            const kit::Rect t = title->frame();
            EXPECT_EQ(t.origin, (kit::Point{16, 0}));
            EXPECT_GT(t.width(), 0);
            const auto& underline = *b.view.subviews()[1];
            expectFrame(underline, {16, t.maxY() + 5, t.width(), 1});
            EXPECT_EQ(underline.backgroundColor(), LumoKitStyle::themeColor());
            const auto& rest = *b.view.subviews()[2];
            // The thin line continues the underline to the right margin at W - 16. It starts half
            // a point lower and is half as thick, so both end 6 below the title.
            expectFrame(rest, {16 + t.width(), t.maxY() + 5.5, W - 32 - t.width(), 0.5});
            EXPECT_NE(rest.backgroundColor(), LumoKitStyle::themeColor());
            const auto* text = dynamic_cast<const kit::Label*>(b.view.subviews()[3].get());
            ASSERT_NE(text, nullptr);
            const double textHeight = b.text.empty() ? 0 : measured(b.text, W - 32, 16);
            if (!b.text.empty()) {
                EXPECT_EQ(text->text(), b.text);
                EXPECT_EQ(text->textColor(), graphics::Color::rgb(102, 102, 102));
                expectFrame(*text, {16, t.maxY() + 18, W - 32, textHeight});
            }
            // Without text the block ends at the bottom of the lines, 6 below the title. With text
            // it is 18 plus the text height, so a text 40 high ends 58 below the title.
            EXPECT_NEAR(b.view.frame().height(), b.text.empty() ? t.maxY() + 6 : t.maxY() + 18 + textHeight, 1e-6);
            EXPECT_NEAR(b.view.frame().width(), W, 1e-6);
        }
        EXPECT_NEAR(remark.frame().y(), desc.frame().height() + 24, 1e-6) << "24 apart";
        EXPECT_NEAR(both->frame().height(), remark.frame().maxY(), 1e-6);
        EXPECT_NEAR(cell->remarkView()->frame().height(), remark.frame().height(), 1e-6) << "each made anew alike";
    }
}

TEST_F(HeaderCellTest, TheAvailableDurationIsWhatTheCellsOwnPlayerHasLoaded)
{
    openScreen(375);
    const auto cell = LumoAdvantureContentCourseCell::initWithCourseDetailsInfo(fullCourse());
    EXPECT_EQ(cell->availableDuration(), 0) << "no player";

    const auto tone = (std::filesystem::path(LUMO_MEDIA_DIR) / "tone.m4a").string();
    const auto asset = devices::URLAsset::create(tone);
    cell->item = devices::PlayerItem::create(asset);
    cell->videoPlayer = devices::Player::create(cell->item);
    EXPECT_EQ(cell->availableDuration(), 0) << "still preparing";
    // Preparing runs asynchronously, so the test waits until the status leaves Unknown, and then
    // insists on ReadyToPlay before it expects a loaded length.
    ASSERT_TRUE(runUntil([&] { return cell->item->status() != devices::PlayerItem::Status::Unknown; }));
    ASSERT_EQ(cell->item->status(), devices::PlayerItem::Status::ReadyToPlay);
    EXPECT_GT(cell->availableDuration(), 1);
    EXPECT_NEAR(cell->availableDuration(), asset->duration().seconds(), 1e-6);

    const auto missing = devices::PlayerItem::create(devices::URLAsset::create(tone + ".missing"));
    // The item is replaced in the player, while cell->item still holds the one that is ready. The
    // 0 expected below therefore shows that the duration follows the player's current item.
    // Waiting for the status to change makes sure that it comes from the failure and not from
    // preparing.
    cell->videoPlayer->replaceCurrentItem(missing);
    ASSERT_TRUE(runUntil([&] { return missing->status() != devices::PlayerItem::Status::Unknown; }));
    EXPECT_EQ(cell->availableDuration(), 0) << "a failed item has loaded nothing";
}

TEST_F(HeaderCellTest, TheAdventureCellIsTheSameHeader)
{
    openScreen(320);
    const auto info = fullCourse();
    const auto adventure = LumoAdvantureContentCourseCell::initWithCourseDetailsInfo(info);
    const auto details = LumoCourseDetailsCell::initWithCourseDetailsInfo(info);
    // Both cells are made from the same record at the same width and font size, so equal heights
    // mean that their blocks and gaps add up alike.
    EXPECT_DOUBLE_EQ(adventure->height(), details->height());
}

} // namespace
