// The level play screen against the fake service: the attempt, the contents loaded in order one
// at a time, the pages of each content kind, the bottom bar, leaving, the study timer on the
// virtual clock, and the failures of the loads.
#include "tests/adventure/LevelPlayScreenTest.h"

#include "adventure/home/LumoAdvantureViewController.h"
#include "adventure/level/LumoAdvantureQuestionStartup.h"
#include "foundations/course/download/LumoDownloadingFileManager.h"
#include "foundations/details/LumoAdvantureContentCourseCell.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/kit/PanGestureRecognizer.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/overlays/AlertController.h"

#include <gmock/gmock.h>

namespace levelplay {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// A level of four pages: a text course, questions, a package (course then questions) and a
// content of a kind the client does not know.
std::vector<Json> fourKinds()
{
    return {courseContent(11, course(301, 7, "灭火器的使用方法")),
        questionContent(12, Json::array({entry(question(1, 1, 5)), entry(question(2, 3, 5))})),
        {{"contentType", 5}, {"contentId", 13}, {"questContentInstId", 130},
            {"packageItemLs", Json::array({{{"course", course(302, 7, "应急疏散")}},
                                  {{"examPaperQuestionsVos", Json::array({entry(question(3, 1, 5))})}},
                                  // An item with neither a course id nor questions adds nothing.
                                  {{"course", Json::object()}}})}},
        {{"contentType", 9}, {"contentId", 14}}};
}

bool filledWith(const kit::Button& button, graphics::Color color)
{
    return button.backgroundImageForState(kit::ControlStates::Normal).samePixels(UIImageFillColor::imageWithFillColor(color));
}

TEST_F(LevelPlayScreenTest, AScriptedAttemptLoadsEachContentInTurnAndBuildsAPagePerKind)
{
    setLevel(fourKinds());
    setContentDelay(0.15);
    auto screen = open();

    // The attempt: the game and level ids.
    EXPECT_EQ(service.last(kStartPath).json(), Json({{"userId", 42}, {"orgId", 9}, {"gameId", 7}, {"questId", 30}}))
        << service.last(kStartPath).body;
    // The contents, in content order, one request at a time, with the attempt's instance id.
    const auto loads = service.requests(kContentPath);
    ASSERT_EQ(loads.size(), 4u);
    for (std::size_t i = 0; i < loads.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loads[i].param("questContentId"), std::to_string(100 + i));
        EXPECT_EQ(loads[i].param("questInstId"), "700");
    }
    EXPECT_EQ(loads[3].param("contentType"), "9");
    EXPECT_EQ(mostContentsInFlight(), 1);
    EXPECT_EQ(screen->contentQueue(), nullptr) << "the queue is held only while loading";

    // Pages: the course, the questions, the package (course and questions), nothing.
    const auto& pages = screen->sectionInfos();
    ASSERT_EQ(pages.size(), 4u);
    std::vector<std::vector<unsigned long>> kinds;
    for (const auto& page : pages) {
        kinds.emplace_back();
        for (const auto& section : page)
            kinds.back().push_back(section->contentType);
    }
    EXPECT_THAT(kinds, ElementsAre(ElementsAre(1u), ElementsAre(2u), ElementsAre(1u, 2u), ElementsAre()));
    EXPECT_EQ(pages[1][0]->examCells.size(), 2u);
    // Question numbers restart in every section.
    EXPECT_EQ(pages[1][0]->examCells[1]->titleLabel()->text().rfind("2、", 0), 0u);
    EXPECT_EQ(pages[2][1]->examCells[0]->titleLabel()->text().rfind("1、", 0), 0u);
    EXPECT_THAT(screen->ratioTotalScores(), ElementsAre(0.0, 10.0, 0.0, 0.0));
    EXPECT_GT(pages[0][0]->startTimestamp, 0) << "the first page is timed from its building";
    EXPECT_EQ(pages[1][0]->startTimestamp, 0);

    // The bar: page 1 of 4, a grey "上一页"; a course cell on the first page.
    EXPECT_FALSE(screen->bottomView()->isHidden());
    EXPECT_EQ(screen->pageLabel()->text(), "1 / 4");
    EXPECT_TRUE(filledWith(*screen->preButton(), Screen::kFirstPageColor));
    EXPECT_EQ(screen->nextButton()->currentTitle(), "下一页");
    EXPECT_NE(kit::testing::findOf<LumoAdvantureContentCourseCell>(screen->view().get()), nullptr);
    EXPECT_TRUE(kit::testing::keepSnapshot(home() / "level-play-course.png"));
    EXPECT_EQ(screen->title(), "关卡详情");
    EXPECT_FALSE(navigation->interactivePopGestureRecognizer()->isEnabled()) << "no swipe-back while playing";

    // "上一页" on the first page does nothing; a course page moves on at once.
    tapPrevious(*screen);
    EXPECT_EQ(screen->currentPageIndex(), 0);
    tapNext(*screen);
    kit::testing::settle();
    EXPECT_EQ(screen->currentPageIndex(), 1);
    EXPECT_EQ(screen->pageLabel()->text(), "2 / 4");
    EXPECT_GT(pages[1][0]->startTimestamp, 0);
    EXPECT_TRUE(filledWith(*screen->preButton(), LumoKitStyle::themeColor()));

    // To the last page by hand: "提交" in green.
    screen->refreshTableView(Screen::kForward);
    kit::testing::settle();
    EXPECT_TRUE(kit::testing::keepSnapshot(home() / "level-play-package.png"));
    screen->refreshTableView(Screen::kForward);
    EXPECT_EQ(screen->pageLabel()->text(), "4 / 4");
    EXPECT_EQ(screen->nextButton()->currentTitle(), "提交");
    EXPECT_TRUE(filledWith(*screen->nextButton(), graphics::Color::rgb(128, 194, 56)));
    EXPECT_EQ(screen->numberOfSections(*screen->tableView()), 0);
}

TEST_F(LevelPlayScreenTest, ALevelOfOneContentShowsSubmitAtOnceAndEndsOnTheResultPage)
{
    setLevel({courseContent(11, course(301, 5, "消防器材图解"))});
    bool refreshed = false;
    foundation::NotificationCenter::defaultCenter().addObserver(
        LumoAdvantureViewController::NotificationRefreshAdvanture, [&](const foundation::Notification&) { refreshed = true; });
    auto screen = open();
    EXPECT_EQ(screen->pageLabel()->text(), "1 / 1");
    EXPECT_EQ(screen->nextButton()->currentTitle(), "提交");
    tapNext(*screen);
    kit::testing::settle();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(refreshed);
    EXPECT_EQ(results[0].stageInstanceId, foundation::Value(700));
    EXPECT_EQ(results[0].advantureInstanceId, foundation::Value(70));
    EXPECT_EQ(results[0].totalContentInfos.size(), 1u);
    EXPECT_EQ(results[0].userSelectAnswers, Json::array());
    EXPECT_EQ(sent(kExamPath), 0u);
    EXPECT_NE(dynamic_cast<ResultStandIn*>(navigation->topViewController().get()), nullptr);
}

TEST_F(LevelPlayScreenTest, BackLeavesAtOnceBeforeThePagesAndAsksOnceTheyExist)
{
    setLevel({courseContent(11, course(301, 7, "课程一")), courseContent(12, course(302, 7, "课程二"))});
    setContentDelay(0.4);
    auto screen = push();
    // Still loading: the back item pops without a question.
    screen->clickBackBarButtonItem(*screen->nextButton());
    kit::testing::settle();
    EXPECT_TRUE(kit::AlertController::visibleAlerts().empty());
    EXPECT_EQ(navigation->topViewController(), homeScreen);
    std::weak_ptr<Screen> gone = screen;
    screen.reset();
    advance(1);
    EXPECT_TRUE(gone.expired()) << "the loads end with the screen";

    setContentDelay(0);
    screen = open();
    screen->clickBackBarButtonItem(*screen->nextButton());
    auto alerts = kit::AlertController::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "温馨提示");
    EXPECT_EQ(alerts[0]->message(), "您确定要放弃本次闯关？");
    alerts[0]->pressButton(alerts[0]->cancelButtonIndex());
    kit::testing::settle();
    EXPECT_EQ(navigation->topViewController(), screen);

    screen->clickBackBarButtonItem(*screen->nextButton());
    alerts = kit::AlertController::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    alerts[0]->pressButton(1);
    advance(0.4);
    EXPECT_EQ(navigation->topViewController(), screen) << "the pop waits half a second";
    advance(0.2);
    kit::testing::settle();
    EXPECT_EQ(navigation->topViewController(), homeScreen);
    EXPECT_TRUE(navigation->interactivePopGestureRecognizer()->isEnabled());
    EXPECT_EQ(sent(kExamPath) + sent(kSavePath), 0u);
}

// Each load failure leaves a screen the user can leave at once, with the indicator stopped.
TEST_F(LevelPlayScreenTest, FailedLoadsLeaveAUsableScreen)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<std::string> messages;
        std::size_t contentRequests;
    };
    const std::vector<Case> cases{
        {"start refused", [this] { setStartReply(Reply::withStatus(500)); }, {}, 0},
        {"no contents", [this] { setLevel({}); }, {"暂无任何内容"}, 0},
        {"second content fails",
            [this] {
                setLevel({courseContent(11, course(301, 7, "一")), courseContent(12, course(302, 7, "二")),
                    courseContent(13, course(303, 7, "三"))});
                setContentReply(1, Reply::withStatus(500));
            },
            {}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearLog();
        c.arrange();
        auto screen = push();
        EXPECT_TRUE(runUntil(
            [&] {
                return sent(kStartPath) == 1 && sent(kContentPath) == c.contentRequests
                    && !screen->activityIndicatorView()->isAnimating();
            },
            10))
            << "the indicator stays";
        kit::testing::settle();
        for (const auto& message : c.messages)
            EXPECT_THAT(messages(), Contains(message));
        EXPECT_EQ(sent(kContentPath), c.contentRequests);
        EXPECT_TRUE(screen->sectionInfos().empty());
        EXPECT_TRUE(screen->bottomView()->isHidden());
        EXPECT_EQ(screen->contentQueue(), nullptr);
        screen->clickBackBarButtonItem(*screen->nextButton());
        kit::testing::settle();
        EXPECT_EQ(navigation->topViewController(), homeScreen);
        EXPECT_TRUE(kit::AlertController::visibleAlerts().empty());
        advance(UIViewControllerAlertMessage::kMessageDuration + 1);
    }
}

// Each course is timed on its own: both text courses are reported after 10 s, the audio course
// once past half its length; no time counts while the page is dragged.
TEST_F(LevelPlayScreenTest, StudyTimingReportsEveryCourseOfTheLevel)
{
    setLevel({courseContent(11, course(301, 7, "第一篇图文")), courseContent(12, course(302, 7, "第二篇图文")),
        courseContent(13, course(303, 9, "安全广播"))});
    auto screen = open();
    const auto learned = [&](long long courseId) {
        return service.count("basicCourse/" + std::to_string(courseId) + "/markCourseReaded");
    };
    kit::testing::settle();
    ASSERT_NE(kit::testing::findOf<LumoAdvantureContentCourseCell>(screen->view().get()), nullptr);
    ASSERT_TRUE(screen->timeRecord().courseDetailsInfo);
    ASSERT_TRUE(screen->timeRecord().timerPureText) << "the text course starts the study timer";
    ASSERT_EQ(screen->timeRecord().courseDetailsInfo->courseId.integerValue(), 301);
    advance(9);
    EXPECT_EQ(screen->seconds(), 9);
    EXPECT_EQ(learned(301), 0u);
    advance(1);
    EXPECT_TRUE(service.waitForRequests("basicCourse/301/markCourseReaded", 1, 5));

    tapNext(*screen);
    kit::testing::settle();
    ASSERT_EQ(screen->currentPageIndex(), 1);
    // The count starts again with the second course, which is reported as well.
    advance(5);
    // Dragging the page counts no time.
    screen->tableView()->setContentSize({320, 2000});
    foundation::RunLoop::main().beginTracking();
    advance(20);
    foundation::RunLoop::main().endTracking();
    EXPECT_EQ(learned(302), 0u);
    advance(5);
    EXPECT_TRUE(service.waitForRequests("basicCourse/302/markCourseReaded", 1, 5));

    tapNext(*screen);
    kit::testing::settle();
    auto* audio = kit::testing::findOf<LumoAdvantureContentCourseCell>(screen->view().get());
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(audio->clickCourseDetailsTimeCallback);
    audio->clickCourseDetailsTimeCallback(60);
    EXPECT_EQ(screen->videoTime(), 60);
    advance(30);
    EXPECT_FALSE(screen->isVideoBeyond());
    advance(1);
    EXPECT_TRUE(screen->isVideoBeyond());
    EXPECT_TRUE(service.waitForRequests("basicCourse/303/markCourseReaded", 1, 5));
    advance(30);
    EXPECT_EQ(learned(303), 1u);
}

TEST_F(LevelPlayScreenTest, AFinishedDownloadMarksTheCourseOfThePageShown)
{
    setLevel({courseContent(11, course(301, 2, "操作规程")), questionContent(12, Json::array({entry(question(1, 1, 5))}))});
    auto screen = open();
    auto& center = foundation::NotificationCenter::defaultCenter();
    center.post(LumoDownloadingFileManager::NotificationDownloadingFileSuccess, {}, {{"courseId", 301}});
    const auto& row = std::dynamic_pointer_cast<LumoCourseDetailsInfo>(screen->sectionInfos()[0][0]->rowInfos[0]);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->isDownloadedCourse);
}

// The summary's "开始闯关" asks the opener for the play screen with the level and its context.
TEST_F(LevelPlayScreenTest, TheOpenerMakesThePlayScreenFromTheLevel)
{
    ASSERT_TRUE(LumoAdvantureQuestionStartup::registered());
    Level level;
    level.advantureId = 7;
    level.stageId = "30";
    level.activityCompleteInfo = std::make_shared<LumoActivityCompleteInfo>();
    level.activityCompleteInfo->interfaceTargetype = 1;
    auto made = std::dynamic_pointer_cast<Screen>(LumoAdvantureLevelOpener::playScreen(level));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->advantureId(), foundation::Value(7));
    EXPECT_EQ(made->stageId(), foundation::Value("30"));
    EXPECT_EQ(made->examCellType, 0u);
    EXPECT_EQ(made->activityCompleteInfo, level.activityCompleteInfo);
}

} // namespace
} // namespace levelplay
