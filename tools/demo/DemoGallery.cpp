/*
 * Drives the client through a fixed list of named steps and hands the outcome of each to a writer.
 * run() calls the actions in the order of steps(), and they lean on one another: webPage_, video_,
 * picker_, comments_ and downloadCentre_ are left by one step for a later one. An action reports
 * through notes_, waited_ and failure_, which run() writes out and clears. After a push or a tap
 * the main loop is run by settle(), waitFor() or rest() until the effect shows; request waits
 * usually compare with a count taken beforehand.
 */
#include "tools/demo/DemoGallery.h"

#include "tools/demo/DemoCentre.h"
#include "tools/demo/DemoChecks.h"
#include "tools/demo/DemoCommentScreen.h"
#include "tools/demo/DemoCoursePage.h"
#include "tools/demo/DemoService.h"
#include "tools/demo/DemoSteps.h"

#include "foundations/course/lists/LumoRelateCourseViewController.h"

#include "foundations/course/viewers/LumoCoursePPTViewController.h"
#include "media/photos/LumoPhotoBrowserViewController.h"
#include "media/pickers/LumoImagePickerController.h"
#include "media/pickers/OrvCustomPhotoViewController.h"
#include "media/players/LumoCourseControlView.h"
#include "media/players/LumoRecordingView.h"
#include "media/players/OrvBaseVideoPlayerController.h"
#include "media/players/OrvBaseVideoPlayerControllerCategories.h"
#include "media/players/OrvBaseVideoPlayerView.h"
#include "media/sharing/LumoShareCustom.h"
#include "media/sharing/LumoSharedButton.h"
#include "ui/lists/BannerLoopView.h"
#include "ui/richtext/LumoArrtibutedLabel.h"
#include "ui/richtext/LumoEmojiLabel.h"
#include "ui/richtext/LumoLinkStorage.h"
#include "ui/screens/LumoBaseNavigationController.h"
#include "ui/screens/LumoWebViewController.h"

#include "foundations/course/viewers/LumoCourseImageViewController.h"
#include "foundations/course/viewers/LumoCourseWebViewController.h"
#include "ui/views/LumoKitStyle.h"

#include "platform/devices/media/AudioRecorder.h"
#include "platform/devices/media/Sound.h"
#include "platform/devices/photos/PhotoLibrary.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/Device.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/TabBarController.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/SegmentedControl.h"
#include "platform/kit/overlays/ProgressHUD.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/text/SearchBar.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/web/WebView.h"
#include "platform/outside/ShareClient.h"

#include "foundations/course/download/LumoDownloadMainViewController.h"
#include "foundations/course/download/LumoDownloadedFileManager.h"
#include "foundations/course/download/LumoDownloadingButton.h"
#include "foundations/course/download/LumoDownloadingFileManager.h"
#include "foundations/course/download/LumoDownloadingViewController.h"

#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoEntranceConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoOrgConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "app/session/LoginResultInfo.h"
#include "foundations/points/LumoTransparentView.h"
#include "shell/AppDelegate.h"
#include "shell/LumoTabBarController.h"
#include "storage/LumoCacheDatabase.h"
#include "ui/data/NSDateTimestamp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <numbers>
#include <utility>

namespace {

// The size that showStudyTab() gives the main screen. Label widths, card widths and drag distances
// below are computed from it, for example 375 - 2 * 15 = 345 for the text of a card, so a
// different size needs no other change in the layout helpers.
constexpr kit::Size kScreenSize{375, 667};
constexpr const char* kCoursePicturePath = "demo/pictures/course-picture.png";
constexpr const char* kCourseWebPagePath = "demo/course-web/index.html";
constexpr const char* kCourseWebPicturePath = "demo/course-web/chart.png";

// A plain screen of the demo: a title and one line of text.
class DemoScreen : public kit::ViewController {
public:
    DemoScreen(std::string title, std::string text)
        : text_(std::move(text))
    {
        setTitle(std::move(title));
    }

    void viewDidLoad() override
    {
        view()->setBackgroundColor(LumoKitStyle::kBackgroundColor);
        auto label = std::make_shared<kit::Label>(kit::Rect{15, 84, kScreenSize.width - 30, 24});
        label->setText(text_);
        label->setFont(graphics::Font::system(16));
        label->setTextColor(LumoKitStyle::kTitleTextColor);
        view()->addSubview(label);
    }

private:
    // Held from construction until viewDidLoad(), where the label that shows it is made.
    std::string text_;
};

// A white block of a demo screen: a heading, a grey line under it and a paragraph or a view of
// its own, as an introduction on a course or activity page reads.
struct DemoCard {
    // An empty heading, meta or body leaves out its label together with the gap above it.
    std::string heading;
    std::string meta;
    std::string body;
    // Null for a card of text alone. When set, its height must be final before the card is built,
    // because the block's height is worked out from it once and not again.
    std::shared_ptr<kit::View> content = nullptr;
};

// Puts the card at the top edge y of the parent, as wide as the screen; gives its bottom edge.
double addDemoCard(kit::View& parent, double y, const DemoCard& card)
{
    constexpr double kInset = 15;
    const double width = kScreenSize.width - 2 * kInset;
    auto block = std::make_shared<kit::View>(kit::Rect{0, y, kScreenSize.width, 0});
    block->setBackgroundColor(graphics::Color::white());
    // Measured inside the block, not in the parent, and moved down by each part that is added.
    double bottom = kInset;
    const auto addLabel = [&](const std::string& text, graphics::Font font, graphics::Color color, double gap) {
        // Returning before the gap is added keeps a card without a body tight: its content then
        // starts 12 below the meta line.
        if (text.empty())
            return;
        auto label = std::make_shared<kit::Label>(kit::Rect{kInset, bottom + gap, width, 0});
        label->setNumberOfLines(0);
        label->setFont(font);
        label->setTextColor(color);
        label->setText(text);
        // The width is fixed and the height is what is asked for, with 1000 as the limit. Rounding
        // the answer up keeps a fractional height from cutting the last line of a wrapped text.
        const auto size = label->sizeThatFits({width, 1000});
        label->setFrame({kInset, bottom + gap, width, std::ceil(size.height)});
        bottom = label->frame().maxY();
        block->addSubview(label);
    };
    addLabel(card.heading, graphics::Font::boldSystem(17), LumoKitStyle::kTitleTextColor, 0);
    addLabel(card.meta, graphics::Font::system(13), LumoKitStyle::kSecondaryTextColor, 8);
    addLabel(card.body, graphics::Font::system(14), graphics::Color::rgb(102, 102, 102), 12);
    if (card.content) {
        // The view keeps its own height.
        card.content->setFrame({kInset, bottom + 12, width, card.content->frame().size.height});
        bottom = card.content->frame().maxY();
        block->addSubview(card.content);
    }
    block->setFrame({0, y, kScreenSize.width, bottom + kInset});
    parent.addSubview(block);
    // The edge is in the parent's coordinates, so callers stack cards by adding their own gap to
    // it and passing the sum as the next y.
    return block->frame().maxY();
}

// The registered class name of a screen, or "" for a screen without one.
std::string entryScreenClass(const std::shared_ptr<kit::ViewController>& screen)
{
    // A null screen and a screen that is no foundation::Object both fail the cast and give "", so
    // callers can pass the top of a stack without testing it first.
    const auto* object = dynamic_cast<const foundation::Object*>(screen.get());
    return object ? object->objectClass().name() : std::string();
}

// Taps the shortcut of the title on the course page at the root of the study tab, the page
// scrolled to its top where the shortcut strip lies; false when no such shortcut shows.
bool entryTapCourseShortcut(kit::NavigationController& study, const std::string& title)
{
    const auto& screens = study.viewControllers();
    // The front of the stack is the tab's root screen. An empty stack and a root that holds no
    // course page both end as null and are answered with false, not with a recorded failure; the
    // caller words the reason.
    LumoCourseViewController* page = screens.empty() ? nullptr : demo_course_page::coursePageIn(screens.front().get());
    if (!page)
        return false;
    // The lookup below accepts a label only when its centre lies inside the key window. The page
    // is therefore brought to its top and laid out first; a strip scrolled out of sight would
    // count as no shortcut.
    demo_course_page::coursePageScrollTo(*page, -1);
    kit::testing::settle();
    kit::View* shortcut = demo_course_page::coursePageLabelOnScreen(title);
    return shortcut && kit::testing::tap(*shortcut);
}

// Selects the personal tab by its slot (the tab bar shows: the study tab at its root) and, once
// its centre shows its header and rows, taps what `tap` taps there; the tab's stack once a screen
// has come over the centre, else null with the reason.
kit::NavigationController* entryOpenFromCentre(LumoTabBarController& tabs,
    const std::function<bool(PersonalCenterViewController&)>& tap, const std::string& what, std::string& why)
{
    // Failures are put into `why` and not recorded, since this is a free function without access
    // to the gallery's failure_. The callers pass the text on to failStep() when they get null.
    kit::NavigationController* navigation = demo_centre::selectTab(tabs);
    PersonalCenterViewController* centre = navigation ? demo_centre::page(*navigation) : nullptr;
    if (!centre) {
        why = "no personal centre";
        return nullptr;
    }
    // The tab bar's own index is compared with the personal tab's slot, so that a centre found in
    // its stack while another tab is showing does not pass for a taken tap.
    if (tabs.selectedIndex() != std::size_t(demo_centre::tab(tabs).first)) {
        why = "the personal tab did not take the tap";
        return nullptr;
    }
    // The header and the rows are waited for together, because `tap` looks for its target among
    // them and an early tap would be reported as a missing button or row.
    if (!DemoService::runUntil([centre] { return centre->headerView() && !centre->configs().empty(); }, 10)) {
        why = "the personal centre did not show";
        return nullptr;
    }
    kit::testing::settle();
    if (!tap(*centre)) {
        why = "no " + what + " on the personal centre";
        return nullptr;
    }
    // Until the push is over: a screen's pages switched while it still comes in miss their own
    // appearance.
    if (!DemoService::runUntil([navigation] {
            return navigation->viewControllers().size() > 1
                && navigation->topViewController()->appearance() == kit::ViewController::Appearance::Appeared;
        }, 5)) {
        why = what + " opened nothing";
        return nullptr;
    }
    kit::testing::settle();
    return navigation;
}

} // namespace

// Data source and delegate of the photo browser in one object over one list, so a deletion the
// browser reports is already in the next count and lookup. It starts with a copy of the picked
// records, which leaves the list in pickedPhotos_ whole when a photo is deleted here.
class DemoGallery::BrowsedPhotos : public LumoPhotoBrowserViewControllerDataSource,
                                   public LumoPhotoBrowserViewControllerDelegate {
public:
    long numberOfPhotosInPickerBrowser(LumoPhotoBrowserViewController&) override { return long(records.size()); }
    std::shared_ptr<LumoPhotoBrowserPhoto> photoBrowserPhotoAtIndex(LumoPhotoBrowserViewController&, long index) override
    {
        // The index must lie below records.size(); there is no range check, and the browser is
        // expected to stay within the count given above.
        return LumoPhotoBrowserPhoto::photoAnyImageObjWith(records[std::size_t(index)]);
    }
    void photoBrowserRemovePhotoAtIndex(LumoPhotoBrowserViewController&, long index) override
    {
        // Later photos move down by one: with two records, deleting index 1 leaves the first one
        // as the whole list.
        records.erase(records.begin() + index);
    }

    std::vector<std::shared_ptr<LumoAssets>> records;
};

// The picture paths have no leading slash: they are appended to the service's base address and
// used unchanged to count requests. Number 3 gives demo/pictures/teacher-3.png.
std::string DemoGallery::teacherAvatarPath(int number)
{
    return "demo/pictures/teacher-" + std::to_string(number) + ".png";
}

std::string DemoGallery::slidePath(int number) { return "demo/slides/" + std::to_string(number) + ".jpg"; }

std::string DemoGallery::bannerPicturePath(int number) { return "demo/pictures/banner-" + std::to_string(number) + ".png"; }

DemoGallery::DemoGallery() = default;

// The walk can end at any step, so this undoes what a step may have left on shared objects: the
// viewer's window and the turned device, a finger still down, a running video, a hidden status bar
// and the fixtures in the photo library. Each part is tested first, since the step that makes it
// may not have run.
DemoGallery::~DemoGallery()
{
    closePager();
    // recordVoice() returns with the finger down. It is lifted while the panel still exists, so
    // the release has a view to go to, and the panel is let go afterwards.
    if (voiceTouch_ && window_)
        window_->touchUp(voiceTouch_);
    voicePanel_.reset();
    if (video_) {
        video_->signal_stopTimer();
        video_->stop();
    }
    clearOverlays();
    // A browser still held here means that markCustomPhotos() did not get as far as closing it and
    // showing the status bar again.
    if (browser_)
        kit::Application::shared().setStatusBarHidden(false);
    devices::PhotoLibrary::shared().reset();
    // The client's own window stays: the client goes on.
    if (window_ && !signedIn_)
        window_->setHidden(true);
}

// The order is part of what the steps rely on. "web-link" follows a link on the page that
// "web-page" opened, and "teacher-results" presses return on the text that "teacher-search" typed.
// A step that is moved or left out therefore makes its followers fail with their own "no ..."
// reasons. Of the three parts of an entry, the name goes to the writer and to afterStep, the
// heading to the writer alone, and the action is called on this gallery.
std::vector<DemoGallery::Step> DemoGallery::steps()
{
    return {
        {"web-page", "the study tab's notices: a web page of the organisation", &DemoGallery::openWebPage},
        {"web-link", "a link of the page followed", &DemoGallery::followWebLink},
        {"web-back", "back through the page's history", &DemoGallery::goBackInWebPage},
        {"share-sheet", "share sheet over the web page", &DemoGallery::showShareSheet},
        {"share-sent", "shared to a chat: the result toast",
            &DemoGallery::shareToChat},
        {"banner", "an event banner of three pictures", &DemoGallery::showBanner},
        {"banner-advanced", "the banner advanced by itself to the next picture", &DemoGallery::advanceBanner},
        {"rich-text", "a discussion post with expressions; a fill-in question with its answer and a touched link",
            &DemoGallery::showRichText},
        {"video-inline", "course video playing inline in its screen, 3 s in", &DemoGallery::playVideoInline},
        {"video-fullscreen", "the course video full screen, turned a quarter", &DemoGallery::playVideoFullScreen},
        {"video-inline-again", "the course video back in its screen", &DemoGallery::playVideoInlineAgain},
        {"audio-bar", "an audio lesson playing in the audio bar", &DemoGallery::playAudioBar},
        {"multi-picker", "the multi-image picker over the phone's photos, two photos chosen",
            &DemoGallery::pickPhotos},
        {"photo-browser", "the picker finished: photo browser over the two photos handed back, swiped to the second",
            &DemoGallery::browsePhotos},
        {"photo-browser-deleted", "the second photo deleted: the browser shows the first, page 1 of 1",
            &DemoGallery::deleteBrowsedPhoto},
        {"custom-picker", "the custom photo picker over the phone's photos, three marked",
            &DemoGallery::markCustomPhotos},
        {"voice-recording", "the voice recording panel held down for two seconds",
            &DemoGallery::recordVoice},
        {"other-user-profile", "a colleague's profile page", &DemoGallery::openOtherUserProfile},
        {"teachers", "the famous-teacher list from the study page's shortcut: avatars and tags",
            &DemoGallery::showTeachers},
        {"teacher-search", "teacher search with a typed text", &DemoGallery::typeTeacherSearch},
        {"teacher-results", "teacher search results: the count line and the matching teachers",
            &DemoGallery::showTeacherResults},
        {"course-ranking", "the course rankings from the study page's shortcut: most commented",
            &DemoGallery::showCourseRanking},
        {"course-ranking-favorites", "the ranking's second page: most favourited", &DemoGallery::showFavoriteRanking},
        {"course-ranking-praises", "the ranking's third page: most praised", &DemoGallery::showPraiseRanking},
        {"course-details-video", "a video course's details, opened from its ranking row",
            &DemoGallery::openRankedVideoCourse},
        {"course-details-video-playing", "its picture tapped: the video plays inline in the header",
            &DemoGallery::playRankedVideoCourse},
        {"course-details-slides", "a slide course's details from the ranking", &DemoGallery::openRankedSlideCourse},
        {"course-details-slides-viewer", "its picture tapped: the slides in their own window",
            &DemoGallery::showRankedSlideViewer},
        {"course-details-audio", "an audio course's details from the ranking, playing in its bar",
            &DemoGallery::playRankedAudioCourse},
        {"course-details-text", "a text course's details from the ranking", &DemoGallery::openRankedTextCourse},
        {"course-details-text-activities", "the text course scrolled to its five activities",
            &DemoGallery::showTextCourseActivities},
        {"related-courses", "all courses related to a course", &DemoGallery::showRelatedCourses},
        {"course-coin-dialog", "a paid course from the related list: the coin dialog over its details",
            &DemoGallery::openPaidRelatedCourse},
        {"course-coin-cancelled", "the coin dialog cancelled: back on the related list",
            &DemoGallery::cancelCoinDialog},
        {"comments", "a course's comments: the winning one, then pictures, a linked course and folded replies; "
                     "today's draft waits in the bar",
            &DemoGallery::showComments},
        {"comment-replies", "the folded replies expanded under their comment", &DemoGallery::expandCommentReplies},
        {"comment-composer", "the comment composer over the keyboard with the restored draft",
            &DemoGallery::openCommentComposer},
        {"comment-expressions", "the composer's expression keyboard, two expressions added to the draft",
            &DemoGallery::showCommentExpressions},
        {"rankings", "the study rankings from the personal centre: medals, colleagues and the user's own place",
            &DemoGallery::showRankings},
        {"points", "the points overview from the personal centre: score, level and progress over its rewards page",
            &DemoGallery::showPoints},
        {"course-image", "an image course: the picture at full width, the bar hidden",
            &DemoGallery::openCourseImage},
        {"course-web", "a web course: its page with a chart beside the text", &DemoGallery::openCourseWeb},
        {"pager-portrait", "a slide course in its own window: five slides, paged to the third",
            &DemoGallery::openPager},
        {"pager-landscape", "the device turned: only the viewer's window turns, on the same slide, its bar hidden",
            &DemoGallery::turnPager},
        {"downloading", "offline download centre, in progress: the video cut half-way and resumed",
            &DemoGallery::showDownloading},
        {"downloaded", "offline download centre, downloaded: both courses stored", &DemoGallery::showDownloaded},
        {"offline-course", "the stored package course from the downloaded page, the network off",
            &DemoGallery::openOfflineCourse},
        {"offline-course-page", "its picture tapped: the package's page from the stored files",
            &DemoGallery::openOfflineCoursePage},
        {"theme-details", "a theme's details from its tile on the course page: the first stage open, the others folded",
            &DemoGallery::showThemeDetails},
        {"theme-details-unfolded", "its second stage unfolded by a tap on the header", &DemoGallery::unfoldThemeStage},
        {"more-themes", "the course page's suggested topicals, all of them, from the section's 更多",
            &DemoGallery::showMoreThemes},
        {"theme-search", "topical search from the theme page's search item: the series buttons and a typed text", &DemoGallery::showThemeSearch},
        {"theme-search-results", "topical search results for the text", &DemoGallery::showThemeSearchResults},
        {"theme-page", "the course page's 主题 shortcut: the theme page, its series menu and the first series' tiles",
            &DemoGallery::showThemePage},
        {"column-page", "the course page's 栏目 shortcut: the column page, banner, menu and the newest columns",
            &DemoGallery::showColumnPage},
        {"column-details", "a column's details from its tile: the moderator's head beside the title",
            &DemoGallery::openColumnDetails},
        {"column-moderator", "the teacher head tapped: the moderator's page and introduction",
            &DemoGallery::openColumnModerator},
        {"column-moderator-columns", "the moderator's columns page", &DemoGallery::showModeratorColumns},
        {"open-class", "the course page's 公开课 shortcut: the open classes of the first competency class",
            &DemoGallery::showOpenClasses},
        {"open-class-screening", "the open classes' screening: the competencies of the class",
            &DemoGallery::showOpenClassScreening},
        {"teacher-details", "a famous teacher tapped in the teacher list: the detail page and introduction",
            &DemoGallery::openTeacherDetails},
        {"teacher-courses", "the teacher's courses page", &DemoGallery::showTeacherCourses},
        {"teacher-messages", "the teacher's message board, today's draft waiting in the bar",
            &DemoGallery::showTeacherMessages},
        {"exam-introduction", "an exam activity fetched as its launchers fetch it: the introduction",
            &DemoGallery::showExamIntroduction},
        {"exam-single", "开始考试: the first page, a single-choice question answered, the countdown running",
            &DemoGallery::answerExamSingle},
        {"exam-multiple", "下一题: a multiple-choice question, three options chosen", &DemoGallery::answerExamMultiple},
        {"exam-judge", "下一题: a judgement question with its picture, answered", &DemoGallery::answerExamJudge},
        {"exam-written", "下一题: a question answered in writing", &DemoGallery::answerExamWritten},
        {"exam-subjective", "下一题: a subjective question, nothing to answer here", &DemoGallery::answerExamSubjective},
        {"exam-fill-in", "下一题: the last page, a fill-in question with both blanks filled; 提交 on the button",
            &DemoGallery::answerExamFillIn},
        {"exam-directory", "目录: the paper's questions, the answered choice questions dimmed",
            &DemoGallery::showExamDirectory},
        {"exam-confirm", "back on the last page, 提交: the confirmation", &DemoGallery::confirmExamSubmission},
        {"exam-submitted", "确定: every page submitted, the activity told, the result with its score and lottery entry",
            &DemoGallery::submitExam},
        {"exam-analysis", "答案分析: the questions with their marks and the marking tip", &DemoGallery::showExamAnalysis},
        {"exam-analysis-question", "a question of the analysis: the user's choices marked, the answer explained",
            &DemoGallery::showExamAnalysisQuestion},
        {"survey-introduction", "a survey activity's introduction", &DemoGallery::showSurveyIntroduction},
        {"survey-page", "开始调研: both questions answered", &DemoGallery::answerSurvey},
        {"survey-submitted", "提交, 确定: the survey submitted, its completion card", &DemoGallery::submitSurvey},
        {"survey-result", "查看报告: the survey's result with its participants and the share of every option",
            &DemoGallery::showSurveyResult},
        {"practice-introduction", "a practice activity's introduction", &DemoGallery::showPracticeIntroduction},
        {"practice-page", "开始练习: the first page answered, the answer switch in the bar",
            &DemoGallery::answerPractice},
        {"practice-answers", "查看答案: the page with its right answer and explanation",
            &DemoGallery::showPracticeAnswers},
        {"assessment-home", "the study page's 测评 shortcut: the assessment home, 所有测评 with covers and summaries",
            &DemoGallery::showAssessmentHome},
        {"assessment-joined", "我参与的: the assessments the user took part in", &DemoGallery::showJoinedAssessments},
        {"assessment-introduction", "所有测评 again, an assessment tapped: its introduction",
            &DemoGallery::showAssessmentIntroduction},
        {"assessment-question", "开始测试: the paper started, the first question answered, the second shown",
            &DemoGallery::answerFirstAssessmentQuestion},
        {"assessment-last", "every question answered up to the last, its option chosen: 上一题 and 提交",
            &DemoGallery::answerLastAssessmentQuestion},
        {"assessment-submitted", "提交: the answers submitted, the assessment's result with 查看报告",
            &DemoGallery::submitAssessment},
        {"assessment-report", "查看报告: the report, its summary with the level row and score bar, the radar over the models",
            &DemoGallery::showAssessmentReport},
        {"assessment-models", "the report scrolled down: a card per model and 重新测评", &DemoGallery::showAssessmentModels},
        {"assessment-courses", "a model's 推荐课程: the courses recommended for its level",
            &DemoGallery::showRecommendedCourses},
        {"assessment-joined-report", "back on the home, 我参与的, a card tapped: a report with its histogram",
            &DemoGallery::showJoinedAssessmentReport},
        {"level-start-pop-up", "the level game's start pop-up for a level, over the game's home on the study tab's 闯关",
            &DemoGallery::showLevelStartPopUp},
        {"level-rules", "the level game's rules page in a page container: the introduction and the rules",
            &DemoGallery::showLevelRules},
        {"more-cases", "the organisation's discussion cases, made by class name", &DemoGallery::showMoreCases},
        {"case-detail", "a case tapped: its header, the winning comments and all comments", &DemoGallery::openCase},
    };
}

void DemoGallery::openPager()
{
    std::vector<std::string> slides;
    for (int i = 1; i <= kSlides; ++i)
        slides.push_back(service_->baseUrl() + slidePath(i));
    // Taken before the viewer exists, so that an earlier fetch of the same slide does not satisfy
    // the wait after the drag.
    const std::size_t asked = service_->count(slidePath(3));
    auto& application = kit::Application::shared();
    // A delegate is put in only when the application has none, and it is remembered in
    // pagerDelegate_. closePager() can then tell it from the client's own delegate, which must
    // stay.
    if (!application.delegate()) {
        pagerDelegate_ = std::make_shared<AppDelegate>();
        application.setDelegate(pagerDelegate_);
    }
    auto viewer = LumoCoursePPTViewController::initWithImageUrlStrings(slides);
    // The slides' own course, as its details would open them.
    viewer->setTitle("应急预案编制实务");
    viewer->show();
    pager_ = viewer;
    settle();
    // Pages are one screen wide, so an offset of 2 * 375 = 750 brings up index 2, the third slide.
    kit::testing::dragTo(*viewer->backgroundScrollView(), {kScreenSize.width * 2, 0});
    if (!waitForRequest(slidePath(3), asked + 1, 10))
        return;
    const auto slide = viewer->imageViews()[2];
    // The request having arrived does not mean that the slide shows. An image view with the
    // placeholder or the failure glyph has a picture with a width too, so the glyph is ruled out,
    // and the frame must have taken the full screen width.
    if (!waitFor([&] { return slide->image().size().width > 0 && !DemoChecks::isMissingPictureGlyph(slide->image())
                && slide->frame().width() == kScreenSize.width; }, 10))
        return failStep("the third slide did not show");
    // The bar may have hidden itself while the slide was loading. It is brought back so that this
    // step shows it and turnPager() can wait for it to go.
    if (!viewer->isShowNavigationBar()) {
        viewer->controlNavigationBar(true);
        rest();
    }
    notes_ = "counter: " + viewer->documentLabel()->text() + ", asked for pages:";
    // The viewer counts its pages from 0 and the notes count from 1, so index 2 is written as 3.
    for (long page : viewer->loadedImageIndexes())
        notes_ += " " + std::to_string(page + 1);
    notes_ += "\n";
}

void DemoGallery::turnPager()
{
    // pager_ does not keep the viewer alive, so one that has gone since the last step ends this
    // step with a reason.
    auto viewer = pager_.lock();
    if (!viewer)
        return failStep("no page-image viewer");
    kit::Device::current().setOrientation(kit::DeviceOrientation::LandscapeLeft);
    settle();
    // Device and interface orientations are named from opposite sides: when the device turns to
    // LandscapeLeft, its content turns the other way and the interface is LandscapeRight.
    // Comparing with the same word on both sides would fail after a correct turn.
    if (viewer->window()->interfaceOrientation() != kit::InterfaceOrientation::LandscapeRight)
        return failStep("the viewer's window did not turn");
    // The bar stands over the top of the slide until it hides itself.
    if (!waitFor([&viewer] { return !viewer->isShowNavigationBar(); }, 5))
        return failStep("the viewer's bar did not hide");
    rest();
    const kit::Size screen = kit::Screen::main().size();
    // The client window's orientation is noted but not checked, so a window that turned along with
    // the viewer shows up in the notes as "turned" and does not fail the step.
    notes_ = "screen " + std::to_string(int(screen.width)) + "x" + std::to_string(int(screen.height)) +
        ", counter: " + viewer->documentLabel()->text() + ", the client's window " +
        (window_ && window_->interfaceOrientation() == kit::InterfaceOrientation::Portrait ? "upright" : "turned") +
        "\n";
}

// Called by showDownloading() and again by the destructor, so it must do no harm when the viewer
// has gone or was never opened: the viewer, its window and the delegate are each tested before
// they are touched.
void DemoGallery::closePager()
{
    if (auto viewer = pager_.lock()) {
        // As the back item does, without waiting for the window to go.
        kit::Device::current().setOrientation(kit::DeviceOrientation::Portrait);
        if (const auto window = viewer->window()) {
            window->setRootViewController(nullptr);
            window->setHidden(true);
        }
    }
    auto& application = kit::Application::shared();
    // Only the delegate that openPager() put in is taken out. If another one has been set since
    // then, the application keeps it, and just the gallery's own reference is dropped.
    if (pagerDelegate_ && application.delegate() == pagerDelegate_)
        application.setDelegate(nullptr);
    pagerDelegate_.reset();
}

// Walks over a client that is already running. Keeping its tab bar in signedIn_ makes
// showStudyTab() take over that client's window and stacks in place of making new ones, and makes
// the destructor leave the window visible. The tab bar must already be owned by a shared pointer,
// as shared_from_this() requires.
bool DemoGallery::run(DemoSteps& writer, DemoService& service, LumoTabBarController& signedIn)
{
    signedIn_ = std::static_pointer_cast<LumoTabBarController>(signedIn.shared_from_this());
    return run(writer, service);
}

// A failed step does not end the walk: it is written through fail(), the next step runs, and the
// result is false at the end. The walk stops early only when the writer gives false or afterStep,
// if set, refuses to go on. A true result means that no step recorded a failure.
bool DemoGallery::run(DemoSteps& writer, DemoService& service)
{
    // A plain pointer that the steps use throughout, so the service must outlive the walk.
    service_ = &service;
    // The media routes have to be in place before the steps that play them ask.
    serveMedia();
    bool allShown = true;
    for (const Step& step : steps()) {
        step.action(*this);
        // Runs what the action has queued and lays the window out, so the writer meets the
        // finished state and not one between two layouts.
        settle();
        const bool written = failure_.empty() ? writer.write(step.name, step.heading, waited_, notes_)
                                              : writer.fail(step.name, failure_);
        // Read before the three texts are cleared below; after that the failure of this step would
        // be lost to the result.
        allShown = allShown && failure_.empty();
        // Cleared ahead of both early returns and of the next action, so that no reason or note of
        // this step turns up under another name. failStep() also depends on it, since it keeps a
        // reason that is already there.
        waited_.clear();
        notes_.clear();
        failure_.clear();
        if (!written)
            return false;
        if (afterStep && !afterStep(step.name))
            return false;
    }
    return allShown;
}

// Fills tabs_, window_ and study_, which most later steps work on, in one of two ways: taken from
// the running client when signedIn_ is set, otherwise made here. The result is not returned;
// openWebPage() tests study_ afterwards, which is null when the first tab is no navigation stack
// of the expected class.
void DemoGallery::showStudyTab()
{
    kit::Screen::main().setSize(kScreenSize);
    // The signed-in client's tab bar, from the organisation's first page and modules as the
    // service gives them (the client has them already when the walk follows its start-up).
    auto& config = LumoConfig::sharedConfig();
    // Only what is lacking is read from the data files, and this happens before the tab bar is
    // made, because its maker takes no configuration as an argument. A configuration that a
    // started client already holds is left as it is.
    if (!config.firstPageConfig() || !config.firstPageConfig()->orgConfig)
        config.receiveFirstPageReply(serviceAnswer("startup/first-page.json"));
    if (!config.appConfig())
        config.receiveModuleReply(serviceAnswer("startup/modules.json"));
    // Light marks on the theme's bars, as the client's start-up sets them.
    kit::Application::shared().setStatusBarStyle(kit::StatusBarStyle::LightContent);
    if (signedIn_) {
        // The launched client's own tab bar and window, every tab backed out to its root.
        tabs_ = signedIn_;
        auto* window = tabs_->view()->window();
        if (!window)
            return failStep("the client's tab bar is not on screen");
        window_ = std::static_pointer_cast<kit::Window>(window->shared_from_this());
        // The walk has to start from the root screens whatever the start-up left open, so a
        // presented screen is dismissed and the stacks are popped. Nothing is animated, which lets
        // the settle() below finish the change without waiting on the clock.
        if (tabs_->presentedViewController())
            tabs_->dismissViewController(false);
        for (const auto& tab : tabs_->viewControllers())
            if (auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(tab))
                navigation->popToRootViewController(false);
        tabs_->setSelectedIndex(0);
        settle();
        study_ = std::dynamic_pointer_cast<LumoBaseNavigationController>(tabs_->viewControllers().front());
        if (!study_)
            return failStep("the first tab is not a navigation stack");
        return;
    }
    // Both counts are taken before the tab bar exists, since its course page may ask as soon as it
    // loads; counting later could take the new requests for old ones.
    const std::size_t logins = service_->count(kLoginAwardPath);
    const std::size_t groups = service_->count(kAwardGroupPath);
    tabs_ = LumoTabBarController::initWithServerTarBarItemConfigs();
    window_ = std::make_shared<kit::Window>();
    window_->setRootViewController(tabs_);
    window_->makeKeyAndVisible();
    settle();
    // front() below needs at least one tab, so an empty tab bar has to leave here.
    if (tabs_->viewControllers().empty())
        return failStep("no tabs");
    tabs_->setSelectedIndex(0);
    study_ = std::dynamic_pointer_cast<LumoBaseNavigationController>(tabs_->viewControllers().front());
    if (!study_)
        return failStep("the first tab is not a navigation stack");
    // The course page asks for the login award; its board is closed as a user closes it.
    const auto awardBoard = [] {
        // The board lies directly in a window, so the first level of subviews of each window is
        // enough. Null means that no board is up, and both waits below use it: one until the board
        // has come, the other until it has gone.
        for (const auto& window : kit::Application::shared().windows())
            for (const auto& view : window->subviews())
                if (auto overlay = std::dynamic_pointer_cast<LumoTransparentView>(view))
                    return overlay;
        return std::shared_ptr<LumoTransparentView>();
    };
    // A board comes after the award's group has been asked for.
    const bool asked = waitFor([this, logins, groups] {
        return service_->count(kLoginAwardPath) > logins && service_->count(kAwardGroupPath) > groups;
    }, 3);
    // The absence of an award is no failure. If the two requests do not both come within 3
    // seconds, or no board follows within 5, the walk goes on. A board that did come must be gone
    // before the next step, or it would lie over the screens; its closing time plus a second is
    // allowed for that.
    if (asked && waitFor([&awardBoard] { return awardBoard() != nullptr; }, 5)) {
        awardBoard()->close();
        waitFor([&awardBoard] { return awardBoard() == nullptr; }, LumoTransparentView::kCloseDuration + 1);
    }
}

// Reads a data file and puts the running service's address where the file has the service mark, so
// that the addresses in it lead back to this service. Parsing is asked not to throw, so a file
// that cannot be read does not end the walk here.
foundation::Json DemoGallery::serviceAnswer(const std::string& file) const
{
    std::ifstream in(service_->dataFolder() / file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string base = service_->baseUrl();
    // The base address ends in the slash to which the paths elsewhere are appended. It is dropped
    // here, because the replacement stands for the address without it.
    if (!base.empty())
        base.pop_back();
    const std::string_view mark = DemoService::kServiceMark;
    // The search goes on behind the inserted address, so inserted text is not searched again. With
    // a mark of 10 characters at position 5 and an address of 20, the next search starts at 25.
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + base.size()))
        text.replace(at, mark.size(), base);
    return foundation::Json::parse(text, nullptr, false);
}

void DemoGallery::openWebPage()
{
    showStudyTab();
    if (!study_)
        return failStep("no study tab");
    // Counted before the page is made, so that only a request caused by this step ends the wait
    // below.
    const std::size_t asked = service_->count(kNoticePagePath);
    webPage_ = LumoWebViewController::initWithUrlString(service_->baseUrl() + kNoticePagePath);
    webPage_->setTitle("通知公告");
    study_->pushViewController(webPage_, false);
    settle();
    // waitForRequest() records its own reason when it times out. The second reason is therefore
    // for a page that was asked for and still did not show.
    if (waitForRequest(kNoticePagePath, asked + 1, 60) && !waitForWebPage("通知公告"))
        failStep("the notice page did not show");
}

void DemoGallery::followWebLink()
{
    if (!webPage_ || !webPage_->webView())
        return failStep("no web page");
    const std::size_t asked = service_->count(kSchedulePagePath);
    // Clicked as a finger would, so the page's own navigation runs.
    webPage_->webView()->evaluateJavaScript(
        "for (const a of document.querySelectorAll('a')) if (a.textContent.trim() === '培训安排') { a.click(); break; }");
    if (waitForRequest(kSchedulePagePath, asked + 1, 30) && !waitForWebPage("培训安排"))
        failStep("the linked page did not show");
}

void DemoGallery::goBackInWebPage()
{
    if (!webPage_)
        return failStep("no web page");
    // Any bar item but the closing one steps back through the history first.
    kit::Button item;
    webPage_->clickBarButtonItem(item, 0);
    if (!waitForWebPage("通知公告"))
        failStep("the page before did not come back");
}

void DemoGallery::showShareSheet()
{
    if (!webPage_)
        return failStep("no web page");
    auto& client = outside::ShareClient::shared();
    // An application that has registered already, as a started client may have, keeps its
    // registration. Otherwise the key comes from the local configuration, whose parts are tested
    // because either can be null.
    if (client.registrations().empty()) {
        const auto local = LumoConfig::sharedConfig().localConfig();
        client.registerApp(local && local->localApiKeyConfig ? local->localApiKeyConfig->weixinApiKey.str() : "");
    }
    LumoSharedButton::showShareWithImageUrl(service_->baseUrl() + bannerPicturePath(1), webPage_->webTitle(),
        "本周安全生产知识专题学习", webPage_->webView()->url());
    rest();
}

void DemoGallery::shareToChat()
{
    auto& client = outside::ShareClient::shared();
    // The client keeps its sends in a list, so the size before the tap tells the new one from
    // earlier ones.
    const auto before = client.sends().size();
    // A missing window or button is not reported at this point. Nothing is then sent, and the wait
    // below fails the step with its reason.
    if (auto* button = dynamic_cast<kit::Control*>(window_ ? window_->viewWithTag(LumoShareCustom::kChatButtonTag) : nullptr))
        button->sendActions(kit::ControlEvent::TouchUpInside);
    if (!waitFor([&client, before] { return client.sends().size() > before; }, 10))
        return failStep("nothing reached the share client");
    clearOverlays();
    // The chat application hands the result back through the client's own address.
    client.handleOpenURL(client.handBackUrl(0), LumoShareCustom::responseReceiver());
    settle();
    // The wait above has shown that the list grew, so it is not empty and its last entry is the
    // send of this step.
    const auto& send = client.sends().back();
    notes_ = "share client record: scene " + std::to_string(static_cast<int>(send.scene)) +
        (send.sent ? ", sent" : ", not sent") + "\n  title: " + send.message.title +
        "\n  description: " + send.message.description + "\n  address: " + send.message.webpageUrl +
        "\n  thumbnail: " + std::to_string(send.message.thumbnailData.size()) + " bytes\n";
}

void DemoGallery::showBanner()
{
    // The result toast of the share step may still be up and would lie over the banner.
    clearOverlays();
    if (!study_)
        return failStep("no study tab");
    std::vector<std::string> pictures;
    for (int i = 1; i <= kBannerPictures; ++i)
        pictures.push_back(service_->baseUrl() + bannerPicturePath(i));
    auto screen = std::make_shared<DemoScreen>("专题活动", "");
    study_->pushViewController(screen, false);
    settle();
    // At the top of the screen's view, which begins under the bar.
    banner_ = BannerLoopView::initWithImageUrls(pictures);
    screen->view()->addSubview(banner_);
    // The activities the pictures stand for, listed under them.
    double y = banner_->frame().maxY() + 10;
    // Each card's bottom edge plus 10 becomes the top of the next, so a card whose text wraps to
    // more lines pushes the following ones down.
    for (const DemoCard& card : {
             DemoCard{"安全知识竞赛", "报名进行中 · 1286人已报名", "线上答题，每天一轮，答对即得学习积分。"},
             DemoCard{"新员工入职训练营", "火热报名中 · 七天课程", "七天学完门店规范和安全操作，快速上岗。"},
             DemoCard{"应急演练周", "本周进行 · 全员参加", "消防疏散、急救和停电应急，演练知识人人过关。"}})
        y = addDemoCard(*screen->view(), y, card) + 10;
    // The three pictures on screen (previous, current, next) arrive from the service.
    if (!waitFor([this] { return banner_->loopArray().size() == 3; }, 10))
        return failStep("the banner's pictures did not come");
    rest();
}

void DemoGallery::advanceBanner()
{
    if (!banner_)
        return failStep("no banner");
    // Any change of the page counts as an advance, not just an increase, so the turn from the last
    // picture back to the first passes as well.
    const long before = banner_->curPage();
    // The page is turned by the banner itself after an interval, so time has to pass and
    // waitForClock() is used. The limit is one interval plus 2 seconds, which is enough for a
    // single turn.
    if (!waitForClock([this, before] { return banner_->curPage() != before; }, BannerLoopView::kAdvanceSeconds + 2))
        return failStep("the banner did not advance");
    // Past the sliding of the page.
    rest();
}

void DemoGallery::showRichText()
{
    if (!study_)
        return failStep("no study tab");
    auto screen = std::make_shared<DemoScreen>("学习交流", "");
    study_->pushViewController(screen, false);
    settle();
    const double width = kScreenSize.width - 30;
    // The emoji label takes the height of its text when the text is set.
    auto emoji = std::make_shared<LumoEmojiLabel>(kit::Rect{0, 0, width, 0});
    emoji->setFont(graphics::Font::system(15));
    emoji->setTextColor(graphics::Color::rgb(51, 51, 51));
    emoji->setEmojiText("今天的课讲得真好[赞][赞]，我学到了很多[微笑]。下周的消防演练，大家一起加油[加油][爱心]");
    // The emoji label already has its final height here, which the card needs. The edge given
    // back, plus 10, is where the exercise card starts.
    const double next = addDemoCard(*screen->view(), 10, {"学员留言", "林晓雨 · 消防安全实训", "", emoji}) + 10;

    auto label = std::make_shared<LumoArrtibutedLabel>(kit::Rect{0, 0, width, 0});
    // Two ranges below count characters of this text. Six characters come first, the blank fills 6
    // to 9, the full stop is 10 and the link text fills 11 to 14. The field thus covers {6, 4} and
    // the link {11, 4}; a changed text needs both ranges counted again.
    label->setText("报火警请拨打____。查看解析");
    auto field = std::make_shared<kit::TextField>(kit::Rect{0, 0, 50, 20});
    field->setBorderStyle(kit::TextBorderStyle::Line);
    field->setText("119");
    label->addView(field, {6, 4});
    auto link = std::make_shared<LumoLinkStorage>(graphics::Range{11, 4});
    label->addTextStorage(link);
    // Done after the field and the link are in, since the card takes the label's height from its
    // frame and computes its own from that.
    label->sizeToFit();
    addDemoCard(*screen->view(), next, {"随堂练习", "填空题 · 已作答", "", label});
    label->layoutIfNeeded();
    // Shown as a finger on the link shows it.
    label->setHighlightLinkWithSaveLinkColor(link->textColor(), link->realRange());
    settle();
}

bool DemoGallery::waitForWebPage(const std::string& title)
{
    // Needs webPage_ to be set. The title alone is not enough, because it can be right while the
    // page is still loading; the view must also exist, have finished loading and hold a snapshot
    // of its current content, which is what a picture of the screen shows.
    return waitFor(
        [this, title] {
            const auto& view = webPage_->webView();
            return webPage_->webTitle() == title && view && !view->isLoading() && view->hasCurrentSnapshot();
        },
        // The engine starts slowly on a busy machine; the wait ends as soon as the page is in.
        60);
}

// `count` is a total for the path, not a number of new requests: callers add what they expect to
// the count they took, so 4 earlier requests and one new one make 5. On success the last matching
// request goes into waited_ for the writer. On a timeout the step has failed here already, and
// callers simply return.
bool DemoGallery::waitForRequest(std::string_view path, std::size_t count, double seconds)
{
    if (!service_->waitForRequest(path, count, seconds)) {
        failStep("no request to /" + std::string(path) + " came");
        return false;
    }
    waited_ = service_->lastRequestTo(path);
    return true;
}

// The first reason in a step is kept and later ones are dropped, since they tend to be
// consequences of it. This lets a helper record the precise cause while its caller goes on to
// report something more general.
void DemoGallery::failStep(std::string why)
{
    if (failure_.empty())
        failure_ = std::move(why);
}

void DemoGallery::clearOverlays()
{
    if (window_) {
        // A copy of the list, because taking a view out of the window changes the list that the
        // loop would otherwise be walking.
        const auto subviews = window_->subviews();
        for (const auto& view : subviews)
            if (std::dynamic_pointer_cast<kit::ProgressHUD>(view))
                view->removeFromSuperview();
    }
    settle();
}

void DemoGallery::serveMedia()
{
    // Made at build time beside the programs, not shipped with the demo data.
    const std::filesystem::path folder = LUMO_MEDIA_DIR;
    for (const auto& [path, type] : {std::pair{kVideoPath, "video/mp4"}, std::pair{kAudioPath, "audio/mp4"}}) {
        // Only the file name of the served path is looked for in the media folder; the folders in
        // the path matter to the address alone.
        std::ifstream in(folder / std::filesystem::path(path).filename(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A media file that is absent or empty gets no route and no message. It shows later, when
        // the step that plays it reports that the media did not start.
        if (!bytes.empty())
            service_->on("GET", std::string("/") + path, net::testing::Reply::bytes(std::move(bytes), type));
    }
}

void DemoGallery::playVideoInline()
{
    if (!study_)
        return failStep("no study tab");
    auto screen = std::make_shared<DemoScreen>("课程视频", "");
    study_->pushViewController(screen, false);
    settle();
    // The callback below is handed to the player, which video_ keeps after the screen may have
    // been popped. Through a weak pointer it does not keep the view alive, and it does nothing
    // once the view has gone.
    std::weak_ptr<kit::View> container = screen->view();
    // A frame without a size gives the 16:9 box at the top of the screen's view.
    video_ = OrvBaseVideoPlayerControllerShow::showStremingPlayerControllerByFrame(
        kit::Rect{}, [container, this](bool) {
            // Back from full screen: the view goes into its screen again.
            if (auto view = container.lock(); view && video_)
                view->addSubview(video_->view());
        },
        {}, {});
    video_->hiddenVideoView(true);
    screen->view()->addSubview(video_->view());
    video_->hiddenVideoView(false);
    video_->setUrl(service_->baseUrl() + kVideoPath);
    addDemoCard(*screen->view(), video_->view()->frame().maxY() + 10,
        {"叉车安全操作规范视频", "陈刚 · 安全生产 · 356次浏览",
            "开车前五项检查、起步鸣笛、货叉离地 15 厘米行驶、转弯减速、停车后货叉落地并拉好手刹。"});
    // The length is known only when the media has been read, and the state only says that playing
    // was asked for or goes on. Together they show that the video has really started.
    if (!waitFor([this] { return video_->maxValue() > 0
                && video_->playbackState() == devices::MoviePlaybackState::Playing; },
            10))
        return failStep("the demo video did not start");
    waited_ = service_->lastRequestTo(std::string("/") + kVideoPath);
    // The result is not tested: a video that has not reached 3 seconds in time is no failure, but
    // the position in the notes then shows it.
    waitForClock([this] { return video_->currentPlaybackTime() >= 3; }, 6);
    // A network picture is decoded off the main thread: the first one asked for comes a moment later.
    waitFor([this] { return !video_->currentFrame().isNull(); }, 3);
    notes_ = "position " + std::to_string(static_cast<int>(video_->currentPlaybackTime())) + " s of "
        + std::to_string(static_cast<int>(video_->maxValue())) + " s\n";
}

void DemoGallery::playVideoFullScreen()
{
    if (!video_)
        return failStep("no video player");
    OrvBaseVideoPlayerControllerAnimation::transformedIntoFullScreen(video_, 4);
    // The mode is waited for, not read at once, because the change to full screen is animated.
    if (!waitFor([this] { return video_->isFullscreenMode(); }, 3))
        return failStep("the video did not go full screen");
}

void DemoGallery::playVideoInlineAgain()
{
    if (!video_)
        return failStep("no video player");
    OrvBaseVideoPlayerControllerAnimation::transformedIntoSmallScreen(video_);
    if (!waitFor([this] { return !video_->isFullscreenMode(); }, 3))
        return failStep("the video did not come back into its screen");
    // Past the end of the turn.
    rest();
}

void DemoGallery::playAudioBar()
{
    // video_ still holds the player after its screen is covered, so a pushed screen does not end
    // it. Its timer and playback are stopped by hand, or they would go on beside the audio. This
    // comes before the test of study_, so it happens even when the step fails.
    if (video_) {
        video_->signal_stopTimer();
        video_->stop();
    }
    if (!study_)
        return failStep("no study tab");
    auto screen = std::make_shared<DemoScreen>("音频课程", "");
    study_->pushViewController(screen, false);
    settle();
    audioBar_ = LumoCourseControlView::initWithSize(kit::Size{kScreenSize.width - 30, 60}, 1);
    audioBar_->setFrame(kit::Rect{15, 20, kScreenSize.width - 30, 60});
    audioBar_->setBackgroundColor(kit::Color::rgb(250, 250, 250));
    audioBar_->setVideoDuration(12);
    audioBar_->setMediaURLString(service_->baseUrl() + kAudioPath);
    audioBar_->setIsControlEnable(false);
    screen->view()->addSubview(audioBar_);
    addDemoCard(*screen->view(), audioBar_->frame().maxY() + 20,
        {"高效沟通的七个习惯", "职场 · 沟通能力 · 音频",
            "通勤路上就能听完的沟通课：先听后说、对事不对人、把结论放在前面。"});
    settle();
    kit::testing::tap(*audioBar_->playButton());
    // The item is null until the bar has begun to load its address, so it is tested before its
    // status.
    if (!waitFor([this] { return audioBar_->item()
                && audioBar_->item()->status() == devices::PlayerItem::Status::ReadyToPlay; },
            10))
        return failStep("the demo audio did not start");
    waited_ = service_->lastRequestTo(std::string("/") + kAudioPath);
    // Being ready to play does not prove that time moves on. Reaching 2 seconds does, and the
    // clock has to run for it.
    if (!waitForClock([this] { return audioBar_->currentTime() >= 2; }, 10))
        return failStep("the demo audio did not play on");
}

// Keeps what the multi-image picker hands over.
class DemoPickedPhotos : public LumoImagePickerControllerDelegate {
public:
    void imagePickerController(
        LumoImagePickerController&, const std::vector<std::shared_ptr<LumoAssets>>& assets, bool) override
    {
        // Copied, because browsePhotos() lets the picker go before it uses the records.
        records = assets;
        ++calls;
    }
    std::vector<std::shared_ptr<LumoAssets>> records;
    // browsePhotos() demands exactly one call, so a picker that hands over twice fails as surely
    // as one that hands over nothing.
    int calls = 0;
};

void DemoGallery::pickPhotos()
{
    auto& library = devices::PhotoLibrary::shared();
    // Emptied first, so that the library holds the fixtures alone. The item numbers tapped below,
    // and the count of 5 that markCustomPhotos() waits for, depend on that.
    library.reset();
    if (library.loadFixtures(foundation::AppFolders::resources() / "demo" / "photo-library") == 0)
        return failStep("no demo photo library");
    library.setAuthorizationStatus(devices::AuthorizationStatus::Authorized);
    pickedPhotos_ = std::make_shared<DemoPickedPhotos>();
    picker_ = std::make_shared<LumoImagePickerController>();
    picker_->setDelegate(pickedPhotos_);
    picker_->maximumNumberOfSelection = "9";
    pickerWindow_ = LumoImagePickerController::showInOwnWindow(picker_);
    // The grid is made some time after the window opens, and the cells below are looked up in it.
    if (!waitFor([this] { return picker_->collectionView() != nullptr; }, 5))
        return failStep("the picker's grid did not come");
    pickerWindow_->layoutIfNeeded();
    // Item 1 is the newest asset, the album's video; 2 and 4 are photos.
    for (const long item : {2, 4}) {
        // The cell must be laid out to be found, hence the layout just above. An item without a
        // cell, or with a cell of another class, gives null and fails the step with its number.
        auto cell = std::dynamic_pointer_cast<LumoAssetsViewCell>(
            picker_->collectionView()->cellForItem(kit::IndexPath::forItem(item, 0)));
        if (!cell || !kit::testing::tap(*cell->checkButton()))
            return failStep("photo " + std::to_string(item) + " could not be tapped");
    }
    // The tap alone does not prove a choice: the picker's own list must hold both photos, since
    // finishing hands that list over.
    if (!waitFor([this] { return picker_->selectedAssetArray().size() == 2; }, 5))
        return failStep("the two photos were not chosen");
    pickerWindow_->layoutIfNeeded();
    notes_ = "\nalbum: " + picker_->selectAssetsGroup()->name() + ", footer \"" + picker_->footerText() +
        "\", chosen: " + std::to_string(picker_->selectedAssetArray().size()) + "\n";
}

void DemoGallery::browsePhotos()
{
    if (!tabs_)
        return failStep("no tab bar");
    if (!picker_)
        return failStep("no picker");
    if (!kit::testing::tap(*picker_->finishButton()))
        return failStep("the finish button could not be tapped");
    settle();
    // The counter is tested before the records are read, so that a finish button without effect
    // gets its own reason and is not reported as a wrong number of photos.
    if (pickedPhotos_->calls != 1)
        return failStep("the picker handed nothing over");
    // Collected in a local text while the picker and its window still exist. notes_ is put
    // together at the end, when the page that the browser reached is known too.
    std::string handedOver = "handed over:\n";
    for (const auto& record : pickedPhotos_->records)
        handedOver += "  " + record->assetPropertyURL + " in " + record->groupPropertyURL + ", picture " +
            std::to_string(record->photo.pixelWidth()) + "x" + std::to_string(record->photo.pixelHeight()) + "\n";
    handedOver += std::string("client window key: ") + (window_ && window_->isKeyWindow() ? "yes" : "no") + "\n";
    // From here on the choice lives in pickedPhotos_ alone, and the picker and its window are let
    // go before the browser is shown.
    picker_.reset();
    pickerWindow_.reset();
    if (pickedPhotos_->records.size() != 2)
        return failStep("no two picked photos");
    browsedPhotos_ = std::make_shared<BrowsedPhotos>();
    browsedPhotos_->records = pickedPhotos_->records;
    browser_ = std::make_shared<LumoPhotoBrowserViewController>();
    browser_->setDataSource(browsedPhotos_);
    browser_->setDelegate(browsedPhotos_);
    browser_->show();
    waitFor([this] { return browser_->isViewLoaded() && browser_->view()->window(); }, 2);
    // Moving the finger 150 to the left turns to the next page. The wait before it has brought the
    // browser's view into a window, without which there is nothing to flick.
    kit::testing::flick(*browser_->collectionView(), {-150, 0});
    settle();
    // Pages count from 0, so the second photo is 1; the notes add 1 to the same number.
    if (browser_->currentPage() != 1)
        return failStep("the swipe did not reach the second photo");
    notes_ = "\n" + handedOver + "page " + std::to_string(browser_->currentPage() + 1) + " of "
        + std::to_string(browser_->photos().size()) + "\n";
}

void DemoGallery::deleteBrowsedPhoto()
{
    if (!browser_ || !browser_->deleleBtn())
        return failStep("no photo browser");
    kit::testing::tap(*browser_->deleleBtn());
    rest();
    // The browser's count and the data source's count are noted side by side. They agree when the
    // deletion has reached both the screen and the list behind it.
    notes_ = "page " + std::to_string(browser_->currentPage() + 1) + " of " + std::to_string(browser_->photos().size())
        + ", " + std::to_string(browsedPhotos_->records.size()) + " picked photo left\n";
}

void DemoGallery::markCustomPhotos()
{
    // The browser is closed before the next picker is presented over the tab bar. Resetting
    // browser_ also tells the destructor that the status bar has been seen to.
    if (browser_) {
        browser_->dismissViewController(false);
        kit::Application::shared().setStatusBarHidden(false);
        browser_.reset();
    }
    if (!tabs_)
        return failStep("no tab bar");
    // Over the demo photo library that the multi-image picker read.
    if (!pickedPhotos_)
        return failStep("no demo photo library");
    // Filled by the callback below, which captures it by reference, and read right after the call.
    // The callback therefore has to run before the call returns, not later from the main loop.
    std::shared_ptr<kit::NavigationController> navigation;
    OrvCustomPhotoViewController::signal_openAssetPhotoResourcesLibraryWithAssetType(
        0, 0,
        [this, &navigation](const std::shared_ptr<kit::NavigationController>& made) {
            navigation = made;
            tabs_->presentViewController(made, false);
        },
        {});
    customPicker_ = std::dynamic_pointer_cast<OrvCustomPhotoViewController>(navigation->topViewController());
    // The fixtures hold five assets, so a grid with five items has taken in the whole library.
    if (!waitFor([this] { return customPicker_->collectionView()->numberOfItems(0) == 5; }, 3))
        return failStep("the picker's grid did not fill");
    // An item without a cell is passed over. The notes then give a smaller number of marked
    // photos, and the step still counts as shown.
    for (long item : {0, 2, 3}) {
        auto cell = customPicker_->collectionView()->cellForItem(kit::IndexPath::forItem(item, 0));
        if (cell)
            kit::testing::tap(*cell);
    }
    settle();
    notes_ = "marked " + std::to_string(customPicker_->viewModel()->fullScreenImages().size()) + " of "
        + std::to_string(customPicker_->viewModel()->photos().size()) + "\n";
}

// Three seconds of a voice-like tone: a 220 Hz note with its overtones, in syllables of a third
// of a second.
devices::Sound DemoGallery::voiceTone()
{
    devices::Sound tone;
    tone.sampleRate = 44100;
    // 3 * 44100 = 132300 frames, one channel of samples.
    const int frames = 3 * tone.sampleRate;
    tone.samples.reserve(frames);
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / tone.sampleRate;
        // The sine's absolute value falls to 0 every third of a second, which makes the syllables.
        // The level is 0.35 at t = 0, rises to 1 at t = 1/6 and is back at 0.35 at t = 1/3, so the
        // tone swells and fades but does not fall silent.
        const double syllable = 0.35 + 0.65 * std::abs(std::sin(std::numbers::pi * 3 * t));
        // The three parts have amplitudes 1, 0.5 and 0.25 and can add up to 1.75 at the most. The
        // factor 0.45 below brings that to 0.7875, so the samples stay within -1 and 1 and are not
        // clipped.
        const double note = std::sin(2 * std::numbers::pi * 220 * t) + 0.5 * std::sin(2 * std::numbers::pi * 440 * t)
            + 0.25 * std::sin(2 * std::numbers::pi * 660 * t);
        tone.samples.push_back(static_cast<float>(0.45 * syllable * note));
    }
    return tone;
}

void DemoGallery::recordVoice()
{
    // The picker is still presented over the tab bar and would cover the screen that is pushed
    // next.
    if (customPicker_ && tabs_) {
        tabs_->dismissViewController(false);
        customPicker_.reset();
        settle();
    }
    if (!study_ || !window_)
        return failStep("no study tab");
    const auto input = foundation::AppFolders::tmp() / "demo-voice.wav";
    if (auto error = devices::writeSound(input, voiceTone()))
        return failStep("the demo voice could not be written");
    // Set before the press, so that the recording started by it takes its sound from the file just
    // written.
    devices::AudioRecorder::setScriptedInput(input);

    auto screen = std::make_shared<DemoScreen>("录音", "按住下方按钮录音");
    study_->pushViewController(screen, false);
    settle();
    // At the foot of the screen: a pushed screen hides the tab bar.
    constexpr double kPanelHeight = 250;
    // The panel's top edge comes to 667 - 250 = 417, which puts its foot at the bottom of the
    // screen.
    voicePanel_ = LumoRecordingView::initWithFrame(
        {0, kScreenSize.height - kPanelHeight, kScreenSize.width, kPanelHeight});
    screen->view()->addSubview(voicePanel_);
    settle();

    auto& button = *voicePanel_->recordButton();
    // The finger goes down at the button's centre in window coordinates and stays down when the
    // step returns, because the writer records the step while the panel is held.
    // openOtherUserProfile() lifts it, or the destructor if the walk ends first; losing
    // voiceTouch_ would leave the press without an end.
    voiceTouch_ = window_->touchDown(button.convertPointTo(button.bounds().center(), nullptr));
    settle();
    if (!voicePanel_->mp3()->isRecording())
        return failStep("the press did not start a recording");
    waitForClock([this] { return voicePanel_->recordTimes() >= 2; }, 3);
    // The time itself is tested, not the result of the wait, so this holds whatever made the wait
    // end.
    if (voicePanel_->recordTimes() < 2)
        return failStep("the recording did not reach two seconds");
    notes_ = "held down, recording: time " + voicePanel_->timeLabel()->text() + ", level picture "
        + voicePanel_->timeImageName() + "\n";
}

void DemoGallery::openOtherUserProfile()
{
    // Ends the press that the recording step left down. The touch and the panel are let go after
    // it, in that order, and only then is the stack popped under them.
    if (voiceTouch_ && window_)
        window_->touchUp(voiceTouch_);
    voiceTouch_.reset();
    voicePanel_.reset();
    if (!study_ || !window_)
        return failStep("no study tab");
    study_->popToRootViewController(false);
    settle();
    // Lists of people open the page by name, with the person's id and name.
    const auto page = LumoScreenMakers::makeScreen(
        "OtherPersonInfoViewController", {{"userId", kColleagueId}, {"userName", "李晓"}});
    if (!page)
        return failStep("no profile page of another user");
    const std::size_t asked = service_->count(kOtherUserPath);
    study_->pushViewController(page, false);
    settle();
    if (waitForRequest(kOtherUserPath, asked + 1, 10)
        && !waitFor([] { return kit::testing::findText("李晓") != nullptr; }, 10))
        failStep("the colleague's profile did not show");
}

void DemoGallery::showTeachers()
{
    if (!backToStudyTab())
        return;
    // The course page's shortcut opens the registry's screen of its function, named after it.
    const std::size_t asked = service_->count(kTeachersPath);
    // The count above is taken before the tap, because the list may ask for its teachers as soon
    // as it is opened.
    if (!entryTapCourseShortcut(*study_, "名师堂"))
        return failStep("no shortcut 名师堂 on the course page");
    settle();
    if (!waitForRequest(kTeachersPath, asked + 1, 10))
        return;
    const auto& registry = LumoConfig::sharedConfig().entranceConfig();
    // The expected class comes from the registry and not from a fixed name, so a changed registry
    // entry does not break the step: the check follows whatever the entry says.
    const std::string className = registry.classNameByModuleCode(kTeacherShortcutCode);
    if (entryScreenClass(study_->topViewController()) != className)
        return failStep("the shortcut did not open " + className);
    if (!waitFor([] { return kit::testing::findText("王晓静") != nullptr; }, 10))
        return failStep("the teachers did not show");
    // The results are not used: an avatar that does not come within 5 seconds does not fail the
    // step. The wanted count is a total of 1, so an avatar asked for earlier in the walk is not
    // waited for again.
    for (int i = 1; i <= kTeacherAvatars; ++i)
        service_->waitForRequest(teacherAvatarPath(i), 1, 5);
    rest();
    notes_ = std::string("shortcut tapped: 名师堂; registry: ") + kTeacherShortcutCode + " -> " + className + "\n";
}

void DemoGallery::typeTeacherSearch()
{
    auto* item = kit::testing::findTag(kTeacherSearchItemTag);
    if (!item || !kit::testing::tap(*item))
        return failStep("no search item on the teacher list");
    settle();
    // The tap puts the cursor into the field before the text is typed. The text stays there for
    // showTeacherResults(), which does no more than press return.
    auto* field = kit::testing::findOf<kit::SearchBar>();
    if (!field || !kit::testing::tap(*field->searchField()))
        return failStep("no search field");
    settle();
    if (!kit::testing::type(kTeacherSearchText))
        return failStep("the search text could not be typed");
    settle();
    notes_ = std::string("typed: ") + kTeacherSearchText + "\n";
}

void DemoGallery::showTeacherResults()
{
    // The search asks the same path as the plain list, which has been fetched already. Counting
    // right before return is pressed keeps those requests from passing for the answer.
    const std::size_t asked = service_->count(kTeachersPath);
    if (!kit::testing::pressReturn())
        return failStep("the search key could not be pressed");
    settle();
    if (!waitForRequest(kTeachersPath, asked + 1, 10))
        return;
    if (!waitFor([] { return kit::testing::findText("王明远") != nullptr; }, 10))
        return failStep("the results did not show");
    rest();
}

void DemoGallery::showCourseRanking()
{
    if (!backToStudyTab())
        return;
    // The shortcut's page opens on its first ranking, the most commented courses.
    const std::size_t asked = service_->count(kCommentRankingPath);
    if (!entryTapCourseShortcut(*study_, "课程排行"))
        return failStep("no shortcut 课程排行 on the course page");
    settle();
    if (!waitForRequest(kCommentRankingPath, asked + 1, 10))
        return;
    const auto& registry = LumoConfig::sharedConfig().entranceConfig();
    const std::string className = registry.classNameByModuleCode(kRankingShortcutCode);
    if (entryScreenClass(study_->topViewController()) != className)
        return failStep("the shortcut did not open " + className);
    // The page already stands on this ranking, whose request has been waited for above. Going
    // through showRanking() still taps the segment and waits for the first title, as the other two
    // rankings do.
    showRanking("评论榜", kCommentRankingPath, "安全生产法规解读");
    notes_ = std::string("shortcut tapped: 课程排行; registry: ") + kRankingShortcutCode + " -> " + className + "\n";
}

void DemoGallery::showFavoriteRanking() { showRanking("收藏榜", kFavoriteRankingPath, "高效沟通的七个习惯"); }

void DemoGallery::showPraiseRanking() { showRanking("点赞榜", kPraiseRankingPath, "安全生产法规解读"); }

// Shows the ranking's segment and waits for its first page and the course pictures.
void DemoGallery::showRanking(const char* segment, std::string_view path, const char* firstTitle)
{
    // The segment is found by its text, so the titles given by the callers must match the page's
    // own.
    if (!kit::testing::tapText(segment))
        return failStep(std::string("no segment ") + segment);
    settle();
    // Here 1 is a total for the whole walk, not one more than before. A ranking that was fetched
    // earlier, like the first one, passes at once and need not be asked for again.
    if (!waitForRequest(path, 1, 10))
        return;
    if (!waitFor([firstTitle] { return kit::testing::findText(firstTitle) != nullptr; }, 10))
        return failStep("the ranked courses did not show");
    rest();
}

void DemoGallery::showRelatedCourses()
{
    if (!study_)
        return failStep("no study tab");
    study_->popToRootViewController(false);
    settle();
    // Made as the course details screen makes it for its related section; that section's header
    // shows no "更多" for a user to tap, so the list is pushed directly.
    const std::size_t asked = service_->count(kRelatedCoursesPath);
    study_->pushViewController(
        LumoRelateCourseViewController::initWithCourseId(foundation::Number(kRelatedDemoCourseId)), false);
    settle();
    if (!waitForRequest(kRelatedCoursesPath, asked + 1, 10))
        return;
    if (!waitFor([] { return kit::testing::findText("安全生产法规解读（进阶）") != nullptr; }, 10))
        return failStep("the related courses did not show");
    rest();
}

void DemoGallery::showComments()
{
    if (!study_)
        return failStep("no study tab");
    study_->popToRootViewController(false);
    settle();
    // The demo user started a comment on the course earlier today.
    auto& drafts = LumoCacheDatabase::shareInstance();
    // The draft tables are used directly, before any comment screen has been opened, so the
    // database is set up here first.
    drafts.initDB();
    // A draft left for this course by an earlier walk is removed, so the one stored below is the
    // only one for the composer to bring back. Its time is taken from the current clock to make it
    // today's.
    drafts.deleteRowWithIdentifier(std::to_string(DemoCommentScreen::kCourseId),
        LumoDraftDatabase::kDateBaseCommentsListName, {});
    drafts.insertDateWithTableName(LumoDraftDatabase::kDateBaseCommentsListName, kCommentDraft,
        std::to_string(kDemoUserId), NSDateTimestamp::stringyyyyMMddHHmmssFromDate(foundation::Date::now()),
        std::to_string(DemoCommentScreen::kCourseId), "");
    const std::size_t asked = service_->count(kCommentsPath);
    // The winning comments come straight from a data file, whereas the pages below them are
    // requested. The wait that follows therefore speaks for the requested comments only.
    comments_ = std::make_shared<DemoCommentScreen>(serviceAnswer("comments/winning-3001.json"));
    study_->pushViewController(comments_, false);
    settle();
    if (!waitForRequest(kCommentsPath, asked + 1, 10))
        return;
    if (!waitFor([] { return kit::testing::findText("展开更多回复 (1)") != nullptr; }, 10))
        return failStep("the comments did not show");
}

void DemoGallery::expandCommentReplies()
{
    if (!comments_)
        return failStep("no comments");
    // The folded comment at the top, then its expand row tapped.
    comments_->tableView()->scrollToRow(kit::IndexPath{1, 0}, kit::TableViewScrollPosition::Top, false);
    settle();
    if (!kit::testing::tapText("展开更多回复 (1)"))
        return failStep("no folded replies");
    // The row with this text goes away when the replies unfold, so its absence is the sign of
    // success. That is sound only because the tap before it has shown that the row was there.
    if (!waitFor([] { return kit::testing::findText("展开更多回复 (1)") == nullptr; }, 5))
        return failStep("the replies did not expand");
    // Scrolled to the same comment again, since the unfolded rows have changed the table's
    // content.
    comments_->tableView()->scrollToRow(kit::IndexPath{1, 0}, kit::TableViewScrollPosition::Top, false);
    settle();
}

void DemoGallery::openCommentComposer()
{
    if (!comments_)
        return failStep("no comments");
    if (!kit::testing::tap(*comments_->commentTextField()))
        return failStep("the comment bar did not take the tap");
    const auto& composer = comments_->commentInputView();
    // Being visible is not enough: the text view must also have the focus, as that is what brings
    // up the keyboard this step is to show.
    if (!waitFor([&] { return !composer->isHidden() && composer->textView()->isFirstResponder(); }, 5))
        return failStep("the composer did not open");
    DemoChecks::waitForRest(1);
    // The whole text must equal the draft stored by showComments(), so a composer that opens empty
    // or with another text fails.
    if (composer->textView()->text() != kCommentDraft)
        return failStep("the draft did not come back");
}

void DemoGallery::showCommentExpressions()
{
    if (!comments_)
        return failStep("no comments");
    const auto& composer = comments_->commentInputView();
    if (!kit::testing::tap(*composer->emojiButton()))
        return failStep("no expression button");
    settle();
    // The keyboard is changing at this point; the keys are tapped once it has come to rest, or for
    // a second at most.
    DemoChecks::waitForRest(1);
    // The keys are searched for inside the expression view alone, because small tags such as 1 and
    // 8 may be used elsewhere in the window.
    for (const int key : {1, 8}) {
        auto* button = kit::testing::findTag(key, composer->emojiView().get());
        if (!button || !kit::testing::tap(*button))
            return failStep("no expression key " + std::to_string(key));
    }
    settle();
    if (composer->scene() != LumoCommentInputView::Expressions)
        return failStep("the expression keyboard did not show");
}

// Shared by the rankings and the points. True means that the screen registered for the code is on
// top and that notes_ is filled. After false the callers return without a reason of their own, so
// a reason has to be recorded on the way out, as the branches below do.
bool DemoGallery::openCentreStudyButton(const char* code)
{
    // Back to the study tab's root first, where the tab bar shows.
    if (!backToStudyTab())
        return false;
    std::string why;
    auto* navigation = entryOpenFromCentre(*tabs_, [code](PersonalCenterViewController& centre) {
        return demo_centre::tapStudyButton(centre, code);
    }, std::string("study button ") + code, why);
    if (!navigation) {
        failStep(why);
        return false;
    }
    // The button opens the registry's screen of its function.
    const auto& registry = LumoConfig::sharedConfig().entranceConfig();
    const std::string className = registry.classNameByModuleCode(code);
    if (entryScreenClass(navigation->topViewController()) != className) {
        failStep(std::string("the study button ") + code + " did not open " + className);
        return false;
    }
    notes_ = std::string("personal centre's study button tapped; registry: ") + code + " -> " + className + "\n";
    return true;
}

void DemoGallery::showRankings()
{
    // Taken before the screen is opened, because its lists ask while it comes in and opening it
    // waits for the push to end.
    const std::size_t asked = service_->count(kRankingPath);
    if (!openCentreStudyButton(kRankingCode))
        return;
    // Three lists ask the same path, so the total must rise by 3: from 2 to 5, say.
    // waitForRequest() leaves just the last of them in waited_, which is why the line is replaced
    // below.
    if (!waitForRequest(kRankingPath, asked + 3, 10))
        return;
    // The three lists ask in any order.
    waited_ = std::string("GET /") + kRankingPath + " for the ranges 001, 002 and 003";
    if (!waitFor([] { return kit::testing::findText("王建国") != nullptr && kit::testing::findText("31") != nullptr; }, 10))
        return failStep("the rankings did not show");
    for (int i = 1; i <= kTeacherAvatars; ++i)
        service_->waitForRequest(teacherAvatarPath(i), 1, 5);
    rest();
}

void DemoGallery::showPoints()
{
    const std::size_t asked = service_->count(kPointsPath);
    if (!openCentreStudyButton(kPointsCode))
        return;
    if (!waitForRequest(kPointsPath, asked + 1, 10))
        return;
    if (!waitFor([] { return kit::testing::findText("完成课程学习") != nullptr; }, 10))
        return failStep("the points did not show");
    rest();
}

void DemoGallery::openCourseImage()
{
    // The steps before showed the personal tab.
    if (!backToStudyTab())
        return;
    const std::size_t asked = service_->count(kCoursePicturePath);
    courseImage_ = LumoCourseImageViewController::initWithImageUrlString(service_->baseUrl() + kCoursePicturePath);
    study_->pushViewController(courseImage_, false);
    settle();
    if (!waitForRequest(kCoursePicturePath, asked + 1, 10))
        return;
    // The image view is null until the picture is in place, so its existence is the sign waited
    // for; the request alone would come too early.
    if (!waitFor([this] { return courseImage_->imageView() != nullptr; }, 10))
        return failStep("the picture did not show");
    // The loading alert fades away.
    rest();
    const auto& scroll = *courseImage_->scrollView();
    char zoom[64];
    std::snprintf(zoom, sizeof zoom, "zoom 1, out to %.3f\n", scroll.minimumZoomScale());
    notes_ = zoom;
}

void DemoGallery::openCourseWeb()
{
    if (!study_)
        return failStep("no study tab");
    study_->popToRootViewController(false);
    settle();
    // The image screen has just been popped, and this drops the gallery's own hold on it.
    courseImage_.reset();
    // The chart is counted, not the page: its request shows that the page has been read and is
    // fetching its own pictures from the service.
    const std::size_t asked = service_->count(kCourseWebPicturePath);
    // Kept in webPage_ like the notice page before it, because waitForWebPage() and the script
    // call below work on that member.
    webPage_ = LumoCourseWebViewController::initWithUrlString(service_->baseUrl() + kCourseWebPagePath);
    webPage_->setTitle("安全生产");
    study_->pushViewController(webPage_, false);
    settle();
    if (!waitForRequest(kCourseWebPicturePath, asked + 1, 60))
        return;
    if (!waitForWebPage("安全生产 第三章"))
        return failStep("the course page did not show");
    // The script's answer comes through a callback during a later turn of the main loop. The
    // separate flag tells an answer from none, since the width could arrive as an empty text.
    bool answered = false;
    std::string width;
    webPage_->webView()->evaluateJavaScript(
        "document.getElementById('chart').naturalWidth", [&answered, &width](const kit::ScriptResult& result) {
            answered = true;
            width = result.text;
        });
    if (!waitFor([&answered] { return answered; }, 10))
        return failStep("the page did not answer");
    notes_ = "picture beside the page: " + width + " wide\n";
}

void DemoGallery::showDownloading()
{
    // The viewer goes first, and the device stands upright again.
    closePager();
    settle();
    // The store keeps each user's courses: sign the demo user in when nobody is.
    auto session = LoginResultInfo::sharedLoginResult();
    // Only what is missing is filled in here and below. A client that is signed in keeps its own
    // user, token and organisation, and its downloads stay under them.
    if (session->userId.integerValue() == 0)
        session->userId = kDemoUserId;
    if (!session->hasAccessToken())
        session->accessToken = "demo-token";
    auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
    if (!firstPage) {
        firstPage = std::make_shared<LumoFirstPageConfig>();
        LumoConfig::sharedConfig().setFirstPageConfig(firstPage);
    }
    if (!firstPage->orgConfig)
        firstPage->orgConfig = std::make_shared<LumoOrgConfig>();
    if (firstPage->orgConfig->id.integerValue() == 0)
        firstPage->orgConfig->id = 1;

    // The video's first answer is cut half-way; the resumed one asks for the rest and comes a
    // little later, so the page shows the course part-way.
    std::ifstream in(service_->dataFolder() / "offline" / "safety-video.mp4", std::ios::binary);
    const std::string video((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Half of a single byte is 0 in whole numbers, so the cut would leave nothing to resume from.
    if (video.size() < 2)
        return failStep("no demo video in the demo data");
    // The handler keeps its own copy of the bytes, because it is called long after this method's
    // variables have gone. It tells the two requests apart by the Range header: without it a video
    // of 2000 bytes breaks off after 1000; with it the answer is held back for 1.5 seconds.
    service_->on("GET", std::string("/") + kOfflineVideoPath, [video](const net::testing::RecordedRequest& request) {
        auto reply = net::testing::Reply::bytes(video, "video/mp4");
        if (!request.headers.has("Range"))
            reply.breakAfter = video.size() / 2;
        else
            reply.after(1.5);
        return reply;
    });

    // Course details earlier in the walk played the same video.
    const std::size_t videoAsked = service_->count(kOfflineVideoPath);
    auto& queue = LumoDownloadingFileManager::sharedManager();
    auto& store = LumoDownloadedFileManager::sharedManager();
    queue.downloadCourseWithCourseId(foundation::Number(kOfflineVideoCourseId));
    queue.downloadCourseWithCourseId(foundation::Number(kOfflinePackageCourseId));
    // Looks the record up at each use instead of keeping one pointer, since the store may have no
    // record yet when the first wait begins.
    const auto video_ = [&store] { return store.downloadFileWithCourseId(foundation::Number(kOfflineVideoCourseId)); };
    // A missing record, a download still running and one paused with nothing received all fail to
    // pass. What passes is the state the cut is meant to leave: paused, with some progress.
    if (!waitFor([&] { return video_() && video_()->isPaused() && video_()->progress > 0; }, 10))
        return failStep("the video was not cut half-way");
    // Kept now, because the progress moves on once the row is tapped and the notes are written
    // after that.
    const double cutAt = video_()->progress;
    settle();

    // The centre, opened from the personal centre's row, lists what the store holds when a page
    // shows; its "下载中" segment tapped. The tab bar shows on the study tab's root.
    if (!backToStudyTab())
        return;
    std::string why;
    auto* navigation = entryOpenFromCentre(*tabs_, [](PersonalCenterViewController& page) {
        return demo_centre::tapRow(page, "离线下载");
    }, "row 离线下载", why);
    if (!navigation)
        return failStep(why);
    auto centre = std::dynamic_pointer_cast<LumoDownloadMainViewController>(navigation->topViewController());
    if (!centre)
        return failStep("the row did not open the download centre");
    downloadCentre_ = centre;
    if (!tapDownloadSegment(1))
        return;
    rest();

    // The list lays its rows out again as the package's progress comes in, and a tap on a row it
    // has just let go is lost: while the video stays paused and unasked, its row's button (found
    // anew) is tapped again.
    const auto unasked = [this, videoAsked] { return service_->count(kOfflineVideoPath) < videoAsked + 2; };
    // Two more requests than at the start are expected: the cut one and the resumed one. Up to
    // three taps are made, each followed by a wait of 3 seconds at most, and the loop ends as soon
    // as the second request is in or the video is no longer paused. A further tap on a running
    // download could pause it again.
    for (int attempt = 0; attempt < 3 && unasked() && video_()->isPaused(); ++attempt) {
        settle();
        auto page = std::dynamic_pointer_cast<LumoDownloadingViewController>(centre->currentViewController());
        // The button is found by the course id as its tag, within the page now showing. Both casts
        // can give null, and then the step fails with its reason in place of a tap on something
        // else.
        auto* button = page ? dynamic_cast<LumoDownloadingButton*>(kit::testing::findTag(
                                  static_cast<int>(kOfflineVideoCourseId), page->view().get()))
                            : nullptr;
        if (!button)
            return failStep("no row button for the video");
        kit::testing::tap(*button);
        waitFor([&unasked] { return !unasked(); }, 3);
    }
    if (!waitForRequest(kOfflineVideoPath, videoAsked + 2, 10))
        return;
    rest();
    char cut[64];
    std::snprintf(cut, sizeof cut, "%d%%", static_cast<int>(cutAt * 100));
    // Three states count as resumed, because the delayed answer may be on its way, coming in or
    // already complete by the time the page has come to rest. The percentage is cut down and not
    // rounded: 0.499 gives 49%.
    notes_ = std::string("video cut at ") + cut + ", paused; resumed from its row: "
        + (video_()->isResume() || video_()->isDownloading() || video_()->isFinished() ? "yes" : "no") + "\n";
}

// The index names both the segment and its page, 1 for the courses in progress and 0 for the
// stored ones. It is checked against the number of pages before a segment's frame is asked for. On
// false the reason has been recorded, so callers just return.
bool DemoGallery::tapDownloadSegment(long index)
{
    const auto& bar = downloadCentre_->segmentedControl();
    const auto& pages = downloadCentre_->viewControllers();
    if (!bar || index < 0 || static_cast<std::size_t>(index) >= pages.size()
        || !kit::testing::tap(*bar, bar->segmentFrame(index).center())) {
        failStep("no segment " + std::to_string(index) + " on the download centre");
        return false;
    }
    settle();
    // The tap may land without turning the page, so the page now showing is compared with the one
    // at the index.
    if (downloadCentre_->currentViewController() != pages[static_cast<std::size_t>(index)]) {
        failStep("the segment did not show its page");
        return false;
    }
    return true;
}

void DemoGallery::showDownloaded()
{
    if (!downloadCentre_)
        return failStep("no download centre");
    auto& store = LumoDownloadedFileManager::sharedManager();
    // Compared exactly: the store must hold the two courses queued by showDownloading() and no
    // others for this user.
    if (!waitFor([&store] { return store.allFinishedDownloadFilesCount() == 2; }, 20))
        return failStep("the courses did not finish");
    // Tapped after the wait, not before, because the page lists what the store holds when it
    // shows.
    if (!tapDownloadSegment(0))
        return;
    rest();
    // By course id: the two details answers may arrive in either order.
    std::vector<std::pair<long long, std::size_t>> stored;
    for (const auto& record : store.allFinishedDownloadFileInfos())
        stored.emplace_back(record->courseId.integerValue(), record->encryptedDownloadFileNames.size());
    std::sort(stored.begin(), stored.end());
    notes_ = "stored:";
    for (const auto& [id, containers] : stored)
        notes_ += " " + std::to_string(id) + " (" + std::to_string(containers) + " container)";
    notes_ += "\n";
}

// Runs the work that is ready, lays the window out, and runs what the layout has queued in turn. A
// pump that finds nothing to do ends a round, and 100 pumps are the limit, so work that keeps
// queuing more work cannot hang the walk. It does not wait for timers or answers that are still to
// come; waitFor() and rest() are for those.
void DemoGallery::settle()
{
    auto& loop = foundation::RunLoop::main();
    for (int i = 0; i < 100 && loop.pump() > 0; ++i) {
    }
    if (window_)
        window_->layoutIfNeeded();
    for (int i = 0; i < 100 && loop.pump() > 0; ++i) {
    }
}

// Unlike settle(), this lets time pass, so animations can end and pictures on their way can
// arrive. It records no failure when the time runs out.
void DemoGallery::rest() { DemoChecks::waitForRest(DemoSteps::kRestSeconds); }

// For conditions that depend on time passing, such as a playing position or the banner's interval,
// where waitFor() is for answers and layout. The window is settled after a timeout as well, and
// the step is not failed here: the caller decides whether false matters.
bool DemoGallery::waitForClock(const std::function<bool()>& condition, double seconds)
{
    const bool met = DemoService::runUntilOnTheClock(condition, seconds);
    settle();
    return met;
}

// The condition is tested while the main loop runs, so it must be cheap and free of side effects.
// Its result is taken before settle(), which means that true says the condition was met, not that
// it still holds after the layout.
bool DemoGallery::waitFor(const std::function<bool()>& condition, double seconds)
{
    const bool met = DemoService::runUntil(condition, seconds);
    settle();
    return met;
}
