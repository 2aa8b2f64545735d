#pragma once

// The topics that concern the signed-in user, under one of four filters chosen from a drop-down
// menu at the top: taken part in (the default, with an offline first page under
// "FUN_CONFIG_COMMUNITY_TOPIC_PAGE_MY_PARTICIPATE"), started, replied to, and mentioned in. No
// topic shows a pinned mark. The topics page opens and closes the menu through notifications
// (show, hide); this page reports a dismissal or a choice back (arrow, and the chosen title for
// the segment). Reloading keeps the filter in force.
#include "circles/groups/topics/LumoCirclesSlideMenuView.h"
#include "foundations/circles/LumoCirclesBaseSubjectViewController.h"

#include "platform/kit/Button.h"

#include <memory>
#include <string>
#include <vector>

class LumoCirclesMyCommentSubjectsViewController : public LumoCirclesBaseSubjectViewController,
                                                   public LumoCirclesSlideMenuViewDelegate {
    LUMO_OBJECT_WITH_BASE(LumoCirclesMyCommentSubjectsViewController, "LumoCirclesMyCommentSubjectsViewController",
        LumoCirclesBaseSubjectViewController)
public:
    static constexpr const char* kFunctionCode = "FUN_CONFIG_COMMUNITY_TOPIC_PAGE_MY_PARTICIPATE";
    static constexpr const char* kMenuShowNotification = "LumoCirclesMyJoinedMenuShowNotification";
    static constexpr const char* kMenuHiddenNotification = "LumoCirclesMyJoinedMenuHiddenNotification";
    static constexpr const char* kMenuArrowNotification = "LumoCirclesMyJoinedMenuArrowNotification";
    static constexpr const char* kMenuSelectNotification = "NotificationCirclesMenuSelectPopItem";
    static constexpr double kMenuDuration = 0.3;
    static constexpr double kDimmingAlpha = 0.5;

    LumoCirclesMyCommentSubjectsViewController();

    long selectedIndex() const { return selectedIndex_; }
    const std::vector<std::string>& titleArray();
    const std::shared_ptr<LumoCirclesSlideMenuView>& menuView();
    const std::shared_ptr<kit::Button>& touchBtn();

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    // Sends the filter's request; an index outside 0 to 3 sends nothing.
    void requestDataWithIndex(long index, bool isLoadMore);
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    void showMenu();
    void hiddenMenu();
    // The dimming area's tap.
    void hiddenMenuView();
    void selectViewWithIndex(long index) override;

private:
    void setMenuShown(bool shown);

    long selectedIndex_ = 0;
    std::vector<std::string> titleArray_;
    std::shared_ptr<LumoCirclesSlideMenuView> menuView_;
    std::shared_ptr<kit::Button> touchBtn_;
};
