#pragma once

// A circle's detail: its header (icon, name, counts, notice, join and quit, the way to its
// introduction), a bar of two segments and, side by side below it, the circle's hottest and
// newest topics. A round post button floats over the lower right corner of the navigation
// stack while the detail is on top: a member chooses a topic or a vote in the pop-up and gets
// the editor for this circle (entry type 3); anyone else is told he has not joined. The search
// item looks for topics of this circle.
//
// Made by name ("LumoCirclesDetailViewController" with {"info": the circle's dictionary}) for the
// screen switch. The detail, its header and its two lists share one circle record, so a join in
// the header counts at once everywhere; the lists ask for this detail's circle, also when a
// detail of another circle is opened above it. Leaving the circle closes the detail. Main thread
// only.
#include "circles/groups/LumoCirclesTopicPager.h"
#include "circles/groups/circles/LumoCirclesDetailsHeaderView.h"

#include "foundations/circles/LumoPostSubjectView.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/Button.h"

#include <memory>

class LumoDiscussGroupInfo;

class LumoCirclesDetailViewController : public LumoCirclesTopicPager,
                                        public LumoCirclesDetailsHeaderViewDelegate,
                                        public LumoPostSubjectViewDelegate {
    LUMO_OBJECT_WITH_BASE(LumoCirclesDetailViewController, "LumoCirclesDetailViewController", LumoCirclesTopicPager)
public:
    static constexpr double kSegmentHeight = 44;
    static constexpr double kPostButtonBottom = 65;
    static constexpr unsigned long kSearchItemType = 22;
    static constexpr long kTopicTag = 1;
    static constexpr long kVoteTag = 2;
    static constexpr long long kEditorEnterType = 3;
    static constexpr const char* kHotPageCode = "FUN_CONFIG_COMMUNITY_TOPIC_PAGE_HOT_TOPIC";
    static constexpr const char* kNewPageCode = "FUN_CONFIG_COMMUNITY_TOPIC_PAGE_NEW_TOPIC";
    static constexpr const char* kGroupInfoNotification = "NotificationGroupInfo";
    static constexpr const char* kGroupInfoKey = "DiscussGroupInfo";
    static constexpr const char* kNotJoinedMessage = "亲，你还没有加入该讨论组，不能发帖！";
    static constexpr const char* kTopicEditorClassName = "LumoCirclesPostSubjectViewController";
    static constexpr const char* kVoteEditorClassName = "LumoCirclesVoteTableViewController";

    LumoCirclesDetailViewController() = default;
    ~LumoCirclesDetailViewController() override;

    // The circle shown; set before the view loads.
    std::shared_ptr<LumoDiscussGroupInfo> info;
    // The circle's dictionary as it came, announced to the lists; made from `info` when empty.
    foundation::Json infoDictionary;

    const std::shared_ptr<LumoCirclesDetailsHeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<kit::Button>& postSubjectButton() const { return postSubjectButton_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    bool answersClickBackBarButtonItem() const override { return true; }

    // The post button's action.
    void pushToPostSubjectsView();
    void postSubjectView(LumoPostSubjectView& view, kit::Button& withButton) override;
    // Type 22 opens the search for topics of this circle.
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;

    void pushToIntroductionViewWithInfo(const std::shared_ptr<LumoDiscussGroupInfo>& circle) override;
    void cancelJoinedToGroupWithGroupId(const foundation::Number& groupId) override;

    // Registers the detail and the search by name for the screen switch, and the classes of the
    // detail's pages.
    static bool registerScreens();

private:
    foundation::Json announcedDictionary() const;
    void placePostButton();
    // The pager's segmented control placed below the header, with its lines.
    void placeSegmentedControl(double top, double width);

    std::shared_ptr<LumoCirclesDetailsHeaderView> headerView_;
    std::shared_ptr<kit::Button> postSubjectButton_;
};
BOOST_DESCRIBE_STRUCT(LumoCirclesDetailViewController, (), (info))
