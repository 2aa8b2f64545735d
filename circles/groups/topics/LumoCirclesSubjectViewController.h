#pragma once

// The topics page of the circles tab: hottest topics, newest topics and my topics side by side
// under a bar of three segments with red points, the arrow of my topics' filter menu at the
// bar's right end and a floating post button. Showing a segment that has a red point deletes
// the stored push records of its page code and posts both removal notifications. A second tap on
// the selected "我参与的" segment opens or closes the filter menu; the chosen filter's title
// replaces that segment's title. After any "LumoCirclePostSubjectRefresh" the page shows the
// newest topics. The post button offers a topic or a vote; the chosen editor opens to let the
// user choose the circle. The tab bar reads the segmented control for its badge.
#include "circles/groups/LumoCirclesTopicPager.h"

#include "foundations/circles/LumoPostSubjectView.h"
#include "shell/LumoCirclesSubjectPage.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"

#include <memory>

class LumoCirclesSubjectViewController : public LumoCirclesTopicPager,
                                         public LumoCirclesSubjectPage,
                                         public LumoPlatSegmentedControlItemSelectedDelegate,
                                         public LumoPostSubjectViewDelegate {
    LUMO_OBJECT_WITH_BASE(LumoCirclesSubjectViewController, "LumoCirclesSubjectViewController", LumoCirclesTopicPager)
public:
    static constexpr long kMyTopicsIndex = 2;
    static constexpr long kNewTopicsIndex = 1;
    static constexpr double kPostButtonSide = 53;
    static constexpr double kPostButtonBottom = 130;
    static constexpr const char* kArrowDownImageName = "topics_mine_arrow_down";
    static constexpr const char* kArrowUpImageName = "topics_mine_arrow_up";
    static constexpr const char* kPostButtonImageName = "myspace_icon_post1";
    static constexpr const char* kTopicEditorClassName = "LumoCirclesPostSubjectViewController";
    static constexpr const char* kVoteEditorClassName = "LumoCirclesVoteTableViewController";

    LumoCirclesSubjectViewController();

    bool showMenu() const { return showMenu_; }
    void setShowMenu(bool show);
    const std::shared_ptr<kit::ImageView>& arrowView();
    const std::shared_ptr<kit::Button>& postButton() const { return postButton_; }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void clickSegmentrdControl(LumoPlatSegmentedControl& control) override;

    void selectedItemWithSegmentIndex(long index) override;
    void menuShow();
    void hiddenMenuView();
    void changeSegmentedControlTitleWithNotification(const foundation::Notification& notification);
    void postSubjectNotifacation();
    void pushToPostSubjectsView();
    void postSubjectView(LumoPostSubjectView& view, kit::Button& withButton) override;

    std::shared_ptr<LumoPlatSegmentedControl> subjectSegmentedControl() const override { return segmentedControl(); }

private:
    void clearRedPoint(long index, LumoPlatSegmentedControl& control);

    bool showMenu_ = false;
    std::shared_ptr<kit::ImageView> arrowView_;
    std::shared_ptr<kit::Button> postButton_;
};
