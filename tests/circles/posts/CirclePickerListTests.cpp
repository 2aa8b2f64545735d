// The full-screen circle list: the user's circles in pages of 10 titled "选择圈子", the chosen
// circle marked, the starting choice taken from the remembered circle only when it is named,
// and a tap moving the mark and telling the delegate without closing or storing anything.
#include "tests/circles/posts/PostingTest.h"

#include "circles/posts/LumoCirclesGroupView.h"
#include "circles/posts/LumoCirclesSelectGtorpCell.h"
#include "circles/posts/LumoCirclesSelectedGroupViewController.h"

#include "app/helpers/LumoBundleImage.h"

#include "ui/pagers/LumoPageFactory.h"
#include "platform/graphics/Font.h"
#include "platform/kit/testing/Driver.h"

namespace postingtest {
namespace driver = kit::testing;
namespace {

// Records what the list tells its delegate. Each call adds one entry to both vectors, so the same
// index in `chosen` and `screens` belongs to the same tap. With `answers` false the object still
// implements selectGroupWithInfo, so an empty `chosen` shows that the screen heeded
// answersSelectGroupWithInfo rather than that it had nothing to call.
class ChoiceListener : public LumoCirclesSelectedGroupViewControllerDelegate {
public:
    explicit ChoiceListener(bool answers) : answers_(answers) {}
    bool answersSelectGroupWithInfo() const override { return answers_; }
    void selectGroupWithInfo(
        const std::shared_ptr<LumoDiscussGroupInfo>& info, LumoCirclesSelectedGroupViewController& screen) override
    {
        chosen.push_back(info->groupId.integerValue());
        screens.push_back(&screen);
    }
    std::vector<long long> chosen;
    // Raw pointers, kept only to compare identity with the screen under test; they do not keep a
    // screen alive.
    std::vector<LumoCirclesSelectedGroupViewController*> screens;

private:
    bool answers_;
};

class CirclePickerListTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // Page 1: circles 7 and 8; page 2: circle 9; then none.
        service.on("GET", "community/myAllGroups", [](const testsupport::RecordedRequest& request) {
            // The answer depends on the page asked for, so one handler serves the first load, the
            // further page and the reload. std::stoi throws on text that is not a number, so every
            // request of this list has to carry a numeric page.
            const int page = std::stoi(request.param("page"));
            Json result = page == 1 ? circles() : Json::array();
            if (page == 2)
                result.push_back({{"groupId", 9}, {"name", "新人营"}, {"iconURL", ""}});
            return Reply::json(ok(result));
        });
    }

    // Makes the screen by class name through the factory, shows it and waits for the two circles
    // of page 1. Returns null when the factory gives no screen of this type, so callers assert on
    // the result first. The wait uses EXPECT because ASSERT cannot be used in a function that
    // returns a value; after a timeout the list is therefore still returned, with the failure
    // recorded.
    std::shared_ptr<LumoCirclesSelectedGroupViewController> open()
    {
        auto list = std::dynamic_pointer_cast<LumoCirclesSelectedGroupViewController>(
            LumoPageFactory::screenWithClassName("LumoCirclesSelectedGroupViewController"));
        if (!list)
            return nullptr;
        // Held in a member so that a test can look at the navigation stack later; another open()
        // replaces it.
        navigation_ = present(list, {320, 568});
        EXPECT_TRUE(runUntil([&] {
            driver::settle();
            return list->circles().size() == 2;
        }, 10));
        return list;
    }

    // The marks of the rows shown, in order: true for the chosen one.
    static std::vector<bool> marks()
    {
        std::vector<bool> shown;
        for (auto* cell : driver::findAllOf<LumoCirclesSelectGtorpCell>()) {
            // The picture is derived from isChosen() and then compared with the one on show, so a
            // cell whose flag and picture disagree fails here, and callers may rely on the
            // returned flags alone.
            const char* name = cell->isChosen() ? LumoCirclesSelectGtorpCell::kChosenMarkImageName
                                                : LumoCirclesSelectGtorpCell::kMarkImageName;
            EXPECT_TRUE(cell->markImageView()->image().samePixels(LumoBundleImage::named(name)));
            shown.push_back(cell->isChosen());
        }
        return shown;
    }

    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

TEST_F(CirclePickerListTest, StartsWithTheRememberedCircleOnlyWhenItIsNamed)
{
    struct Case {
        const char* label;
        foundation::Value::Dictionary remembered;
        std::vector<bool> marks;
    };
    // A mark needs both an id and a name. Id 8 with a name marks the second row, giving {false,
    // true}; the same id without a name, or a name without an id, marks nothing.
    const Case cases[] = {
        {"nothing remembered", {}, {false, false}},
        {"the strip's choice (no name)",
            {{"id", foundation::Value(foundation::Number(8))}, {"publishType", foundation::Value(foundation::Number(1))}},
            {false, false}},
        {"a named choice",
            {{"id", foundation::Value(foundation::Number(8))}, {"name", foundation::Value(foundation::Text("全平台"))}},
            {false, true}},
        {"a name without an id", {{"name", foundation::Value(foundation::Text("读书会"))}}, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The defaults outlive a round, so the key is removed first. The first case stores nothing
        // and depends on this; the others would otherwise start from the previous case's circle.
        LumoUserDefaults::removeObjectForKey(LumoUserDefaults::kCirclePostGroup);
        if (!c.remembered.empty())
            LumoUserDefaults::setDictionary(c.remembered, LumoUserDefaults::kCirclePostGroup);
        auto list = open();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(marks(), c.marks);
    }
}

TEST_F(CirclePickerListTest, RowsAndPagesOfTheUsersCircles)
{
    auto list = open();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isKindOf<RefreshTableViewController>());
    EXPECT_EQ(list->title(), "选择圈子");
    EXPECT_FALSE(list->showsPullToRefresh());
    EXPECT_FALSE(list->showsPushToRefresh());
    const auto request = service.last("community/myAllGroups");
    EXPECT_EQ(request.param("page"), "1");
    EXPECT_EQ(request.param("pageSize"), "10");
    EXPECT_DOUBLE_EQ(list->tableView()->rectForRow({0, 1}).height(), 44);

    auto cells = driver::findAllOf<LumoCirclesSelectGtorpCell>();
    // Asserted, not expected, because cells[1] is read next and would be out of range with fewer
    // rows.
    ASSERT_EQ(cells.size(), 2u);
    const LumoCirclesSelectGtorpCell& row = *cells[1];
    EXPECT_EQ(row.nameLabel()->text(), "全平台");
    EXPECT_EQ(row.nameLabel()->font().pointSize(), 16);
    EXPECT_EQ(row.nameLabel()->textColor(), graphics::Color::rgb(51, 51, 51));
    const kit::Rect mark = row.markImageView()->frame();
    EXPECT_DOUBLE_EQ(mark.x(), 15);
    EXPECT_GT(mark.width(), 0);
    // Compared with the content view's own height instead of a fixed number, so the check is about
    // centring, not about the row height tested above.
    EXPECT_DOUBLE_EQ(mark.midY(), row.contentView()->bounds().height() / 2);
    EXPECT_DOUBLE_EQ(row.nameLabel()->frame().x(), mark.maxX() + 15);

    // A further page appends; page 1 again replaces.
    list->reloadTableViewDataSourceIsLoadMore(true);
    // Two circles of page 1 plus one of page 2 make three; a load that replaced the rows would
    // leave one.
    ASSERT_TRUE(runUntil([&] { return list->circles().size() == 3; }, 10));
    EXPECT_EQ(service.last("community/myAllGroups").param("page"), "2");
    EXPECT_EQ(service.last("community/myAllGroups").param("pageSize"), "10");
    // False asks for page 1 again. Going from three back to two shows that the rows were replaced;
    // appending would have given five.
    list->reloadTableViewDataSourceIsLoadMore(false);
    ASSERT_TRUE(runUntil([&] { return list->circles().size() == 2; }, 10));
}

TEST_F(CirclePickerListTest, ATapMovesTheMarkAndTellsTheDelegateOnly)
{
    // Stored once for both rounds. If the tap of the first round wrote circle 8 to the defaults,
    // the second round would open with the second row marked and fail its first check of the
    // marks.
    LumoUserDefaults::setDictionary({{"id", foundation::Value(foundation::Number(7))},
                                        {"name", foundation::Value(foundation::Text("读书会"))}},
        LumoUserDefaults::kCirclePostGroup);
    for (const bool answers : {true, false}) {
        SCOPED_TRACE(answers ? "answering delegate" : "silent delegate");
        auto list = open();
        ASSERT_NE(list, nullptr);
        auto listener = std::make_shared<ChoiceListener>(answers);
        list->setDelegate(listener);
        EXPECT_EQ(marks(), (std::vector<bool>{true, false}));

        auto cells = driver::findAllOf<LumoCirclesSelectGtorpCell>();
        ASSERT_EQ(cells.size(), 2u);
        ASSERT_TRUE(driver::tap(*cells[1]));
        driver::settle();
        // The choice and the mark move in both rounds, whatever the delegate answers; only the
        // call to the delegate depends on it.
        EXPECT_EQ(list->defaultGroupId.integerValue(), 8);
        EXPECT_EQ(marks(), (std::vector<bool>{false, true}));
        EXPECT_EQ(listener->chosen, answers ? std::vector<long long>{8} : std::vector<long long>{});
        // With the silent delegate `screens` is empty, and front() on an empty vector is
        // undefined, so the screen is compared only when a call is expected.
        if (answers) {
            EXPECT_EQ(listener->screens.front(), list.get());
        }
        EXPECT_EQ(navigation_->viewControllers().back(), list) << "the screen stays";
        EXPECT_EQ(LumoCirclesGroupView::rememberedCircleId().integerValue(), 7) << "nothing is stored";
    }
}

} // namespace
} // namespace postingtest
