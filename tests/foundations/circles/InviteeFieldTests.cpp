// The invitee field: its "@name" labels along one sideways-scrolling line, the add button under
// them, and the question that removes every mentioned colleague.
#include "foundations/circles/LumoInviteeUserView.h"

#include "app/session/LumoCreatorInfo.h"
#include "tests/ui/ScreenTest.h"

#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/overlays/AlertController.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace driver = kit::testing;

namespace {

using InviteeMembers = LumoInviteeUserView::Members;

// The invitee panel is shown on a 320 x 568 screen, then driven by taps and alert buttons while
// its labels, frames and ids are read back. A test builds a shared member list here, passes it to
// the fixture's showPanel, and the panel reports to an InviteeOwner that records what it hears.
// The list is shared between test, panel and owner, so clearing it in one place shows in the
// others. Frames are read after the driver has settled, because they depend on layout.
std::shared_ptr<InviteeMembers> inviteeList(const std::vector<std::pair<long long, std::string>>& people)
{
    auto list = std::make_shared<InviteeMembers>();
    for (const auto& [id, nickName] : people)
        list->push_back(LumoCreatorInfo::creatorInfoWithDictionary({{"userId", id}, {"nickName", nickName}}));
    return list;
}

// Stands in for the editor that owns the list, counting add requests and noting how long the list
// was at each removal. The parameters say "class LumoInviteeUserView" because the method of that
// name hides the type inside this class.
class InviteeOwner : public LumoInviteeUserViewDelegate {
public:
    void LumoInviteeAddUserView(class LumoInviteeUserView&) override { ++adds; }
    void LumoInviteeUserView(class LumoInviteeUserView&, const std::shared_ptr<InviteeMembers>& infos) override
    {
        // The size is taken before the clear. The list is shared, so a later look would find it
        // empty and could not show what was handed over.
        removedSizes.push_back(infos->size());
        infos->clear(); // as the editor does with its own list
    }
    int adds = 0;
    std::vector<std::size_t> removedSizes;
};

class InviteeFieldTest : public uitest::ScreenTest {
protected:
    // Puts a new panel on a new screen and returns it laid out. A null list is allowed, and the
    // width can be narrowed to force the labels past the panel's edge.
    std::shared_ptr<LumoInviteeUserView> showPanel(std::shared_ptr<InviteeMembers> invitees, double width = 320)
    {
        auto screen = std::make_shared<kit::ViewController>();
        present(screen, {320, 568});
        auto panel = LumoInviteeUserView::initWithSize({width, 170}, std::move(invitees));
        panel->setDelegate(inviteeOwner);
        screen->view()->addSubview(panel);
        driver::settle();
        return panel;
    }

    // Returns the label texts in labelArray order. A blanked label stays in the result as an empty
    // string, which tells it apart from a label that was taken away.
    static std::vector<std::string> texts(const LumoInviteeUserView& panel)
    {
        std::vector<std::string> out;
        for (const auto& label : panel.labelArray())
            out.push_back(label->text());
        return out;
    }

    std::shared_ptr<InviteeOwner> inviteeOwner = std::make_shared<InviteeOwner>();
};

TEST_F(InviteeFieldTest, NamesLieOnOneScrollingLineWithTheAddButtonUnderThem)
{
    // The long third name makes the line wider than the 200 point panel, which the scrolling check
    // below depends on.
    auto list = inviteeList({{1, "张三"}, {2, "Alice"}, {3, "安全员王五六七八九十"}});
    auto panel = showPanel(list, 200);
    EXPECT_EQ(panel->invitees(), list) << "the inviteeOwner's own list";
    // The label text is "@", the nickname and a trailing space, so a comparison without the space
    // would fail.
    EXPECT_THAT(texts(*panel), ElementsAre("@张三 ", "@Alice ", "@安全员王五六七八九十 "));
    ASSERT_EQ(panel->labelArray().size(), 3u);
    EXPECT_EQ(panel->inviteeLabel(), panel->labelArray().back());
    EXPECT_EQ(panel->inviteeIds().size(), 3u);
    EXPECT_EQ(panel->inviteeIds()[1].integerValue(), 2);

    const auto& labels = panel->labelArray();
    EXPECT_EQ(labels[0]->frame().minX(), 10);
    for (std::size_t i = 1; i < labels.size(); ++i) {
        // Labels follow one another with 8 points between them, starting from x = 10. The same 8
        // points close the line in the content width below.
        EXPECT_EQ(labels[i]->frame().minX(), labels[i - 1]->frame().maxX() + 8);
        EXPECT_EQ(labels[i]->frame().minY(), 0) << "no second row";
    }
    EXPECT_EQ(labels[0]->textColor(), graphics::Color::rgb(27, 139, 223));
    const auto& strip = *panel->scrollView();
    EXPECT_EQ(strip.frame(), kit::Rect(0, 10, 200, labels.back()->frame().height()));
    EXPECT_EQ(strip.contentSize().width, labels.back()->frame().maxX() + 8);
    EXPECT_GT(strip.contentSize().width, 200) << "wider than the panel: the strip scrolls";
    // The button hangs 20 points under the strip, and the strip's height comes from its labels, so
    // the button's place depends on them.
    EXPECT_EQ(panel->inviteButton()->frame(), kit::Rect(10, strip.frame().maxY() + 20, 90, 32));
    EXPECT_EQ(panel->layer().borderWidth(), 0.5);

    ASSERT_TRUE(driver::tap(*panel->inviteButton()));
    EXPECT_EQ(inviteeOwner->adds, 1);
}

TEST_F(InviteeFieldTest, AnEmptyPanelShowsOnlyTheAddButtonAndIgnoresTapsOnTheStrip)
{
    // A null list and an empty one must give the same panel.
    for (auto list : {std::shared_ptr<InviteeMembers>(), inviteeList({})}) {
        auto panel = showPanel(list);
        EXPECT_THAT(panel->labelArray(), IsEmpty());
        // With no labels the strip has no height: its top at 10 plus the gap of 20 puts the button
        // at y = 30.
        EXPECT_EQ(panel->inviteButton()->frame(), kit::Rect(10, 30, 90, 32));
        // The point is just below the strip's top at y = 10, where labels would lie, and clear of
        // the button, which covers x 10 to 100 from y = 30 down.
        driver::tap(*panel, {160, 12});
        EXPECT_EQ(driver::alert(), nullptr);
    }
}

TEST_F(InviteeFieldTest, ConfirmingTheRemovalBlanksTheLabelsAndHandsOverTheListCancelLeavesAll)
{
    auto list = inviteeList({{1, "张三"}, {2, "Alice"}});
    auto panel = showPanel(list);

    // Tapping one label raises the question for the whole list. This round taps the first label
    // and the next round the second, with the same alert.
    ASSERT_TRUE(driver::tap(*panel->labelArray()[0]));
    ASSERT_NE(driver::alert(), nullptr);
    EXPECT_EQ(driver::alert()->title(), "是否删除@成员");
    EXPECT_EQ(driver::alert()->message(), "");
    ASSERT_EQ(driver::alert()->actions().size(), 2u);
    EXPECT_EQ(driver::alert()->actions()[0].title, "确定");
    ASSERT_TRUE(driver::pressAlertButton("取消"));
    EXPECT_THAT(texts(*panel), ElementsAre("@张三 ", "@Alice ")) << "取消 changes nothing";
    EXPECT_EQ(panel->inviteeIds().size(), 2u);
    EXPECT_EQ(list->size(), 2u);

    // Kept from before the removal, to show that the button does not move up once the names are
    // gone.
    const kit::Rect button = panel->inviteButton()->frame();
    ASSERT_TRUE(driver::tap(*panel->labelArray()[1]));
    ASSERT_TRUE(driver::pressAlertButton("确定"));
    EXPECT_THAT(inviteeOwner->removedSizes, ElementsAre(2u)) << "the list as it stood";
    // Both labels are blanked although only the second was tapped. They stay in the array and in
    // the strip.
    EXPECT_THAT(texts(*panel), ElementsAre("", ""));
    EXPECT_EQ(panel->labelArray()[0]->superview(), panel->scrollView().get()) << "blank labels stay";
    EXPECT_THAT(panel->inviteeIds(), IsEmpty());
    EXPECT_EQ(panel->inviteButton()->frame(), button);
}

TEST_F(InviteeFieldTest, FillingAnEmptyPanelLaysTheLabelsAndMovesTheButton)
{
    // Starting from a null list puts the button at its highest place, so the later checks show
    // that setInvitees lays the panel out again.
    auto panel = showPanel(nullptr);
    auto list = inviteeList({{4, "李四"}, {5, "bob"}});
    panel->setInvitees(list);
    driver::settle();
    EXPECT_THAT(texts(*panel), ElementsAre("@李四 ", "@bob "));
    EXPECT_EQ(panel->labelArray()[0]->frame().minX(), 10);
    EXPECT_EQ(panel->inviteButton()->frame().minY(), panel->scrollView()->frame().maxY() + 20);
    EXPECT_GT(panel->scrollView()->frame().height(), 0);

    // The removal blanks these labels too.
    ASSERT_TRUE(driver::tap(*panel->labelArray()[0]));
    ASSERT_TRUE(driver::pressAlertButton("确定"));
    EXPECT_THAT(texts(*panel), ElementsAre("", ""));

    panel->setInvitees(inviteeList({}));
    // An empty list set from outside takes the labels out of the strip, whereas a confirmed
    // removal only blanks them. The strip may still hold other views, so the check looks for
    // labels and not for an empty strip.
    EXPECT_TRUE(panel->scrollView()->subviews().empty() ||
        std::none_of(panel->scrollView()->subviews().begin(), panel->scrollView()->subviews().end(),
            [](const auto& view) { return dynamic_cast<kit::Label*>(view.get()) != nullptr; }));
}

} // namespace
