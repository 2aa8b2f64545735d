/*
 * Runs a prize draw on a board of nine cells: a light circles the eight outer ones while the
 * service picks an award, then the board flips over to the prize. A placeholder grid stands in
 * until the award group arrives and brings the working start button. A tap starts two chains side
 * by side: timers step the light, faster and then slower, while the draw request is followed by a
 * confirmation request. They meet in rotate, which needs both the stopped light and the
 * confirmation. A failure in either request ends the draw through errorNotice.
 */
#include "foundations/points/LumoLotteryView.h"

#include "api/LumoSharedRequestForLottery.h"
#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/WeakBind.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/Animation.h"
#include "platform/kit/Layer.h"
#include "platform/kit/Screen.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

// Fractions of the screen the board is laid out by.
constexpr double kBoardTitleHeightRatio = 0.22887324;
constexpr double kBoardFrameHeightRatio = 0.67857143;
// The grid, cell and gap fractions belong together. Three columns and two gaps take 3 x 0.234375 +
// 2 x 0.01333333 = 0.7298 of the screen width, just inside the grid's 0.7307; three rows and two
// gaps take 0.4933 of the height, inside 0.5022.
constexpr double kBoardGridWidthRatio = 0.73066667;
constexpr double kBoardGridHeightRatio = 0.5022488;
constexpr double kBoardGridTopRatio = 0.05997001;
constexpr double kBoardCellWidthRatio = 0.234375;
constexpr double kBoardCellHeightRatio = 0.1574212;
constexpr double kBoardColumnGapRatio = 0.01333333;
constexpr double kBoardRowGapRatio = 0.01049475;

kit::Size lotteryBoardScreen()
{
    return kit::Screen::main().size();
}

// Takes the slot by reference and empties it, so a null or already finished timer is fine and a
// second call does nothing.
void invalidateLotteryTimer(std::shared_ptr<foundation::Timer>& timer)
{
    if (timer && timer->isValid())
        timer->invalidate();
    timer.reset();
}

} // namespace

LumoLotteryView::LumoLotteryView(std::shared_ptr<LumoActivityManagerItemInfo> activity, std::string objType)
    : kit::View(kit::Rect{0, 0, lotteryBoardScreen().width - 24, lotteryBoardScreen().height - 50}),
      info(std::move(activity)), enterObjType(std::move(objType))
{
}

LumoLotteryView::~LumoLotteryView()
{
    invalidateLotteryTimer(timerLottery_);
    invalidateLotteryTimer(stopTimer_);
}

std::shared_ptr<LumoLotteryView> LumoLotteryView::initWithActivityManagerInfo(
    std::shared_ptr<LumoActivityManagerItemInfo> activity, const std::string& objType)
{
    auto board = std::make_shared<LumoLotteryView>(std::move(activity), objType);
    // Kept out of the constructor because it uses self(), which needs a shared pointer that
    // already owns the board.
    board->buildFrontSide();
    return board;
}

std::shared_ptr<LumoLotteryView> LumoLotteryView::self()
{
    return std::static_pointer_cast<LumoLotteryView>(shared_from_this());
}

// Gives the working button once the awards are in, and before that the placeholder's centre, which
// has no action.
kit::Button* LumoLotteryView::startButton() const
{
    return startButton_ ? startButton_.get() : placeholderStartButton_.get();
}

// Front side ------------------------------------------------------------------------------------

void LumoLotteryView::buildFrontSide()
{
    const kit::Size screen = lotteryBoardScreen();
    const double width = UIViewFrame::width(*this);

    // Holds the whole front side in one view, so that rotate can swap it for the result in a
    // single flip.
    lotteryBgView_ = UIViewFrame::initWithSize(screen);
    addSubview(lotteryBgView_);

    bgImageView_
        = UIViewFrame::initWithSize<kit::ImageView>({screen.width - 24, screen.height * kBoardFrameHeightRatio});
    bgImageView_->setImage(LumoBundleImage::named("cj_bottom1"));
    // The frame's top lies 30 points above the title's bottom edge. The title is added after the
    // frame and so covers the overlap.
    UIViewFrame::setPosition(*bgImageView_, {width / 2, screen.height * kBoardTitleHeightRatio - 30}, {0.5, 0});
    lotteryBgView_->addSubview(bgImageView_);

    auto title
        = UIViewFrame::initWithSize<kit::ImageView>({screen.width - 100, screen.height * kBoardTitleHeightRatio});
    title->setImage(LumoBundleImage::named("cj_top"));
    UIViewFrame::setPosition(*title, {width / 2, 0}, {0.5, 0});
    lotteryBgView_->addSubview(title);

    frameLights_ = LumoFrameLights::start(bgImageView_, "cj_bottom", kAnimationKey);

    buttonsViewTemp_ = makePlaceholderGrid();
    placeGrid(*buttonsViewTemp_);
    lotteryBgView_->addSubview(buttonsViewTemp_);

    // A failure leaves the placeholder grid.
    LumoSharedRequestForLottery::GetAwardGroupWithActivityId(
        info ? foundation::Value(info->activityId) : foundation::Value(),
        foundation::bindWeak(self(), [this](const foundation::Json& answer) { awardGroupDidArrive(answer); }),
        [](const net::Error&, bool) {});
}

kit::Size LumoLotteryView::cellSize() const
{
    const kit::Size screen = lotteryBoardScreen();
    return {screen.width * kBoardCellWidthRatio, screen.height * kBoardCellHeightRatio};
}

// Cells run row by row from the top left. Index 5 is column 2, row 1; on a 375-point wide screen
// its x is 2 x (87.89 + 5) = 185.8 and it ends at 273.7, inside the 274-point grid.
kit::Point LumoLotteryView::cellOrigin(int index) const
{
    const kit::Size screen = lotteryBoardScreen();
    const kit::Size cell = cellSize();
    return {(index % 3) * (cell.width + screen.width * kBoardColumnGapRatio),
        (index / 3) * (cell.height + screen.height * kBoardRowGapRatio)};
}

std::shared_ptr<kit::View> LumoLotteryView::makeGridView() const
{
    const kit::Size screen = lotteryBoardScreen();
    return UIViewFrame::initWithSize({screen.width * kBoardGridWidthRatio, screen.height * kBoardGridHeightRatio});
}

// Used for the placeholder and the real grid alike, so the exchange does not move the cells. On a
// 667-point screen the top is at 152.7 + 40 = 192.7.
void LumoLotteryView::placeGrid(kit::View& grid) const
{
    const double screenHeight = lotteryBoardScreen().height;
    UIViewFrame::setPosition(grid,
        {UIViewFrame::width(*this) / 2, screenHeight * kBoardTitleHeightRatio + screenHeight * kBoardGridTopRatio},
        {0.5, 0});
}

std::shared_ptr<kit::View> LumoLotteryView::makePlaceholderGrid()
{
    auto grid = makeGridView();
    for (int index = 0; index < 9; ++index) {
        std::shared_ptr<kit::Button> cell;
        if (index == kCentreIndex) {
            // Enabled but without an action until the awards are there.
            placeholderStartButton_ = std::make_shared<kit::Button>(kit::Rect{kit::Point{0, 0}, cellSize()});
            placeholderStartButton_->setBackgroundImage(LumoBundleImage::named(kStartButtonImageName));
            cell = placeholderStartButton_;
        } else {
            // The null award makes this a cell without a prize; it has the size and place of the
            // real cell that will follow.
            cell = LumoLotteryButton::initWithSize(cellSize(), nullptr);
        }
        UIViewFrame::setOrigin(*cell, cellOrigin(index));
        grid->addSubview(cell);
    }
    return grid;
}

// Needs groupInfo_ to be set. Fills three lists that must stay in step: buttons_ and
// lotteryResultInfos_ go by grid index, centre included, while driections_ holds the outer cells
// in the order the light visits them.
void LumoLotteryView::buildButtonsView()
{
    buttonsView_ = makeGridView();
    buttons_.clear();
    // Nine empty slots: the centre's stays null, as do those of cells for which the list has no
    // award.
    lotteryResultInfos_.assign(9, nullptr);
    const auto& awards = groupInfo_->awardListInfos;
    for (int index = 0; index < 9; ++index) {
        std::shared_ptr<kit::Button> cell;
        if (index == kCentreIndex) {
            startButton_ = std::make_shared<kit::Button>(kit::Rect{kit::Point{0, 0}, cellSize()});
            startButton_->setBackgroundImage(LumoBundleImage::named(kStartButtonImageName));
            startButton_->setEnabled(true);
            // The action is bound weakly because the board owns the button.
            startButton_->addAction(kit::ControlEvent::TouchUpInside,
                foundation::bindWeak(self(), [this](kit::Control& sender) { buttonLottery(sender); }), this);
            cell = startButton_;
        } else {
            // Grid index i holds list position i with the centre counted in: the list positions
            // after the fourth award move one on.
            const auto position = static_cast<std::size_t>(index < kCentreIndex ? index : index - 1);
            // Grid index 6, for example, takes list position 5. With fewer than eight awards the
            // last cells stay without one; awards after the eighth are not placed.
            auto award = position < awards.size() ? awards[position] : nullptr;
            // The slot has to be filled before the next line moves the award into the cell.
            lotteryResultInfos_[static_cast<std::size_t>(index)] = award;
            cell = LumoLotteryButton::initWithSize(cellSize(), std::move(award));
        }
        UIViewFrame::setOrigin(*cell, cellOrigin(index));
        buttonsView_->addSubview(cell);
        // The centre button is added too, so that a position in buttons_ equals the grid index.
        buttons_.push_back(cell);
    }
    driections_.clear();
    // The cast is unchecked and relies on kRingOrder leaving out the centre, whose button is a
    // plain kit::Button.
    for (int index : kRingOrder)
        driections_.push_back(std::static_pointer_cast<LumoLotteryButton>(buttons_[static_cast<std::size_t>(index)]));
}

void LumoLotteryView::awardGroupDidArrive(const foundation::Json& answer)
{
    const foundation::JsonReader result = foundation::JsonReader(answer)["result"];
    // An existing buttonsView_ means the awards are already laid out; building again would replace
    // the cells the light is running over.
    if (result.isNothing() || buttonsView_)
        return;
    groupInfo_ = LumoLotteryGroupInfo::initWithDictionary(result.json());
    // An empty list leaves the placeholder up, and with no ring built there is no start action
    // either.
    if (groupInfo_->awardListInfos.empty())
        return;
    buttonsViewTemp_->removeFromSuperview();
    placeholderStartButton_.reset();
    buildButtonsView();
    // buttonsViewTemp_ refers to the grid on screen, whichever of the two that is.
    buttonsViewTemp_ = buttonsView_;
    placeGrid(*buttonsViewTemp_);
    lotteryBgView_->addSubview(buttonsViewTemp_);
}

// The draw ------------------------------------------------------------------------------------

void LumoLotteryView::buttonLottery(kit::Control&)
{
    // driections_ is empty until the awards are laid out, and drawing_ keeps a second tap from
    // starting another draw on top of the first.
    if (driections_.empty() || drawing_)
        return;
    intervalTime_ = kFirstInterval;
    currentbutton_ = driections_.front();
    currentbutton_->setBackgroundImage(LumoBundleImage::named(LumoLotteryButton::kLitCellImageName));
    startButton_->setEnabled(false);
    // The first timer carries the cell just lit, ring position 0, so the first step lights
    // position 1.
    scheduleStep(false, currentbutton_);
    isSuccess_ = false;
    drawing_ = true;
    confirmed_ = false;
    awaitingConfirmation_ = false;

    // The answers hold the board: a draw goes on when its overlay closes (the answer is handled
    // and the award confirmed), and the board goes when the request does.
    const auto& group = *groupInfo_;
    LumoSharedRequestForLottery::GetAwardResultWithActivityId(group.activityId, group.groupId, enterObjId, enterObjType,
        [board = self()](const foundation::Json& answer) { board->drawDidArrive(answer); },
        [board = self()](const net::Error&, bool) { board->errorNotice(); });
    // Comes last because the handler may close the overlay; by now the draw request's callbacks
    // hold the board.
    if (removeLotteryView)
        removeLotteryView();
}

void LumoLotteryView::drawDidArrive(const foundation::Json& answer)
{
    detailResultInfo_
        = LumoActivityManagerItemInfo::subjectInfoWithDictionary(foundation::JsonReader(answer)["result"].json());
    // Until this is set startLotterry does not change over to the slow phase, so the light runs on
    // for as long as the answer takes.
    isSuccess_ = true;
    // Index 1 is the fallback when no cell holds the won award. If several cells share its id, the
    // last one in grid order is taken.
    idxDefault_ = 1;
    for (std::size_t index = 0; index < lotteryResultInfos_.size(); ++index) {
        const auto& award = lotteryResultInfos_[index];
        if (index == kCentreIndex || !award)
            continue;
        // The hasValue check keeps a cell without an id from matching an answer that has none
        // either.
        if (award->awardId.hasValue() && award->awardId == detailResultInfo_->awardId)
            idxDefault_ = static_cast<int>(index);
    }
    // Without a result id there is nothing to confirm, so this counts as a failed draw even though
    // the request succeeded.
    if (detailResultInfo_->awardResultId.isNothing()) {
        isSuccess_ = false;
        errorNotice();
        return;
    }
    // Sent at once, while the light is still running, so the confirmation may arrive before or
    // after the light stops. As in the draw request, the callbacks hold the board until they have
    // run.
    LumoSharedRequestForLottery::PostCheckAwardResultWithAwardResultId(detailResultInfo_->awardResultId,
        detailResultInfo_->groupType, info ? foundation::Value(info->activityName) : foundation::Value(),
        detailResultInfo_->productPrice,
        [board = self()](const foundation::Json& confirmation) { board->confirmationDidArrive(confirmation); },
        [board = self()](const net::Error&, bool) { board->confirmationDidFail(); });
}

void LumoLotteryView::confirmationDidArrive(const foundation::Json& answer)
{
    // A missing or false result is a refusal and ends the draw without a prize.
    if (!foundation::JsonReader(answer)["result"].boolValue()) {
        errorNotice();
        return;
    }
    confirmed_ = true;
    // Set when the light stopped first and rotate had to wait; the flip is then made from here.
    // Otherwise confirmed_ is enough, and rotate goes straight through when the light stops.
    if (awaitingConfirmation_)
        rotate(detailResultInfo_);
}

void LumoLotteryView::confirmationDidFail()
{
    isSuccess_ = false;
    errorNotice();
}

// Sets a timer for one step of the light after intervalTime_ seconds; each step schedules the
// next. The slow flag picks both the timer slot and the method that runs: netAction when slow,
// startLotterry when not.
void LumoLotteryView::scheduleStep(bool slow, const std::shared_ptr<LumoLotteryButton>& lit)
{
    auto& slot = slow ? stopTimer_ : timerLottery_;
    // Clears the slot first, so each phase has at most one step pending.
    invalidateLotteryTimer(slot);
    // Both the board and the lit cell are held weakly, so a waiting timer keeps neither alive. If
    // the cell has gone, the step receives null and counts from ring position 0.
    slot = foundation::Timer::scheduled(static_cast<double>(intervalTime_), false,
        foundation::bindWeak(self(), [this, slow, carried = std::weak_ptr<LumoLotteryButton>(lit)](foundation::Timer&) {
            if (slow)
                netAction(carried.lock());
            else
                startLotterry(carried.lock());
        }));
}

void LumoLotteryView::lightNextCell(const std::shared_ptr<LumoLotteryButton>& carried)
{
    const auto found = std::find(driections_.begin(), driections_.end(), carried);
    const long position = found == driections_.end() ? 0 : static_cast<long>(found - driections_.begin());
    // The ring has eight cells, so position 7 is followed by (7 + 1) % 8 = 0. A cell not found
    // counts as position 0 and the light goes to 1.
    currentbutton_ = driections_[static_cast<std::size_t>((position + 1) % 8)];
    moveCurrentView(currentbutton_, driections_);
}

// One step of the fast phase: lights the next cell, shortens the interval by 0.1 while it is above
// 0.1, and decides whether the next step is fast or slow.
void LumoLotteryView::startLotterry(const std::shared_ptr<LumoLotteryButton>& carried)
{
    const auto found = std::find(driections_.begin(), driections_.end(), carried);
    const long position = found == driections_.end() ? 0 : static_cast<long>(found - driections_.begin());
    lightNextCell(carried);
    if (intervalTime_ > 0.1)
        intervalTime_ = static_cast<float>(static_cast<double>(intervalTime_) - 0.1);
    stopIndex_ += 1;
    // position is that of the cell lit before this step. All three conditions must hold at once:
    // with idxDefault_ at 1 the change comes when position is (1 + 5) % 8 = 6, and if the step
    // count or the answer is not there yet, the light goes round until position is 6 again.
    const bool slowDown = position == (idxDefault_ + 5) % 8 && stopIndex_ >= kLeastRunningSteps && isSuccess_;
    scheduleStep(slowDown, currentbutton_);
}

void LumoLotteryView::netAction(const std::shared_ptr<LumoLotteryButton>& carried)
{
    // The slow phase uses the other slot, so the fast timer is cleared to leave one chain of steps
    // running.
    invalidateLotteryTimer(timerLottery_);
    endLotteryWithResultValue(carried);
}

// One step of the slow phase: lights the next cell, lengthens the interval by 0.1 while it is
// below 1.5, and then either schedules another slow step or ends the run.
void LumoLotteryView::endLotteryWithResultValue(const std::shared_ptr<LumoLotteryButton>& carried)
{
    lightNextCell(carried);
    if (intervalTime_ < 1.5)
        intervalTime_ = static_cast<float>(static_cast<double>(intervalTime_) + 0.1);
    intervalTimeStop_ += 1;

    const long long litId = currentbutton_->info ? currentbutton_->info->awardId.integerValue() : 0;
    const long long wonId = detailResultInfo_ ? detailResultInfo_->awardId.integerValue() : 0;
    // A placeholder cell holds no award, so the light never stops on it as the won one.
    const bool onWonCell = currentbutton_->info && litId == wonId;
    // The usual stop is on the won cell after more than kLeastSlowSteps steps. The second
    // condition is the way out when no cell carries the won id: past kLastSlowStep the light stops
    // where it is rather than circling without end.
    const bool stop = (intervalTimeStop_ > kLeastSlowSteps && onWonCell)
        || (isSuccess_ && intervalTimeStop_ > kLastSlowStep && !onWonCell);
    if (!stop) {
        scheduleStep(true, currentbutton_);
        return;
    }
    invalidateLotteryTimer(stopTimer_);
    // Leaves the light on its last cell for a moment before the flip. The draw may fail during the
    // delay, so the closure checks that one is still on and that the award has not been replaced.
    foundation::RunLoop::main().postAfter(kResultDelay, foundation::bindWeak(self(), [this, award = detailResultInfo_] {
        if (drawing_ && award == detailResultInfo_)
            rotate(award);
    }));
}

void LumoLotteryView::rotate(const std::shared_ptr<LumoActivityManagerItemInfo>& award)
{
    invalidateLotteryTimer(stopTimer_);
    // The prize shows only once the service has confirmed it.
    if (!confirmed_) {
        // Remembers that the light has finished, so that confirmationDidArrive calls this method
        // again; a failure clears the flag through errorNotice.
        awaitingConfirmation_ = true;
        return;
    }
    awaitingConfirmation_ = false;
    endDraw();
    if (!resultView_)
        resultView_ = makeResultView(award);
    // Flips only while the front side is on the board. After the flip it is no longer there, so
    // another call does not repeat it.
    if (lotteryBgView_->superview() == this)
        kit::View::transitionFromView(
            lotteryBgView_, resultView_, kFlipDuration, kit::AnimationOption::TransitionFlipFromLeft);
}

std::shared_ptr<LumoLotteryResultView> LumoLotteryView::makeResultView(
    const std::shared_ptr<LumoActivityManagerItemInfo>& award)
{
    auto result = LumoLotteryResultView::initWithLotteryDetailInfo(award);
    // The board owns the result view and so this handler, which is why it is bound weakly.
    // lotteryBack is looked up at the tap, so it may be set after the result view is made.
    result->resultBack = foundation::bindWeak(self(), [this] {
        if (lotteryBack)
            lotteryBack();
    });
    UIViewFrame::setPosition(*result, {UIViewFrame::width(*this) / 2, 0}, {0.5, 0});
    return result;
}

// The common end of a failed draw: a failed request, an answer without a result id or a refused
// confirmation. It stops both light timers and enables the start button for another try.
void LumoLotteryView::errorNotice()
{
    invalidateLotteryTimer(timerLottery_);
    invalidateLotteryTimer(stopTimer_);
    if (startButton_)
        startButton_->setEnabled(true);
    if (currentbutton_)
        currentbutton_->setBackgroundImage({}, kit::ControlStates::Normal);
    awaitingConfirmation_ = false;
    confirmed_ = false;
    // Clearing drawing_ also keeps a flip already waiting out its delay from going ahead.
    endDraw();
}

void LumoLotteryView::endDraw()
{
    drawing_ = false;
}

// The light's cells --------------------------------------------------------------------------

void LumoLotteryView::moveCurrentView(
    const std::shared_ptr<LumoLotteryButton>& current, const std::vector<std::shared_ptr<LumoLotteryButton>>& array)
{
    // The light moves one cell at a time, so the cell before is the one to put out. It goes first:
    // in a list of one, the cell is its own predecessor and must end up lit.
    if (auto before = previewByCurrentView(current, array))
        before->setBackgroundImage(LumoBundleImage::named(LumoLotteryButton::kCellImageName));
    if (current)
        current->setBackgroundImage(LumoBundleImage::named(LumoLotteryButton::kLitCellImageName));
}

std::shared_ptr<LumoLotteryButton> LumoLotteryView::previewByCurrentView(
    const std::shared_ptr<LumoLotteryButton>& current, const std::vector<std::shared_ptr<LumoLotteryButton>>& array)
{
    const auto found = std::find(array.begin(), array.end(), current);
    if (found == array.end())
        return nullptr;
    // The first cell's predecessor is the last, which closes the ring: when the light reaches
    // position 0, position 7 is put out.
    return found == array.begin() ? array.back() : *(found - 1);
}

std::shared_ptr<LumoLotteryButton> LumoLotteryView::nextViewByCurrentView(
    const std::shared_ptr<LumoLotteryButton>& current, const std::vector<std::shared_ptr<LumoLotteryButton>>& array)
{
    const auto found = std::find(array.begin(), array.end(), current);
    if (found == array.end())
        return nullptr;
    // The mirror of previewByCurrentView: the last cell is followed by the first, and a cell
    // outside the list has no neighbour and gives null.
    return found + 1 == array.end() ? array.front() : *(found + 1);
}

// Frame lights --------------------------------------------------------------------------------

