#pragma once

// The launch advert that comes after sign-in, before the tab bar: at most once in 600 seconds
// of local wall-clock time (the last showing is kept under "advertShowTime"), the
// organisation's advert picture fills the window for 5 seconds with a skip ring ("跳过") that
// fills as the time runs; a tap on the ring closes it at any time. An advert with a target has
// the button "点击查看详情 >>": a "GG_LINK" advert opens its page (LumoAdvertDetailsViewController),
// a "GG_HD" advert the activity behind it (the activity detail page with opening tag 7), each as
// the window's root in a navigation stack of its own.
//
// However the user leaves (the time is up, the ring, the advert page closed, back from the
// activity page), the completion block runs, exactly once; it sets the window's next root.
// Once the advert has closed, an activity answer still out is cancelled and ignored. With no
// advert due, or none coming, the completion runs at once.
#include "activity/LumoAdvertInfo.h"
#include "activity/LumoLoopProgressView.h"

#include "api/LumoTransferKeeper.h"

#include "platform/foundation/time/Date.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ViewController.h"

#include <functional>
#include <memory>

namespace foundation {
class Timer;
}
namespace kit {
class Button;
class ImageView;
} // namespace kit

class LumoAdvertViewController : public kit::ViewController, public foundation::Object {
    LUMO_OBJECT(LumoAdvertViewController)
public:
    static constexpr long kDefaultShowTime = 5;
    static constexpr double kTick = 0.1;
    static constexpr int kDueSeconds = 600;
    static constexpr double kRingSide = 50;
    static constexpr double kRingTop = 10;
    static constexpr const char* kDetailTitle = "点击查看详情 >>";

    LumoAdvertViewController() = default;
    ~LumoAdvertViewController() override;
    // initAdvertInfo:
    static std::shared_ptr<LumoAdvertViewController> initAdvertInfo(std::shared_ptr<LumoAdvertInfo> info);

    // The only entry: shows the advert when one is due and comes, else runs `complete` at once.
    static void autoShowAdvertWithComplete(std::function<void()> complete);
    // Due again when the local wall-clock time is at least 600 seconds past the stored showing;
    // never while the clock reads before it.
    static bool compareSystemDate(foundation::Date now, foundation::Date stored);
    // Stores now, shifted by the device zone's offset from GMT, under "advertShowTime".
    static void saveAdvertShowTime();

    std::function<void()> showsAdvertCallBack;
    long showAdvertTime() const { return showAdvertTime_; }
    // 0 or less gives 5.
    void setShowAdvertTime(long seconds);
    const std::shared_ptr<LumoAdvertInfo>& advertInfo() const { return advertInfo_; }
    double progress() const { return progress_; }
    const std::shared_ptr<LumoLoopProgressView>& loopProgressView() const { return loopProgressView_; }
    const std::shared_ptr<kit::Button>& detailButton() const { return detailButton_; }
    bool isTimerRunning() const { return timer_ != nullptr; }
    bool isClosed() const { return closed_; }

    void viewDidLoad() override;
    // White marks over the full-screen picture, as on the blue bars of the screens after it.
    kit::StatusBarStyle preferredStatusBarStyle() const override { return kit::StatusBarStyle::LightContent; }
    void startTimer();
    void stopTimer();
    // One tick of the countdown.
    void progressSimulation();
    // Takes the advert off the window and runs the completion.
    void closeAdvert();
    void tapGestureToClose();
    void clickToAdvert();

private:
    void initSubView();
    void runCallbackOnce();
    void openActivity();
    std::shared_ptr<LumoAdvertViewController> self();

    long showAdvertTime_ = kDefaultShowTime;
    double progress_ = 0;
    bool closed_ = false;
    std::shared_ptr<foundation::Timer> timer_;
    std::shared_ptr<LumoAdvertInfo> advertInfo_;
    std::shared_ptr<LumoLoopProgressView> loopProgressView_;
    std::shared_ptr<kit::ImageView> imageView_;
    std::shared_ptr<kit::Button> detailButton_;
    LumoTransferKeeper transfers_;
};
