#pragma once

// The lottery board of an award activity: eight award cells around a centre start button, on a
// frame picture whose lights alternate. It loads the activity's award group, draws when the
// start button is tapped, runs a light around the ring that speeds up and then slows down until
// it stops on the won award, and flips over to the result side once the service has confirmed
// the award. A draw that fails, or whose award the service does not confirm, returns the board
// to ready without a message; the board never shows a prize without the confirmation.
//
// Grid indices 0 to 8 run row by row from the top left, 4 being the start button; the ring
// (`driections`) is the outer cells clockwise from the top left: 0, 1, 2, 5, 8, 7, 6, 3. A group
// of fewer than eight awards leaves the other cells as placeholders; awards after the eighth
// are not shown. A draw in progress keeps the board alive until its answers are handled, even
// when the overlay holding the board has closed. Main thread only.
#include "foundations/points/LumoFrameLights.h"

#include "foundations/activity/LumoActivityManagerItemInfo.h"
#include "foundations/points/LumoLotteryButton.h"
#include "foundations/points/LumoLotteryGroupInfo.h"
#include "foundations/points/LumoLotteryResultView.h"

#include "platform/foundation/loop/Timer.h"
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/graphics/Image.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/View.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class LumoLotteryView : public kit::View {
public:
    static constexpr const char* kAnimationKey = "bgImgViewAnimation";
    static constexpr int kCentreIndex = 4;
    static constexpr std::array<int, 8> kRingOrder = {0, 1, 2, 5, 8, 7, 6, 3};
    // The delay of the first step; each step takes 0.1 s off while above 0.1 s.
    static constexpr float kFirstInterval = 0.65F;
    // Running steps before the slow phase may begin.
    static constexpr long kLeastRunningSteps = 31;
    // The stop comes on a slow step after this many on the won cell, or after one more than
    // kLastSlowStep when the award is not on the board.
    static constexpr float kLeastSlowSteps = 4;
    static constexpr float kLastSlowStep = 15;
    // From the stop to the flip, and the flip itself.
    static constexpr double kResultDelay = 0.8;
    static constexpr double kFlipDuration = 1.0;
    static constexpr const char* kStartButtonImageName = "cj_btn";

    LumoLotteryView(std::shared_ptr<LumoActivityManagerItemInfo> activity, std::string objType);
    ~LumoLotteryView() override;
    // Builds the front side and asks for the award group of the activity.
    static std::shared_ptr<LumoLotteryView> initWithActivityManagerInfo(
        std::shared_ptr<LumoActivityManagerItemInfo> activity, const std::string& objType);

    // Set by the opener before the board is shown.
    foundation::Number enterObjId;
    std::function<void()> lotteryBack;
    std::function<void()> removeLotteryView;
    std::shared_ptr<LumoActivityManagerItemInfo> info;
    std::string enterObjType;

    // The start button's action.
    void buttonLottery(kit::Control& sender);

    bool isSuccess() const { return isSuccess_; }
    // The service has confirmed the won award of the draw in progress.
    bool isConfirmed() const { return confirmed_; }
    // A draw runs from the tap until it fails or its result shows.
    bool isDrawing() const { return drawing_; }
    float intervalTime() const { return intervalTime_; }
    float intervalTimeStop() const { return intervalTimeStop_; }
    int idxDefault() const { return idxDefault_; }
    long stopIndex() const { return stopIndex_; }
    const std::shared_ptr<LumoLotteryResultView>& resultView() const { return resultView_; }
    const std::shared_ptr<kit::ImageView>& bgImageView() const { return bgImageView_; }
    const std::vector<graphics::Image>& showImages() const { return frameLights_->showImages(); }
    long currentIndex() const { return frameLights_->currentIndex(); }
    const std::shared_ptr<kit::View>& lotteryBgView() const { return lotteryBgView_; }
    const std::shared_ptr<kit::View>& buttonsView() const { return buttonsView_; }
    const std::shared_ptr<kit::View>& buttonsViewTemp() const { return buttonsViewTemp_; }
    // The nine cells of the built grid (the start button at 4); empty until the group arrived.
    const std::vector<std::shared_ptr<kit::Button>>& buttons() const { return buttons_; }
    const std::vector<std::shared_ptr<LumoLotteryButton>>& driections() const { return driections_; }
    const std::shared_ptr<LumoLotteryButton>& currentbutton() const { return currentbutton_; }
    const std::shared_ptr<LumoLotteryGroupInfo>& groupInfo() const { return groupInfo_; }
    const std::shared_ptr<LumoActivityManagerItemInfo>& detailResultInfo() const { return detailResultInfo_; }
    // The awards by grid index; none at 4 and at placeholder cells.
    const std::vector<std::shared_ptr<LumoActivityManagerItemInfo>>& lotteryResultInfos() const
    {
        return lotteryResultInfos_;
    }
    // The start button of the grid shown (placeholder or built).
    kit::Button* startButton() const;

    // Lights a cell: the one before it in the list goes back to the plain cell picture.
    static void moveCurrentView(const std::shared_ptr<LumoLotteryButton>& current,
        const std::vector<std::shared_ptr<LumoLotteryButton>>& array);
    // The element before and after one of the list, wrapping at both ends (none when absent).
    static std::shared_ptr<LumoLotteryButton> previewByCurrentView(const std::shared_ptr<LumoLotteryButton>& current,
        const std::vector<std::shared_ptr<LumoLotteryButton>>& array);
    static std::shared_ptr<LumoLotteryButton> nextViewByCurrentView(const std::shared_ptr<LumoLotteryButton>& current,
        const std::vector<std::shared_ptr<LumoLotteryButton>>& array);

private:
    std::shared_ptr<LumoLotteryView> self();
    void buildFrontSide();
    std::shared_ptr<kit::View> makeGridView() const;
    std::shared_ptr<kit::View> makePlaceholderGrid();
    void buildButtonsView();
    void placeGrid(kit::View& grid) const;
    kit::Size cellSize() const;
    kit::Point cellOrigin(int index) const;

    void awardGroupDidArrive(const foundation::Json& answer);
    void drawDidArrive(const foundation::Json& answer);
    void confirmationDidArrive(const foundation::Json& answer);
    void confirmationDidFail();

    void scheduleStep(bool slow, const std::shared_ptr<LumoLotteryButton>& lit);
    void startLotterry(const std::shared_ptr<LumoLotteryButton>& carried);
    void netAction(const std::shared_ptr<LumoLotteryButton>& carried);
    void endLotteryWithResultValue(const std::shared_ptr<LumoLotteryButton>& carried);
    void lightNextCell(const std::shared_ptr<LumoLotteryButton>& carried);
    void rotate(const std::shared_ptr<LumoActivityManagerItemInfo>& award);
    std::shared_ptr<LumoLotteryResultView> makeResultView(const std::shared_ptr<LumoActivityManagerItemInfo>& award);
    void errorNotice();
    void endDraw();


    bool isSuccess_ = false;
    float intervalTime_ = 0;
    float intervalTimeStop_ = 0;
    int idxDefault_ = 0;
    std::shared_ptr<LumoLotteryResultView> resultView_;
    std::shared_ptr<kit::ImageView> bgImageView_;
    std::shared_ptr<LumoFrameLights> frameLights_;
    std::shared_ptr<kit::View> lotteryBgView_;
    std::shared_ptr<kit::View> buttonsView_;
    std::shared_ptr<kit::View> buttonsViewTemp_;
    std::vector<std::shared_ptr<kit::Button>> buttons_;
    std::vector<std::shared_ptr<LumoLotteryButton>> driections_;
    std::shared_ptr<foundation::Timer> timerLottery_;
    std::shared_ptr<LumoLotteryButton> currentbutton_;
    long stopIndex_ = 0;
    std::shared_ptr<foundation::Timer> stopTimer_;
    std::shared_ptr<LumoLotteryGroupInfo> groupInfo_;
    std::shared_ptr<LumoActivityManagerItemInfo> detailResultInfo_;
    std::vector<std::shared_ptr<LumoActivityManagerItemInfo>> lotteryResultInfos_;

    std::shared_ptr<kit::Button> placeholderStartButton_;
    std::shared_ptr<kit::Button> startButton_;
    // A draw runs from the tap until it fails or its result shows.
    bool drawing_ = false;
    // The service confirmed the won award of this draw.
    bool confirmed_ = false;
    // The light has stopped and the result waits for the confirmation.
    bool awaitingConfirmation_ = false;
};
