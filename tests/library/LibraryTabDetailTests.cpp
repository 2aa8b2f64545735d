// The materials tab (pages, search item, post button, pop-up, menu-closing notifications, made
// by name) and the material detail (processing states, viewers, read marks, reward, comments).
#include "tests/library/LibraryTest.h"

#include "foundations/library/LumoGrassRootsBaseInformationViewController.h"
#include "library/LumoGrassRootsInformationDetailsViewController.h"
#include "library/LumoGrassRootsModuleViewController.h"
#include "library/LumoGrassRootsSearchViewController.h"

#include "foundations/circles/LumoPostSubjectView.h"
#include "foundations/comment/LumoCommentInputView.h"
#include "foundations/comment/LumoCouresRewardButton.h"
#include "foundations/course/viewers/LumoCourseImageViewController.h"
#include "foundations/course/viewers/LumoCourseWebViewController.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/Class.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/Application.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Window.h"

#include <gmock/gmock.h>

namespace librarytest {
namespace driver = kit::testing;
namespace {

using Module = LumoGrassRootsModuleViewController;

// Exercises the materials tab and the material detail against scripted answers, mixing real taps
// with direct calls of the handlers the controls would reach. The tab tests find bar buttons by
// tag through a helper that yields null when no button matches; its raw pointer is valid while the
// screen keeps the item. The detail tests share one way in: an answer is registered, the screen is
// pushed above a root, and control returns after the details are parsed. Time is advanced by hand,
// so toasts, pop-ups and the reading delay run without real waiting. The post button sits on the
// window, so tab tests take it off themselves.
kit::Button* rightItem(kit::ViewController& screen, long type)
{
    for (const auto& item : screen.navigationItem().rightBarButtonItems())
        if (auto button = std::dynamic_pointer_cast<kit::Button>(item->customView()); button && button->tag() == type)
            return button.get();
    return nullptr;
}

TEST_F(LibraryTest, TabShowsTheShownPagesWithTheSearchItemOfListPages)
{
    struct Case {
        std::map<std::string, std::string> hidden;
        std::vector<std::string> codes;
        std::vector<bool> search;
    };
    // Pages keep their configured order, and hiding the first moves the others up. With the
    // library page off, index 0 is the own-materials page, which has the search item, and index 1
    // is the ranking, which has none.
    const Case cases[] = {
        {{},
            {"MODEL_CONFIG_CELEBRITY_LIBRARY_PAGE", "MODEL_CONFIG_CELEBRITY_MY_PAGE", "MODEL_CONFIG_CELEBRITY_USER_PAGE"},
            {true, true, false}},
        {{{"MODEL_CONFIG_CELEBRITY_LIBRARY_PAGE", "N"}}, {"MODEL_CONFIG_CELEBRITY_MY_PAGE", "MODEL_CONFIG_CELEBRITY_USER_PAGE"},
            {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes.size());
        useModule(c.hidden);
        auto tab = std::make_shared<Module>();
        present(tab);
        driver::settle();
        EXPECT_EQ(tab->pageCodes(), c.codes);
        // The first page carries its search item from the start.
        for (std::size_t i = 0; i < c.search.size(); ++i) {
            SCOPED_TRACE(i);
            // Index 0 is checked without a scroll call, which proves that the item is there on
            // first showing and not just after a page change.
            if (i > 0)
                tab->scrollviewdidScrollToPageIndex(long(i), *tab->segmentedControl());
            EXPECT_EQ(rightItem(*tab, 20) != nullptr, c.search[i]);
        }
        // The button hangs on the key window and not in the tab's view, so it is removed by hand
        // before the next case presents another tab.
        tab->shareButton()->removeFromSuperview();
    }
}

TEST_F(LibraryTest, PostButtonFloatsOnTheWindowWithTheTab)
{
    auto tab = std::make_shared<Module>();
    auto navigation = present(tab, {375, 667});
    driver::settle();
    const auto& button = tab->shareButton();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->superview(), kit::Application::shared().keyWindow().get());
    const kit::Rect frame = button->frame();
    EXPECT_DOUBLE_EQ(frame.width(), 53);
    EXPECT_DOUBLE_EQ(frame.height(), 53);
    // The right edge lies 28 points inside the screen at 347, which puts the left edge at 294. The
    // bottom edge is 65 points up at 602, so the top is at 549.
    EXPECT_DOUBLE_EQ(frame.maxX(), 375 - 28);
    EXPECT_DOUBLE_EQ(frame.maxY(), 667 - 65);
    EXPECT_FALSE(button->isHidden());

    // The pop-up's choices open the upload screen with their type, through its maker.
    std::vector<long long> types;
    LumoScreenMakers::setScreenMaker(Module::kUploadClassName, [&](const Json& arguments) {
        // A missing argument is recorded as 0, which would fail the comparison with 1 and 2 at the
        // end.
        types.push_back(arguments.value("uploadDataType", 0LL));
        return std::make_shared<kit::ViewController>();
    });
    // The choice serves as both the tag of the pop-up entry and the expected upload type, so
    // tapping tag 2 must reach the maker as uploadDataType 2.
    for (long choice : {1L, 2L}) {
        SCOPED_TRACE(choice);
        button->setHidden(false);
        ASSERT_TRUE(driver::tap(*button));
        driver::settle();
        auto* popUp = driver::findOf<LumoPostSubjectView>(kit::Application::shared().keyWindow().get());
        ASSERT_TRUE(popUp);
        EXPECT_TRUE(driver::findText("图文", popUp));
        EXPECT_TRUE(driver::findText("语音", popUp));
        auto* entry = driver::findTag(int(choice), popUp);
        ASSERT_TRUE(entry);
        ASSERT_TRUE(driver::tap(*entry));
        // A second passes so that the pop-up can finish and the upload screen can be pushed before
        // the button is checked.
        advance(1);
        driver::settle();
        EXPECT_TRUE(button->isHidden()) << "hidden when the upload opens";
        navigation->popToRootViewController(false);
        driver::settle();
        EXPECT_FALSE(button->isHidden()) << "back with the tab";
    }
    EXPECT_EQ(types, (std::vector<long long>{1, 2}));

    // Without a maker nothing is pushed.
    LumoScreenMakers::setScreenMaker(Module::kUploadClassName, nullptr);
    auto popUp = std::make_shared<LumoPostSubjectView>(kit::Rect{0, 0, 10, 10});
    kit::Button entry;
    entry.setTag(1);
    // The choice is handed straight to the tab's handler with a pop-up that is on no window, so
    // just the missing maker decides the outcome.
    tab->postSubjectView(*popUp, entry);
    driver::settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    button->removeFromSuperview();
}

TEST_F(LibraryTest, LeavingOrSwitchingPagesClosesTheMenus)
{
    std::vector<std::string> posted;
    auto& center = foundation::NotificationCenter::defaultCenter();
    // Both observers are registered under this fixture as owner, so one call can remove them
    // together. They write to a local vector and must be gone before it is.
    for (const char* name : {LumoGrassRootsBaseInformationViewController::kAllMenuNotification,
             LumoGrassRootsBaseInformationViewController::kMyMenuNotification})
        center.addObserver(name, [&posted, name](const foundation::Notification&) { posted.push_back(name); }, {}, this);
    auto tab = std::make_shared<Module>();
    auto navigation = present(tab);
    driver::settle();
    // Notifications posted while the tab was appearing are dropped, so the count belongs to the
    // page switch alone.
    posted.clear();
    tab->scrollviewdidScrollToPageIndex(1, *tab->segmentedControl());
    EXPECT_EQ(posted.size(), 2u);
    EXPECT_EQ(tab->selectIndex, 1);
    posted.clear();
    navigation->pushViewController(std::make_shared<kit::ViewController>(), false);
    driver::settle();
    // Leaving may post more than one pair, so this is a lower bound, while a page switch must post
    // exactly two.
    EXPECT_GE(posted.size(), 2u);
    EXPECT_TRUE(tab->shareButton()->isHidden());
    center.removeObservers(this);
    tab->shareButton()->removeFromSuperview();
}

TEST_F(LibraryTest, TabMadeByNameWithItsBackItem)
{
    // The maker returns a general screen, so the cast also proves that the name leads to the right
    // class; any other class gives null.
    auto made = std::dynamic_pointer_cast<Module>(
        LumoScreenMakers::makeScreen("LumoGrassRootsModuleViewController", {{"withBarButtonItem", true}}));
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->isShowMySpaceBarButtonItemFlag());
    auto root = std::make_shared<kit::ViewController>();
    auto navigation = present(root);
    // The tab goes above a root because the back item needs a screen to return to.
    navigation->pushViewController(made, false);
    driver::settle();
    bool hasBack = false;
    for (const auto& item : made->navigationItem().leftBarButtonItems())
        if (auto button = std::dynamic_pointer_cast<kit::Button>(item->customView()))
            hasBack = hasBack || button->tag() == long(Module::kBackItemType);
    EXPECT_TRUE(hasBack);
    kit::Button back;
    // The button passed here is a fresh one without a tag; the item type given as the second
    // argument selects the back action.
    made->clickBarButtonItem(back, Module::kBackItemType);
    driver::settle();
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_FALSE(made->shareButton()->superview()) << "the back item takes the post button away";
    EXPECT_TRUE(foundation::Class::named("LumoGrassRootsModuleViewController"));
}

// --- Detail --------------------------------------------------------------------------------------

class LibraryDetailTest : public LibraryTest {
protected:
    // The creator is user 7 while the fixture signs in user 42, so the material belongs to someone
    // else unless a test changes the session.
    static Json detail(long long type, long long ossState = 1, bool read = false, const std::string& resUrl = "https://x/a")
    {
        return {{"flag", true},
            {"result",
                {{"libraryId", 9}, {"title", "陈列标准"}, {"resTypeId", type}, {"ossState", ossState}, {"readFlag", read},
                    {"resUrl", resUrl}, {"description", "正文"}, {"obtainCoin", 10},
                    {"creator", {{"userId", 7}, {"nickName", "小李"}, {"realName", "李"}}}}}};
    }

    // The route is registered on every call, before the push, so a loop can give each case its own
    // answer. The wait ends when the details are parsed, not merely received. The navigation
    // controller is handed out on request, for tests that inspect or pop the stack.
    std::shared_ptr<LumoGrassRootsInformationDetailsViewController> open(const Json& answer,
        std::shared_ptr<LumoBaseNavigationController>* stack = nullptr, bool created = false)
    {
        service.on("*", "celebrity/getDetailLibraryVo", Reply::json(answer));
        auto tab = std::make_shared<kit::ViewController>();
        auto navigation = present(tab);
        auto screen = LumoGrassRootsInformationDetailsViewController::initWithArguments(
            {{"libraryId", 9}, {"isCreateNewInfo", created}});
        navigation->pushViewController(screen, false);
        waitForAnswers("/celebrity/getDetailLibraryVo");
        EXPECT_TRUE(runUntil([&] { return screen->courseDetailsInfo() != nullptr; }));
        driver::settle();
        if (stack)
            *stack = navigation;
        return screen;
    }
};

TEST_F(LibraryDetailTest, ProcessingStatesShowWhyAndReturnToTheTab)
{
    struct Case {
        long long state;
        bool created;
        const char* toast;
    };
    // State 2 gives two messages: a failed upload when the material was just created, a failed
    // load otherwise. States 3 and 4 report work in progress and also go back. A null toast means
    // the detail stays open, as for 0, 1 and 5.
    const Case cases[] = {{2, true, "资料上传失败"}, {2, false, "加载资料失败"}, {3, false, "资料转换处理中"},
        {4, false, "资料等待处理中"}, {0, false, nullptr}, {5, false, nullptr}, {1, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        std::shared_ptr<LumoBaseNavigationController> navigation;
        auto screen = open(detail(7, c.state), &navigation, c.created);
        if (c.toast) {
            EXPECT_THAT(messages(), testing::Contains(c.toast));
            EXPECT_EQ(navigation->viewControllers().size(), 1u) << "back at the tab";
        } else {
            EXPECT_EQ(navigation->topViewController(), screen);
        }
        // The screen is still held here after it was popped, so its header can be examined even
        // when the user is back at the tab.
        EXPECT_TRUE(screen->detailsHeaderView()) << "the header is built in every case";
        // Gives this case's toast time to go before the next case reads the messages.
        advance(5);
    }
}

TEST_F(LibraryDetailTest, PlainTextIsMarkedReadOnceAfterFifteenSeconds)
{
    struct Case {
        bool read;
        double leaveAfter; // 0: stays
        std::size_t marks;
    };
    // Unread and kept open gives one mark; already read gives none; unread but left after 5
    // seconds gives none. In the last case 25 seconds pass in total, so a timer that survived the
    // pop would show up as a mark.
    for (const Case& c : {Case{false, 0, 1}, Case{true, 0, 0}, Case{false, 5, 0}}) {
        SCOPED_TRACE(testing::Message() << c.read << " " << c.leaveAfter);
        // The log is shared by the cases, so it is emptied for the count to start from zero.
        service.clearLog();
        std::shared_ptr<LumoBaseNavigationController> navigation;
        auto screen = open(detail(7, 1, c.read), &navigation);
        if (c.leaveAfter > 0) {
            advance(c.leaveAfter);
            navigation->popViewController(false);
            driver::settle();
        }
        advance(20);
        if (c.marks)
            EXPECT_TRUE(service.waitForRequests("/celebrity/markLibraryReaded", c.marks));
        driver::settle();
        // The exact count follows the wait, so a duplicate request is caught as well as a missing
        // one.
        EXPECT_EQ(service.count("/celebrity/markLibraryReaded"), c.marks);
        if (c.marks)
            EXPECT_EQ(service.last("/celebrity/markLibraryReaded").param("libraryId"), "9");
    }
}

TEST_F(LibraryDetailTest, PictureOpensTheViewerOfItsTypeAndWebOnlyOverHttp)
{
    struct Case {
        long long type;
        std::string url;
        bool opens;
    };
    // Type 2 opens its picture and type 6 its web page. The same type 6 with a script or file
    // address must push nothing, so the address scheme decides there. Types 7 and 9 push nothing
    // even with an https address.
    const Case cases[] = {{2, "https://x/a.png", true}, {6, "https://x/page", true}, {6, "javascript:alert(1)", false},
        {6, "file:///etc/passwd", false}, {7, "https://x", false}, {9, "https://x/a.m4a", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::shared_ptr<LumoBaseNavigationController> navigation;
        auto screen = open(detail(c.type, 1, false, c.url), &navigation);
        screen->didClickMiddleImageWithCourseDetailsResType(static_cast<unsigned long long>(c.type));
        driver::settle();
        EXPECT_EQ(navigation->topViewController() != screen, c.opens);
        if (c.opens)
            EXPECT_EQ(navigation->topViewController()->title(), "陈列标准");
        // Twenty seconds outlast the fifteen-second reading delay, so a timer started by this case
        // does not run into the next.
        advance(20);
    }
}

TEST_F(LibraryDetailTest, OwnMaterialCannotBeRewarded)
{
    auto screen = open(detail(7));
    auto session = LoginResultInfo::sharedLoginResult();
    // The session changes after the detail has opened, so the creator must be compared with the
    // signed-in user at the moment of the click. The next fixture setup signs user 42 in again.
    session->userId = 7;
    LumoCouresRewardButton button;
    screen->didClickToRewardWithButton(button, screen->courseDetailsInfo());
    EXPECT_THAT(messages(), testing::Contains("亲！不能打赏自己哟"));
    EXPECT_EQ(screen->navigationController()->topViewController(), screen);
}

TEST_F(LibraryDetailTest, CommentsUseTargetTypeEightWithoutPictures)
{
    auto screen = open(detail(7));
    EXPECT_TRUE(service.waitForRequests("/newBasicCourse/getCommentLs"));
    EXPECT_EQ(service.last("/newBasicCourse/getCommentLs").param("objType"), "8");
    service.on("*", "basicCourse/publishComment", Reply::json({{"flag", true}}));
    // A picture address is passed on purpose, to show that the screen drops it before publishing.
    screen->commentInputViewDidFinishEditing(*screen->commentInputView(), "好资料", std::vector<std::string>{"https://x/p.png"});
    ASSERT_TRUE(service.waitForRequests("/basicCourse/publishComment"));
    const auto sent = service.last("/basicCourse/publishComment");
    EXPECT_EQ(sent.param("objType"), "8");
    // The search covers the whole body, whatever field might carry the picture. It uses the bare
    // file name because slashes and colons could be escaped in a form body, while these characters
    // stay as they are.
    EXPECT_EQ(sent.body.find("p.png"), std::string::npos) << "no pictures travel";
}

} // namespace
} // namespace librarytest
