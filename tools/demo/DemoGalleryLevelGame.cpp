// The gallery's level-game pieces that no screen of the client opens: the start pop-up of a level
// over the game's home, which the study tab's pages swiped to "闯关" show as a user reaches them;
// then the rules page as a page container shows it from its {ClassName, Params}.
#include "tools/demo/DemoGallery.h"

#include "tools/demo/DemoCoursePage.h"
#include "tools/demo/DemoService.h"

#include "adventure/home/LumoAdvantureSelectView.h"
#include "adventure/home/LumoAdvantureViewController.h"
#include "adventure/records/LumoAdvantureDetailsInfo.h"
#include "adventure/records/LumoAdvantureStageInfo.h"
#include "adventure/summary/LumoAdvantureRuleViewController.h"
#include "course/page/LumoStudyModuleViewController.h"
#include "shell/LumoTabBarController.h"
#include "ui/pagers/LumoBaseSlideViewController.h"
#include "ui/screens/LumoBaseNavigationController.h"

#include "platform/kit/ScrollView.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/testing/Driver.h"

#include <memory>

namespace {

constexpr const char* kLevelGalleryGamePath = "game/getMyDefaultGame";
constexpr const char* kLevelGalleryLevel = "应急疏散";

// The rules page's boxes, as the organisation's page configuration gives them.
foundation::Json levelGalleryRuleConfig()
{
    return foundation::Json::array({
        {{"Title", "游戏介绍"},
            {"Content", "闯关赛把安全生产知识分成三个阶段、十二个关卡。每一关先学习关卡里的课程，再回答情景题，"
                        "达到过关分数即可解锁下一关，分数越高获得的星星越多。"}},
        {{"Title", "闯关规则"},
            {"Rules", foundation::Json::array({"关卡按顺序解锁，前一关通过后才能进入下一关",
                          "每关限时十分钟，超时未提交视为本次闯关失败",
                          "得分达到 60 分过关，80 分两星，95 分以上三星",
                          "已通过的关卡可以重闯，成绩取最好的一次",
                          "总分与排名每天凌晨更新"})}},
    });
}

// The study module at the root of the study tab, when it has the game's page beside the course page.
LumoStudyModuleViewController* levelGalleryStudyModule(LumoBaseNavigationController& study)
{
    auto* module = study.viewControllers().empty()
        ? nullptr
        : dynamic_cast<LumoStudyModuleViewController*>(study.viewControllers().front().get());
    return module && module->scrollView() && module->viewControllers().size() >= 2 ? module : nullptr;
}

} // namespace

void DemoGallery::showLevelRules()
{
    if (!study_)
        return failStep("no study tab");
    // The pop-up closed by its close button, the study tab's pages swiped back to the course page.
    if (auto* popUp = dynamic_cast<LumoAdvantureSelectView*>(levelPopUp_.get()))
        kit::testing::tap(*popUp->closeButton());
    levelPopUp_.reset();
    study_->popToRootViewController(false);
    settle();
    auto* module = levelGalleryStudyModule(*study_);
    if (module && module->currentViewController() != module->viewControllers().front()) {
        demo_course_page::swipeStudyPagesTo(*module->scrollView(), module->scrollView()->bounds().width() * 0.3);
        if (!waitFor([module] { return module->currentViewController() == module->viewControllers().front(); }, 5))
            return failStep("the study tab's pages did not go back to the course page");
    }
    // No screen of the client opens the page: as a page container makes it, one page of the class,
    // its Params set by name.
    auto container = LumoBaseSlideViewController::initWithConfigs(foundation::Json::array({
        LumoBaseSlideViewController::pageConfig(
            "LumoAdvantureRuleViewController", "规则说明", {{"ruleConfig", levelGalleryRuleConfig()}}),
    }));
    // Titled as the entry that opens it names it.
    container->setTitle("规则说明");
    container->setHidesBottomBarWhenPushed(true);
    study_->pushViewController(container, false);
    settle();
    auto* rules = container->viewControllers().empty()
        ? nullptr
        : dynamic_cast<LumoAdvantureRuleViewController*>(container->viewControllers().front().get());
    if (!rules || !waitFor([rules] { return rules->isViewLoaded() && rules->ruleView(); }, 10))
        failStep("the rules page did not show its boxes");
    notes_ = "No screen of the client opens the rules page: a page container of one page {\"ClassName\": "
             "\"LumoAdvantureRuleViewController\", \"Params\": {\"ruleConfig\": [an introduction box, a rules box]}}.";
}

void DemoGallery::showLevelStartPopUp()
{
    if (!backToStudyTab())
        return;
    auto* module = levelGalleryStudyModule(*study_);
    if (!module)
        return failStep("the study tab has no second page");
    // The study tab's pages swiped past the middle, as a finger does: they settle on "闯关".
    const std::size_t asked = service_->count(kLevelGalleryGamePath);
    demo_course_page::swipeStudyPagesTo(*module->scrollView(), module->scrollView()->bounds().width() * 0.7);
    LumoAdvantureViewController* home = nullptr;
    if (!waitFor([module, &home] {
            home = dynamic_cast<LumoAdvantureViewController*>(module->currentViewController().get());
            return home && home->isViewLoaded() && home->advantureDetailsInfo
                && !home->activityIndicatorView()->isAnimating();
        }, 10))
        return failStep("the game's home did not load");
    // The study module lays its pages out with the tab bar, so the home has usually asked for its
    // game by now; only a request the swipe caused is named as what the step waited for.
    if (service_->count(kLevelGalleryGamePath) > asked && !waitForRequest(kLevelGalleryGamePath, asked + 1, 10))
        return;
    // The level of the grid the pop-up is for.
    std::shared_ptr<LumoAdvantureStageInfo> level;
    for (const auto& stage : home->advantureDetailsInfo->stageInfos)
        for (const auto& candidate : stage->subStageInfos)
            if (candidate && candidate->stageName.str() == kLevelGalleryLevel)
                level = candidate;
    if (!level)
        return failStep("no level of that name in the demo game");
    // No screen presents the pop-up (a level's tap opens its summary): added over the home, tab bar
    // included, as an owner adds it, its title line filled.
    auto popUp = LumoAdvantureSelectView::initWithAdvantureStageInfo(*level);
    popUp->titleLabel->setText("准备好了吗？");
    popUp->setFrame(tabs_->view()->bounds());
    tabs_->view()->addSubview(popUp);
    rest();
    notes_ = std::string("The game's home reached by swiping the study tab's pages to “闯关”; the pop-up of the level “")
        + kLevelGalleryLevel + "” over it and the tab bar, its title line filled, as an owner adds it (no screen "
        "of the client presents it: a level's tap opens its summary).";
    levelPopUp_ = popUp;
}
