/*
 * Maps configuration codes to screen class names and decides which codes the client accepts. The
 * two jobs use separate data: names come from config_, filled from kTable at construction, while
 * acceptance comes from four fixed lists. A new module code therefore needs a row in kTable to
 * open its screen and an entry in kModuleCodes to survive LumoAppConfig::initWithArray. Screens
 * are made by class name through the class registry, and a code that leads to no screen ends as
 * LumoEmptyViewController.
 */
#include "app/config/LumoEntranceConfig.h"

#include "app/config/LumoEmptyViewController.h"

#include "platform/foundation/values/Class.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <utility>

namespace {

using namespace std::string_view_literals;

// In the order the table is written.
constexpr std::array<std::pair<std::string_view, std::string_view>, 66> kTable{{
    {"MODEL_CONFIG_STUDY", "LumoStudyModuleViewController"},
    {"MODEL_CONFIG_COMMUNITY", "LumoCirclesModuleViewController"},
    {"MODEL_CONFIG_COMPANY", "LumoEnterpriseModuleViewController"},
    {"MODEL_CONFIG_MINE", "PersonalCenterViewController"},
    {"MODEL_CONFIG_SERVICE", "LumoServiceViewController"},
    {"MODEL_CONFIG_CELEBRITY", "LumoGrassRootsModuleViewController"},
    {"MODEL_CONFIG_CLASS", "LumoManageClassModuleViewController"},
    {"MODEL_CONFIG_WORK", "LumoWorkbenchViewController"},
    {"FUN_RGEI_MNC", ""},
    {"FUN_RGEI_UNP", ""},
    {"FUN_RGEI_OAUTH", ""},
    {"FUN_LOGIN_MNC", "LumoVerifyCodeLoginViewController"},
    {"FUN_LOGIN_QUICK_MNC", "LumoVerifyCodeLoginViewController"},
    {"FUN_LOGIN_MNP", "LumoLoginViewController"},
    {"FUN_LOGIN_UNP", "LumoLoginViewController"},
    {"FUN_LOGIN_OAUTH", ""},
    {"MODEL_CONFIG_STUDY_COURSE_PAGE", "LumoCourseViewController"},
    {"MODEL_CONFIG_STUDY_GAME_PAGE", "LumoAdvantureViewController"},
    {"MODEL_CONFIG_COMMUNITY_PAGE", "LumoCirclesInfoModelViewController"},
    {"MODEL_CONFIG_COMMUNITY_TOPIC_PAGE", "LumoCirclesSubjectViewController"},
    {"MODEL_CONFIG_COMPANY_JOB_PAGE", "TaskMainViewController"},
    {"MODEL_CONFIG_COMPANY_CLASS_PAGE", "LumoMainManageClassViewController"},
    {"MODEL_CONFIG_COMPANY_MESSAGE_PAGE", "InformationViewController"},
    {"MODEL_CONFIG_MINE_PAGE", "PersonalCenterViewController"},
    {"MODEL_CONFIG_SERVICE_FAQ_PAGE", ""},
    {"MODEL_CONFIG_SERVICE_ONLINE_PAGE", ""},
    {"MODEL_CONFIG_CELEBRITY_LIBRARY_PAGE", "LumoGrassRootsAllInforamtionViewController"},
    {"MODEL_CONFIG_CELEBRITY_MY_PAGE", "LumoGrassRootsMyInformationViewController"},
    {"MODEL_CONFIG_CELEBRITY_USER_PAGE", "LumoGrassRootsTopViewController"},
    {"MODEL_CONFIG_WORK_PLATEFORM_PAGE", "LumoWorkbenchModuleViewController"},
    {"FUN_MINE_PAGE_MY_COLLECT_COURSE", "MyFavoritedCoursesViewController"},
    {"FUN_MINE_PAGE_MY_COLLECT_MATEIAL", "MyFavoritedMySpaceViewController"},
    {"FUN_MINE_PAGE_MY_COLLECT_SUBJECT", "MyFavoritedCirlesViewController"},
    {"FUN_STUDY_COURSE_PAGE_BANNER", ""},
    {"FUN_STUDY_COURSE_PAGE_SHOTCUT", ""},
    {"FUN_STUDY_COURSE_PAGE_SHOTCUT_LM", "LumoColumnViewController"},
    {"FUN_STUDY_COURSE_PAGE_SHOTCUT_ZT", "LumoThemeViewController"},
    {"FUN_STUDY_COURSE_PAGE_SHOTCUT_KCXS", "LumoCourseStyleViewController"},
    {"FUN_STUDY_COURSE_PAGE_SHOTCUT_KCPH", "LumoCourseRankingViewController"},
    {"FUN_STUDY_COURSE_PAGE_SHOTCUT_CP", "LumoAssessmentHomeListViewController"},
    {"FUN_STUDY_COURSE_PAGE_SHOTCUT_TAG", "LumoNewSearchViewController"},
    {"FUN_STUDY_COURSE_PAGE_SHOTCUT_COMMUNITY", "LumoCirclesModuleViewController"},
    {"FUN_STUDY_COURSE_PAGE_SHOTCUT_GAME", "LumoAdvantureViewController"},
    {"FUN_STUDY_COURSE_PAGE_SHOTCUT_TSG", ""},
    {"FUN_STUDY_COURSE_PAGE_SHOTCUT_MSB", "LumoFamousTeacherViewController"},
    {"FUN_STUDY_COURSE_PAGE_SHOTCUT_GKK", "LumoOpenClassViewController"},
    {"FUN_STUDY_COURSE_PAGE_SHOTCUT_ZXHD", "LumoActivityManageViewController"},
    {"FUN_STUDY_COURSE_PAGE_SHOTCUT_CELEBRITY", "LumoGrassRootsModuleViewController"},
    {"FUN_STUDY_COURSE_PAGE_SUGGEST", ""},
    {"FUN_STUDY_COURSE_PAGE_NEW", ""},
    {"FUN_MINE_PAGE_PERSONAL_CENTER", "PersonalInformationViewController"},
    {"FUN_MINE_PAGE_STUDIED_COURSE", "LearnedCourseViewController"},
    {"FUN_MINE_PAGE_STUDY_RANK", "RankingViewController"},
    {"FUN_MINE_PAGE_STUDY_STATISTICS", "StudyStatisticsViewController"},
    {"FUN_MINE_PAGE_STUDY_INTEGRAL", "LumoIntegralMainViewController"},
    {"FUN_MINE_PAGE_MY_COLLECT", ""},
    {"FUN_MINE_PAGE_MY_COMMENT", ""},
    {"FUN_CONFIG_HAOYOU", ""},
    {"FUN_MINE_PAGE_SYS_INFO", ""},
    {"FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT", ""},
    {"FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_DKQD", "LumoWorkbenchSignInViewController"},
    {"FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_GZBG", "LumoWorkbenchReportViewController"},
    {"FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_DMCL", "LumoWorkbenchStoreViewController"},
    {"FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_DMXC", "LumoWorkbenchStorePatrolViewController"},
    {"FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_XSBS", "LumoWorkbenchSalesViewController"},
    {"FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_LHB", "LumoWorkbenchRegularMeetingViewController"},
}};

// The same eight codes as the first eight rows of kTable. A module whose code is missing here is
// dropped with its pages, even if kTable names a screen for it.
constexpr std::array kModuleCodes{"MODEL_CONFIG_STUDY"sv, "MODEL_CONFIG_COMMUNITY"sv, "MODEL_CONFIG_COMPANY"sv,
    "MODEL_CONFIG_MINE"sv, "MODEL_CONFIG_SERVICE"sv, "MODEL_CONFIG_CELEBRITY"sv, "MODEL_CONFIG_CLASS"sv,
    "MODEL_CONFIG_WORK"sv};

// The two MODEL_CONFIG_SERVICE_ pages of kTable, which have no class name, are left out, so the
// service module can be accepted while those pages are not. The three FUN_MINE_PAGE_MY_COLLECT_
// codes count as pages in spite of their FUN_ prefix.
constexpr std::array kPageCodes{"MODEL_CONFIG_STUDY_COURSE_PAGE"sv, "MODEL_CONFIG_STUDY_GAME_PAGE"sv,
    "MODEL_CONFIG_COMMUNITY_PAGE"sv, "MODEL_CONFIG_COMMUNITY_TOPIC_PAGE"sv, "MODEL_CONFIG_COMPANY_JOB_PAGE"sv,
    "MODEL_CONFIG_COMPANY_CLASS_PAGE"sv, "MODEL_CONFIG_COMPANY_MESSAGE_PAGE"sv, "MODEL_CONFIG_MINE_PAGE"sv,
    "MODEL_CONFIG_CELEBRITY_USER_PAGE"sv, "MODEL_CONFIG_CELEBRITY_LIBRARY_PAGE"sv, "MODEL_CONFIG_CELEBRITY_MY_PAGE"sv,
    "MODEL_CONFIG_WORK_PLATEFORM_PAGE"sv, "FUN_MINE_PAGE_MY_COLLECT_COURSE"sv, "FUN_MINE_PAGE_MY_COLLECT_MATEIAL"sv,
    "FUN_MINE_PAGE_MY_COLLECT_SUBJECT"sv};

// A code may stand in several lists: the three MODEL_CONFIG_COMPANY_ pages are in kPageCodes too,
// and the rank and statistics codes are also personal widgets. Being listed does not promise a
// screen, since FUN_STUDY_COURSE_PAGE_SHOTCUT_TSG and FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT have an
// empty class name in kTable.
constexpr std::array kCourseWidgetCodes{"FUN_STUDY_COURSE_PAGE_SHOTCUT_LM"sv, "FUN_STUDY_COURSE_PAGE_SHOTCUT_ZT"sv,
    "FUN_STUDY_COURSE_PAGE_SHOTCUT_KCXS"sv, "FUN_STUDY_COURSE_PAGE_SHOTCUT_KCPH"sv,
    "FUN_STUDY_COURSE_PAGE_SHOTCUT_CP"sv, "FUN_STUDY_COURSE_PAGE_SHOTCUT_TAG"sv,
    "FUN_STUDY_COURSE_PAGE_SHOTCUT_COMMUNITY"sv, "FUN_STUDY_COURSE_PAGE_SHOTCUT_GAME"sv,
    "FUN_STUDY_COURSE_PAGE_SHOTCUT_ZXHD"sv, "FUN_STUDY_COURSE_PAGE_SHOTCUT_GKK"sv,
    "FUN_STUDY_COURSE_PAGE_SHOTCUT_TSG"sv, "FUN_STUDY_COURSE_PAGE_SHOTCUT_MSB"sv,
    "FUN_STUDY_COURSE_PAGE_SHOTCUT_CELEBRITY"sv, "MODEL_CONFIG_COMPANY_JOB_PAGE"sv, "MODEL_CONFIG_COMPANY_CLASS_PAGE"sv,
    "MODEL_CONFIG_COMPANY_MESSAGE_PAGE"sv, "FUN_MINE_PAGE_STUDY_RANK"sv, "FUN_MINE_PAGE_STUDY_STATISTICS"sv,
    "FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT"sv};

// Each of these four has a class name in kTable, unlike two of the course widgets.
constexpr std::array kPersonalWidgetCodes{"FUN_MINE_PAGE_STUDIED_COURSE"sv, "FUN_MINE_PAGE_STUDY_RANK"sv,
    "FUN_MINE_PAGE_STUDY_STATISTICS"sv, "FUN_MINE_PAGE_STUDY_INTEGRAL"sv};

bool isListed(std::span<const std::string_view> codes, const foundation::Text& code)
{
    // The value test comes first, so an absent code is never listed and its text is not read. The
    // whole code has to match: FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_LHB is not a course widget,
    // although FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT is.
    return code.hasValue() && std::find(codes.begin(), codes.end(), code.str()) != codes.end();
}

} // namespace

LumoEntranceConfig::LumoEntranceConfig()
{
    // Rows with an empty class name are copied as well; classNameByModuleCode treats them like
    // unknown codes.
    for (const auto& [code, className] : kTable)
        config_.emplace(code, className);
    // Makes the fallback screen known to the class registry, so that it can be made by name like
    // other screens.
    foundation::registerClasses<LumoEmptyViewController>();
}

std::string LumoEntranceConfig::classNameByModuleCode(const foundation::Text& code) const
{
    // Three cases fall through to the fallback name: an absent code, a code without a row, and a
    // row with an empty name. FUN_MINE_PAGE_STUDY_RANK gives RankingViewController, while
    // FUN_LOGIN_OAUTH has a row with an empty name and gives kEmptyViewControllerName.
    if (code.hasValue())
        if (const auto found = config_.find(code.str()); found != config_.end() && !found->second.empty())
            return found->second;
    return kEmptyViewControllerName;
}

std::shared_ptr<kit::ViewController> LumoEntranceConfig::viewControllerByModuleCode(const foundation::Text& code) const
{
    // A name can be in config_ without a class registered for it, so the class pointer is tested.
    // The cast is dynamic because a screen has kit::ViewController and foundation::Object as
    // side-by-side bases; it gives null for a class that is no screen.
    if (const auto* cls = foundation::Class::named(classNameByModuleCode(code)))
        if (auto screen = std::dynamic_pointer_cast<kit::ViewController>(cls->create()))
            return screen;
    // Built directly, without the class registry, so the answer is never null even when the steps
    // above gave nothing.
    return std::make_shared<LumoEmptyViewController>();
}

bool LumoEntranceConfig::isAvailableModuleCode(const foundation::Text& code) const
{
    // Reads the fixed list, not config_, so a changed mapping does not change which modules are
    // accepted.
    return isListed(kModuleCodes, code);
}

// One list serves all modules, so a yes does not tell whether the page belongs to the module it
// was sent under.
bool LumoEntranceConfig::isAvailablePageCode(const foundation::Text& code) const { return isListed(kPageCodes, code); }

bool LumoEntranceConfig::isAvailableCourseWidgetFunctionCode(const foundation::Text& code) const
{
    return isListed(kCourseWidgetCodes, code);
}

bool LumoEntranceConfig::isAvailablePersonalWidgetFunctionCode(const foundation::Text& code) const
{
    // Independent of the course list: FUN_MINE_PAGE_STUDY_INTEGRAL passes here and fails there,
    // while FUN_MINE_PAGE_STUDY_RANK passes both.
    return isListed(kPersonalWidgetCodes, code);
}
