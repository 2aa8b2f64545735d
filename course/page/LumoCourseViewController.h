#pragma once

// The course page, first page of the study tab: one grouped, refreshable table assembled from
// the module configuration. Above the table an activity banner (FUN_STUDY_COURSE_PAGE_BANNER);
// then, each under its own function, the grid of shortcut widgets (children of
// FUN_STUDY_COURSE_PAGE_SHOTCUT that the registry accepts), the row of the user's to-do tasks
// (FUN_STUDY_COURSE_PAGE_MY_TASK), up to four suggested themes (FUN_STUDY_COURSE_PAGE_SUGGEST)
// and the newest courses, six a page (FUN_STUDY_COURSE_PAGE_NEW).
//
// A refresh asks again for everything; loading more asks only for the next course page. The
// banner, the themes and the first course page are kept as offline copies of the signed-in user
// and shown when the network is unreachable. Every request runs and every list changes on the
// main thread: the list base's first load, which starts elsewhere, is moved there. On opening
// the page asks for the login award, whose board shows over it.
#include "course/page/LumoCourseHeaderTaskCell.h"
#include "course/page/LumoCourseHeaderTaskInfo.h"
#include "course/page/LumoCourseHeaderWidgetCell.h"
#include "course/page/LumoCourseHeaderWidgetInfo.h"
#include "foundations/course/records/LumoCourseInfo.h"

#include "foundations/activity/LumoActivityInfo.h"
#include "foundations/themes/LumoThemeCellDelegate.h"
#include "foundations/themes/LumoThemeInfo.h"

#include "api/LumoNetworkRequest.h"
#include "api/LumoTransferKeeper.h"
#include "ui/lists/BannerLoopView.h"
#include "ui/lists/LumoBaseSectionInfo.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/loop/NotificationCenter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LumoCirlesDeleteView;

class LumoCourseViewController : public RefreshTableViewController,
                                 public BannerLoopDelegate,
                                 public LumoCourseHeaderWidgetCellDelegate,
                                 public LumoCourseHeaderTaskCellDelegate,
                                 public LumoThemeCellDelegate {
    LUMO_OBJECT_WITH_BASE(LumoCourseViewController, "LumoCourseViewController", RefreshTableViewController)
public:
    static constexpr const char* kPageCode = "MODEL_CONFIG_STUDY_COURSE_PAGE";
    static constexpr const char* kBannerFunctionCode = "FUN_STUDY_COURSE_PAGE_BANNER";
    static constexpr const char* kWidgetFunctionCode = "FUN_STUDY_COURSE_PAGE_SHOTCUT";
    static constexpr const char* kTaskFunctionCode = "FUN_STUDY_COURSE_PAGE_MY_TASK";
    static constexpr const char* kSuggestFunctionCode = "FUN_STUDY_COURSE_PAGE_SUGGEST";
    static constexpr const char* kNewestFunctionCode = "FUN_STUDY_COURSE_PAGE_NEW";
    // The codes of the offline copies.
    static constexpr const char* kBannerCacheCode = "FUN_STUDY_COURSE_PAGE_SHOTCUT_LM";
    static constexpr const char* kThemeCacheCode = "FUN_STUDY_COURSE_PAGE_SHOTCUT_ZT";
    static constexpr const char* kCourseCacheCode = "MODEL_CONFIG_STUDY_COURSE_PAGE";
    static constexpr unsigned kCacheSceneType = 0;
    static constexpr const char* kRequestParamAttributeCode = "REQUEST_PARAM";
    static constexpr const char* kMaterialsWidgetCode = "FUN_STUDY_COURSE_PAGE_SHOTCUT_CELEBRITY";
    static constexpr const char* kGameWidgetCode = "FUN_STUDY_COURSE_PAGE_SHOTCUT_GAME";
    static constexpr const char* kMaterialsClassName = "LumoGrassRootsModuleViewController";
    static constexpr const char* kGameClassName = "LumoAdvantureViewController";
    static constexpr const char* kGameDetailsClassName = "LumoAdvantureDetailsViewController";
    static constexpr const char* kTaskClassName = "TaskMainViewController";
    static constexpr const char* kTaskScreenTitle = "全部任务";
    static constexpr const char* kThemeDetailsClassName = "LumoThemeDetailsViewController";
    static constexpr const char* kMoreThemesClassName = "LumoCourseMoreThemeViewController";
    static constexpr const char* kAllCoursesTitle = "全部课程";
    static constexpr const char* kLoginEnterObjCode = "LOGIN";

    enum SectionType : long long { WidgetSection = 1, TaskSection = 2, ThemeSection = 3, CourseSection = 4 };

    static constexpr long kCoursePageSize = 6;
    static constexpr long long kThemeType = 3;
    static constexpr unsigned long long kThemeInterfaceType = 3;
    static constexpr long kTaskState = 1;
    static constexpr std::size_t kShownThemes = 4;
    static constexpr double kCourseRowHeight = 150;
    static constexpr double kLastCourseRowHeight = 149.5;
    static constexpr double kLastThemeRowExtra = 15;
    static constexpr double kHairline = 0.01;
    static constexpr double kBannerLineHeight = 0.5;
    static constexpr graphics::Color kBannerLineColor = graphics::Color::rgb(225, 224, 232);
    static constexpr graphics::Color kTableBackgroundColor = graphics::Color::rgb(238, 238, 238);

    LumoCourseViewController() = default;
    ~LumoCourseViewController() override;

    std::vector<std::shared_ptr<LumoActivityInfo>> activityInfos;
    std::vector<std::shared_ptr<LumoCourseInfo>> courseInfos;
    std::vector<std::shared_ptr<LumoCourseHeaderTaskInfo>> courseTaskInfos;
    std::vector<std::shared_ptr<LumoThemeInfo>> themeInfos;
    long long themeInfoCount = 0;
    // A confirm dialog the page may hold while it shows; the page itself never makes one.
    std::shared_ptr<LumoCirlesDeleteView> tipsView;

    // Built once, on first use, from the module configuration as it then is.
    const std::vector<LumoBaseSectionInfo>& sectionInfos();
    const LumoCourseHeaderWidgetCell::WidgetInfos& widgetInfos();
    // The banner while one is the table's header.
    const std::shared_ptr<BannerLoopView>& bannerView() const { return bannerView_; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    // The answers of the section requests.
    void afterGetActivityListJson(const foundation::Json& json);
    void afterGetSuggestThemeListJson(const foundation::Json& json);
    void handleCourseTaskJson(const foundation::Json& json);
    // A course was read: the table reloads, read titles turn grey.
    void sendReadedSignal();
    // Reloads page 1.
    void refreshCourseWithNotification();
    // The rows of the themes section: ceil(themes / 2), at most 2.
    long themeRows() const;

    void didClickBannerPageAtIndex(long index) override;
    void clickWidgetButton(
        LumoCourseHeaderWidgetButton& button, const std::shared_ptr<LumoCourseHeaderWidgetInfo>& widgetInfo) override;
    void didClickToTaskDetailWithInfoIndex(long index) override;
    void didClickThemeButton(kit::Button& button, const std::shared_ptr<LumoThemeInfo>& themeInfo) override;

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::optional<double> heightForFooter(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForFooter(kit::TableView& table, long section) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

private:
    std::shared_ptr<LumoCourseViewController> self();
    void keepTransfer(LumoNetworkRequest::Transfer transfer);
    void queryBanner();
    void queryThemes();
    void queryTasks();
    void queryCourses(bool isLoadMore);
    void setTableHeader(std::shared_ptr<kit::View> header);
    void setEmptyTableHeader();
    const LumoBaseSectionInfo* sectionAt(long section);
    void push(const std::shared_ptr<kit::ViewController>& screen, bool animated = true);

    std::optional<std::vector<LumoBaseSectionInfo>> sectionInfos_;
    std::optional<LumoCourseHeaderWidgetCell::WidgetInfos> widgetInfos_;
    std::shared_ptr<BannerLoopView> bannerView_;
    LumoTransferKeeper transfers_;
    std::optional<foundation::NotificationCenter::Token> readObserver_;
};
