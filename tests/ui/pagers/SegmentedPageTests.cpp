// The segmented page container and the full-width segmented pager, with pages of the tests' own
// registered by name.
#include "ui/controls/LumoRedPointNotifications.h"
#include "ui/lists/LumoTableViewPage.h"
#include "ui/pagers/LumoPageFactory.h"
#include "ui/pagers/LumoPlatButton.h"
#include "ui/pagers/LumoPlatSegmentedControl.h"
#include "ui/pagers/LumoSegmentedPageViewController.h"
#include "ui/pagers/LumoSegmentedViewController.h"
#include "ui/pagers/LumoWorkbenchSearchPage.h"

#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoModuleConfig.h"
#include "app/config/LumoModulePageConfig.h"

#include "storage/LumoCacheDatabase.h"
#include "storage/LumoPushRecord.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/Button.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/kit/text/TextField.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

using namespace kit::testing;
using foundation::Json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Page codes that push records can carry.
constexpr const char* kCoursePage = "MODEL_CONFIG_COMPANY_JOB_PAGE";
constexpr const char* kTaskPage = "FUN_STUDY_COURSE_PAGE_SHOTCUT_LM";
constexpr const char* kExamPage = "FUN_STUDY_COURSE_PAGE_SHOTCUT_ZT";

// A list page with a table.
class PagesTablePage : public kit::ViewController, public foundation::Object, public LumoTableViewPage {
    LUMO_OBJECT(PagesTablePage)
public:
    void loadView() override
    {
        kit::ViewController::loadView();
        table_ = std::make_shared<kit::TableView>(view()->bounds(), kit::TableViewStyle::Plain);
        view()->addSubview(table_);
    }
    kit::TableView* pageTableView() const override { return table_.get(); }

private:
    std::shared_ptr<kit::TableView> table_;
};

// The workbench lists' base as the workbench registers it, and a list derived from it.
class PagesWorkbenchSearch : public kit::ViewController, public foundation::Object, public LumoWorkbenchSearchPage {
    // The name in the registry is given apart from the C++ name: looking up
    // "LumoBaseWorkbenchSearchViewController" finds this class, and PagesReceivedList names it as
    // its base in turn.
    LUMO_OBJECT_NAMED(PagesWorkbenchSearch, "LumoBaseWorkbenchSearchViewController")
public:
    void setBaseSegmentedControllerDictionary(const Json& value) override { dictionary = value; }
    void setDelegate(const std::weak_ptr<LumoBaseWorkbenchSearchViewControllerDelegate>& value) override
    {
        delegate = value;
    }
    void setTableViewHeight(double value) override { height = value; }

    Json dictionary;
    // Weak, because the container owns its pages; a strong pointer back would keep both alive.
    std::weak_ptr<LumoBaseWorkbenchSearchViewControllerDelegate> delegate;
    double height = 0;
};

class PagesReceivedList : public PagesWorkbenchSearch {
    LUMO_OBJECT_WITH_BASE(PagesReceivedList, "PagesReceivedList", PagesWorkbenchSearch)
};

// A module screen as the feature subsystems write them: pages given in the constructor, its own
// reaction to a page change added to the base's.
class StudyModule : public LumoSegmentedPageViewController {
    LUMO_OBJECT_WITH_BASE(StudyModule, "PagesStudyModule", LumoSegmentedPageViewController)
public:
    explicit StudyModule(Json configs, bool hidesTabbar = false)
    {
        setViewControllerConfigs(std::move(configs));
        setHidesTabbar(hidesTabbar);
        // Kept apart from `opened`: this block hears taps and the selection made at load, while
        // the override below also hears page changes by swipe.
        setDidClickSegmentrdControl([this](LumoPlatSegmentedControl& control) {
            clicks.push_back(control.selectedSegmentIndex());
        });
    }
    void scrollviewdidScrollToPageIndex(long index, LumoPlatSegmentedControl& control) override
    {
        opened.push_back(index);
        // The base has to be called as well, or its own reaction to the page change would be lost.
        LumoSegmentedPageViewController::scrollviewdidScrollToPageIndex(index, control);
    }
    std::vector<long> opened;
    std::vector<long> clicks;
};

// The class of the second page can be changed to put a workbench list between two table pages.
// Names and page codes stay the same, which the red point tests rely on.
Json threePages(const char* secondClass = "PagesTablePage")
{
    return Json::array({LumoPageFactory::pageConfig("PagesTablePage", "课程", kCoursePage),
        LumoPageFactory::pageConfig(secondClass, "任务", kTaskPage),
        LumoPageFactory::pageConfig("PagesTablePage", "考试", kExamPage)});
}

class SegmentedPageTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        foundation::registerClasses<PagesTablePage, PagesWorkbenchSearch, PagesReceivedList>();
        // The database has to exist before a test stores or queries records.
        LumoCacheDatabase::shareInstance().createDB();
        configurePages();
        auto& center = foundation::NotificationCenter::defaultCenter();
        // Both notifications go into one list in the order of posting, so a test can check their
        // order and their number.
        for (const char* name : {LumoRedPointNotifications::NotificationRemoveSegmentVCRedPoint,
                 LumoRedPointNotifications::NotificationRemoveRedPoint})
            center.addObserver(name, [this](const foundation::Notification& note) {
                posted.push_back({note.name, note.object.value()});
            });
    }

    // The module configuration knows the three pages, so their segments follow the notifications.
    static void configurePages()
    {
        // One module holds the three pages, whose names just repeat their codes. The configuration
        // is shared by the whole process, so it is set anew before each test and does not depend
        // on what an earlier one left there.
        auto module = std::make_shared<LumoModuleConfig>();
        for (const char* code : {kCoursePage, kTaskPage, kExamPage}) {
            auto page = std::make_shared<LumoModulePageConfig>();
            page->pageCode = code;
            page->name = code;
            module->modulePageConfgs.push_back(page);
        }
        auto app = std::make_shared<LumoAppConfig>();
        app->moduleConfigs = {module};
        LumoConfig::sharedConfig().setAppConfig(app);
    }

    static void storeRecord(const std::string& pageCode, const std::string& objId)
    {
        // objType carries the page code and ties the record to a segment; objId tells records of
        // one kind apart. The tests store records before showing the screen, so that the red
        // points are there from the start.
        LumoPushRecord record;
        record.objType = pageCode;
        record.objId = objId;
        LumoCacheDatabase::shareInstance().insertCacheDBDateWithTableName(
            LumoCacheDatabase::kDateBaseApplePushLiseName, record);
    }

    static std::vector<std::string> storedKinds()
    {
        // One entry for each record in query order, so two records of a kind appear twice.
        std::vector<std::string> kinds;
        const auto records = LumoCacheDatabase::shareInstance().queryCacheDBAllData().value();
        for (const auto& record : records)
            kinds.push_back(record.objType.str());
        return kinds;
    }

    static Json firstRecordMessage(const std::string& pageCode)
    {
        // The message the screen is expected to post for a page. It has to be read before that
        // page opens, because opening deletes its records. The database's own order decides which
        // record is first, and a code without records gives null.
        const auto records = LumoCacheDatabase::shareInstance().queryCacheDBAllData().value();
        for (const auto& record : records)
            if (record.objType.str() == pageCode)
                return {{"objType", pageCode}, {"objId", record.objId}};
        return nullptr;
    }

    std::shared_ptr<kit::NavigationController> showModule(
        const std::shared_ptr<kit::ViewController>& module, kit::Size screen = {320, 568})
    {
        // The empty root gives the screen something to pop back to, so one controller is left
        // after going back.
        auto navigation = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
        show(navigation, screen);
        navigation->pushViewController(module, false);
        settle();
        return navigation;
    }

    static bool hasRedPoint(const LumoPlatSegmentedControl& control, std::size_t index)
    {
        // A red point is there when the button has a view for it. An index past the buttons throws
        // from at().
        return control.platButtons().at(index)->redPointView() != nullptr;
    }

    struct Posted {
        std::string name;
        Json object;
        // Compares name and message together. googletest finds PrintTo below by argument lookup
        // and uses it to print a mismatch readably.
        bool operator==(const Posted&) const = default;
        friend void PrintTo(const Posted& p, std::ostream* os) { *os << p.name << " " << p.object.dump(); }
    };
    std::vector<Posted> posted;
};


// --- Segmented page container ----------------------------------------------------------------

TEST_F(SegmentedPageTest, PagesFillTheScreenBelowTheBars)
{
    struct Case {
        kit::Size screen;
        bool hidesTabbar;
        const char* secondClass;
        double height;
    };
    // 113 is the 64 of the navigation bar above plus 49 for the tab bar below: 568 - 113 = 455.
    // With the tab bar hidden just the 64 goes, which leaves 504.
    const Case cases[] = {
        {{320, 568}, false, "PagesTablePage", 568 - 113},
        {{320, 568}, true, "PagesTablePage", 568 - 64},
        {{375, 667}, false, "PagesTablePage", 667 - 113},
        // A workbench search page: 64 shorter whatever hidesTabbar says.
        {{320, 568}, false, "PagesReceivedList", 568 - 64},
        {{375, 667}, false, "PagesReceivedList", 667 - 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.secondClass) + " on " + std::to_string(c.screen.height));
        auto module = std::make_shared<StudyModule>(threePages(c.secondClass), c.hidesTabbar);
        showModule(module, c.screen);

        const auto& pager = *module->scrollView();
        EXPECT_EQ(pager.frame(), kit::Rect(0, 0, c.screen.width, c.height));
        EXPECT_EQ(pager.contentSize(), kit::Size(3 * c.screen.width, c.height));
        EXPECT_TRUE(pager.isPagingEnabled());
        ASSERT_EQ(module->viewControllers().size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(module->viewControllers()[i]->view()->frame().x(), double(i) * c.screen.width);
        // Expected from hidesTabbar and not from `height`: with the workbench list on the 568 high
        // screen the pager is 504, but the first page's table stays at 455, since it was laid out
        // before the second page raised the height.
        EXPECT_EQ(LumoPageFactory::tableViewOf(*module->viewControllers()[0])->frame().height(),
            c.screen.height - (c.hidesTabbar ? 64 : 113))
            << "a page placed before the workbench page keeps the height of its moment";
        EXPECT_EQ(module->view()->frame().y(), 64) << "below the navigation bar";
    }
}

// Pushed with the tab bar hidden (the screen itself or one below it in the stack asks for it),
// the pages reach the bottom of the screen: no empty strip is left where the tab bar would be.
TEST_F(SegmentedPageTest, PagesPushedWithoutTheTabBarReachTheBottom)
{
    struct Case {
        const char* name;
        bool moduleHides;
        bool belowHides;
    } cases[] = {
        {"the screen hides the tab bar", true, false},
        {"a screen below hides it", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto below = std::make_shared<kit::ViewController>();
        below->setHidesBottomBarWhenPushed(c.belowHides);
        auto navigation = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
        show(navigation, {375, 667});
        navigation->pushViewController(below, false);
        auto module = std::make_shared<StudyModule>(threePages());
        // Set before the push it speaks of. The module's own hidesTabbar stays false here, so the
        // full height has to come from the state of the stack.
        module->setHidesBottomBarWhenPushed(c.moduleHides);
        navigation->pushViewController(module, false);
        settle();
        EXPECT_EQ(module->scrollView()->frame(), kit::Rect(0, 0, 375, 667 - 64));
        EXPECT_EQ(LumoPageFactory::tableViewOf(*module->viewControllers()[0])->frame().height(), 667 - 64);
    }
}

TEST_F(SegmentedPageTest, TitleControlOfThreePages)
{
    auto module = std::make_shared<StudyModule>(threePages());
    showModule(module);

    const auto& control = module->segmentedControl();
    EXPECT_EQ(module->navigationItem().titleView(), control);
    // Three segments of 70 make the 210; the width of 80 set below makes 240.
    EXPECT_EQ(control->frame().size, kit::Size(210, 40));
    EXPECT_THAT(control->segmentedItems(), ElementsAre("课程", "任务", "考试"));
    EXPECT_THAT(control->pageCodes(), ElementsAre(kCoursePage, kTaskPage, kExamPage));
    EXPECT_EQ(control->selectedSegmentIndex(), 0);
    EXPECT_EQ(module->currentViewController(), module->viewControllers()[0]);

    auto wide = std::make_shared<StudyModule>(threePages());
    // Set before the screen is shown, so that it is used when the control is built.
    wide->setSegmentedControlWidth(80);
    showModule(wide);
    EXPECT_EQ(wide->segmentedControl()->frame().size, kit::Size(240, 40));
}

TEST_F(SegmentedPageTest, OnePageShowsItsNameAsTitle)
{
    auto module = std::make_shared<StudyModule>(
        Json::array({LumoPageFactory::pageConfig("PagesTablePage", "我的收藏", kCoursePage)}));
    showModule(module);
    // With a single page there is nothing to switch, so the control is not put in the title and
    // the page's name stands there.
    EXPECT_EQ(module->navigationItem().titleView(), nullptr);
    EXPECT_EQ(module->navigationItem().title(), "我的收藏");
}

TEST_F(SegmentedPageTest, UnusableConfigurationsAreLeftOut)
{
    // The second record names an unregistered class, the third has no page code and the fourth no
    // name. Each of these lacks one thing and is dropped, which leaves the first and the last.
    Json configs = Json::array({LumoPageFactory::pageConfig("PagesTablePage", "课程", kCoursePage),
        LumoPageFactory::pageConfig("NoSuchClass", "丢失", kTaskPage),
        Json{{"ClassName", "PagesTablePage"}, {"Name", "无代码"}},
        Json{{"ClassName", "PagesTablePage"}, {"PageCode", kTaskPage}},
        LumoPageFactory::pageConfig("PagesTablePage", "考试", kExamPage)});
    auto module = std::make_shared<StudyModule>(std::move(configs));
    showModule(module);
    EXPECT_THAT(module->segmentedItems(), ElementsAre("课程", "考试"));
    // Codes and names must be dropped together, or a segment would follow the red point of another
    // page.
    EXPECT_THAT(module->pageCodes(), ElementsAre(kCoursePage, kExamPage));
    EXPECT_EQ(module->viewControllers().size(), 2u);
    EXPECT_EQ(module->scrollView()->contentSize().width, 640);

    // With nothing usable the control still exists and has no segments.
    auto empty = std::make_shared<StudyModule>(Json::array({LumoPageFactory::pageConfig("NoSuchClass", "X", "Y")}));
    showModule(empty);
    EXPECT_FALSE(empty->currentViewController());
    EXPECT_EQ(empty->segmentedControl()->numberOfSegments(), 0u);
}

TEST_F(SegmentedPageTest, WorkbenchSearchPageGetsDictionaryDelegateAndHeight)
{
    auto module = std::make_shared<StudyModule>(threePages("PagesReceivedList"));
    const Json dictionary{{"workbenchType", 2}, {"sentCellClassName", "SentCell"}};
    // The dictionary and both callbacks are set before the screen is shown, since the pages get
    // theirs while it loads.
    module->setSegmentedControllerDictionary(dictionary);
    std::vector<std::string> heard;
    module->setPassData([&](kit::Button* button, const Json& data) {
        heard.push_back("button " + std::to_string(button->tag()) + " " + data.dump());
    });
    module->setTextSignal([&](const std::string& text, const Json& extra) {
        heard.push_back("text " + text + " " + extra.dump());
    });
    showModule(module);

    auto& list = dynamic_cast<PagesReceivedList&>(*module->viewControllers()[1]);
    EXPECT_EQ(list.dictionary, dictionary);
    EXPECT_EQ(list.height, 568 - 64);
    auto delegate = list.delegate.lock();
    // Cast to the interface first, because the base part of an object can lie at another address
    // than the object itself; equal pointers then mean the delegate is the container.
    ASSERT_EQ(delegate.get(), static_cast<LumoBaseWorkbenchSearchViewControllerDelegate*>(module.get()));

    // A filter tap ends editing in the container before it is passed on.
    auto field = std::make_shared<kit::TextField>(kit::Rect(0, 0, 100, 30));
    list.view()->addSubview(field);
    // The field sits inside the page's view, so ending editing in the container has to reach its
    // subviews.
    field->becomeFirstResponder();
    auto button = std::make_shared<kit::Button>();
    button->setTag(3);
    ASSERT_TRUE(delegate->answersSelectButton());
    delegate->selectButton(button.get(), Json{{"state", 1}});
    EXPECT_FALSE(field->isFirstResponder());
    // Called without extra data, which arrives as JSON null and so is written as "null" below.
    delegate->textSignalForText("门店");
    EXPECT_THAT(heard, ElementsAre("button 3 {\"state\":1}", "text 门店 null"));

    // Pages that are not workbench lists get nothing.
    EXPECT_FALSE(dynamic_cast<LumoWorkbenchSearchPage*>(module->viewControllers()[0].get()));
}

TEST_F(SegmentedPageTest, OpeningAPageClearsItsRedPointOnce)
{
    // Two records of the task page with one of the exam page between them: opening the task page
    // must delete both of its own and leave the other.
    storeRecord(kTaskPage, "7");
    storeRecord(kExamPage, "9");
    storeRecord(kTaskPage, "8");
    const Json message = firstRecordMessage(kTaskPage);
    auto module = std::make_shared<StudyModule>(threePages());
    showModule(module);
    const auto& control = *module->segmentedControl();
    ASSERT_TRUE(hasRedPoint(control, 1));
    EXPECT_THAT(posted, IsEmpty()) << "the first page has no record";

    ASSERT_TRUE(tapText("任务"));
    EXPECT_EQ(module->currentViewController(), module->viewControllers()[1]);
    EXPECT_THAT(storedKinds(), ElementsAre(kExamPage)) << "every record of the kind";
    // Two deleted records still give one pair of notifications, both with the first record's
    // message.
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0], (Posted{LumoRedPointNotifications::NotificationRemoveSegmentVCRedPoint, message}));
    EXPECT_EQ(posted[1], (Posted{LumoRedPointNotifications::NotificationRemoveRedPoint, message}));
    EXPECT_FALSE(hasRedPoint(control, 1));
    EXPECT_TRUE(hasRedPoint(control, 2));

    // Leaves the page and comes back to it; its records are gone, so there is nothing left to
    // announce.
    ASSERT_TRUE(tapText("课程"));
    ASSERT_TRUE(tapText("任务"));
    EXPECT_EQ(posted.size(), 2u) << "opening it again posts nothing";

    // A swipe opens a page the same way.
    const Json exam = firstRecordMessage(kExamPage);
    // From offset 320 the drag to 600 settles on the nearest page, 640.
    dragTo(*module->scrollView(), {600, 0});
    advance(1);
    EXPECT_EQ(module->currentViewController(), module->viewControllers()[2]);
    EXPECT_EQ(control.selectedSegmentIndex(), 2);
    ASSERT_EQ(posted.size(), 4u);
    EXPECT_EQ(posted[2].object, exam);
    EXPECT_THAT(storedKinds(), IsEmpty());
    EXPECT_FALSE(hasRedPoint(control, 2));
}

TEST_F(SegmentedPageTest, FirstPageRedPointIsClearedAtLoad)
{
    storeRecord(kCoursePage, "5");
    // Loading the screen deletes the record, so the expected message is taken before.
    const Json message = firstRecordMessage(kCoursePage);
    auto module = std::make_shared<StudyModule>(threePages());
    showModule(module);
    EXPECT_THAT(storedKinds(), IsEmpty());
    // Opening page 0 at load posts the same pair as a tap does.
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0], (Posted{LumoRedPointNotifications::NotificationRemoveSegmentVCRedPoint, message}));
    EXPECT_FALSE(hasRedPoint(*module->segmentedControl(), 0));
}

TEST_F(SegmentedPageTest, TapsAndSwipesSwitchPages)
{
    auto module = std::make_shared<StudyModule>(threePages());
    showModule(module);
    const auto& pages = module->viewControllers();
    auto& pager = *module->scrollView();
    EXPECT_THAT(module->opened, ElementsAre(0));
    EXPECT_THAT(module->clicks, ElementsAre(0)) << "loading selects page 0 as a tap would";

    ASSERT_TRUE(tapText("考试"));
    advance(1);
    EXPECT_EQ(pager.contentOffset(), kit::Point(640, 0));
    EXPECT_THAT(module->clicks, ElementsAre(0, 2));
    EXPECT_TRUE(LumoPageFactory::tableViewOf(*pages[2])->scrollsToTop());
    EXPECT_FALSE(LumoPageFactory::tableViewOf(*pages[0])->scrollsToTop());

    // Released at 330, the pager settles at 320, which is page 1. The page change is reported
    // through `opened` alone.
    dragTo(pager, {330, 0});
    advance(1);
    EXPECT_EQ(module->currentViewController(), pages[1]);
    EXPECT_THAT(module->opened, ElementsAre(0, 2, 1));
    EXPECT_THAT(module->clicks, ElementsAre(0, 2)) << "swipes call no click block";

    // 300 settles at 320 again. Page 1 is already current, so this container reports nothing,
    // unlike the full-width pager further down.
    dragTo(pager, {300, 0});
    advance(1);
    EXPECT_THAT(module->opened, ElementsAre(0, 2, 1)) << "a swipe back onto the same page changes nothing";

    // Selecting from code opens the page too and adds the last 2 to `opened`.
    module->setSelectedSegmentedControlIndex(2);
    advance(1);
    EXPECT_EQ(module->selectedSegmentedControlIndex(), 2);
    EXPECT_EQ(module->currentViewController(), pages[2]);

    // Past the last page only the pager is asked to scroll.
    module->gotoPageIndex(5);
    advance(1);
    EXPECT_EQ(module->currentViewController(), pages[2]);
    EXPECT_THAT(module->opened, ElementsAre(0, 2, 1, 2));
}

TEST_F(SegmentedPageTest, BackJumpsToTheFirstPageAndPops)
{
    auto module = std::make_shared<StudyModule>(threePages());
    auto navigation = showModule(module);
    module->gotoPageIndex(2);
    advance(1);
    ASSERT_EQ(module->scrollView()->contentOffset(), kit::Point(640, 0));

    auto back = std::make_shared<kit::Button>();
    module->clickBackBarButtonItem(*back);
    // Checked before time advances: the jump is not animated, while the pop needs the second that
    // follows.
    EXPECT_EQ(module->scrollView()->contentOffset(), kit::Point(0, 0)) << "at once";
    advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

// --- Full-width segmented pager --------------------------------------------------------------

class RankingScreen : public LumoSegmentedViewController {
public:
    explicit RankingScreen(Json configs) { setViewControllerConfigs(std::move(configs)); }
    void clickSegmentrdControl(LumoPlatSegmentedControl& control) override
    {
        // Noted before the base switches the page. Taps reach this method, and so do swipes, even
        // one that ends on the page already shown.
        clicks.push_back(control.selectedSegmentIndex());
        LumoSegmentedViewController::clickSegmentrdControl(control);
    }
    std::vector<long> clicks;
};

TEST_F(SegmentedPageTest, FullWidthPagerLaysOutStripAndPages)
{
    struct Case {
        kit::Size screen;
    };
    for (const Case c : {Case{{320, 568}}, Case{{375, 667}}}) {
        auto screen = std::make_shared<RankingScreen>(threePages());
        showModule(screen, c.screen);
        // Forces the layout pass now, so that the frames below are the final ones.
        screen->view()->layoutIfNeeded();
        EXPECT_EQ(screen->segmentedControl()->frame(), kit::Rect(0, 0, c.screen.width, 44));
        // This pager puts its strip in its own view and not in the navigation bar's title.
        EXPECT_EQ(screen->segmentedControl()->superview(), screen->view().get());
        // The navigation bar takes 64 and the strip 44: 568 gives 460, and 667 gives 559.
        const double height = c.screen.height - 64 - 44;
        EXPECT_EQ(screen->scrollView()->frame(), kit::Rect(0, 44, c.screen.width, height));
        EXPECT_EQ(screen->scrollView()->contentSize(), kit::Size(3 * c.screen.width, height));
        EXPECT_EQ(LumoPageFactory::tableViewOf(*screen->viewControllers()[2])->frame().height(), height);
        EXPECT_EQ(screen->viewControllers()[2]->view()->frame().x(), 2 * c.screen.width);
    }
}

TEST_F(SegmentedPageTest, FullWidthPagerKeepsRedPointsAndReselectsOnSwipes)
{
    // Records for the page opened at load and for one opened later; neither may be deleted by this
    // pager.
    storeRecord(kCoursePage, "1");
    storeRecord(kTaskPage, "2");
    auto screen = std::make_shared<RankingScreen>(threePages());
    showModule(screen);
    const auto& control = *screen->segmentedControl();
    EXPECT_TRUE(hasRedPoint(control, 0));

    ASSERT_TRUE(tapText("任务"));
    advance(1);
    EXPECT_EQ(screen->currentViewController(), screen->viewControllers()[1]);
    EXPECT_THAT(posted, IsEmpty()) << "this pager clears no red point";
    EXPECT_THAT(storedKinds(), ElementsAre(kCoursePage, kTaskPage));
    EXPECT_TRUE(hasRedPoint(control, 1));

    // Drops the selections made so far, so that the one from the swipe stands alone.
    screen->clicks.clear();
    dragTo(*screen->scrollView(), {300, 0});
    advance(1);
    EXPECT_THAT(screen->clicks, ElementsAre(1)) << "a swipe back onto the same page selects it again";

    // 600 is nearest to 640, so the last page opens and the strip follows it.
    dragTo(*screen->scrollView(), {600, 0});
    advance(1);
    EXPECT_EQ(screen->currentViewController(), screen->viewControllers()[2]);
    EXPECT_EQ(control.selectedSegmentIndex(), 2);

    auto back = std::make_shared<kit::Button>();
    screen->clickBackBarButtonItem(*back);
    // No time passes before this check, so the jump back to page 0 is immediate.
    EXPECT_EQ(screen->scrollView()->contentOffset(), kit::Point(0, 0));
}

} // namespace
