#include "app/shell/LumoDemoWalk.h"

#include "ui/LumoBaseNavigationController.h"
#include "ui/LumoCirlesDeleteView.h"
#include "ui/LumoKitStyle.h"
#include "ui/UIViewControllerAlertMessage.h"

#include "platform/foundation/RunLoop.h"
#include "platform/kit/Label.h"
#include "platform/kit/ProgressHUD.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ScreenCapture.h"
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
