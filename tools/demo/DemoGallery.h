#pragma once

// The demo's gallery of the screens built so far, walked against the demo service in a window
// of its own whose root is the signed-in client's tab bar, each screen opened on the study tab's
// navigation stack (those of the personal centre on the personal tab's): the web page screen on
// a page of the service, a link followed and back again; the page shared to a chat (the sheet,
// then the share client's record and the result toast); and a banner of three demo
// pictures, before and after it advances by itself; an emoji label with demo emoticons and a
// rich-text label with an inline text field and a touched link; the course video player playing
// the demo video inline in a screen of its own, full screen and back; the audio bar playing
// the demo audio; the multi-image picker over the demo photo library with two photos chosen,
// then finished, handing the two records over; the photo browser paging through those two and
// deleting the second; the custom photo picker over the same library with a few marked; and the
// voice recording panel held down while it records two seconds of a generated tone; then, the
// finger lifted, another user's profile page for the demo user, opened by class name as every
// list of people opens it; then the famous-teacher list from the course page's shortcut (demo
// teachers with avatars, tags and descriptions), its search with a typed text and the result
// list; the course ranking page from its shortcut with each of its three rankings, and the list
// of a demo course's related courses; the personal centre's rankings and points from its study
// buttons; the course viewers; last the offline download centre, from the personal centre's
// "离线下载" row, while a video course and an HTML package course download (the video's
// connection cut half-way, which pauses it, then resumed from its row) and once both are stored.
// (Later entries of steps() go on with the themes, exams, surveys, assessments, the level game's
// start pop-up and rules page, and the discussion cases.)
//
// After each step it writes what the screen shows through the step writer, so the gallery's
// steps continue the numbering of whatever was written before them; a step whose screen did not
// come in time is recorded as failed and the walk goes on. The client must already talk to the
// service (its configured server address is the service's). A step is a small member function;
// a new screen joins the walk as one more entry of steps(). The walk runs on the main thread and
// leaves no window of its own behind.
#include "platform/foundation/values/Json.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace devices {
struct Sound;
}
namespace kit {
class ApplicationDelegate;
class TabBarController;
class Touch;
class View;
class ViewController;
class Window;
} // namespace kit
class BannerLoopView;
class DemoCommentScreen;
class DemoPickedPhotos;
class DemoService;
class DemoSteps;
class LumoBaseNavigationController;
class LumoCoursePPTViewController;
class LumoCourseControlView;
class LumoCourseDetailsViewController;
class LumoDownloadDetailViewController;
class LumoCourseImageViewController;
class LumoDownloadMainViewController;
class LumoImagePickerController;
class LumoPhotoBrowserViewController;
class LumoRecordingView;
class LumoTabBarController;
class LumoWebViewController;
class OrvBaseVideoPlayerController;
class OrvCustomPhotoViewController;

class DemoGallery {
public:
    // The service's paths the gallery asks for (the course list's is the list's own).
    static constexpr const char* kNoticePagePath = "demo/pages/notice";
    static constexpr const char* kSchedulePagePath = "demo/pages/schedule";
    static constexpr int kBannerPictures = 3;
    // "demo/pictures/banner-N.png", N from 1.
    static std::string bannerPicturePath(int number);
    // The demo media the service serves (made at build time).
    static constexpr const char* kVideoPath = "demo/media/demo-scene.mp4";
    static constexpr const char* kAudioPath = "demo/media/demo-audio.m4a";
    // The signed-in demo user (the demo service's login answer names the same), a colleague whose
    // profile another user's page shows, and the page's request.
    static constexpr long long kDemoUserId = 1001;
    static constexpr long long kColleagueId = 1024;
    static constexpr const char* kOtherUserPath = "personalCenter/myUser3rdInfo";
    // The login award the course page asks for, and the award group its board is drawn from.
    static constexpr const char* kLoginAwardPath = "awardActivityManage/getAwardOfLogin";
    static constexpr const char* kAwardGroupPath = "awardActivityManage/getAwardGroup";
    // The famous teachers: the registry code of the study page's shortcut, the list's path, the
    // search item's tag, the text searched for, and the demo avatars ("demo/pictures/teacher-N.png").
    static constexpr const char* kTeacherShortcutCode = "FUN_STUDY_COURSE_PAGE_SHOTCUT_MSB";
    static constexpr const char* kTeachersPath = "teacher/list";
    static constexpr int kTeacherSearchItemTag = 19;
    static constexpr const char* kTeacherSearchText = "王";
    static constexpr int kTeacherAvatars = 5;
    static std::string teacherAvatarPath(int number);
    // The course rankings: the registry code of the study page's shortcut and the three lists'
    // paths; the demo course whose related courses are listed.
    static constexpr const char* kRankingShortcutCode = "FUN_STUDY_COURSE_PAGE_SHOTCUT_KCPH";
    static constexpr const char* kCommentRankingPath = "search/searchMorestCommentNum";
    static constexpr const char* kFavoriteRankingPath = "search/searchMorestFavoriteNum";
    static constexpr const char* kPraiseRankingPath = "search/searchMorestAppraise";
    static constexpr const char* kRelatedCoursesPath = "basicCourse/getRelatCourseLs";
    static constexpr long kRelatedDemoCourseId = 3001;
    // The demo course's comment pages and the draft the demo user left on it today.
    static constexpr const char* kCommentsPath = "newBasicCourse/getCommentLs";
    static constexpr const char* kCommentDraft = "现场检查清单已经打印出来贴在班组看板上了";
    // The personal centre's study buttons: rankings and points.
    static constexpr const char* kRankingCode = "FUN_MINE_PAGE_STUDY_RANK";
    static constexpr const char* kRankingPath = "personalCenter/rankingChart";
    static constexpr const char* kPointsCode = "FUN_MINE_PAGE_STUDY_INTEGRAL";
    static constexpr const char* kPointsPath = "personalCenter/myIntegralAccountingDetail";
    // The demo slides the page-image viewer pages through ("demo/slides/N.jpg", N from 1).
    static constexpr int kSlides = 5;
    static std::string slidePath(int number);
    // The offline courses: a video and an HTML package (details and files in the demo data).
    static constexpr long long kOfflineVideoCourseId = 901;
    static constexpr long long kOfflinePackageCourseId = 902;
    static constexpr const char* kOfflineVideoPath = "demo/offline/safety-video.mp4";
    static constexpr const char* kOfflinePackagePath = "demo/offline/safety-package.zip";

    struct Step {
        std::string name;    // of the files: NN-name.txt and NN-name.png
        std::string heading; // what the step shows, the first line of its text
        std::function<void(DemoGallery&)> action;
    };

    DemoGallery();
    ~DemoGallery();
    DemoGallery(const DemoGallery&) = delete;
    DemoGallery& operator=(const DemoGallery&) = delete;

    // Every step of the walk, in order.
    static std::vector<Step> steps();
    // Runs the steps against the service and writes them; false when a step failed, or (after
    // the steps written so far) when a step's files cannot be written.
    bool run(DemoSteps& steps, DemoService& service);
    // The same on the launched client's own tab bar (signed in), in its window, which the walk
    // leaves as it found it: the client goes on after the gallery.
    bool run(DemoSteps& steps, DemoService& service, LumoTabBarController& signedIn);
    // Called with the step's name after each step is written (the monkey plays there); false
    // ends the walk there.
    std::function<bool(const std::string& step)> afterStep;

private:
    // The tab bar of the organisation's modules in the gallery's window, on its study tab.
    void showStudyTab();
    // A JSON answer of the demo data, as the service gives it.
    foundation::Json serviceAnswer(const std::string& file) const;
    void openWebPage();
    void followWebLink();
    void goBackInWebPage();
    void showShareSheet();
    void shareToChat();
    void showBanner();
    void advanceBanner();
    void showRichText();
    // Answers the media paths with the media made at build time.
    void serveMedia();
    void playVideoInline();
    void playVideoFullScreen();
    void playVideoInlineAgain();
    void playAudioBar();
    // The demo photo library, read from the resources into the device's library.
    void pickPhotos();
    // The picker finished, and the photos it handed back in the browser.
    void browsePhotos();
    void deleteBrowsedPhoto();
    // The demo photo library in the custom picker.
    void markCustomPhotos();
    void recordVoice();
    // The famous-teacher list from the course page's "名师堂" shortcut, its search with a typed
    // text and the results of that search.
    void showTeachers();
    void typeTeacherSearch();
    void showTeacherResults();
    // The course ranking page from the course page's "课程排行" shortcut, each of its three
    // rankings; and the related courses of a demo course, made directly: the details' related
    // section offers no "更多" that opens them.
    void showCourseRanking();
    void showFavoriteRanking();
    void showPraiseRanking();
    void showRelatedCourses();
    // Course details opened from the ranking's rows: a video course and its picture tapped (the
    // video inline), a slide course and its viewer, an audio course playing in its bar, a text
    // course with its activities; then a paid course from the related list with its coin dialog.
    void openRankedVideoCourse();
    void playRankedVideoCourse();
    void openRankedSlideCourse();
    void showRankedSlideViewer();
    void playRankedAudioCourse();
    void openRankedTextCourse();
    void showTextCourseActivities();
    void openPaidRelatedCourse();
    void cancelCoinDialog();
    // The stored package course from the download centre's downloaded page, the network off,
    // then its page opened from the picture.
    void openOfflineCourse();
    void openOfflineCoursePage();
    // Taps the row of a course title on screen and waits for its details; null when they do not
    // come (the step failed).
    std::shared_ptr<LumoCourseDetailsViewController> openCourseRow(const std::string& title, long long courseId);
    // Leaves the details on top of the study tab by their back button (agreeing to leave).
    void leaveCourseDetails();
    // A course's comments (with today's draft kept in the bar), the folded replies expanded,
    // the composer over the keyboard with the draft, then its expression keyboard.
    void showComments();
    void expandCommentReplies();
    void openCommentComposer();
    void showCommentExpressions();
    // The rankings and the points overview, from the personal centre's study buttons.
    void showRankings();
    void showPoints();
    void showRanking(const char* segment, std::string_view path, const char* firstTitle);
    // The image course viewer on a demo picture, and the web course viewer on a demo page that
    // shows a picture beside it.
    void openCourseImage();
    void openCourseWeb();
    static devices::Sound voiceTone();
    // Lifts the recording finger and opens the demo user's profile page by its class name.
    void openOtherUserProfile();
    // The page-image viewer in its own window on the demo slides, paged to the third; then the
    // device turned to landscape. The walk's end turns it back and closes the viewer.
    void openPager();
    void turnPager();
    void closePager();
    // The download centre on its in-progress page with both offline courses queued, the video
    // cut half-way (paused) and resumed; then its downloaded page once both are stored.
    void showDownloading();
    void showDownloaded();
    // For the steps rankings, points, downloading and downloaded: selects the personal tab and
    // taps its centre's study button of the code, waiting for the registry's screen of it; and
    // taps the download centre's segment of the index, waiting for its page. False (with the step
    // failed) when that does not come.
    bool openCentreStudyButton(const char* code);
    bool tapDownloadSegment(long index);
    // A theme's details from its tile among the course page's suggested themes: the first stage
    // open, the others folded; then the second stage unfolded by its header. The longer list of
    // suggested topicals from the section's "更多". The topicals' search from the theme page's
    // search item, with its series buttons and a typed text, then its results.
    void showThemeDetails();
    void unfoldThemeStage();
    void showMoreThemes();
    void showThemeSearch();
    void showThemeSearchResults();
    // Puts the tab bar back as the window's root (a step may have replaced it), the study tab
    // chosen and popped to its root; false (with the step failed) when there is none.
    bool backToStudyTab();
    // The course page's catalogue shortcuts tapped: the theme page with its menu and tiles; the
    // column page with its banner, menu and newest columns, a column's details from its tile and
    // its moderator's page from the teacher head, on its columns; the open classes and their
    // screening. A famous teacher tapped in the teacher list: the introduction, the courses, and
    // the message board with the demo user's draft of today.
    void showThemePage();
    void showColumnPage();
    void openColumnDetails();
    void openColumnModerator();
    void showModeratorColumns();
    void showOpenClasses();
    void showOpenClassScreening();
    void openTeacherDetails();
    void showTeacherCourses();
    void showTeacherMessages();
    // Taps the course page's shortcut of the title and waits for the request of its page; false
    // (with the step failed) when either does not come.
    bool openStudyShortcut(const char* title, std::string_view path);
    // Taps the teacher's page's segment and waits for its request and the text it shows.
    void showTeacherPage(std::size_t index, std::string_view path, const char* shown);
    // The exam-kind content of the id opened by taps: the course page's "活动" shortcut, the row of
    // the activity that holds it, the detail's "参与活动", until the introduction of the title shows;
    // the exam's pages answered one by one (one question of each type), its directory, the
    // confirmation and the submission with its result; the answer analysis; a survey with its
    // result; then a practice answered and its answers shown by the answer switch.
    void openExamActivity(long long activityId, const std::string& title);
    void showExamIntroduction();
    // Taps the introduction's start button and waits for the paper; false (with the step failed)
    // when it does not come.
    bool startExamFromIntroduction(const char* button);
    // "下一题" on the answering screen, then the answer of the new page.
    void nextExamPage(const std::function<bool()>& answer);
    void answerExamSingle();
    void answerExamMultiple();
    void answerExamJudge();
    void answerExamWritten();
    void answerExamSubjective();
    void answerExamFillIn();
    void showExamDirectory();
    void confirmExamSubmission();
    void submitExam();
    // The result's 答案分析: the analysis list, then its multiple-choice question opened.
    void showExamAnalysis();
    void showExamAnalysisQuestion();
    // A survey answered and submitted, its completion card, then 查看报告: the survey result.
    void showSurveyIntroduction();
    void answerSurvey();
    void submitSurvey();
    void showSurveyResult();
    void showPracticeIntroduction();
    void answerPractice();
    void showPracticeAnswers();
    // The study page's "测评" shortcut: the assessment home on "所有测评", then "我参与的"; an
    // assessment's introduction; its first question answered, then every other one up to the
    // last; the submission and the result; "查看报告": the report, scrolled to its model cards, and
    // a model's recommended courses; back on the home, a joined assessment's report.
    void showAssessmentHome();
    void showJoinedAssessments();
    void showAssessmentIntroduction();
    void answerFirstAssessmentQuestion();
    void answerLastAssessmentQuestion();
    void submitAssessment();
    void showAssessmentReport();
    void showAssessmentModels();
    void showRecommendedCourses();
    void showJoinedAssessmentReport();
    // The level game's pieces no screen opens yet: a level's start pop-up over the game's home,
    // then (the pop-up closed) the rules page in a page container.
    void showLevelStartPopUp();
    void showLevelRules();
    // The discussion cases, which open only each other: the organisation's case list by class
    // name, then a case from it.
    void showMoreCases();
    void openCase();
    // Takes away the overlays an earlier step left.
    void clearOverlays();
    void settle();
    // Until no picture is on its way and no animation runs (moving a virtual clock through them).
    void rest();
    // Runs the main loop until the condition holds or the seconds have passed; false on time-out.
    bool waitFor(const std::function<bool()>& condition, double seconds);
    // As waitFor, for what only the client's timers and clock bring (DemoService::runUntilOnTheClock).
    bool waitForClock(const std::function<bool()>& condition, double seconds);
    // Waits until the service has had `count` requests to the path and names the last of them
    // as what the step waited for; false (with the step failed) on time-out.
    bool waitForRequest(std::string_view path, std::size_t count, double seconds);
    // Waits until the web page shows the title, with its picture current.
    bool waitForWebPage(const std::string& title);
    // Marks the step as failed (the first reason stays).
    void failStep(std::string why);

    DemoService* service_ = nullptr;
    std::shared_ptr<kit::Window> window_;
    std::shared_ptr<LumoBaseNavigationController> navigation_;
    std::shared_ptr<LumoTabBarController> tabs_;
    std::shared_ptr<LumoBaseNavigationController> study_;
    std::shared_ptr<LumoWebViewController> webPage_;
    std::shared_ptr<LumoCourseImageViewController> courseImage_;
    std::shared_ptr<BannerLoopView> banner_;
    std::shared_ptr<OrvBaseVideoPlayerController> video_;
    std::shared_ptr<LumoCourseControlView> audioBar_;
    std::shared_ptr<LumoImagePickerController> picker_;
    std::shared_ptr<kit::Window> pickerWindow_;
    // What the picker handed over.
    std::shared_ptr<DemoPickedPhotos> pickedPhotos_;
    // The pictures the browser shows and deletes from.
    class BrowsedPhotos;
    std::shared_ptr<BrowsedPhotos> browsedPhotos_;
    std::shared_ptr<LumoPhotoBrowserViewController> browser_;
    std::shared_ptr<OrvCustomPhotoViewController> customPicker_;
    std::shared_ptr<LumoRecordingView> voicePanel_;
    std::shared_ptr<kit::Touch> voiceTouch_;
    // The viewer keeps itself (through its window) while it shows.
    std::weak_ptr<LumoCoursePPTViewController> pager_;
    // The application's delegate, which lets the viewer's window turn, put in for the walk
    // when no client runs it.
    std::shared_ptr<kit::ApplicationDelegate> pagerDelegate_;
    // The launched client's tab bar the walk runs on, when it runs in the client.
    std::shared_ptr<LumoTabBarController> signedIn_;
    std::shared_ptr<LumoDownloadMainViewController> downloadCentre_;
    std::shared_ptr<DemoCommentScreen> comments_;
    std::shared_ptr<LumoCourseDetailsViewController> courseDetails_;
    std::shared_ptr<LumoDownloadDetailViewController> offlineCourse_;
    // What the step waited for, what it says beyond the screen's tree, and why it failed; cleared
    // after each step.
    std::string waited_;
    std::string notes_;
    // The level start pop-up the next step closes.
    std::shared_ptr<kit::View> levelPopUp_;
    std::string failure_;
};
