// The main classes of the client, each where its folder says, and the screens opened by class
// name made by that name. A screen is opened by name through the module registry, the screen
// mediator, the screen makers or the class registry; this program takes in the shell and every
// feature as the client does, so a screen whose owner stopped registering it fails here.
#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoEntranceConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoOrgConfig.h"
#include "app/session/LoginResultInfo.h"
#include "foundations/course/download/LumoDownloadFileInfo.h"
#include "foundations/course/download/LumoDownloadedFileManager.h"
#include "shell/LumoConfigMainViewController.h"
#include "shell/LumoViewControllerMediator.h"

#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Object.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/testing/KitTest.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace fs = std::filesystem;

namespace {

using foundation::Json;

// How a screen is made by its class name.
enum class MadeBy {
    // Also says that neither registry knows the class. This is checked, not just noted: a row with
    // this value fails as soon as a maker or a creatable screen class of its name is registered.
    nothing,
    // The class registry, with the plain constructor: the module registry and the paged
    // containers make their screens this way.
    classRegistry,
    // A screen maker registered under the class name, given the row's arguments.
    maker,
    // The two ways are independent and both are tested: the plain constructor without arguments,
    // and the maker with the row's arguments.
    both,
};

// A row of the table below. Its members are views of string literals, which live as long as the
// program, so the table can be constexpr. A class may have several rows; rows that share a name
// also share folder and madeBy, because the tests judge each row by itself against the same
// registries.
struct ClassRow {
    std::string_view className;
    // The folder whose headers (its subfolders' included) declare the class.
    std::string_view folder;
    // Left out for models, views and helpers, so a row with only a name and a folder claims that
    // the class is not made by name.
    MadeBy madeBy = MadeBy::nothing;
    // What the maker is given: the screen of a record or an id is made only with one.
    std::string_view arguments = "{}";
};

// `both` counts for each of the two questions, so byRegistry and byMaker can be true for the same
// row. The tests compare these answers with the registries instead of looking at madeBy directly.
bool byRegistry(const ClassRow& row) { return row.madeBy == MadeBy::classRegistry || row.madeBy == MadeBy::both; }
bool byMaker(const ClassRow& row) { return row.madeBy == MadeBy::maker || row.madeBy == MadeBy::both; }

// The course the fixture puts in the offline store, for the offline course screen's row.
constexpr long long kOfflineCourseId = 31;

// One row per main class of the client, by subsystem. A screen built in two halves has a row for
// each half.
constexpr ClassRow kRows[] = {
    // App shell and configuration
    {"AppDelegate", "shell"},
    {"LumoConfig", "app"},
    {"LumoLocalConfig", "app"},
    {"LumoFirstPageConfig", "app"},
    {"LumoThemeConfig", "app"},
    {"NSStringTrimingAndCoding", "app"},
    {"LoginResultInfo", "app"},
    {"LumoSessionFlow", "shell"},
    {"LumoCommonMethod", "app"},
    {"AppDelegateManager", "shell"},
    {"LumoCheckVersionInfo", "shell"},
    {"LumoCreatorInfo", "app"},
    {"LumoLocationManager", "shell"},
    {"LumoRemoteNotifications", "app"},
    {"LumoModuleConfig", "app"},
    {"LumoEntranceConfig", "app"},
    {"LumoTabBarController", "shell"},
    {"LumoTabBarController", "shell"},
    {"LumoConfigMainViewController", "shell", MadeBy::classRegistry},
    {"LumoViewControllerMediator", "shell"},
    {"LumoCustomIntroPageViewController", "shell"},

    // Service requests
    {"LumoNetworkRequest", "api"},
    {"LumoSharedRequest", "api"},
    {"LumoSharedRequestForLogin", "api"},
    {"LumoSharedRequestForPersonal", "api"},
    {"LumoSharedRequestForAdvanture", "adventure"},
    {"LumoEmbeddedServerManager", "api"},
    {"LumoCirclesRequestManager", "api"},
    {"LumoSharedRequestForComment", "api"},
    {"LumoSharedRequestForExam", "api"},
    {"LumoSharedRequestForTask", "task"},
    {"LumoSharedRequestForCourse", "api"},
    {"LumoSharedRequestForGrassRoots", "foundations/library"},
    {"LumoWorkbenchRequest", "workbench"},
    {"LumoSharedRequestForManageClass", "api"},
    {"LumoSharedRequestForFamousTeacher", "api"},
    {"LumoSharedRequestForSearch", "api"},
    {"LumoSharedRequestForTheme", "api"},

    // Local storage
    {"NSObjectModelOperation", "storage"},
    {"LumoDBDataExecute", "storage"},
    {"LumoDraftDatabase", "storage"},
    {"LumoCacheDatabase", "storage"},
    {"LumoUserDefaults", "storage"},
    {"LumoJSONCacheRecord", "storage"},

    // Shared interface kit
    {"RefreshTableViewController", "ui", MadeBy::classRegistry},
    {"UIScrollViewLumoPushToRefresh", "ui"},
    {"UIScrollViewLumoPullToRefresh", "ui"},
    {"LumoLineView", "ui"},
    {"LumoSegmentedPageViewController", "ui", MadeBy::classRegistry},
    {"LumoSegmentedViewController", "ui", MadeBy::classRegistry},
    {"LumoPlatSegmentedControl", "ui"},
    {"LumoScrollMenuView", "ui"},
    {"LumoBaseNavigationController", "ui"},
    {"LumoTextContainer", "ui"},
    {"LumoArrtibutedLabel", "ui"},
    {"LumoEmojiLabel", "ui"},
    {"UILabelLumoCustomLabel", "ui"},
    {"LumoWebViewController", "ui", MadeBy::classRegistry},
    {"LumoBaseCustomAlertView", "ui"},
    {"UIViewControllerAlertMessage", "ui"},
    {"RadioButtonView", "ui"},
    {"LumoFantasyButton", "ui"},
    {"BannerLoopView", "ui"},
    {"UIImageViewClickAction", "ui"},
    {"UIViewFrame", "ui"},
    {"NSDateTimestamp", "ui"},
    {"NSMutableArrayNotEmptyObjects", "ui"},
    {"LumoPinYinSort", "ui"},
    {"NSObjectCreateControls", "ui"},
    {"UIViewControllerSearchBar", "ui"},

    // Media and sharing
    {"LumoCourseControlView", "media"},
    {"LumoShareObject", "media"},
    {"OrvBaseVideoPlayerController", "media"},
    {"OrvBaseVideoPlayerView", "media"},
    {"OrvVideoPlayerOperationView", "media"},
    {"OrvBasePlayerIndicatorView", "media"},
    {"MPMoviePlayerControllerCurrentPlaybackTimeMonitor", "media"},
    {"UIViewControllerDevice", "media"},
    {"LumoImagePickerController", "media", MadeBy::classRegistry},
    {"LumoPhotoAlbumManager", "media"},
    {"OrvCustomPhotoViewController", "media", MadeBy::classRegistry},
    {"LumoPhotoBrowserViewController", "media", MadeBy::classRegistry},
    {"LumoImageViewGesture", "ui"},
    {"LumoMixTaskShowImageView", "media"},
    {"LumoImageSize", "media"},
    {"LumoRecordingButton", "media"},
    {"LumoStreamingMediaPlayerContrller", "media"},

    // Sign-in and organisation choice
    {"LumoBaseLoginRegisterController", "foundations/login", MadeBy::classRegistry},
    {"LumoLoginViewController", "login", MadeBy::classRegistry},
    {"LumoBaseLoginSegmentedPageViewController", "login", MadeBy::classRegistry},
    {"LumoVerifyCodeLoginViewController", "login", MadeBy::classRegistry},
    {"LumoBaseEntranceViewController", "login", MadeBy::classRegistry},
    {"LumoEnterpriseVerifyViewController", "login", MadeBy::both},
    {"LumoRegisterViewController", "login", MadeBy::both},
    {"LumoFindPasswordViewController", "login", MadeBy::classRegistry},
    {"SchoolInfo", "login"},
    {"LumoChooseSchoolViewController", "login", MadeBy::classRegistry},
    {"LumoKestrumChooseSchoolViewController", "login", MadeBy::classRegistry},
    {"LumoKestrumChangeSchoolView", "login"},

    // Courses, competency search and offline download
    {"LumoCourseDetailsInfo", "foundations/course"},
    {"UIViewControllerTimeRecord", "foundations/course"},
    {"LumoCourseDetailsViewController", "foundations/details", MadeBy::both, R"({"courseId": 7})"},
    {"LumoCourseButtonView", "foundations/details"},
    {"LumoCourseRewardViewController", "foundations/details"},
    {"LumoCourseBaseDetailsViewController", "foundations/details", MadeBy::classRegistry},
    {"LumoBaseCourseDetailsCell", "foundations/details"},
    {"LumoCoursePDFViewController", "foundations/course", MadeBy::classRegistry},
    {"LumoCourseTypeBaseViewController", "ui", MadeBy::classRegistry},
    {"LumoRelateCourseCell", "foundations/course"},
    {"LumoCourseInfo", "foundations/course"},
    {"LumoStudyModuleViewController", "course", MadeBy::classRegistry},
    {"LumoBaseCourseViewController", "foundations/course", MadeBy::classRegistry},
    {"LumoCourseHeaderWidgetInfo", "course"},
    {"LumoCompetencyInfo", "foundations/course"},
    {"LumoSearchViewController", "foundations/course", MadeBy::classRegistry},
    {"LumoNewSearchViewController", "foundations/course", MadeBy::classRegistry},
    {"LumoCompetencyCourseViewController", "foundations/course", MadeBy::both, R"({"competencyInfo": {"competencyId": 3}})"},
    {"LumoCourseStyleViewController", "foundations/course", MadeBy::classRegistry},
    {"LumoSingleSelectButton", "foundations/details"},
    {"LumoDownloadedFileManager", "foundations/course"},
    {"LumoDownloadingFileManager", "foundations/course"},
    {"LumoDownloadMainViewController", "foundations/course", MadeBy::both},
    {"LumoDownloadDetailViewController", "foundations/details", MadeBy::both, R"({"courseId": 31})"},
    {"LumoBatchDownloadViewController", "foundations/course", MadeBy::classRegistry},

    // Comments
    {"LumoCommentInfo", "foundations/comment"},
    {"LumoBaseCommentInputViewController", "foundations/comment", MadeBy::classRegistry},
    {"LumoCommentInputView", "foundations/comment"},
    {"LumoCommentCell", "foundations/comment"},
    {"LumoPraiseButton", "foundations/comment"},
    {"LumoCommentEmojiView", "foundations/comment"},

    // Exams, practice and surveys
    {"ExamAnswerViewController", "exam", MadeBy::classRegistry},
    {"LumoExamContentAnswerInfo", "foundations/exam"},
    {"ExamDetailViewController", "exam", MadeBy::both},
    {"ExamDirectoryViewController", "exam", MadeBy::classRegistry},
    {"ExamAnswerRules", "exam"},
    {"ExamInfo", "foundations/exam"},
    {"ExamResultInfo", "foundations/exam"},
    {"ExamResultViewController", "exam", MadeBy::classRegistry},
    {"AnalysisViewController", "exam", MadeBy::classRegistry},
    {"ExamQuestionView", "foundations/exam"},
    {"LumoExamQuestionBlankView", "foundations/exam"},
    {"LumoVoteQuestionView", "foundations/exam"},
    {"LumoRadioCustomButton", "foundations/exam"},
    {"LumoExamInputView", "foundations/exam"},
    {"LumoExaminationViewController", "exam", MadeBy::classRegistry},
    {"SurveyDetailViewController", "exam", MadeBy::classRegistry},
    {"SurveyResultViewController", "exam", MadeBy::both},
    {"LumoSurveyViewController", "exam", MadeBy::classRegistry},

    // Assessments
    {"LumoAssessmentHomeListViewController", "assessment", MadeBy::classRegistry},
    {"LumoAssessmentIntroductionViewController", "assessment", MadeBy::classRegistry},
    {"LumoAssessmentDetailViewController", "assessment", MadeBy::classRegistry},
    {"LumoNewAssessmentResultInfo", "assessment"},
    {"LumoNewAssessmentResultReportViewController", "assessment", MadeBy::both},
    {"LumoAssessmentResultReportDiagramView", "assessment"},
    {"LumoAssessmentResultReportViewController", "assessment", MadeBy::classRegistry},
    {"LumoAssessmentResultCell", "assessment"},
    {"LumoAssessmentResultInfo", "assessment"},

    // Level game
    {"LumoAdvantureViewController", "adventure", MadeBy::both},
    {"LumoAdvantureStageInfo", "adventure"},
    {"LumoMoreAdvantureViewController", "adventure", MadeBy::classRegistry},
    {"LumoAdvantureSelectView", "adventure"},
    {"LumoAdvantureQuestionViewController", "adventure"},
    {"LumoAdvantureQuestionViewController", "adventure"},
    {"LumoAdvantureStartInfo", "adventure"},
    {"LumoAdvantureContentInfo", "adventure"},
    {"LumoAdvantureContentExamCell", "adventure"},
    {"LumoAnswerAnalysisInfo", "adventure"},
    {"LumoAdvantureDiscussViewController", "adventure"},
    {"LumoAdvantureRuleViewController", "adventure", MadeBy::classRegistry},
    {"LumoAdvantureSummaryViewController", "adventure", MadeBy::maker},
    {"LumoAdvantureResultViewController", "adventure", MadeBy::maker, R"({"stageId": 7})"},

    // Tasks and forms
    {"TaskMainViewController", "task", MadeBy::classRegistry},
    {"TaskDetailListViewController", "task", MadeBy::both},
    {"UIViewControllerTaskBusiness", "foundations/activity"},
    {"LumoFeedbackTaskViewController", "task", MadeBy::maker, R"({"itemById": 3, "taskId": 1})"},
    {"LumoFeedbackTaskJSONModel", "task"},
    {"LumoBaseMixTaskViewController", "foundations/form", MadeBy::classRegistry},
    {"LumoMixTaskViewController", "foundations/form", MadeBy::both},
    {"LumoMixTaskViewController", "foundations/form", MadeBy::both},
    {"LumoMixTaskJSONModel", "foundations/form"},
    {"LumoMixTaskChangeTypeCell", "foundations/form"},
    {"LumoMixTaskPersonnerView", "foundations/form"},
    {"LumoTaskOverviewCell", "foundations/form"},
    {"LumoBaseMixTaskCell", "foundations/form"},
    {"LumoTaskMediaTypeCell", "foundations/form"},
    {"LumoMixTaskLocationCell", "foundations/form"},
    {"LumoFeedbackTaskProgressView", "foundations/form"},
    {"LumoContainerScrollTextView", "foundations/form"},

    // Training classes and beacon sign-in
    {"LumoManageClassInfo", "training"},
    {"LumoManageClassModuleViewController", "training", MadeBy::classRegistry},
    {"LumoManageClassDetailViewController", "training", MadeBy::both},
    {"LumoManageClassWidgetView", "training"},
    {"LumoManageClassNoticeViewController", "training", MadeBy::classRegistry},
    {"LumoManageClassInfoViewController", "training", MadeBy::both},
    {"LumoManageClassMembersViewController", "training", MadeBy::classRegistry},
    {"LumoManageClassInterlocutionViewController", "training", MadeBy::classRegistry},
    {"LumoManageClassCommentDetailHeaderView", "foundations/circles"},
    {"LumoBeaconManager", "app"},
    {"SignDefineVo", "training/beacon"},
    {"LumoManageClassStatisticsViewController", "training", MadeBy::both},
    {"CircleProgressView", "training"},
    {"LumoQRCodeSignInViewController", "training/qr", MadeBy::classRegistry},
    {"LumoQRCodeHomeSignInViewController", "training/qr", MadeBy::classRegistry},
    {"LumoManageClassSignHistoryViewController", "training/qr", MadeBy::both},

    // Circles: groups and topic lists
    {"LumoDiscussGroupInfo", "foundations/circles"},
    {"LumoCirclesCommentInfo", "foundations/circles"},
    {"LumoNickName", "foundations/circles"},
    {"LumoCirclesSubjectsCell", "foundations/circles"},
    {"LumoCirclesModuleViewController", "circles/groups/topics", MadeBy::classRegistry},
    {"LumoCirclesSubjectViewController", "circles/groups/topics", MadeBy::classRegistry},
    {"LumoCirclesBaseSubjectViewController", "foundations/circles", MadeBy::classRegistry},
    {"LumoCirclesMyCommentSubjectsViewController", "circles/groups/topics", MadeBy::classRegistry},
    {"LumoCirclesInviteViewController", "circles/groups/topics", MadeBy::classRegistry},
    {"LumoCirclesDetailViewController", "circles/groups/circles", MadeBy::both, R"({"info": {"groupId": 5}})"},
    {"LumoCirclesDetailsHeaderView", "circles/groups/circles"},
    {"LumoCirclesIntroductionViewController", "circles/groups/circles", MadeBy::classRegistry},
    {"LumoCirclesSearchViewController", "circles/groups/circles", MadeBy::both},
    {"LumoCirclesViewController", "circles/groups/circles", MadeBy::both},
    {"LumoDiscussCaseInfo", "foundations/circles"},
    {"LumoCirclesCasesDetailViewController", "circles/groups/cases", MadeBy::both},
    {"LumoCirclesMoreCasesViewController", "circles/groups/cases", MadeBy::both},

    // Circles: topic detail, posting and votes
    {"LumoCirclesDiscussDetailViewController", "circles/posts", MadeBy::both},
    {"LumoCirclesDiscussDetailPraiseInfo", "circles/posts"},
    {"LumoCirclesPraiseButton", "foundations/circles"},
    {"LumoCirclesActionSheet", "foundations/circles"},
    {"LumoTopicCommentDraft", "circles/posts"},
    {"LumoCirclesDiscussDetailViewController", "circles/posts", MadeBy::both},
    {"LumoCirclesDiscussDetailHeadView", "circles/posts"},
    {"LumoCirclesDiscussDetailHeadView", "circles/posts"},
    {"LumoCirclesSlideImageView", "foundations/circles"},
    {"LumoCirclesDiscussDetailHeadView", "circles/posts"},
    {"LumoCirclesPostSubjectViewController", "circles/posts", MadeBy::both},
    {"LUmoCirclesPostDraft", "circles/posts"},
    {"LumoCirclesPostSubjectViewController", "circles/posts", MadeBy::both},
    {"LumoCirclesPostSubjectButtonMaker", "foundations/circles"},
    {"LumoCirclesVoteTableViewController", "circles/posts", MadeBy::both},
    {"LumoVoteTypeViewController", "circles/posts", MadeBy::classRegistry},
    {"LumoCirclesTopicEditViewController", "circles/posts", MadeBy::both},
    {"LumoPostSubjectView", "foundations/circles"},
    {"LumoCirclesCollectionCourseViewController", "circles/posts", MadeBy::both},
    {"LumoCirclesFriendViewController", "foundations/circles", MadeBy::classRegistry},
    {"LumoInviteeUserView", "foundations/circles"},
    {"LumoCirclesGroupView", "circles/posts"},
    {"LumoPostingSelectImageView", "foundations/circles"},

    // Materials library
    {"LumoGrassRootsModuleViewController", "library", MadeBy::both},
    {"LumoGrassRootsLibraryInfo", "foundations/library"},
    {"LumoGrassRootsBaseInformationViewController", "foundations/library", MadeBy::classRegistry},
    {"LumoMySpaceMenuView", "foundations/library"},
    {"LumoGrassRootsInfomationCell", "foundations/library"},
    {"LumoGrassRootsInformationDetailsViewController", "library", MadeBy::both},
    {"LumoGrassRootsInfoDetailsHeaderView", "library"},
    {"LumoGrassRootsTopViewController", "library", MadeBy::classRegistry},
    {"LumoGrassRootsPersonalViewController", "library", MadeBy::classRegistry},
    {"LumoGrassRootsSearchViewController", "library", MadeBy::both, R"({"searchType": 4, "creatorId": 7})"},
    {"LumoMySpaceUploadDataViewController", "library", MadeBy::both},
    {"LumoMySpaceUplodaDataCell", "library"},
    {"LumoSoundRecorder", "library"},
    {"LumoMySpaceUploadFileTagInfo", "foundations/library"},

    // Field workbench
    {"LumoWorkbenchViewController", "workbench", MadeBy::classRegistry},
    {"LumoWorkbenchTaskItems", "workbench"},
    {"LumoBaseWorkbenchSegmentedPageViewController", "workbench", MadeBy::classRegistry},
    {"LumoBaseWorkbenchSearchViewController", "workbench", MadeBy::classRegistry},
    {"LumoWorbenchSearchView", "workbench"},
    {"LumoWorkbenchBaseCell", "workbench"},
    {"LumoWorkbenchRightSideView", "workbench"},
    {"LumoWorkbenchPickerView", "workbench"},
    {"LumoWorkbenchSignInHistoryViewController", "workbench", MadeBy::classRegistry},
    {"LumoWorkbenchSignInClockViewController", "workbench", MadeBy::classRegistry},
    {"LumoDetailsJSONModel", "workbench"},
    {"LumoWorkbenchSendReportViewController", "workbench", MadeBy::classRegistry},
    {"LumoWorkbenchEditorReportViewController", "workbench", MadeBy::classRegistry},
    {"LumoWorkbenchMyReceiveViewController", "workbench", MadeBy::classRegistry},
    {"LumoWorkbenchScoreView", "workbench"},
    {"LumoWorkbenchReportDetailsViewController", "workbench", MadeBy::classRegistry},

    // Points, coins, lottery and rankings
    {"LumoCouresRewardButton", "foundations/comment"},
    {"RankingViewController", "points", MadeBy::both},
    {"LumoMyVirtualCoinViewController", "points", MadeBy::both},
    {"LumoLotteryView", "foundations/points"},
    {"LumoLotteryManager", "foundations/points"},
    {"LumoLotteryHistoryViewController", "foundations/points", MadeBy::both},
    {"LumoIntegralMainViewController", "points", MadeBy::both},
    {"LumoIntergralViewController", "points", MadeBy::classRegistry},
    {"ScoreRuleViewController", "points", MadeBy::classRegistry},

    // Personal centre
    {"PersonalInfo", "foundations/personal"},
    {"PersonalCenterViewController", "personal", MadeBy::classRegistry},
    {"PersonalHeaderView", "foundations/personal"},
    {"StudyStatisticsViewController", "personal", MadeBy::classRegistry},
    {"StudyStatisticsCell", "personal"},
    {"PersonalInformationViewController", "personal", MadeBy::classRegistry},
    {"ChangeNickNameViewController", "foundations/personal", MadeBy::classRegistry},
    {"OtherPersonInfoViewController", "foundations/personal", MadeBy::both},
    {"MyFriendsViewController", "personal", MadeBy::classRegistry},
    {"ClassifyAbilityViewController", "personal", MadeBy::classRegistry},
    {"LumoServiceViewController", "foundations/personal", MadeBy::classRegistry},
    {"MoreInfomationViewController", "personal", MadeBy::both},
    {"LumoFillFormViewController", "personal", MadeBy::classRegistry},
    {"ChangeFontSizeViewController", "personal", MadeBy::both},
    {"LumoAboutUsViewController", "personal", MadeBy::classRegistry},
    {"FeedbackViewController", "personal", MadeBy::classRegistry},
    {"LumoHelpCenterViewController", "personal", MadeBy::both},
    {"LumoMyFavoritedModuleViewController", "personal", MadeBy::classRegistry},
    {"LumoMyFavoritedCourseSearchViewController", "personal", MadeBy::classRegistry},
    {"MyCommentViewController", "personal", MadeBy::classRegistry},
    {"SystemNotificationViewController", "personal", MadeBy::classRegistry},
    {"LearnedCourseViewController", "personal", MadeBy::classRegistry},

    // Themes, columns and famous teachers
    {"LumoThemeInfo", "foundations/themes"},
    {"LumoThemeCell", "foundations/themes"},
    {"LumoBaseMenuViewController", "themes", MadeBy::classRegistry},
    {"LumoThemeViewController", "themes", MadeBy::both},
    {"LumoColumnViewController", "themes", MadeBy::both},
    {"LumoBaseThemeViewController", "themes", MadeBy::classRegistry},
    {"LumoThemeDetailsViewController", "themes", MadeBy::both, R"({"themeId": 4})"},
    {"LumoThemeCourseCell", "foundations/course"},
    {"LumoThemeSearchViewController", "themes", MadeBy::classRegistry},
    {"LumoOpenClassViewController", "themes", MadeBy::both},
    {"LumoFamousTeacherInfo", "foundations/themes"},
    {"LumoFamousTeacherDetailsViewController", "themes", MadeBy::both, R"({"teacherInfo": {"teacherId": 2}})"},
    {"LumoFamousTeacherMessageVC", "foundations/themes", MadeBy::classRegistry},

    // Activities and announcements
    {"LumoActivityManagerItemInfo", "foundations/activity"},
    {"LumoActivityManageViewController", "activity", MadeBy::classRegistry},
    {"LumoActivityDetailViewController", "activity", MadeBy::both, R"({"activityId": 9})"},
    {"LumoActivityOpeners", "activity"},
    {"LumoBaseActivityView", "activity"},
    {"LumoAdvertInfo", "activity"},
    {"Information", "activity"},
};

// Linear search that returns the first row of that name, or null when the table has none. For a
// name listed twice, such as LumoMixTaskViewController, the first row is enough, since its rows
// agree. The pointer goes into the constant table and stays valid for the whole run.
const ClassRow* rowOf(std::string_view className)
{
    const auto found = std::find_if(
        std::begin(kRows), std::end(kRows), [&](const ClassRow& row) { return row.className == className; });
    return found == std::end(kRows) ? nullptr : found;
}

// --- Declarations ----------------------------------------------------------------------------

// The text without its comments and without what its string and character literals hold (their
// quotes stay), so that neither "//" in an address nor a word in a text counts.
std::string codeOnly(const std::string& text)
{
    // One pass with four cases: line comment, block comment, literal, other character. The loop
    // header does not advance `i`; each case moves it on itself, and a new case has to do the same
    // or the loop will not end.
    std::string kept;
    // The input's size is enough, since no case writes more characters than it consumes.
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, "//") == 0) {
            // Stops on the line break and not behind it. The break is copied in the next round, so
            // the last word before the comment and the first word of the next line stay apart.
            // Without a further line break the comment runs to the end of the text.
            i = text.find('\n', i);
            if (i == std::string::npos)
                break;
        } else if (text.compare(i, 2, "/*") == 0) {
            const auto end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 2;
            kept += ' ';
        } else if (text[i] == '"' || text[i] == '\'') {
            const char quote = text[i];
            kept += text[i++];
            // The end of the line also ends a literal. A lone quote, such as the digit separator
            // in 1'000, therefore blanks the rest of its line at the most and leaves the lines
            // below readable.
            while (i < text.size() && text[i] != quote && text[i] != '\n') {
                // Skips the backslash together with the character behind it, so the inner quote in
                // "a\"b" does not end the literal. The pair leaves a single space.
                if (text[i] == '\\' && i + 1 < text.size())
                    ++i;
                ++i;
                kept += ' ';
            }
            // Copies the closing quote, or the line break when that is what ended the literal. At
            // the end of the text there is nothing left to copy.
            if (i < text.size())
                kept += text[i++];
        } else {
            kept += text[i++];
        }
    }
    return kept;
}

// The cast is needed because std::isalnum is undefined for negative values, and a plain char can
// be negative for the bytes of non-ASCII text.
bool identifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The names a header declares: classes and structs with a body or a base list, namespaces with a
// body and type aliases. Forward declarations, template parameters and comments declare nothing.
std::set<std::string> declaredNames(const std::string& header)
{
    // Works on words instead of a parse: the text is first split into identifiers, then each
    // neighbouring pair is tested as a keyword and the name behind it. Comments and literals have
    // to go first, since a "class Quoted {" inside a string would look the same.
    const std::string text = codeOnly(header);
    std::vector<std::string> words;
    // Runs in step with `words`: after[k] is the first character behind words[k] that is not white
    // space. That single character tells a definition from a mere mention.
    std::vector<char> after;
    for (std::size_t i = 0; i < text.size();) {
        if (identifierChar(text[i])) {
            const auto start = i;
            while (i < text.size() && identifierChar(text[i]))
                ++i;
            words.push_back(text.substr(start, i - start));
            auto next = i;
            while (next < text.size() && std::isspace(static_cast<unsigned char>(text[next])))
                ++next;
            // A word at the very end of the text gets a zero character, which matches none of the
            // tests below and so declares nothing.
            after.push_back(next < text.size() ? text[next] : '\0');
        } else {
            ++i;
        }
    }
    std::set<std::string> names;
    // Written as w + 1 < size and not as w < size - 1, because the size is unsigned and an empty
    // header would wrap around to a huge limit.
    for (std::size_t w = 0; w + 1 < words.size(); ++w) {
        const auto& keyword = words[w];
        const auto& name = words[w + 1];
        const char next = after[w + 1];
        // The word before the keyword is not looked at, so `enum class Kind : int` counts through
        // its pair "class Kind" followed by a colon.
        const bool record = keyword == "class" || keyword == "struct";
        // In `class Sealed final : public Plain` the character behind the name is the f of
        // `final`, so the brace and colon test cannot see the definition. The following word is
        // compared instead, after a check that there is one.
        const bool sealed = w + 2 < words.size() && words[w + 2] == "final";
        // `struct Derived : public Plain {` is accepted for its colon and `class Plain {` for its
        // brace. `class Forward;`, `friend class Friend;` and `template <class T, ...>` have a
        // semicolon or a comma there and are passed over.
        if (record && (next == '{' || next == ':' || sealed))
            names.insert(name);
        else if (keyword == "namespace" && next == '{')
            names.insert(name);
        else if (keyword == "using" && next == '=')
            names.insert(name);
    }
    return names;
}

// The names declared in the headers under the folder, read once per folder.
const std::set<std::string>& namesDeclaredUnder(std::string_view folder)
{
    // Kept for the whole run, because many rows share a folder and reading its headers again for
    // each of them would be slow. std::less<> lets find() take the string_view without building a
    // string. Adding to a std::map does not move its elements, so references returned earlier stay
    // valid.
    static std::map<std::string, std::set<std::string>, std::less<>> byFolder;
    if (const auto found = byFolder.find(folder); found != byFolder.end())
        return found->second;
    std::set<std::string> names;
    // LUMO_SOURCE_DIR is set by the build, so the test reads the source tree itself and needs it
    // present at run time. A row's folder is a path below that directory, with forward slashes.
    const fs::path root = fs::path(LUMO_SOURCE_DIR) / folder;
    // A folder that does not exist gives an empty set instead of the exception that the directory
    // iterator would throw. The rows naming it then fail one by one with a readable message.
    if (fs::is_directory(root)) {
        // Goes into the subfolders too, so a row may name a whole subsystem such as "app" or a
        // narrower place such as "circles/groups/topics". A broader folder finds the same classes
        // but checks their place less strictly.
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            // Only .h files count: a class defined inside a source file does not satisfy its row.
            if (!entry.is_regular_file() || entry.path().extension() != ".h")
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // merge() moves the new names over and leaves behind those already present, so a name
            // declared in two headers is kept once.
            names.merge(declaredNames(text.str()));
        }
    }
    // The empty result of a missing folder is stored like the others, so it is not looked up
    // again.
    return byFolder.emplace(std::string(folder), std::move(names)).first->second;
}

TEST(MainClassesTest, TheScannerFindsDefinitionsOnly)
{
    // Each line of the sample stands for one rule of the scanner. InComment and InBlock lie in
    // comments, Quoted in a string behind a "//" that must not start a comment; Forward, Holder
    // and Friend are only announced; T and U are template parameters. What remains is a definition
    // with a body, with a base, marked final or as an enum, a namespace and an alias.
    const std::string header = R"(
        #pragma once
        // class InComment {
        /* struct InBlock : Base { */
        class Forward;
        template <class T, typename U> class Holder;
        class Plain {
            friend class Friend;
        };
        struct Derived : public Plain { };
        class Sealed final : public Plain { };
        namespace Rules {
        }
        using Alias = Derived;
        inline const char* kAddress = "http://host/class Quoted {";
        enum class Kind : int { one };
    )";
    // Compared as a whole set, so a name found too much fails just like one that is missed. When
    // the scanner learns a new form of declaration, a line for it belongs in the sample and its
    // name here.
    const std::set<std::string> expected{"Alias", "Derived", "Kind", "Plain", "Rules", "Sealed"};
    EXPECT_EQ(declaredNames(header), expected);
}

// A class that moves to another folder or changes its name fails here until its row follows.
// EXPECT and not ASSERT, so that one run lists all rows that do not match.
TEST(MainClassesTest, EveryMainClassIsDeclaredInAHeaderOfItsFolder)
{
    for (const auto& row : kRows) {
        const auto& names = namesDeclaredUnder(row.folder);
        EXPECT_TRUE(names.contains(std::string(row.className)))
            << row.className << " is declared in no header under " << row.folder << "/";
    }
}

// --- Screens made by name --------------------------------------------------------------------

std::string typeName(const kit::ViewController& screen)
{
    // typeid of a reference to a polymorphic object gives the class of the object itself, not
    // kit::ViewController, and that is what the tests have to compare.
    const char* mangled = typeid(screen).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer has to be released with
    // std::free and not with delete. On failure it returns null, which the unique_ptr does not
    // pass to the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // If the name cannot be decoded, the raw one is returned; a comparison then fails and shows
    // it. A decoded name includes its namespace, so it equals a row's className only for a class
    // outside namespaces.
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

// A new screen of the class registry's class of that name; null when there is none.
std::shared_ptr<kit::ViewController> screenFromRegistry(std::string_view className)
{
    const auto* cls = foundation::Class::named(className);
    // Two ways to have no screen here: the name is unknown, or the class is known but cannot be
    // created by name. Both give null, so callers need a single check.
    if (!cls || !cls->canCreate())
        return nullptr;
    // A class of the registry need not be a screen. For such an object the cast gives null, so a
    // registered class that is not a screen does not count as one.
    return std::dynamic_pointer_cast<kit::ViewController>(cls->create());
}

// The screens are built in a state like that of a running client: a signed-in user, an
// organisation, the registered shell classes and a stored course. This state lies in shared
// objects, so SetUp fills them before each test, whatever the test before has left.
class ScreensByNameTest : public kit::testing::KitTest {
protected:
    void SetUp() override
    {
        // The base class goes first, so that its environment stands before the shared objects are
        // filled; TearDown goes the other way round.
        KitTest::SetUp();
        // Signed in to an organisation, with one offline course in the store.
        auto session = LoginResultInfo::sharedLoginResult();
        session->userId = 42;
        session->accessToken = "token-42";
        auto firstPage = std::make_shared<LumoFirstPageConfig>();
        // The organisation is a separate object inside the first page configuration and has to be
        // created before its id can be set.
        firstPage->orgConfig = std::make_shared<LumoOrgConfig>();
        firstPage->orgConfig->id = 9;
        LumoConfig::sharedConfig().setFirstPageConfig(firstPage);
        // The shell's screens, which the client registers as it launches.
        LumoConfigMainViewController::registerClasses();
        auto course = std::make_shared<LumoDownloadFileInfo>();
        // Has to be the id in the arguments of the LumoDownloadDetailViewController row, which
        // spells out 31 in its JSON text. If one of the two changes, the other must follow.
        course->courseId = kOfflineCourseId;
        LumoDownloadedFileManager::sharedManager().addDownloadFile(course);
    }

    void TearDown() override
    {
        // Copying from null is used here to empty the shared session; the object itself stays,
        // since others may hold it. The configuration, by contrast, is replaced with null.
        LoginResultInfo::sharedLoginResult()->copyInfoWithLoginResultInfo(nullptr);
        LumoConfig::sharedConfig().setFirstPageConfig(nullptr);
        KitTest::TearDown();
    }
};

TEST_F(ScreensByNameTest, EveryScreenOpenedByNameIsMadeByItsName)
{
    // Checks the fixture before the table: without the stored course the offline course row would
    // fail for a reason that has nothing to do with its registration.
    ASSERT_TRUE(LumoDownloadedFileManager::sharedManager().isDownloadWithCourseId(kOfflineCourseId));
    for (const auto& row : kRows) {
        SCOPED_TRACE(std::string(row.className));
        // Two separate checks and not an either-or, so a row marked `both` is made twice, once in
        // each way. A row marked `nothing` passes through without a check; the next test deals
        // with it.
        if (byRegistry(row)) {
            const auto screen = screenFromRegistry(row.className);
            EXPECT_TRUE(screen) << "the class registry makes no screen of this name";
            // EXPECT_TRUE does not leave the test, so the pointer is tested again before it is
            // used. The loop can then go on to the remaining rows after a failure.
            if (screen)
                EXPECT_EQ(typeName(*screen), row.className);
        }
        if (byMaker(row)) {
            // The arguments are parsed from the row's text. The default "{}" gives an empty
            // object; a row such as LumoThemeDetailsViewController passes {"themeId": 4}, since
            // its screen needs to know what it shows.
            const auto screen = LumoScreenMakers::makeScreen(row.className, Json::parse(row.arguments));
            EXPECT_TRUE(screen) << "no screen maker makes it from " << row.arguments;
            // The type is compared as well, because a maker registered under the wrong name would
            // still return a screen.
            if (screen)
                EXPECT_EQ(typeName(*screen), row.className);
        }
    }
}

// The table says of every class how it is made by name, so that a registration added or lost
// shows here.
TEST_F(ScreensByNameTest, TheTableKnowsEveryWayAClassIsMadeByName)
{
    for (const auto& row : kRows) {
        // Comparing the two truth values catches both directions: a maker that has gone missing
        // and one that the table does not mention. Only the registration is asked for, so no
        // arguments are needed and no screen is made.
        EXPECT_EQ(LumoScreenMakers::hasScreenMaker(row.className), byMaker(row))
            << row.className << (byMaker(row) ? " has no screen maker" : " has a screen maker the table omits");
        // This question is answered by really making an object and dropping it again. It happens
        // for each row, including those of models and views, so a creatable class among them has
        // its constructor run here, with the state that SetUp prepared.
        EXPECT_EQ(screenFromRegistry(row.className) != nullptr, byRegistry(row))
            << row.className
            << (byRegistry(row) ? " is no screen of the class registry"
                                : " is a screen of the class registry the table omits");
    }
}

TEST_F(ScreensByNameTest, EveryScreenOfTheModuleRegistryIsMade)
{
    // Begins from the registry's own list instead of the table, so a module added there is tested
    // without a new row.
    const LumoEntranceConfig registry;
    for (const auto& [code, className] : registry.config()) {
        // A module code may have no class of its own; there is no screen to expect for it.
        if (className.empty())
            continue;
        SCOPED_TRACE(code);
        // Goes through the registry's public lookup by code and not straight to the class, so the
        // way from code to name to screen is tested as a whole.
        const auto screen = registry.viewControllerByModuleCode(foundation::Text(code));
        // A null screen ends the test at once, because the next line dereferences it; the trace
        // names the module code concerned.
        ASSERT_TRUE(screen);
        EXPECT_EQ(typeName(*screen), className);
        // The table holds the main classes only, so a module may name a class without a row, and
        // that is accepted. If there is a row, it has to say that the class registry makes the
        // screen; `maker` alone would contradict what has just been seen.
        if (const auto* row = rowOf(className))
            EXPECT_TRUE(byRegistry(*row)) << className << " is named by the module registry";
    }
}

TEST_F(ScreensByNameTest, TheMediatorMakesTheCircleScreens)
{
    auto& mediator = LumoViewControllerMediator::shareInstance();
    // The three screens are made together while the array is filled, before the first check. Each
    // entry pairs the result of one mediator method with the class expected from it, and the
    // arguments go in as JSON objects, just as they do for the screen makers.
    const struct {
        std::shared_ptr<kit::ViewController> screen;
        std::string_view className;
    } made[] = {
        {mediator.Mediator_viewControllerForCiclesDetailWithInfo({{"info", {{"groupId", 5}}}}),
            "LumoCirclesDetailViewController"},
        {mediator.mediator_viewControllerForCourseCollectionViewWithInfos(
             {{"infos", Json::array()}, {"intSelectCount", 3}}),
            "LumoCirclesCollectionCourseViewController"},
        {mediator.mediator_viewControllerForSearchViewWithInfo({{"searchFlag", "group"}, {"groupId", 5}}),
            "LumoCirclesSearchViewController"},
    };
    for (const auto& [screen, className] : made) {
        // The class name is part of the message because the loop sets no trace, so it is what
        // tells the entries apart.
        ASSERT_TRUE(screen) << className;
        EXPECT_EQ(typeName(*screen), className);
        const auto* row = rowOf(className);
        // Stricter than the test of the module registry: these classes must have a row, and it
        // must name a screen maker. A missing row ends the test before it is dereferenced.
        ASSERT_TRUE(row) << className;
        EXPECT_TRUE(byMaker(*row)) << className << " is made by the mediator through its screen maker";
    }
}

} // namespace
