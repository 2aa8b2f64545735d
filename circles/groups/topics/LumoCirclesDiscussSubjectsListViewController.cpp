/*
 * Builds a circle's topic screen: newest and hottest topics as two pages under a segmented
 * control, and a bar button that opens the topic editor. A maker registered under the class name
 * copies the circle's ids and title out of a dictionary; viewDidLoad reads the title, so it has to
 * be set before the view loads. viewDidLoad then takes the inherited pager steps in order: page
 * descriptions, pages, bar, pager, first selection. The ids wait for the editor and are not part
 * of the page descriptions.
 */
#include "circles/groups/topics/LumoCirclesDiscussSubjectsListViewController.h"

#include "circles/groups/topics/LumoCirclesHotSubjectsListViewController.h"
#include "circles/groups/topics/LumoCirclesNewSubjectsListViewController.h"

#include "app/common/LumoScreenMakers.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/pagers/LumoPageFactory.h"

#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/BarButtonItem.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"

namespace {

std::shared_ptr<kit::ViewController> makeDiscussSubjectsList(const foundation::Json& arguments)
{
    const foundation::JsonReader given(arguments);
    auto screen = std::make_shared<LumoCirclesDiscussSubjectsListViewController>();
    screen->groupId = given["groupId"].number();
    screen->categoryId = given["categoryId"].number();
    screen->titleName = given["titleName"].text();
    return screen;
}

// The initialiser runs for its side effects and the bool merely gives it a variable to start from.
// Both list classes are registered along with the screen because viewDidLoad names its pages by
// class name.
const bool lumoCirclesDiscussSubjectsListViewControllerRegistered = [] {
    foundation::registerClasses<LumoCirclesDiscussSubjectsListViewController, LumoCirclesNewSubjectsListViewController,
        LumoCirclesHotSubjectsListViewController>();
    LumoScreenMakers::setScreenMaker("LumoCirclesDiscussSubjectsListViewController", makeDiscussSubjectsList);
    return true;
}();

} // namespace

LumoCirclesDiscussSubjectsListViewController::LumoCirclesDiscussSubjectsListViewController()
{
    (void)lumoCirclesDiscussSubjectsListViewControllerRegistered;
}

void LumoCirclesDiscussSubjectsListViewController::viewDidLoad()
{
    LumoCirclesTopicPager::viewDidLoad();
    setTitle(LumoLocalizedString::localized(titleName.str()));
    // The button's handler holds the screen weakly: the screen keeps the button through its
    // navigation item, so a strong pointer here would close a cycle and keep the screen alive.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    auto post = kit::BarButtonItem::withTitle(LumoLocalizedString::localized(kPostTitle), [weak](kit::BarButtonItem&) {
        if (auto self = std::dynamic_pointer_cast<LumoCirclesDiscussSubjectsListViewController>(weak.lock()))
            self->postSubjects();
    });
    post->setTintColor(graphics::Color::white());
    navigationItem().setRightBarButtonItem(post);

    setViewControllerConfigs(foundation::Json::array({
        LumoPageFactory::pageConfig("LumoCirclesNewSubjectsListViewController", LumoLocalizedString::localized("最新话题"),
            LumoCirclesNewSubjectsListViewController::kFunctionCode),
        LumoPageFactory::pageConfig("LumoCirclesHotSubjectsListViewController", LumoLocalizedString::localized("最热话题"),
            LumoCirclesHotSubjectsListViewController::kFunctionCode),
    }));
    prepareView();
    addViewControllers();

    const kit::Rect screen = kit::Screen::main().bounds();
    makeSegmentedControl(false);
    segmentedControl()->setFrame({0, 0, screen.width(), kBarHeight});
    view()->addSubview(segmentedControl());
    // The pager starts right under the bar and gets what is left of the height: on a screen 800
    // high that is 756 less kBarsHeight.
    makePager(kBarHeight, screen.height() - kBarsHeight - kBarHeight);
    // No tap has happened yet, so the segment's handler is called by hand, after the control and
    // the pager it works with are made.
    clickSegmentrdControl(*segmentedControl());
    addBackArrowIfAsked();
}

void LumoCirclesDiscussSubjectsListViewController::postSubjects()
{
    kit::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    auto editor = LumoScreenMakers::makeScreen(kTopicEditorClassName,
        {{"categoryId", categoryId.toJson()}, {"groupId", groupId.toJson()}, {"viewType", 0}});
    if (editor)
        navigation->pushViewController(editor, true);
}
