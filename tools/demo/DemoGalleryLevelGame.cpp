// The gallery's level-game pieces that no screen opens yet: the rules page as a page container
// shows it from its {ClassName, Params}, and the start pop-up of a level over the game's home.
#include "tools/demo/DemoGallery.h"

#include "tools/demo/DemoService.h"

#include "adventure/home/LumoAdvantureSelectView.h"
#include "adventure/home/LumoAdvantureViewController.h"
#include "adventure/records/LumoAdvantureDetailsInfo.h"
#include "adventure/records/LumoAdvantureStageInfo.h"
#include "adventure/summary/LumoAdvantureRuleViewController.h"
#include "ui/pagers/LumoBaseSlideViewController.h"
#include "ui/screens/LumoBaseNavigationController.h"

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

} // namespace

void DemoGallery::showLevelRules()
{
    if (!study_)
        return failStep("no study tab");
    if (auto* popUp = dynamic_cast<LumoAdvantureSelectView*>(levelPopUp_.get()))
        kit::testing::tap(*popUp->closeButton());
    levelPopUp_.reset();
    study_->popToRootViewController(false);
    settle();
    // As a page container makes it: one page of the class, its Params set by name.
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
    notes_ = "A page container of one page {\"ClassName\": \"LumoAdvantureRuleViewController\", \"Params\": "
             "{\"ruleConfig\": [an introduction box, a rules box]}}.";
}

void DemoGallery::showLevelStartPopUp()
{
    if (!study_)
        return failStep("no study tab");
    study_->popToRootViewController(false);
    settle();
    auto home = std::make_shared<LumoAdvantureViewController>();
    home->setHidesBottomBarWhenPushed(true);
    const std::size_t asked = service_->count(kLevelGalleryGamePath);
    study_->pushViewController(home, false);
    if (!waitForRequest(kLevelGalleryGamePath, asked + 1, 10)
        || !waitFor([&home] { return home->advantureDetailsInfo && !home->activityIndicatorView()->isAnimating(); }, 10))
        return failStep("the game's home did not load");
    // The level of the grid the pop-up is for.
    std::shared_ptr<LumoAdvantureStageInfo> level;
    for (const auto& stage : home->advantureDetailsInfo->stageInfos)
        for (const auto& candidate : stage->subStageInfos)
            if (candidate && candidate->stageName.str() == kLevelGalleryLevel)
                level = candidate;
    if (!level)
        return failStep("no level of that name in the demo game");
    auto popUp = LumoAdvantureSelectView::initWithAdvantureStageInfo(*level);
    popUp->titleLabel->setText("准备好了吗？");
    // Over the whole stack, bar included, as the owner adds it.
    popUp->setFrame(study_->view()->bounds());
    study_->view()->addSubview(popUp);
    waitFor([] { return false; }, 1);
    notes_ = std::string("The pop-up of the level “") + kLevelGalleryLevel
        + "”, its title line filled by the owner, over the whole stack.";
    levelPopUp_ = popUp;
}
