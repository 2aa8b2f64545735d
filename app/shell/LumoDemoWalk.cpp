#include "app/shell/LumoDemoWalk.h"

#include "app/shell/LumoDemoScreens.h"
#include "app/shell/LumoDemoService.h"

#include "storage/LumoCacheDatabase.h"
#include "ui/LumoRedPointNotifications.h"
#include "ui/UIScrollViewLumoPushToRefresh.h"
#include "ui/UITabBarRedPoint.h"

#include "ui/LumoBaseNavigationController.h"
#include "ui/LumoCirlesDeleteView.h"
#include "ui/LumoKitStyle.h"
#include "ui/UIViewControllerAlertMessage.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/kit/Label.h"
#include "platform/kit/ProgressHUD.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ScreenCapture.h"
#include "platform/kit/TabBarController.h"
#include "platform/kit/TabBarItem.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <fstream>

namespace {

constexpr kit::Size kScreenSize{375, 667};

// A plain screen of the demo: a title and one line of text.
class DemoScreen : public kit::ViewController {
public:
    DemoScreen(std::string title, std::string text)
        : text_(std::move(text))
    {
        setTitle(std::move(title));
    }

    void viewDidLoad() override
    {
        view()->setBackgroundColor(LumoKitStyle::kBackgroundColor);
        auto label = std::make_shared<kit::Label>(kit::Rect{15, 84, kScreenSize.width - 30, 24});
        label->setText(text_);
        label->setFont(graphics::Font::system(16));
        label->setTextColor(LumoKitStyle::kTitleTextColor);
        view()->addSubview(label);
    }

private:
    std::string text_;
};

std::string numbered(std::size_t number, const std::string& name)
{
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%02zu-", number);
    return prefix + name;
}

} // namespace

LumoDemoWalk::LumoDemoWalk(std::filesystem::path folder)
    : folder_(std::move(folder))
{
}

LumoDemoWalk::~LumoDemoWalk()
{
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
    clearOverlays();
    if (window_)
        window_->setHidden(true);
}

std::vector<LumoDemoWalk::Step> LumoDemoWalk::steps()
{
    return {
        {"root", "root screen in the navigation stack", &LumoDemoWalk::showStack},
        {"pushed", "pushed screen with the back item", &LumoDemoWalk::pushSecondScreen},
        {"dialog", "confirmation dialog over the root screen", &LumoDemoWalk::showDialog},
        {"toast", "toast over the root screen", &LumoDemoWalk::showToast},
        {"overlay", "text overlay over the root screen", &LumoDemoWalk::showOverlay},
        {"module", "study module: segmented pages, the course list's first page", &LumoDemoWalk::showModule},
        {"list-more", "course list after pulling up for a further page", &LumoDemoWalk::loadFurtherPage},
        {"red-point", "a push record: red point on the columns page, badge on its tab", &LumoDemoWalk::showRedPoint},
        {"red-point-cleared", "the columns page opened: red point and badge gone", &LumoDemoWalk::openMarkedPage},
    };
}

bool LumoDemoWalk::run()
{
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    const auto all = steps();
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i].action(*this);
        settle();
        if (!capture(i + 1, all[i]))
            return false;
    }
    return true;
}

void LumoDemoWalk::showStack()
{
    kit::Screen::main().setSize(kScreenSize);
    navigation_ = std::make_shared<LumoBaseNavigationController>(
        std::make_shared<DemoScreen>("首页", "导航栈的第一屏"));
    window_ = std::make_shared<kit::Window>();
    window_->setRootViewController(navigation_);
    window_->makeKeyAndVisible();
}

void LumoDemoWalk::pushSecondScreen()
{
    navigation_->pushViewController(std::make_shared<DemoScreen>("详情", "压入的第二屏，左上角是返回"), false);
}

void LumoDemoWalk::showDialog()
{
    navigation_->popToRootViewController(false);
    // Each button closes the dialog, which its blocks hold weakly.
    auto holder = std::make_shared<std::weak_ptr<LumoCirlesDeleteView>>();
    const auto close = [holder] {
        if (const auto dialog = holder->lock())
            dialog->dismiss();
    };
    dialog_ = LumoCirlesDeleteView::initWithSize(
        {250, 180}, "删除话题", "确定要删除这个话题吗？", "确定", std::string("取消"), close, close);
    *holder = dialog_;
    dialog_->show();
}

void LumoDemoWalk::showToast()
{
    clearOverlays();
    UIViewControllerAlertMessage::alertDisappearMessage("已保存");
}

void LumoDemoWalk::showOverlay()
{
    clearOverlays();
    UIViewControllerAlertMessage::hud_AlertMessage("正在加载课程");
}

void LumoDemoWalk::showModule()
{
    clearOverlays();
    LumoDemoModuleViewController::registerClasses();
    LumoDemoModuleViewController::configureModule();
    // The push-record table, as the start-up housekeeping makes it.
    LumoCacheDatabase::shareInstance().createDB();
    service_ = std::make_unique<LumoDemoService>();
    if (!service_->start())
        std::fprintf(stderr, "lumo-client: the demo service could not start; the list stays empty\n");

    module_ = std::make_shared<LumoDemoModuleViewController>();
    auto study = std::make_shared<LumoBaseNavigationController>(module_);
    study->tabBarItem().setTitle("学习");
    auto mine = std::make_shared<LumoBaseNavigationController>(std::make_shared<DemoScreen>("我的", "个人中心"));
    mine->tabBarItem().setTitle("我的");
    tabs_ = std::make_shared<kit::TabBarController>();
    tabs_->setViewControllers({study, mine});
    window_->setRootViewController(tabs_);
    settle();

    // The tab's badge follows the push records, as the tab bar's own count will.
    foundation::NotificationCenter::defaultCenter().addObserver(
        LumoRedPointNotifications::NotificationRemoveRedPoint,
        [this](const foundation::Notification&) {
            const auto records = LumoCacheDatabase::shareInstance().queryCacheDBAllData();
            if (tabs_ && (!records || records->empty()))
                UITabBarRedPoint::removeBadgeOnItemIndex(tabs_->tabBar(), 0);
        },
        {}, this);

    const auto list = courseList();
    waitFor([list] { return list && list->answers() > 0; }, 10);
}

void LumoDemoWalk::loadFurtherPage()
{
    const auto list = courseList();
    if (!list || !list->tableView())
        return;
    const int before = list->answers();
    UIScrollViewLumoPushToRefresh::triggerPushToRefresh(*list->tableView());
    waitFor([list, before] { return list->answers() > before; }, 10);
    // Show the end of the list with its footer.
    auto& table = *list->tableView();
    table.setContentOffset(table.maximumContentOffset(), false);
    waitFor([] { return false; }, 0.5);
}

void LumoDemoWalk::showRedPoint()
{
    const auto list = courseList();
    if (list && list->tableView())
        list->tableView()->setContentOffset({0, 0}, false);
    LumoPushRecord record;
    record.objType = LumoDemoModuleViewController::kColumnPageCode;
    record.objId = "NONE";
    auto& database = LumoCacheDatabase::shareInstance();
    database.deleteAllKindRowWithKey(LumoDemoModuleViewController::kColumnPageCode);
    database.insertCacheDBDateWithTableName(LumoCacheDatabase::kDateBaseApplePushLiseName, record);
    foundation::NotificationCenter::defaultCenter().post(LumoRedPointNotifications::NotificationCreateRedPoint,
        foundation::Json{{"objType", LumoDemoModuleViewController::kColumnPageCode}, {"objId", "NONE"}});
    if (tabs_)
        UITabBarRedPoint::drawRedPointWithItemIndex(tabs_->tabBar(), 0);
    // Past the badges' fade-in.
    waitFor([] { return false; }, 0.5);
}

void LumoDemoWalk::openMarkedPage()
{
    if (module_)
        module_->gotoPageIndex(1);
    // Past the fade-out of the tab's badge.
    waitFor([] { return false; }, 0.6);
    if (service_)
        service_->stop();
}

std::shared_ptr<LumoDemoCourseListViewController> LumoDemoWalk::courseList() const
{
    if (!module_ || module_->viewControllers().empty())
        return nullptr;
    return std::dynamic_pointer_cast<LumoDemoCourseListViewController>(module_->viewControllers().front());
}

void LumoDemoWalk::clearOverlays()
{
    if (dialog_) {
        dialog_->dismiss();
        dialog_.reset();
    }
    if (window_) {
        const auto subviews = window_->subviews();
        for (const auto& view : subviews)
            if (std::dynamic_pointer_cast<kit::ProgressHUD>(view))
                view->removeFromSuperview();
    }
    settle();
}

void LumoDemoWalk::settle()
{
    auto& loop = foundation::RunLoop::main();
    for (int i = 0; i < 100 && loop.pump() > 0; ++i) {
    }
    if (window_)
        window_->layoutIfNeeded();
    for (int i = 0; i < 100 && loop.pump() > 0; ++i) {
    }
}

bool LumoDemoWalk::waitFor(const std::function<bool()>& condition, double seconds)
{
    // The demo service answers in real time; timers and animations move with the clock, which
    // is virtual under the tests, so each slice waits in real time and then moves that clock.
    constexpr double kSlice = 0.05;
    auto& loop = foundation::RunLoop::main();
    bool met = condition();
    for (double waited = 0; !met && waited < seconds; waited += kSlice) {
        met = loop.runUntil(condition, kSlice);
        if (!met && foundation::Clock::isVirtual())
            loop.runFor(kSlice);
        met = met || condition();
    }
    settle();
    return met;
}

bool LumoDemoWalk::capture(std::size_t number, const Step& step)
{
    const std::string name = numbered(number, step.name);
    const auto text = folder_ / (name + ".txt");
    {
        std::ofstream out(text);
        out << "# " << name << ": " << step.heading << "\n" << kit::dumpScreen();
        if (!out.flush())
            return false;
    }
    written_.push_back(text);
    const auto picture = folder_ / (name + ".png");
    if (!kit::renderPng(picture))
        return false;
    written_.push_back(picture);
    return true;
}
