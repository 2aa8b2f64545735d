// The invitation stubs: the invitation page keeps its two page descriptions and builds nothing,
// and the colleagues list asks for nothing and shows no rows.
#include "circles/groups/topics/LumoCirclesColleaguesViewController.h"
#include "circles/groups/topics/LumoCirclesInviteViewController.h"

#include "tests/ui/ScreenTest.h"

#include "platform/kit/View.h"

using foundation::Json;

namespace {

// The fixture adds nothing of its own; the fake service and the presenting of a screen both come
// from ScreenTest.
class InviteStubTest : public uitest::ScreenTest {};

// The list of pages is read twice because its content depends on the moment: it is an empty array
// on a new controller and holds the two descriptions once the screen is presented.
TEST_F(InviteStubTest, TheInvitationPageKeepsItsTwoPagesAndBuildsNothing)
{
    auto invite = std::make_shared<LumoCirclesInviteViewController>();
    EXPECT_EQ(invite->viewControllerConfigs(), Json::array());
    present(invite);
    EXPECT_EQ(invite->view()->backgroundColor(), graphics::Color::white());
    EXPECT_EQ(invite->viewControllerConfigs(),
        Json::array({{{"ClassName", "LumoCirclesFriendViewController"}, {"Name", "好友"}, {"PageCode", "FUN_CONFIG_COMMUNITY_FRIENDS"}},
            {{"ClassName", "LumoCirclesColleaguesViewController"}, {"Name", "同事"},
                {"PageCode", "FUN_CONFIG_COMMUNITY_COLLEAGUES"}}}));
    EXPECT_TRUE(invite->childViewControllers().empty());
    EXPECT_TRUE(invite->view()->subviews().empty());
}

// The wait before the checks gives a request started during presentation time to reach the service
// log, so an empty log means that none was sent.
TEST_F(InviteStubTest, TheColleaguesListLoadsNothing)
{
    auto colleagues = std::make_shared<LumoCirclesColleaguesViewController>();
    present(colleagues);
    kit::testing::settle();
    EXPECT_TRUE(service.requests().empty());
    EXPECT_EQ(colleagues->tableView()->numberOfRows(0), 0);
}

} // namespace
