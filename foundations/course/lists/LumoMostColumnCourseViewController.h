#pragma once

// A placeholder list for the courses of the busiest columns. The service offers no such query,
// so the screen only counts its pages and asks for nothing: it stays empty.
#include "foundations/course/lists/LumoBaseCourseViewController.h"

class LumoMostColumnCourseViewController : public LumoBaseCourseViewController {
public:
    LUMO_OBJECT_WITH_BASE(
        LumoMostColumnCourseViewController, "LumoMostColumnCourseViewController", LumoBaseCourseViewController)

    void viewDidLoad() override;
    // Page 1, or the next page when loading more; no request.
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
};
