// The favourites module, its three lists and the searches within them.
#include "tests/personal/PersonalListsTest.h"

#include "personal/favourites/LumoMyFavoritedModuleViewController.h"
#include "personal/favourites/LumoMyFavoritedSearchViewControllers.h"
#include "personal/favourites/MyFavoritedCirlesViewController.h"
#include "personal/favourites/MyFavoritedCoursesViewController.h"
#include "personal/favourites/MyFavoritedMySpaceViewController.h"

#include "foundations/library/LumoGrassRootsInfomationCell.h"
#include "foundations/library/LumoGrassRootsLibraryInfo.h"
#include "library/LumoGrassRootsSearchViewController.h"

#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "ui/pagers/LumoPageFactory.h"
#include "ui/refresh/LumoPushToRefreshView.h"
#include "ui/refresh/UIScrollViewLumoPushToRefresh.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/NotificationCenter.h"

namespace {

using namespace personaltest;

// The tests build a module configuration, open the module or a single list against a fake service,
// and compare the queries sent with the rows, messages and pages that result. Default answers are
// set before each test, and a test replaces the ones it needs before it triggers a load. Paging is
// driven through reload(), whose last argument asks for a further page, while checkFailures() runs
// the same failure checks on each kind of list. The search tests start from the module's search
// item or from an entry page and follow the text into the request.
constexpr const char* kCoursesPath = "personalCenter/myFavoritedCourses";
constexpr const char* kMaterialsPath = "celebrity/getMaterialCollect";
constexpr const char* kTagsPath = "celebrity/getClassify";
constexpr const char* kTopicsPath = "personalCenter/myFavoritedSubject";
// The codes are taken from the module itself, so the configurations built here use the same
// strings it matches against.
constexpr const char* kCourse = LumoMyFavoritedModuleViewController::kCoursesCode;
constexpr const char* kMaterial = LumoMyFavoritedModuleViewController::kMaterialsCode;
constexpr const char* kTopic = LumoMyFavoritedModuleViewController::kTopicsCode;

Json child(const std::string& code, const std::string& name) { return {{"itemCode", code}, {"itemName", name}}; }

// The module configuration with the favourites function and these children; without children
// given as null, no favourites function at all.
void configure(const std::optional<std::vector<Json>>& children)
{
    Json items = Json::array();
    // Null and an empty vector give different configurations: null leaves the function out
    // altogether, an empty vector keeps it with no children under it.
    if (children)
        items.push_back({{"itemCode", LumoMyFavoritedModuleViewController::kFunctionCode}, {"itemName", "我的收藏"},
            {"subPageItemConfigs", Json(*children)}});
    // The configuration is shared by the process, and the tests set it before they make the
    // module.
    LumoConfig::sharedConfig().setAppConfig(LumoAppConfig::initWithArray(Json::array({{{"moduleCode", "MODEL_CONFIG_MINE"},
        {"moduleName", "我的"},
        {"modulePageConfgs",
            Json::array({{{"pageCode", "MODEL_CONFIG_MINE_PAGE"}, {"pageName", "我的"}, {"modulePageItemConfgs", items}}})}}})));
}

Json courses(int count)
{
    // Ids and titles count from 1, and a count of 0 gives a well formed page without rows.
    Json list = Json::array();
    for (int i = 1; i <= count; ++i)
        list.push_back({{"courseId", i}, {"title", "课程" + std::to_string(i)}});
    return page(list);
}

// Favourite materials `first` to `first + count - 1`, as the service sends them.
Json materials(int count, int first = 1)
{
    Json list = Json::array();
    // The start value keeps the ids of successive pages apart: materials(3, 11) gives 11, 12 and
    // 13, which follow on from the ten of materials(10).
    for (int i = first; i < first + count; ++i)
        list.push_back({{"libraryId", i}, {"title", "资料" + std::to_string(i)}, {"resTypeName", "图片"},
            {"smallIcon", ""}, {"viewNum", "12"}, {"creator", {{"nickName", "小李"}}}});
    return page(list);
}

Json topics(int count)
{
    Json list = Json::array();
    for (int i = 1; i <= count; ++i)
        list.push_back({{"subjectId", i}, {"title", "话题" + std::to_string(i)}, {"content", "内容"}});
    return page(list);
}

class FavouritesTest : public PersonalListsTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because it prepares the service that the answers below are
        // registered with. They let every list load, so a test overrides just the path it is
        // about.
        PersonalListsTest::SetUp();
        service.on("GET", kCoursesPath, Reply::json(courses(2)));
        service.on("GET", kMaterialsPath, Reply::json(materials(1)));
        service.on("GET", kTagsPath, Reply::json(page(Json::array())));
        service.on("GET", kTopicsPath, Reply::json(topics(2)));
    }
    // The module pushed over a plain screen (or as the stack's root), its lists loaded.
    std::shared_ptr<LumoMyFavoritedModuleViewController> openModule(bool pushed = true)
    {
        auto module = std::make_shared<LumoMyFavoritedModuleViewController>();
        if (pushed) {
            // The plain screen underneath makes the module a pushed page. Without it the module is
            // the root of its stack, which changes the height of its lists.
            navigation_ = present(std::make_shared<kit::ViewController>());
            navigation_->pushViewController(module, false);
        } else {
            navigation_ = present(module);
        }
        // Settling first lets the lists start loading, then the spinners are waited for, and the
        // second settling takes in the layout that follows the answers.
        settleAll();
        runUntil([] { return spinners() == 0; }, 10);
        settleAll();
        return module;
    }
};

TEST_F(FavouritesTest, SegmentsFollowTheServersChildren)
{
    struct Case {
        const char* name;
        std::optional<std::vector<Json>> children;
        std::vector<std::string> items;
        std::vector<std::string> codes;
    } cases[] = {
        {"topic, course, material", std::vector<Json>{child(kTopic, "话题"), child(kCourse, "课程"), child(kMaterial, "资料")},
            {"话题", "课程", "资料"}, {kTopic, kCourse, kMaterial}},
        {"an unknown child", std::vector<Json>{child(kCourse, "课程"), child("FUN_MINE_PAGE_MY_COLLECT_VIDEO", "视频"),
                                 child(kTopic, "话题")},
            {"课程", "话题"}, {kCourse, kTopic}},
        {"no children", std::vector<Json>{}, {}, {}},
        {"no function", std::nullopt, {}, {}},
    };
    // Segments keep the order of the children, and a child with an unknown code is left out:
    // course, video, topic gives the two pages course and topic.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        configure(c.children);
        auto module = std::make_shared<LumoMyFavoritedModuleViewController>();
        // Loading the view is enough to build the pages, so nothing needs to be presented.
        module->loadViewIfNeeded();
        // The two cases without children have no titles to compare. They are checked by their
        // empty codes and controllers alone.
        if (c.items.size() > 1)
            EXPECT_EQ(module->segmentedItems(), c.items);
        EXPECT_EQ(module->pageCodes(), c.codes);
        EXPECT_EQ(module->viewControllers().size(), c.codes.size());
    }
}

TEST_F(FavouritesTest, ListsAreShorterAsATabRoot)
{
    configure(std::vector<Json>{child(kCourse, "课程"), child(kMaterial, "资料"), child(kTopic, "话题")});
    for (bool pushed : {true, false}) {
        SCOPED_TRACE(pushed ? "pushed" : "tab root");
        auto module = openModule(pushed);
        ASSERT_EQ(module->viewControllers().size(), 3u);
        for (const auto& list : module->viewControllers()) {
            // The three lists are different classes, and tableViewOf() gets the table from any of
            // them.
            auto* table = LumoPageFactory::tableViewOf(*list);
            ASSERT_TRUE(table);
            // A pushed module leaves 667 - 64 = 603 for the table. As a tab root it gives up
            // another 49, which leaves 554.
            EXPECT_DOUBLE_EQ(UIViewFrame::height(*table), pushed ? 667 - 64 : 667 - 64 - 49);
        }
        // Index 1 is the materials list because the configuration above names it second.
        EXPECT_DOUBLE_EQ(UIViewFrame::y(*LumoPageFactory::tableViewOf(*module->viewControllers()[1])), 0)
            << "the materials start at the top edge";
    }
}

TEST_F(FavouritesTest, EachListSendsItsKeys)
{
    configure(std::vector<Json>{child(kCourse, "课程"), child(kMaterial, "资料"), child(kTopic, "话题")});
    openModule();
    using Query = std::map<std::string, std::string>;
    // Whole maps are compared, so an extra key fails as well as a missing one. The topics query
    // alone carries orgId.
    EXPECT_EQ(apitest::decodedQuery(service.last(kCoursesPath).query),
        (Query{{"userId", "42"}, {"page", "1"}, {"pageSize", "10"}}));
    EXPECT_EQ(apitest::decodedQuery(service.last(kMaterialsPath).query),
        (Query{{"userId", "42"}, {"page", "1"}, {"pageSize", "10"}}));
    EXPECT_EQ(apitest::decodedQuery(service.last(kTopicsPath).query),
        (Query{{"orgId", "9"}, {"userId", "42"}, {"page", "1"}, {"pageSize", "10"}}));
    EXPECT_EQ(service.count(kTagsPath), 1u) << "the materials list asks for the tags";
}

TEST_F(FavouritesTest, EmptyPagesAndFailuresOfTheCourseList)
{
    // Ten rows are a full page at the page size of 10, so asking for a further page makes sense.
    auto list = openList<MyFavoritedCoursesViewController>(kCoursesPath, courses(10));
    auto& table = *list->tableView();
    EXPECT_TRUE(list->isShowTopButton());
    // An empty further page shows a message and leaves the ten rows alone. The page number stays
    // at 1, so the next pull asks for page 2 again.
    reload(*list, kCoursesPath, Reply::json(courses(0)), true);
    EXPECT_THAT(messages(), ::testing::Contains("无更多内容"));
    EXPECT_EQ(list->numberOfRows(table, 0), 10);
    EXPECT_EQ(list->pageNumber(), 1) << "an empty further page is asked for again";
    // The row count is passed as a function because the lists expose it differently: through the
    // table's rows here, through rows() or topicCount() elsewhere.
    checkFailures(*list, kCoursesPath, courses(1), [&] { return list->numberOfRows(table, 0); });
    // As a first page, the same empty answer clears the rows and shows the picture for no content.
    reload(*list, kCoursesPath, Reply::json(courses(0)));
    EXPECT_EQ(list->numberOfRows(table, 0), 0);
    EXPECT_FALSE(list->noContentImageView()->isHidden());
}

TEST_F(FavouritesTest, TheOtherListsTakeFailuresAlike)
{
    {
        SCOPED_TRACE("materials");
        // Each block owns its list, so the list's own reference ends before the next one is
        // opened.
        auto list = openList<MyFavoritedMySpaceViewController>(kMaterialsPath, materials(2));
        checkFailures(*list, kMaterialsPath, materials(2), [&] { return long(list->rows().size()); });
    }
    {
        SCOPED_TRACE("topics");
        auto list = openList<MyFavoritedCirlesViewController>(kTopicsPath, topics(3));
        checkFailures(*list, kTopicsPath, topics(3), [&] { return long(list->topicCount()); });
    }
    {
        SCOPED_TRACE("course results");
        // The answer is set again because the page below loads from it as soon as it is shown.
        service.on("GET", kCoursesPath, Reply::json(courses(2)));
        auto result = std::make_shared<Counted<LumoSearchMyFavoritedResultCourseViewController>>();
        // The text has to be in place before the page is presented. A result page without text
        // sends nothing, and handled() would then never rise.
        result->searchText = "沟通";
        navigation_ = present(result);
        ASSERT_TRUE(runUntil([&] { return result->handled() > 0; }, 10));
        settleAll();
        checkFailures(*result, kCoursesPath, courses(2), [&] { return result->numberOfRows(*result->tableView(), 0); });
    }
}

TEST_F(FavouritesTest, TheMaterialListFillsThePageAndSaysWhenTagsFail)
{
    // The tags are refused while the materials still answer, which shows that the two requests do
    // not depend on each other.
    service.on("GET", kTagsPath, Reply::json({{"flag", false}, {"msg", "标签服务不可用"}}));
    auto list = openList<MyFavoritedMySpaceViewController>(kMaterialsPath, materials(1));
    auto& table = *list->tableView();
    EXPECT_EQ(table.frame(), (kit::Rect{0, 0, UIViewFrame::width(*list->view()), UIViewFrame::height(*list->view())}))
        << "no filter bar above the rows and no gap below them";
    EXPECT_FALSE(list->segmentedControl()) << "the library's filter bar is not built";
    EXPECT_EQ(list->rows().size(), 1u) << "the rows load regardless";
    // The tag failure can arrive after the rows, so it is waited for and looked up among all the
    // messages shown.
    EXPECT_TRUE(runUntil([] {
        const auto shown = messages();
        return std::find(shown.begin(), shown.end(), "无法获取标签配置") != shown.end();
    }, 5));
    ASSERT_TRUE(list->menuView());
    EXPECT_TRUE(list->menuView()->isHidden());
    // Without tags the menu falls back to the single entry "全部".
    EXPECT_EQ(list->menuItems.at(1), std::vector<std::string>{"全部"});
    auto footer = UIScrollViewLumoPushToRefresh::pushToRefreshView(table);
    ASSERT_TRUE(footer);
    EXPECT_TRUE(footer->footerViewLine()->isHidden());

    // A new layout of the page (the module sizing it) keeps the table at the top.
    UIViewFrame::setHeight(*list->view(), 500);
    // The layout is forced at once so that the frame can be read on the next line. The height of
    // 500 differs from the earlier one, so a table that did not follow would show.
    list->view()->layoutIfNeeded();
    EXPECT_EQ(table.frame(), (kit::Rect{0, 0, UIViewFrame::width(*list->view()), 500}));
}

TEST_F(FavouritesTest, MaterialRowsAreTheLibrarysCellsAndATapOpensTheDetail)
{
    // The ids start at 5 so that they cannot be mistaken for row indexes: row 0 holds 5 and row 1
    // holds 6.
    auto list = openList<MyFavoritedMySpaceViewController>(kMaterialsPath, materials(2, 5));
    // The recorder has to be in place before the tap, as it keeps the parameters with which the
    // detail page is asked for.
    auto& made = recordMaker(LumoGrassRootsBaseInformationViewController::kDetailClassName);
    ASSERT_EQ(list->rows().size(), 2u);
    for (long row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        // The rows are held by a more general type, so the cast also checks that they are the
        // library's own objects.
        auto info = std::dynamic_pointer_cast<LumoGrassRootsLibraryInfo>(list->rows()[std::size_t(row)]);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->Id.integerValue(), 5 + row);
        EXPECT_EQ(list->heightForRow(*list->tableView(), {0, row}), LumoGrassRootsInfomationCell::kRowHeight);
        auto cell = std::dynamic_pointer_cast<LumoGrassRootsInfomationCell>(list->tableView()->cellForRow({0, row}));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->titleLabel()->text(), "资料" + std::to_string(5 + row));
        EXPECT_EQ(cell->nameLabel()->text(), "小李");
        EXPECT_TRUE(cell->editButton()->isHidden()) << "favourites have no row actions";
    }

    auto second = list->tableView()->cellForRow({0, 1});
    ASSERT_TRUE(kit::testing::tap(*second, {200, 20}));
    ASSERT_TRUE(runUntil([&] { return made.size() == 1; }, 5));
    // The second row carries 5 + 1 = 6, so opening the first row or passing the index would give
    // another number.
    EXPECT_EQ(made[0]["libraryId"], 6) << "the tapped row's material";
    settleAll();
    // The stack holds the list and the detail above it.
    EXPECT_EQ(navigation_->viewControllers().size(), 2u) << "the detail is pushed";
}

TEST_F(FavouritesTest, MaterialPagesAppendReplaceAndEnd)
{
    // A full first page of ten puts the first appended row at index 10.
    auto list = openList<MyFavoritedMySpaceViewController>(kMaterialsPath, materials(10));
    auto id = [&](std::size_t row) {
        return std::dynamic_pointer_cast<LumoGrassRootsLibraryInfo>(list->rows().at(row))->Id.integerValue();
    };
    reload(*list, kMaterialsPath, Reply::json(materials(3, 11)), true);
    EXPECT_EQ(apitest::decodedQuery(service.last(kMaterialsPath).query).at("page"), "2");
    ASSERT_EQ(list->rows().size(), 13u) << "a further page is appended";
    EXPECT_EQ(id(10), 11);

    // An empty further page must not shorten the list, so the 13 rows stay.
    reload(*list, kMaterialsPath, Reply::json(materials(0)), true);
    EXPECT_THAT(messages(), ::testing::Contains("无更多内容"));
    EXPECT_EQ(list->rows().size(), 13u);

    // Reloading from the top asks for page 1 and drops all 13 rows for the two new ones, with ids
    // 30 and 31.
    reload(*list, kMaterialsPath, Reply::json(materials(2, 30)));
    EXPECT_EQ(apitest::decodedQuery(service.last(kMaterialsPath).query).at("page"), "1");
    ASSERT_EQ(list->rows().size(), 2u) << "a first page replaces the rows";
    EXPECT_EQ(id(0), 30);
    EXPECT_TRUE(list->noContentImageView()->isHidden());

    // The flag is true but there is no result. On a first page this counts as success with no
    // rows, so the list is emptied.
    reload(*list, kMaterialsPath, Reply::json({{"flag", true}}));
    EXPECT_TRUE(list->rows().empty()) << "an answer without result is an empty page";
    EXPECT_FALSE(list->noContentImageView()->isHidden());
}

TEST_F(FavouritesTest, TopicRowsReloadWhenATopicChanges)
{
    auto list = openList<MyFavoritedCirlesViewController>(kTopicsPath, topics(2));
    EXPECT_EQ(list->tableView()->backgroundColor(), graphics::Color::white());
    EXPECT_EQ(list->topicCount(), 2u);
    // The new answer has four topics in place of two, so the count tells a real reload from a mere
    // redraw.
    service.on("GET", kTopicsPath, Reply::json(topics(4)));
    // The count is taken before the notification is posted, so that an answer handled quickly
    // still counts as new.
    const int handled = list->handled();
    foundation::NotificationCenter::defaultCenter().post(LumoCirclesBaseSubjectViewController::kRefreshNotification);
    ASSERT_TRUE(runUntil([&] { return list->handled() > handled; }, 10));
    EXPECT_EQ(list->topicCount(), 4u);
    EXPECT_EQ(apitest::decodedQuery(service.last(kTopicsPath).query).at("page"), "1");
}

TEST_F(FavouritesTest, TheSearchFollowsTheSelectedSegmentsKind)
{
    // The order differs from the other tests and matches the case indexes: 0 topics, 1 materials,
    // 2 courses.
    configure(std::vector<Json>{child(kTopic, "话题"), child(kMaterial, "资料"), child(kCourse, "课程")});
    auto module = openModule();
    // Popping takes the search page off the stack, so this reference keeps it alive for the checks
    // after the loop.
    std::vector<std::shared_ptr<LumoGrassRootsSearchViewController>> materialSearches;
    struct Case {
        long index;
        std::function<bool(kit::ViewController*)> opened;
    } cases[] = {
        {0, [](kit::ViewController* top) { return dynamic_cast<LumoMyFavoritedCirlesSearchViewController*>(top) != nullptr; }},
        {1, [&](kit::ViewController*) {
             // The check needs an owning pointer to keep, so it reads the stack again and does not
             // use the plain pointer it was given.
             auto search = std::dynamic_pointer_cast<LumoGrassRootsSearchViewController>(navigation_->topViewController());
             if (search)
                 materialSearches.push_back(search);
             return search != nullptr;
         }},
        {2, [](kit::ViewController* top) { return dynamic_cast<LumoMyFavoritedCourseSearchViewController*>(top) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        module->gotoPageIndex(c.index);
        settleAll();
        kit::Button item;
        // The item type decides what is opened, so a bare button is enough as the sender.
        module->clickBarButtonItem(item, LumoMyFavoritedModuleViewController::kSearchItemType);
        settleAll();
        EXPECT_TRUE(c.opened(navigation_->topViewController().get()));
        // Going back to the module lets the next case start from it. If nothing was pushed there
        // is nothing to pop.
        if (navigation_->topViewController() != module)
            navigation_->popToViewController(module.get(), false);
        settleAll();
    }
    ASSERT_EQ(materialSearches.size(), 1u);
    EXPECT_EQ(materialSearches[0]->searchType(), LumoGrassRootsSearchViewController::kSearchFavorites);
    EXPECT_EQ(materialSearches[0]->creatorId().integerValue(), 42);

    // Its search asks for the user's favourite materials with the text.
    navigation_->pushViewController(materialSearches[0], false);
    settleAll();
    // The log is emptied after settling, so the request found below comes from the search and not
    // from opening a page.
    service.clearLog();
    materialSearches[0]->startSearchWithText("陈列");
    ASSERT_TRUE(service.waitForRequests(kMaterialsPath, 1, 10));
    const auto query = apitest::decodedQuery(service.last(kMaterialsPath).query);
    EXPECT_EQ(query.at("search"), "陈列");
    EXPECT_EQ(query.at("userId"), "42");
}

TEST_F(FavouritesTest, SearchesSendTheTextAsTypedAndNothingWithoutOne)
{
    struct Case {
        const char* name;
        // The shared entry type lets one loop drive both searches.
        std::shared_ptr<LumoMyFavoritedSearchEntry> entry;
        const char* path;
    } cases[] = {
        {"courses", std::make_shared<LumoMyFavoritedCourseSearchViewController>(), kCoursesPath},
        {"topics", std::make_shared<LumoMyFavoritedCirlesSearchViewController>(), kTopicsPath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearLog();
        navigation_ = present(c.entry);
        settleAll();
        EXPECT_EQ(c.entry->view()->backgroundColor(), graphics::Color::white());
        // An empty text from the entry page still sends a request, with an empty search key. The
        // second text has a space inside, which has to arrive unchanged in both the query and the
        // title.
        for (const char* text : {"", "沟通 技巧"}) {
            c.entry->startSearchWithText(text);
            ASSERT_TRUE(service.waitForRequests(c.path, 1, 10));
            settleAll();
            runUntil([] { return spinners() == 0; }, 10);
            const auto query = apitest::decodedQuery(service.last(c.path).query);
            EXPECT_EQ(query.at("search"), text);
            EXPECT_EQ(query.at("orgId"), "9");
            EXPECT_EQ(query.at("userId"), "42");
            EXPECT_EQ(navigation_->topViewController()->title(), text);
            // The result page is left each time so that the next text starts from the entry page
            // again.
            navigation_->popToViewController(c.entry.get(), false);
            settleAll();
            // Without clearing, the wait for one request would be met at once by the request of
            // the text before.
            service.clearLog();
        }
    }

    service.clearLog();
    // A default Text means that no text was given, which differs from the empty string typed
    // above: these pages must not send a request.
    auto courseResult = LumoSearchMyFavoritedResultCourseViewController::initWithSearchText(foundation::Text());
    auto topicResult = LumoMyFavoritedCirlesSearchResultViewController::initWithSearchText(foundation::Text());
    // The list needs one element type, so both results are converted to the common base pointer.
    for (const std::shared_ptr<kit::ViewController>& result : {std::shared_ptr<kit::ViewController>(courseResult),
             std::shared_ptr<kit::ViewController>(topicResult)}) {
        navigation_ = present(result);
        settleAll();
    }
    EXPECT_EQ(service.count(kCoursesPath) + service.count(kTopicsPath), 0u) << "a page without text sends nothing";
    EXPECT_FALSE(topicResult->noContentImageView()->isHidden());
    // The topic results use the base list's background, while the favourite topics page turns it
    // white.
    EXPECT_EQ(topicResult->tableView()->backgroundColor(), LumoCirclesBaseSubjectViewController::kBackgroundColor);
}

} // namespace
