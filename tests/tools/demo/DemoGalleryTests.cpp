// The demo's gallery walks its screens against the demo service and writes a text dump and a
// picture of each through the step writer.
#include "tools/demo/DemoGallery.h"
#include "tests/tools/demo/DemoWalkTest.h"
#include "tools/demo/DemoService.h"
#include "tools/demo/DemoSteps.h"

#include "app/config/LumoConfig.h"
#include "app/local/LumoLocalApiKeyConfig.h"
#include "app/local/LumoLocalConfig.h"

#include "platform/graphics/Image.h"
#include "platform/outside/ShareClient.h"
#include "platform/kit/Application.h"
#include "platform/kit/web/WebView.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// Checks a walk through the gallery from its results: one test runs it to the end and compares the
// files on disk with a table of expectations, the other gives it a folder that cannot exist and
// expects it to stop. The table has one row per gallery step in walk order, and a row's position
// gives the number in the names of its two files, so table and gallery have to change together.
// The walk must finish before any file is read. service_ and home() are inherited from
// DemoWalkTest; nothing else is shared between the tests.
class DemoGalleryTest : public DemoWalkTest {
protected:
    // Returns the whole file as one string. A file that does not open is recorded as a failure and
    // read as empty text, so the caller goes on: its HasSubstr checks then fail too, while its
    // Not(HasSubstr) checks pass on the empty text and rely on the failure recorded here.
    static std::string read(const std::filesystem::path& path)
    {
        std::ifstream in(path);
        // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and
        // so only compile in functions returning void.
        EXPECT_TRUE(in.is_open()) << "no dump " << path.filename();
        std::ostringstream text;
        // Streaming the buffer copies everything up to the end of the file, line breaks included.
        // The checks depend on those, since some of the expected strings contain a newline.
        text << in.rdbuf();
        return text.str();
    }
};

// One walk serves all rows of the table, because the steps build on each other: web-back only
// makes sense after web-link, and course-coin-cancelled after course-coin-dialog. The walk runs
// first, then the number of files is checked, then each dump and picture.
TEST_F(DemoGalleryTest, EveryStepWritesADumpThatNamesWhatItShowsAndAPicture)
{
    // Without an engine the whole test is skipped, not just the web steps. GTEST_SKIP returns from
    // the test body, so it has to come before the walk starts.
    if (!kit::WebView::engineAvailable())
        GTEST_SKIP() << "the web page needs an X display: set DISPLAY or run through tools/with-display.sh";
    // Declared outside the block below because the files are read after the step writer and the
    // gallery are gone.
    const auto folder = home() / "demo";
    {
        // The block ends the lives of both objects before the window check and the file checks.
        // They go in reverse order, the gallery first, so the step writer it was run with outlives
        // it.
        DemoSteps steps(folder);
        DemoGallery gallery;
        // The result is kept instead of being asserted at once, so that the failed steps are
        // reported before a fatal assertion ends the test.
        const bool shown = gallery.run(steps, service_);
        // ADD_FAILURE does not stop the test, so each failed step is listed with its own stem and
        // reason. These messages explain a false result in the assertion that follows.
        for (const auto& failed : steps.failures())
            ADD_FAILURE() << failed.stem() << ": " << failed.failure;
        // Fatal, because an unfinished walk would leave files missing and bury the real reason
        // under a failure for each of them.
        ASSERT_TRUE(shown);
        // Two files for each step, the .txt dump and the .png picture. A step that wrote only one
        // of them shows up here as an odd total.
        EXPECT_EQ(steps.written().size(), 2 * DemoGallery::steps().size());
    }
    // Asked only after the block has closed, so windows that go away when the gallery is destroyed
    // do not count as left behind.
    EXPECT_TRUE(kit::Application::shared().windows().empty()) << "the walk leaves no window behind";

    // The files are numbered in the order of the steps.
    struct Expected {
        // The step's name without its number; fileOf adds that from the row's position. Rows are
        // filled by position in the order of these fields, so a row that sets a late field has to
        // spell out the earlier ones: pager-landscape ends in false, nullptr, true, true to reach
        // coversBar and landscape.
        const char* name;
        std::vector<const char*> shows;
        // Set for steps with a dialog, sheet or pop-up over the screen. It is tested before
        // coversBar, so a row with both set would only get the darkness check.
        bool dimmed = false;
        // The text of the dump's "waited for:" line, or null when the dump must not have one.
        // Queries are written as they are sent: teacher-results, with 王 typed, waits for
        // searchText=%E7%8E%8B, the UTF-8 bytes of that character.
        const char* waitedFor = nullptr;
        // The step's picture lies over the navigation bar (a full-screen video).
        bool coversBar = false;
        // The screen turned: the picture is as wide as it is high upright.
        bool landscape = false;
    };
    // Rows stand in the order of the gallery's steps; a row put in the middle renumbers all those
    // after it. Frames are in points on a 375x667 screen with two pixels to the point. So the
    // 750x295 banner picture fills 375x147.5, a 16:9 video is 375 x 9 / 16 = 210.94 high, and the
    // 750-point-high course picture fits the screen at 667 / 750 = 0.889. A 4:3 slide is 281.25
    // high upright, centred at (667 - 281.25) / 2 = 192.88; turned, it is 500 wide and starts at
    // (667 - 500) / 2 = 83.5.
    const std::vector<Expected> expected = {
        {"web-page", {"notices: a web page", "\"通知公告\"", "kit::WebView (0,0,375,603) \"通知公告 http://127.0.0.1:",
                            "/demo/pages/notice\" [loaded]", "tag=1"},
            false, "GET /demo/pages/notice"},
        {"web-link", {"link of the page followed", "\"培训安排 http://127.0.0.1:", "/demo/pages/schedule\""}, false,
            "GET /demo/pages/schedule"},
        {"web-back", {"back through the page's history", "\"通知公告 http://127.0.0.1:", "/demo/pages/notice\""}},
        {"share-sheet", {"share sheet", "\"微信好友\"", "\"朋友圈\"", "\"取消\"", "tag=440"}, true},
        {"share-sent", {"shared to a chat", "\"分享成功\"", "share client record: scene 0, sent",
                              "title: 通知公告", "/demo/pages/notice\n", "thumbnail: "}},
        {"banner", {"event banner of three pictures", "BannerLoopView (0,0,375,147.5)", "[page 1 of 3]",
                          "[image 750x295]"}},
        {"banner-advanced", {"advanced by itself", "[page 2 of 3]"}},
        {"rich-text", {"discussion post with expressions", "LumoEmojiLabel", "LumoArrtibutedLabel",
                            "kit::TextField", "\"119\""}},
        {"video-inline", {"playing inline", "MovieView (0,0,375,210.94)", "OrvBaseVideoPlayerView (0,0,375,210.94)",
                               "/00:00:08\""},
            false, "GET /demo/media/demo-scene.mp4"},
        {"video-fullscreen", {"full screen", "OrvBaseVideoPlayerView (0,0,667,375)"}, false, nullptr, true},
        {"video-inline-again", {"back in its screen", "OrvBaseVideoPlayerView (0,0,375,210.94)"}},
        {"audio-bar", {"playing in the audio bar", "LumoCourseControlView (15,20,345,60)", "/ 00:12\""}, false,
            "GET /demo/media/demo-audio.m4a"},
        {"multi-picker", {"two photos chosen", "LumoAssetsViewCell", "LumoAssetsCollectionFooterView", "\"相机胶卷\"",
                                "\"完成(2)\"", "\"5张照片 1个视频\"", "chosen: 2"}},
        // Black and full screen, then the picker's own bar over the theme's.
        {"photo-browser", {"photo browser over the two photos handed back", "LumoPhotoBrowserScrollView",
                              "assets-library://asset/", "picture 640x480", "client window key: yes", "page 2 of 2"},
            false, nullptr, true},
        {"photo-browser-deleted", {"second photo deleted", "page 1 of 1, 1 picked photo left"}, false, nullptr,
            true},
        {"custom-picker", {"custom photo picker", "CustomPhotosCell", "\"完成\"", "\"取消\"", "marked 3 of 5"},
            false, nullptr, true},
        {"voice-recording", {"recording panel held down", "LumoRecordingView (0,417,375,250)",
                                   "LumoRecordingButton", "recording: time 0:02, level picture voice_0"}},
        {"other-user-profile", {"colleague's profile page", "PersonalHeaderView", "\"李晓\"", "\"Lv.6\"",
                                      "\"积分值 2770\"", "\"教学中心/课程研发部\"", "\"女\"",
                                      "\"课程设计师\""},
            false, "GET /personalCenter/myUser3rdInfo?userId=1024"},
        {"teachers", {"famous-teacher list", "\"名师堂\"", "LumoFamousTeacherCell", "\"王明远\"", "\"安全生产\"",
                            "\"王晓静\"", "registry: FUN_STUDY_COURSE_PAGE_SHOTCUT_MSB -> LumoFamousTeacherViewController"},
            false, "GET /teacher/list?orgId=8&page=1&pageSize=10&searchText="},
        {"teacher-search", {"teacher search with a typed text", "kit::SearchBar", "\"取消\"", "typed: 王"}},
        {"teacher-results", {"teacher search results", "\"共搜索到2个名师\"", "\"王明远\"", "\"王晓静\""},
            false, "GET /teacher/list?orgId=8&page=1&pageSize=10&searchText=%E7%8E%8B"},
        {"course-ranking", {"most commented", "\"评论榜\"", "\"收藏榜\"", "\"点赞榜\"", "LumoThemeCourseCell",
                                  "\"安全生产法规解读\"", "\"4\"",
                                  "registry: FUN_STUDY_COURSE_PAGE_SHOTCUT_KCPH -> LumoCourseRankingViewController"},
            false, "GET /search/searchMorestCommentNum?orgId=8&pageNum=1&pageSize=10"},
        {"course-ranking-favorites", {"most favourited", "\"88\""}, false,
            "GET /search/searchMorestFavoriteNum?orgId=8&pageNum=1&pageSize=10"},
        {"course-ranking-praises", {"most praised", "\"120\""}, false,
            "GET /search/searchMorestAppraise?orgId=8&pageNum=1&pageSize=10"},
        {"course-details-video", {"a video course's details", "\"课程详情\"", "LumoCourseDetailsCell",
                                     "\"安全生产法规解读\"", "MovieView (16,172.39,343,242.83) hidden",
                                     "LumoCommentTextField"},
            false, "GET /basicCourse/getCourseDetail?courseId=3001&orgId=8"},
        {"course-details-video-playing", {"the video plays inline", "MovieView (16,172.39,343,242.83)\n",
                                             "playing inline: "},
            false, "GET /demo/videos/law.mp4"},
        {"course-details-slides", {"a slide course's details", "\"应急预案编制实务\""}, false,
            "GET /basicCourse/getCourseDetail?courseId=3002&orgId=8"},
        {"course-details-slides-viewer", {"the slides in their own window", "\"1/5\"", "counter: 1/5"}, false,
            "GET /demo/slides/1.jpg"},
        {"course-details-audio", {"an audio course's details", "\"高效沟通的七个习惯\"", "LumoCourseControlView (0,247.83,343,60)"},
            false, "GET /demo/media/demo-audio.m4a"},
        {"course-details-text", {"a text course's details", "\"消防器材的正确使用\"", "LumoCourseDetailsActivityView"},
            false, "GET /basicCourse/getCourseDetail?courseId=3005&orgId=8"},
        {"course-details-text-activities", {"its five activities", "LumoCourseDetailsActivityView (15,1190.98,345,35) tag=4",
                                               "\"相关课程\"", "activities: 5"}},
        {"related-courses", {"related to a course", "\"更多相关课程\"", "LumoCourseCell",
                                   "\"安全生产法规解读（进阶）\""},
            false, "GET /basicCourse/getRelatCourseLs?courseId=3001&orgId=8&pageNum=1&pageSize=10"},
        {"course-coin-dialog", {"the coin dialog over its details", "LumoCirlesDeleteView (0,0,375,667)",
                                   "\"此课程需要花费20个学币，是否继续观看？\"", "\"确定\"", "\"取消\""},
            true, "GET /basicCourse/getCourseDetail?courseId=3103&orgId=8"},
        {"course-coin-cancelled", {"back on the related list", "\"更多相关课程\"", "study timer: stopped"}},
        {"comments", {"a course's comments", "\"课程评论\"", "\"精华评论\"", "\"最热评论(4)\"", "LumoCommentCell",
                            "\"展开更多回复 (1)\"", "LumoCirclesSlideImageView", "\"安全生产法规解读（进阶）\"",
                            "LumoCommentTextField (10,6,355,36) \"[草稿]现场检查清单已经打印出来贴在班组看板上了\""},
            false, "GET /newBasicCourse/getCommentLs?commentType=2&objId=3001&objType=1&pageNum=1&pageSize=10"},
        {"comment-replies", {"replies expanded", "\"周强\"", "\"同感"}},
        {"comment-composer", {"composer over the keyboard", "LumoCommentInputView (0,40.16,375,562.84)",
                                    "\"课程观点\"", "\"现场检查清单已经打印出来贴在班组看板上了\" [offset 0,0"}},
        {"comment-expressions", {"expression keyboard", "LumoCommentEmojiView (0,346.84,375,160) tag=10086",
                                       "看板上了[微笑][难过]\""}},
        {"rankings", {"study rankings", "\"排行榜\"", "\"总排行\"", "\"上月排行\"", "\"上周排行\"", "RankCell",
                            "\"王建国\"", "\"31\"", "registry: FUN_MINE_PAGE_STUDY_RANK -> RankingViewController"},
            false, "GET /personalCenter/rankingChart for the ranges 001, 002 and 003"},
        {"points", {"points overview", "LumoIntergralHeaderView", "LumoIntergralCell", "\"完成课程学习\"", "\"学习之星\"",
                          "registry: FUN_MINE_PAGE_STUDY_INTEGRAL -> LumoIntegralMainViewController"},
            false, "GET /personalCenter/myIntegralAccountingDetail?page=1&pageSize=10"},
        // The bar hidden, the picture from the top of the screen.
        {"course-image", {"an image course", "kit::ImageView (0,0,375,750)", "[image 750x1500]",
                                "zoom 1, out to 0.889"},
            false, "GET /demo/pictures/course-picture.png", true},
        {"course-web", {"a web course", "\"安全生产 第三章 http://127.0.0.1:",
                              "/demo/course-web/index.html\" [loaded]", "picture beside the page: 600 wide"},
            false, "GET /demo/course-web/chart.png"},
        {"pager-portrait", {"slide course in its own window", "kit::Label (315,647,60,20) \"3/5\"",
                                 "kit::ImageView (0,192.88,375,281.25)", "counter: 3/5, asked for pages: 1 2 3 4"},
            false, "GET /demo/slides/3.jpg"},
        // The bar hidden by itself, the slide from the top of the screen.
        {"pager-landscape", {"the device turned", "kit::Label (607,355,60,20) \"3/5\"",
                                  "kit::ImageView (83.5,0,500,375)",
                                  "screen 667x375, counter: 3/5, the client's window upright"},
            false, nullptr, true, true},
        {"downloading", {"offline download centre, in progress", "\"离线下载\"", "\"下载中\"", "LumoDownloadingButton",
                               "\"安全生产入门\"", "video cut at ", "paused; resumed from its row: yes",
                               "\"温馨提示：最多只能同时下载30个\""},
            false, "GET /demo/offline/safety-video.mp4"},
        {"downloaded", {"offline download centre, downloaded", "\"已下载\"", "\"安全生产入门\"", "\"消防安全手册\"",
                              "\"已下:2/30\"", "stored: 901 (1 container) 902 (1 container)"}},
        {"offline-course", {"the network off", "LumoCourseDetailsCell", "\"消防安全手册\"", "[image ",
                               "network: not reachable"}},
        {"offline-course-page", {"the package's page", "\"消防安全手册 http://127.0.0.1:", "/index.html\" [loaded]",
                                    "the page read from the course's stored files"}},
        // The details page hides the bar: its picture lies where the bar was.
        {"theme-details", {"a theme's details", "LumoThemeDetailsCell", "\"安全生产月专题\"",
                                 "\"第一阶段：认识风险\"", "\"安全生产法规解读\"", "\"第二阶段：应急处置\"",
                                 "tapped on the course page: the suggested theme tile 安全生产月专题"},
            false, "GET /newTopical/getTopicCourseLs?topicalId=5000", true},
        // Scrolled past the picture: the page's own bar in the theme colour under the back button.
        {"theme-details-unfolded", {"second stage unfolded", "\"应急预案编制实务\"", "\"职业健康与劳动保护\"",
                                           "kit::Label (50,20,275,44) \"主题详情\""}},
        {"more-themes", {"suggested topicals", "\"推荐主题\"", "LumoThemeCell", "\"安全生产月专题\"", "\"精益生产入门\"",
                               "tapped on the course page: the suggested themes' 更多"},
            false, "GET /newTopical/getMoreSuggestTopicalLs?pageNum=1&pageSize=10"},
        {"theme-search", {"topical search", "kit::SearchBar", "\"主题类型\"", "\"安全生产\"", "\"管理能力\"",
                                "shortcut tapped: 主题, then the theme page's search item", "typed: 安全"},
            false, "GET /newTopical/getSeriesLs?seriesClass=01&topicalColumnType=1"},
        {"theme-search-results", {"topical search results", "\"安全\"", "\"安全生产月专题\"", "\"消防安全实训\""},
            false, "GET /newTopical/searchTopicalLs?pageNum=1&pageSize=10&topicalColumnType=1&topicalNameLike=%E5%AE%89%E5%85%A8"},
        {"theme-page", {"the theme page", "LumoScrollMenuView", "\"安全生产\"", "\"职业健康\"", "LumoThemeCell",
                           "\"安全生产月专题\"", "\"消防安全实训\"", "shortcut tapped: 主题"},
            false, "GET /newTopical/getSeriesTopicalLs?pageNum=1&pageSize=10&seriesId=601&topicalColumnType=1"},
        {"column-page", {"the column page", "BannerLoopView", "\"名师专栏\"", "\"班组管理\"", "\"最新专栏\"",
                            "\"班组长安全管理\"", "\"职业健康每日一讲\"", "shortcut tapped: 栏目"},
            false, "GET /newTopical/getNewestColumns?pageNum=1&pageSize=10&seriesParentId=701"},
        {"column-details", {"a column's details", "LumoThemeDetailsCell", "\"班组长安全管理\"", "\"王建国\""}, false,
            "GET /newTopical/getTopicCourseLs?topicalId=5001", true},
        {"column-moderator", {"the moderator's page", "\"版主详情\"", "\"王建国\"", "\"现场改善\"", "\"简介\"",
                                 "\"专栏\"", "\"留言\"", "二十年一线班组管理经验"},
            false, "GET /teacher/detail?orgId=8&teacherId=1&userId=1001"},
        {"column-moderator-columns", {"moderator's columns", "\"共有2个专栏课程\"", "\"班前会怎么开\""}, false,
            "GET /teacher/topical/list?page=1&pageSize=10&teacherId=1"},
        {"open-class", {"the open classes", "\"通用能力\"", "\"专业能力\"", "\"筛选\"", "\"安全生产法规解读\"",
                           "\"职业健康与劳动保护\"", "shortcut tapped: 公开课"},
            false, "GET /search/getCompyClassCourseLs?compyClassId=21&orgId=8&pageNum=1&pageSize=10&userId=1001"},
        {"open-class-screening", {"the open classes' screening", "\"安全生产\"", "\"法规标准\"", "\"隐患排查\""}, false,
            "GET /search/getCompetencyLsByCompyClassId?compyClassId=21&orgId=8&userId=1001"},
        {"teacher-details", {"a famous teacher tapped", "\"名师详情\"", "\"王明远\"", "\"基本信息\"", "\"课程\"",
                                "\"留言\"", "\"名师介绍\""},
            false, "GET /teacher/detail?orgId=8&teacherId=101&userId=1001"},
        {"teacher-courses", {"the teacher's courses", "\"全部课程(4)\"", "\"安全生产法规解读\""}, false,
            "GET /teacher/course/list?orgId=8&page=1&pageSize=10&teacherId=101&userId=1001"},
        {"teacher-messages", {"message board", "\"全部留言(3)\"", "LumoTeaMsgCell", "\"班组长\"",
                                 "\"[草稿]王老师，夜班的应急处置卡能不能也出一版\"", "draft stored for teacher 101"},
            false, "GET /teacher/message/list?orderType=1&orgId=8&page=1&pageSize=10&teacherId=101&userId=1001"},
        {"exam-introduction", {"the introduction", "\"考试简介\"", "\"2026年度安全生产知识考试\"", "\"时间范围 5分内\"",
                                  "\"及格分数60/100分\"", "\"已参加128人\"", "\"开始考试\"",
                                  "opened by taps: the course page's “活动” shortcut",
                                  "“参与活动” (exam/findExamActivityById?activityId=8001)"},
            false, "GET /exam/findExamActivityById?activityId=8001"},
        {"exam-single", {"single-choice question answered", "\"考试详情\"", "\"进度 1 / 6\"", "\"单选题\"",
                            "\"通风并检测有毒有害气体\"", "\"上一题\"", "\"下一题\""},
            false, "GET /exam/startNewExam?id=8001&orgId=8&type=1&userId=1001"},
        {"exam-multiple", {"three options chosen", "\"进度 2 / 6\"", "\"多选题\"", "\"护目镜\""}},
        {"exam-judge", {"judgement question", "\"进度 3 / 6\"", "\"判断题\"", "\"正确\""}},
        {"exam-written", {"answered in writing", "\"进度 4 / 6\"", "\"问答题\"", "kit::TextView",
                             "班前会上逐项讲清作业风险和防护措施"}},
        {"exam-subjective", {"subjective question", "\"进度 5 / 6\"", "\"主观题\""}},
        {"exam-fill-in", {"fill-in question", "\"进度 6 / 6\"", "\"填空题\"", "\"提交\""}},
        {"exam-directory", {"the paper's questions", "\"习题目录\"", "\"灭火器的检查\""}},
        {"exam-confirm", {"the confirmation", "\"确认提交？\"", "committed pages: 6"}, true},
        {"exam-submitted", {"every page submitted", "\"考试结果\"", "\"80 分\"", "\"答案分析\"", "\"再来一次\"",
                               "submitted answers: 6, local score 80 of 100", "\"probResult\":\"绿色@lu$mo@月\"",
                               "\"optionIds\":[81021,81022,81024]"},
            false, "POST /activityManage/finishActivity"},
        {"exam-analysis", {"marks and the marking tip", "\"1.进入受限空间作业前，首先应当做什么？\"", "\"6.灭火器的检查\"",
                              "\"8\" id=exam_score_badge", "LumoArrtibutedLabel"},
            false, "GET /exam/findLatestQuestionsByActivityId?activityId=8001"},
        {"exam-analysis-question", {"the user's choices marked", "\"参与考试-答案解析\"", "\"参考答案：ABD\"",
                                       "安全帽、防护手套和护目镜都是常见的个人防护用品。"}},
        {"survey-introduction", {"a survey activity's introduction", "\"调研简介\"", "\"班组安全培训需求调研\"",
                                    "\"开始调研\"", "“参与活动” (exam/findExamActivityById?activityId=8003)"},
            false, "GET /exam/findExamActivityById?activityId=8003"},
        {"survey-page", {"both questions answered", "\"调研详情\"", "\"进度 2 / 2\"", "\"应急救援演练\""}, false,
            "GET /exam/startNewExam?id=8003&orgId=8&type=1&userId=1001"},
        {"survey-submitted", {"its completion card", "\"你已完成本次调研\"", "\"查看报告\""}, false,
            "POST /exam/submitExamWithQuestions?examResultId=50003&operType=1"},
        {"survey-result", {"participants and the share", "\"调研结果\"", "\"共有40人参与本次调研\"", "\"25票\"",
                              "\"62.5%\""},
            false, "GET /exam/findExamResultVos?id=8003&state=2&type=1&userId=1001"},
        {"practice-introduction", {"a practice activity's introduction", "\"练习简介\"", "\"电动工具与高处作业练习\"",
                                      "\"开始练习\"", "“参与活动” (exam/findExamActivityById?activityId=8002)"},
            false, "GET /exam/findExamActivityById?activityId=8002"},
        {"practice-page", {"the answer switch", "\"练习详情\"", "\"进度 1 / 2\"", "\"查看答案\""}, false,
            "GET /exam/startNewExam?id=8002&orgId=8&type=1&userId=1001"},
        {"practice-answers", {"right answer and explanation", "\"参考答案：A\"", "\"题目解析：\"",
                                 "使用前检查外壳、电源线和插头"}},
        {"assessment-home", {"所有测评 with covers", "\"所有测评\"", "\"我参与的\"", "\"职业准备度测评\"", "\"326人参与\"",
                                "\"0人参与\"", "LumoAssessmentHomeViewCell"},
            false, "GET /cpCpq/queryCpCpqList?groupId=-1&orgId=8&page=1&pageSize=10&type=2&userId=1001"},
        {"assessment-joined", {"took part in", "\"领导风格测评\"", "\"87人参与\"", "[offset 375,0"}},
        {"assessment-introduction", {"its introduction", "\"测评简介\"", "\"326人进行过测试\"", "\"开始测试\"",
                                        "LumoAssessmentIntroductionCell"}},
        {"assessment-question", {"the second shown", "\"测评详情\"", "\"进度 2/5\"", "\"上一题\"",
                                    "\"先弄清目标和要求，再列出步骤\""},
            false, "GET /exam/startNewExam?id=9201&orgId=8&type=1&userId=1001"},
        {"assessment-last", {"上一题 and 提交", "\"进度 5/5\"", "\"上一题\"", "\"提交\""}},
        {"assessment-submitted", {"with 查看报告", "\"测评结果\"", "\"你已完成本次测评\"", "\"查看报告\"",
                                     "submitted answers: 5", "\"probId\":\"92011\"", "\"optionIds\":[920151]"},
            false, "POST /exam/submitExamWithQuestions?examResultId=9101&operType=1"},
        {"assessment-report", {"the radar over the models", "\"测评报告\"", "同学, 你的职业准备度处于优秀水平",
                                  "\"指   标：\"", "\"你的得分结果为81, 全体平均值为72\"", "\"图形分析\"",
                                  "LumoAssessmentResultReportDiagramView"},
            false, "GET /cpCpq/queryCpCpqUserReport?cpqId=9101"},
        {"assessment-models", {"a card per model", "\"详细分析\"", "\"推荐课程\"", "\"重新测评\"", "\"等级:\""}},
        {"assessment-courses", {"recommended for its level", "\"推荐课程\"", "\"安全生产法规解读\""}, false,
            "GET /cpCpq/queryCpCpqUserAdvise?cpqLevelItemId=7704&page=1&pageSize=10"},
        {"assessment-joined-report", {"with its histogram", "\"你的测评结果为:  支持型\"", "\"指令型(D)\"",
                                         "\"(C)教练型\"", "LumoNewAssessmentHistogramView"},
            false, "GET /cpCpq/queryCpCpqUserReport?cpqId=9104"},
        {"level-start-pop-up", {"the level game's start pop-up", "LumoAdvantureSelectView", "\"准备好了吗？\"",
                                   "\"应急疏散\"", "\"开始闯关\"", "\"关卡讨论\"", "\"安全生产闯关赛\"",
                                   "swiping the study tab's pages to “闯关”"},
            true},
        {"level-rules", {"the level game's rules page", "LumoAdvantureRuleViewController", "\"规则说明\"",
                            "\"游戏介绍\"", "\"闯关规则\"", "\"总分与排名每天凌晨更新\""}},
        {"more-cases", {"the organisation's discussion cases", "LumoCirclesMoreCasesCell", "\"更多案例\""},
            false, "GET /discussCase/list?orgId=8&page=1&pageSize=10"},
        {"case-detail", {"a case tapped", "LumoCirclesCaseDetailView", "\"精华评论\"", "\"第12期：受限空间作业中毒事故\""},
            false, "GET /discussCase/commentsOfCase?caseId=9001&page=1"},
    };
    // Stops here when a step was added or removed without its row, since the numbers of the rows
    // after it would be off and each would report a missing file. Equal sizes do not prove equal
    // names or order; a mismatch there appears as a dump that cannot be opened.
    ASSERT_EQ(expected.size(), DemoGallery::steps().size());
    // Turns a step's name into the stem its files share, by searching the table for it. The first
    // match wins, so names must be unique: a second row with the same name would be checked
    // against the first one's files. The lookups after the loop use it as well, so they carry no
    // numbers that would need updating.
    const auto fileOf = [&expected](std::string_view name) {
        // The position is zero-based while file numbers start at one, hence the index + 1 below.
        // Comparing the row's char pointer with a string_view compares the text, not the
        // addresses.
        for (std::size_t index = 0; index < expected.size(); ++index)
            if (expected[index].name == name) {
                char number[8];
                // Pads to at least two digits: share-sent is at index 4 and gives "05-",
                // video-fullscreen at index 9 gives "10-". A number of three digits would simply
                // come out longer and still fit the buffer.
                std::snprintf(number, sizeof number, "%02zu-", index + 1);
                // The view is copied into a string first, because a char array and a string_view
                // cannot be joined with +.
                return number + std::string(name);
            }
        // A name that is not in the table comes back without a number, so reading its dump fails
        // with that name in the message instead of picking another step's file.
        return std::string(name);
    };
    for (const Expected& step : expected) {
        const std::string file = fileOf(step.name);
        // Adds the file's stem to each failure reported in this pass of the loop; the same
        // assertions run for every row, so the line alone would not tell which step went wrong.
        SCOPED_TRACE(file);
        const std::string text = read(folder / (file + ".txt"));
        // The dump's heading repeats the stem, for example "# 05-share-sent: ", so the number and
        // name inside the file are held against the ones in its file name.
        EXPECT_THAT(text, StartsWith("# " + file + ": "));
        if (step.waitedFor) {
            // The newlines on both sides make this a match of the whole line: a request with one
            // more query parameter at its end would not pass as the expected one.
            EXPECT_THAT(text, HasSubstr(std::string("\nwaited for: ") + step.waitedFor + "\n"));
        } else {
            // A row without a request is a statement too: if the step starts to wait for one, the
            // test fails until the row names it.
            EXPECT_THAT(text, Not(HasSubstr("waited for:")));
        }
        // One expectation per string, so a dump that lacks several of them reports them all in one
        // run.
        for (const char* what : step.shows)
            EXPECT_THAT(text, HasSubstr(what));
        const auto image = graphics::Image::fromFile(folder / (file + ".png"));
        // Fatal, because the checks below read the size and a pixel of the picture. It ends the
        // whole test, so the rows after this one are not looked at.
        ASSERT_FALSE(image.isNull());
        // The 375x667-point screen at two pixels to the point gives 750x1334, and the turned one
        // has the two sides swapped. A picture taken at another scale or before the turn fails
        // here.
        EXPECT_EQ(image.pixelWidth(), step.landscape ? 1334 : 750);
        EXPECT_EQ(image.pixelHeight(), step.landscape ? 750 : 1334);
        // Inside the bar: under the status bar upright, at the top in landscape.
        const auto bar = image.pixelAt(20, step.landscape ? 40 : 100);
        // The sampled pixel (20,100) is the point (10,50) upright; turned, (20,40) is the point
        // (10,20). Only the blue part is compared, with an upper bound, since the exact shade
        // depends on how strongly the dialog darkens what is behind it. Undimmed, the blue byte is
        // 0xe0, and 224 / 255 = 0.88.
        if (step.dimmed) {
            // The theme blue is 0.88: a dialog or an alert darkens it below 0.6.
            EXPECT_LT(bar.blue, 0.6) << "the bar darkened behind the dialog";
        } else if (step.coversBar) {
            // Any colour but the theme's will do, since what lies there differs by step: a video,
            // the photo browser, a picker's own bar, or a page that hides the bar. In
            // pager-landscape the slide starts at 83.5 points, so the pixel, 10 points in, falls
            // beside it.
            EXPECT_NE(bar.rgbValue(), 0x158be0u) << "the video over the bar";
        } else {
            // Exact equality, so that even a faint overlay left from an earlier step changes the
            // colour and fails the row.
            EXPECT_EQ(bar.rgbValue(), 0x158be0u) << "the bar in the demo theme colour";
        }
    }
    // Later steps do not carry what earlier ones showed.
    EXPECT_THAT(read(folder / (fileOf("share-sent") + ".txt")), Not(HasSubstr("tag=440"))) << "the sheet closed";
    // The table only says what a dump must contain, so what has to be gone is checked separately.
    // The share-sent row asks for 分享成功 (shared successfully); together with this, the step must
    // have been recorded after 分享中 (sharing) had disappeared.
    EXPECT_THAT(read(folder / (fileOf("share-sent") + ".txt")), Not(HasSubstr("分享中")));
    // other-user-profile comes straight after voice-recording, whose row requires the
    // LumoRecordingView, so a panel that stayed up would still be in this dump.
    EXPECT_THAT(read(folder / (fileOf("other-user-profile") + ".txt")), Not(HasSubstr("LumoRecordingView")))
        << "the recording finger lifted";
    // The bar colour cannot catch a leftover alert here: the course-image row sets coversBar,
    // which accepts any colour except the theme's, a darkened one included.
    EXPECT_THAT(read(folder / (fileOf("course-image") + ".txt")), Not(HasSubstr("kit::AlertController")))
        << "the alert went";
    // course-web is the step right after course-image, so the image course's controller must have
    // left the screen by the time the web course is dumped.
    EXPECT_THAT(read(folder / (fileOf("course-web") + ".txt")), Not(HasSubstr("LumoCourseImageViewController")));
}

// A folder that cannot be written has to come back as a false result from run, with nothing
// recorded, rather than as a walk that goes on without its files.
TEST_F(DemoGalleryTest, AFolderThatCannotBeWrittenStopsTheWalk)
{
    // A regular file stands where a parent folder would be needed. Nothing can be created below it
    // whoever runs the test, whereas a folder with its write permission removed would still let
    // root through.
    const auto blocker = home() / "file";
    // The temporary stream is closed at the end of this statement, so the file is on disk before
    // the step writer is given a path below it.
    std::ofstream(blocker) << "x";
    // Building the step writer on the impossible path is not expected to fail by itself; the test
    // looks for the failure in the result of run.
    DemoSteps steps(blocker / "walk");
    DemoGallery gallery;
    EXPECT_FALSE(gallery.run(steps, service_));
    // Checked apart from the result: returning false is not enough if a file was already reported
    // as written.
    EXPECT_TRUE(steps.written().empty());
    // The list of entries must be empty as well, so a step whose files could not be saved is not
    // listed as if it had been recorded.
    EXPECT_TRUE(steps.entries().empty());
}

} // namespace
