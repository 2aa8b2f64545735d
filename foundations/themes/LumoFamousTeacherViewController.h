#pragma once

// The organisation's famous teachers, ten a page, with pull-down refresh and loading more, and
// the search item on the right of the bar that opens the teacher search. The registry makes it
// for the study page's famous-teacher shortcut; the opener sets its title.
#include "foundations/themes/LumoFamousTeacherListPage.h"

#include "ui/controls/LumoBarButtonItem.h"

class LumoFamousTeacherViewController : public LumoFamousTeacherListPage, public LumoBarButtonItemDelegate {
    LUMO_OBJECT_WITH_BASE(LumoFamousTeacherViewController, "LumoFamousTeacherViewController", LumoFamousTeacherListPage)
public:
    // The search item's type.
    static constexpr unsigned long kSearchItemType = 19;

    LumoFamousTeacherViewController() = default;

    void viewDidLoad() override;
    // The search item pushes a new teacher search; other items do nothing.
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
};
