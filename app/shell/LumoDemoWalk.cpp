/*
 * Drives the demo through a fixed list of screens and writes each down as a text dump and a PNG.
 * run() performs a step, lets the main loop settle and captures the result. Steps build on members
 * that earlier ones set, such as the window, the study tab's navigation, the service and the web
 * page, so their order matters. Waits go through waitFor, which keeps the loop turning until a
 * condition holds or the time is up. A wait that runs out does not end the walk; a failed capture
 * does.
 */
#include "app/shell/LumoDemoWalk.h"

#include "app/shell/LumoDemoScreens.h"
#include "app/shell/LumoDemoService.h"

#include "storage/LumoCacheDatabase.h"
#include "ui/LumoRedPointNotifications.h"
#include "ui/UIScrollViewLumoPushToRefresh.h"
#include "ui/UITabBarRedPoint.h"

#include "media/LumoShareCustom.h"
#include "media/LumoSharedButton.h"
#include "ui/BannerLoopView.h"
#include "ui/LumoArrtibutedLabel.h"
#include "ui/LumoBaseNavigationController.h"
#include "ui/LumoEmojiLabel.h"
#include "ui/LumoLinkStorage.h"
#include "ui/LumoWebViewController.h"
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
#include "platform/kit/TextField.h"
#include "platform/kit/WebView.h"
#include "platform/kit/Window.h"
#include "platform/outside/ShareClient.h"

#include "app/LumoConfig.h"
#include "app/LumoLocalConfig.h"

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
        // 375 - 30 leaves a margin of 15 on either side.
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
    // The leading zero keeps the files in step order when sorted by name: 3 and "dialog" give
    // "03-dialog". The buffer has room for six digits, the hyphen and the terminator.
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
    // The observer added in showModule captures this, so it goes first: clearOverlays still runs
    // the main loop, and the members are destroyed after that.
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
    clearOverlays();
    if (window_)
        window_->setHidden(true);
}

std::vector<LumoDemoWalk::Step> LumoDemoWalk::steps()
{
    // The position in this list becomes the file number, so a step inserted in the middle
    // renumbers the later files. Each entry gives the file name, the heading of the text dump and
    // the action. Move an entry only together with those that rely on it: web-link and web-back
    // need the page opened by web-page, and share-sent presses a button of the sheet that
    // share-sheet opens.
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
        {"web-page", "web page screen on a page of the demo service", &LumoDemoWalk::openWebPage},
        {"web-link", "a link of the page followed", &LumoDemoWalk::followWebLink},
        {"web-back", "back through the page's history", &LumoDemoWalk::goBackInWebPage},
        {"share-sheet", "share sheet over the web page", &LumoDemoWalk::showShareSheet},
        {"share-sent", "shared to a chat: the share client's record and the result toast",
            &LumoDemoWalk::shareToChat},
        {"banner", "banner of three demo pictures", &LumoDemoWalk::showBanner},
        {"banner-advanced", "the banner advanced by itself to the next picture", &LumoDemoWalk::advanceBanner},
        {"rich-text", "emoji label with demo emoticons; rich-text label with a text field and a touched link",
            &LumoDemoWalk::showRichText},
    };
}

bool LumoDemoWalk::run()
{
    std::error_code error;
    // The error is not looked at here: if the folder cannot be made, the first capture fails to
    // write its text and ends the run.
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
    // Not animated, so that the capture right after does not catch the screen halfway.
    navigation_->pushViewController(std::make_shared<DemoScreen>("详情", "压入的第二屏，左上角是返回"), false);
}

void LumoDemoWalk::showDialog()
{
    // Takes off the screen pushed by the step before, so that the dialog lies over the root
    // screen.
    navigation_->popToRootViewController(false);
    // Each button closes the dialog, which its blocks hold weakly.
    auto holder = std::make_shared<std::weak_ptr<LumoCirlesDeleteView>>();
    const auto close = [holder] {
        if (const auto dialog = holder->lock())
            dialog->dismiss();
    };
    // The blocks have to exist before the dialog does, so they reach it through the holder, which
    // is filled only afterwards. A strong pointer in there could keep the dialog and its blocks
    // alive through each other.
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
    // Started before the module is made, so that the course list finds the demo address in the
    // configuration when it asks for its first page. A failed start is only reported, and the walk
    // goes on.
    service_ = std::make_unique<LumoDemoService>();
    if (!service_->start())
        std::fprintf(stderr, "lumo-client: the demo service could not start; the list stays empty\n");

    module_ = std::make_shared<LumoDemoModuleViewController>();
    auto study = std::make_shared<LumoBaseNavigationController>(module_);
    study->tabBarItem().setTitle("学习");
    // Kept because the web page, banner and rich-text steps push their screens onto this tab's
    // navigation.
    study_ = study;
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
            // A missing result counts as no records. Any record left, whichever page it is for,
            // keeps the badge.
            const auto records = LumoCacheDatabase::shareInstance().queryCacheDBAllData();
            if (tabs_ && (!records || records->empty()))
                UITabBarRedPoint::removeBadgeOnItemIndex(tabs_->tabBar(), 0);
        },
        {}, this);

    const auto list = courseList();
    // If no answer comes within 10 seconds, the step still ends normally and the list is captured
    // as it stands.
    waitFor([list] { return list && list->answers() > 0; }, 10);
}

void LumoDemoWalk::loadFurtherPage()
{
    const auto list = courseList();
    if (!list || !list->tableView())
        return;
    // Read before the trigger, so that an answer that arrives at once still counts as new.
    const int before = list->answers();
    UIScrollViewLumoPushToRefresh::triggerPushToRefresh(*list->tableView());
    waitFor([list, before] { return list->answers() > before; }, 10);
    // Show the end of the list with its footer.
    auto& table = *list->tableView();
    table.setContentOffset(table.maximumContentOffset(), false);
    // A condition that never holds turns waitFor into a plain pause, here of half a second or
    // about ten slices. The same form is used wherever an animation has to run out.
    waitFor([] { return false; }, 0.5);
}

void LumoDemoWalk::showRedPoint()
{
    // The step before left the list scrolled to its end; it goes back to the top.
    const auto list = courseList();
    if (list && list->tableView())
        list->tableView()->setContentOffset({0, 0}, false);
    LumoPushRecord record;
    record.objType = LumoDemoModuleViewController::kColumnPageCode;
    record.objId = "NONE";
    auto& database = LumoCacheDatabase::shareInstance();
    // Cleared before the insert, so that records kept from an earlier walk do not add up.
    database.deleteAllKindRowWithKey(LumoDemoModuleViewController::kColumnPageCode);
    database.insertCacheDBDateWithTableName(LumoCacheDatabase::kDateBaseApplePushLiseName, record);
    // Posted only after the record is stored, so that whoever looks it up on this notification
    // finds it.
    foundation::NotificationCenter::defaultCenter().post(LumoRedPointNotifications::NotificationCreateRedPoint,
        foundation::Json{{"objType", LumoDemoModuleViewController::kColumnPageCode}, {"objId", "NONE"}});
    // Drawn here directly, because the observer from showModule only ever removes the badge.
    if (tabs_)
        UITabBarRedPoint::drawRedPointWithItemIndex(tabs_->tabBar(), 0);
    // Past the badges' fade-in.
    waitFor([] { return false; }, 0.5);
}

void LumoDemoWalk::openMarkedPage()
{
    // Pages count from 0, and the course list is page 0. The badge is not touched here: taking it
    // off is left to the observer set in showModule.
    if (module_)
        module_->gotoPageIndex(1);
    // Past the fade-out of the tab's badge.
    waitFor([] { return false; }, 0.6);
}

void LumoDemoWalk::openWebPage()
{
    if (!service_ || !study_)
        return;
    // The base address ends in a slash and the path starts without one, so the two join as they
    // are.
    webPage_ = LumoWebViewController::initWithUrlString(service_->baseUrl() + LumoDemoService::kNoticePagePath);
    webPage_->setTitle("通知公告");
    study_->pushViewController(webPage_, false);
    settle();
    waitForWebPage("通知公告");
}

void LumoDemoWalk::followWebLink()
{
    if (!webPage_ || !webPage_->webView())
        return;
    // Clicked as a finger would, so the page's own navigation runs.
    webPage_->webView()->evaluateJavaScript(
        "for (const a of document.querySelectorAll('a')) if (a.textContent.trim() === '培训安排') { a.click(); break; }");
    // A link that is not found raises no error: the wait runs out and the page still showing is
    // captured.
    waitForWebPage("培训安排");
}

void LumoDemoWalk::goBackInWebPage()
{
    if (!webPage_)
        return;
    // Any bar item but the closing one steps back through the history first.
    kit::Button item;
    webPage_->clickBarButtonItem(item, 0);
    waitForWebPage("通知公告");
}

void LumoDemoWalk::showShareSheet()
{
    if (!webPage_ || !service_)
        return;
    auto& client = outside::ShareClient::shared();
    // Registers only when nothing is registered yet, so an earlier registration stays in force.
    if (client.registrations().empty()) {
        const auto local = LumoConfig::sharedConfig().localConfig();
        client.registerApp(local && local->localApiKeyConfig ? local->localApiKeyConfig->weixinApiKey.str() : "");
    }
    // The picture, title, description and page address given here are what the next step writes
    // out from the share client's record.
    LumoSharedButton::showShareWithImageUrl(service_->bannerPictureUrl(1), webPage_->webTitle(),
        "本周安全生产知识专题学习", webPage_->webView()->url());
    waitFor([] { return false; }, LumoShareCustom::kAnimationDuration + 0.1);
}

void LumoDemoWalk::shareToChat()
{
    auto& client = outside::ShareClient::shared();
    // Taken before the press, so that the wait below reacts to this send and not to an older one.
    const auto before = client.sends().size();
    // Without a window or a control under the tag, nothing is pressed; the wait then runs its full
    // 10 seconds and the step ends without notes.
    if (auto* button = dynamic_cast<kit::Control*>(window_ ? window_->viewWithTag(LumoShareCustom::kChatButtonTag) : nullptr))
        button->sendActions(kit::ControlEvent::TouchUpInside);
    if (!waitFor([&client, before] { return client.sends().size() > before; }, 10))
        return;
    // Done before the result is handed back: clearing afterwards could remove the result toast
    // that this step is meant to show.
    clearOverlays();
    // The chat application hands the result back through the client's own address.
    client.handleOpenURL(client.handBackUrl(0), LumoShareCustom::responseReceiver());
    settle();
    const auto& send = client.sends().back();
    // Held in notes_ until capture appends it to this step's text dump.
    notes_ = "share client record: scene " + std::to_string(static_cast<int>(send.scene)) +
        (send.sent ? ", sent" : ", not sent") + "\n  title: " + send.message.title +
        "\n  description: " + send.message.description + "\n  address: " + send.message.webpageUrl +
        "\n  thumbnail: " + std::to_string(send.message.thumbnailData.size()) + " bytes\n";
}

void LumoDemoWalk::showBanner()
{
    clearOverlays();
    if (!service_ || !study_)
        return;
    std::vector<std::string> pictures;
    // Pictures are numbered from 1, as in the service's route. The 3 waited for below is the count
    // of places on screen and only happens to equal kBannerPictures.
    for (int i = 1; i <= LumoDemoService::kBannerPictures; ++i)
        pictures.push_back(service_->bannerPictureUrl(i));
    auto screen = std::make_shared<DemoScreen>("专题活动", "");
    study_->pushViewController(screen, false);
    settle();
    // At the top of the screen's view, which begins under the bar.
    banner_ = BannerLoopView::initWithImageUrls(pictures);
    screen->view()->addSubview(banner_);
    // The three pictures on screen (previous, current, next) arrive from the service.
    waitFor([this] { return banner_->loopArray().size() == 3; }, 5);
    waitFor([] { return false; }, 1);
}

void LumoDemoWalk::advanceBanner()
{
    if (!banner_)
        return;
    // The banner is not pushed on from here; the step only watches for its page to change, with
    // two seconds to spare beyond the advance interval.
    const long before = banner_->curPage();
    waitFor([this, before] { return banner_->curPage() != before; }, BannerLoopView::kAdvanceSeconds + 2);
    // Past the sliding of the page.
    waitFor([] { return false; }, 0.6);
    // The last step needs nothing from the service, so it ends here, which also puts the shipped
    // configuration back.
    if (service_)
        service_->stop();
}

void LumoDemoWalk::showRichText()
{
    if (!study_)
        return;
    auto screen = std::make_shared<DemoScreen>("学习交流", "");
    study_->pushViewController(screen, false);
    settle();
    const double width = kScreenSize.width - 30;
    // The emoji label takes the height of its text when the text is set.
    auto emoji = std::make_shared<LumoEmojiLabel>(kit::Rect{15, 20, width, 0});
    emoji->setFont(graphics::Font::system(15));
    emoji->setTextColor(graphics::Color::rgb(51, 51, 51));
    emoji->setEmojiText("今天的课讲得真好[赞][赞]，我学到了很多[微笑]。Well done [heart] [abc]");
    screen->view()->addSubview(emoji);

    // Placed 24 below the emoji label's bottom edge, so this has to come after setEmojiText, which
    // gives that label its height.
    auto label = std::make_shared<LumoArrtibutedLabel>(kit::Rect{15, emoji->frame().maxY() + 24, width, 0});
    label->setText("中国的首都是____。查看解析");
    auto field = std::make_shared<kit::TextField>(kit::Rect{0, 0, 50, 20});
    field->setBorderStyle(kit::TextBorderStyle::Line);
    field->setText("北京");
    // Start and length in the label's text: six characters come before the blank, so {6, 4} covers
    // its four underscores and the field takes their place.
    label->addView(field, {6, 4});
    // The full stop is character 10, so {11, 4} covers the last four characters, "查看解析".
    auto link = std::make_shared<LumoLinkStorage>(graphics::Range{11, 4});
    label->addTextStorage(link);
    // Sized only once the field and the link are in, since both belong to the content being
    // measured.
    label->sizeToFit();
    screen->view()->addSubview(label);
    label->layoutIfNeeded();
    // Shown as a finger on the link shows it.
    label->setHighlightLinkWithSaveLinkColor(link->textColor(), link->realRange());
    settle();
}

bool LumoDemoWalk::waitForWebPage(const std::string& title)
{
    // The title tells the new page from the one before, which may still be showing when the wait
    // begins. Loading must also be over and the snapshot current, or the capture could show an
    // older state. webPage_ must be set, which the callers see to.
    return waitFor(
        [this, title] {
            const auto& view = webPage_->webView();
            return webPage_->webTitle() == title && view && !view->isLoading() && view->hasCurrentSnapshot();
        },
        // The engine starts slowly on a busy machine; the wait ends as soon as the page is in.
        60);
}

std::shared_ptr<LumoDemoCourseListViewController> LumoDemoWalk::courseList() const
{
    // Null before showModule has run, when the module has no pages, or when its first page is of
    // another class. Callers check for it.
    if (!module_ || module_->viewControllers().empty())
        return nullptr;
    return std::dynamic_pointer_cast<LumoDemoCourseListViewController>(module_->viewControllers().front());
}

void LumoDemoWalk::clearOverlays()
{
    // The dialog is not a ProgressHUD, so the search below would miss it; it is dismissed through
    // its own pointer.
    if (dialog_) {
        dialog_->dismiss();
        dialog_.reset();
    }
    if (window_) {
        // A copy, because removing a view changes the window's own list during the loop. Only
        // direct subviews of the window are looked at.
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
    // Pumps until a round reports no work. The limit of 100 keeps work that always queues more
    // from hanging the walk.
    for (int i = 0; i < 100 && loop.pump() > 0; ++i) {
    }
    if (window_)
        window_->layoutIfNeeded();
    // Layout can queue new work, so the loop is drained a second time.
    for (int i = 0; i < 100 && loop.pump() > 0; ++i) {
    }
}

bool LumoDemoWalk::waitFor(const std::function<bool()>& condition, double seconds)
{
    // The demo service answers in real time; timers and animations move with the clock, which
    // is virtual under the tests, so each slice waits in real time and then moves that clock.
    constexpr double kSlice = 0.05;
    auto& loop = foundation::RunLoop::main();
    // Checked before any waiting, so a condition that already holds costs no slice.
    bool met = condition();
    // Counts slices, not measured time: 10 seconds are about 200 slices of 0.05.
    for (double waited = 0; !met && waited < seconds; waited += kSlice) {
        met = loop.runUntil(condition, kSlice);
        if (!met && foundation::Clock::isVirtual())
            loop.runFor(kSlice);
        // Moving the virtual clock may just have met the condition; checking again here saves
        // another slice and catches it in the last one.
        met = met || condition();
    }
    // Runs after a timeout too, so the screen is laid out either way. The result was fixed before
    // this and is not checked again.
    settle();
    return met;
}

bool LumoDemoWalk::capture(std::size_t number, const Step& step)
{
    const std::string name = numbered(number, step.name);
    const auto text = folder_ / (name + ".txt");
    {
        std::ofstream out(text);
        out << "# " << name << ": " << step.heading << "\n" << kit::dumpScreen() << notes_;
        // Flushed here so that a write error shows up now; the file itself closes at the end of
        // the block.
        if (!out.flush())
            return false;
    }
    // Listed before the picture is tried, so the text stays on record even when the picture fails.
    written_.push_back(text);
    // Emptied so that notes appear only in the dump of the step that wrote them.
    notes_.clear();
    const auto picture = folder_ / (name + ".png");
    if (!kit::renderPng(picture))
        return false;
    written_.push_back(picture);
    return true;
}
