#pragma once

// The demo's own screens, made by class name like every page of the client:
// - LumoDemoCourseListViewController: a paged list of the demo service's courses (GET
//   demo/courses?page=N), ten-odd rows a page, with pull-to-refresh and the load-more footer;
// - LumoDemoTextPage: a page of one line of text;
// - LumoDemoModuleViewController: the study module as a segmented page container of three
//   pages (the course list, columns and topics), each with its page code; the columns and topics
//   pages carry the codes that push records name, so they can show red points.
#include "ui/lists/RefreshTableViewController.h"
#include "ui/pagers/LumoSegmentedPageViewController.h"

#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ViewController.h"

#include <string>
#include <vector>

class LumoDemoCourseListViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(LumoDemoCourseListViewController, "LumoDemoCourseListViewController", RefreshTableViewController)
public:
    static constexpr const char* kCoursesPath = "demo/courses";

    LumoDemoCourseListViewController();

    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    void failureResultIsLoadMore(bool isLoadMore) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    const std::vector<std::string>& courseNames() const { return courseNames_; }
    // Answers (successes and failures) received so far.
    int answers() const { return answers_; }

private:
    std::vector<std::string> courseNames_;
    int answers_ = 0;
};

class LumoDemoTextPage : public kit::ViewController, public foundation::Object {
    LUMO_OBJECT(LumoDemoTextPage)
public:
    void viewDidLoad() override;
};

class LumoDemoModuleViewController : public LumoSegmentedPageViewController {
    LUMO_OBJECT_WITH_BASE(LumoDemoModuleViewController, "LumoDemoModuleViewController", LumoSegmentedPageViewController)
public:
    static constexpr const char* kCoursePageCode = "FUN_DEMO_COURSE_LIST";
    static constexpr const char* kColumnPageCode = "FUN_STUDY_COURSE_PAGE_SHOTCUT_LM";
    static constexpr const char* kTopicPageCode = "FUN_STUDY_COURSE_PAGE_SHOTCUT_ZT";

    LumoDemoModuleViewController();

    // The module configuration naming the three page codes (red points follow known pages only).
    static void configureModule();
    // The classes above, in the class registry.
    static void registerClasses();
};
