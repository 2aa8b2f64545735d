/*
 * Plays media as a position that follows the monotonic clock, with one timer set for the next
 * moment that matters: a time observer's boundary, a scripted stall or the end. An asset opens its
 * file once, in the background or on the thread that asks, and shares the outcome under a mutex.
 * An item carries that outcome to the main loop, turns it into a status and holds the position. A
 * player hooks into its item and starts or stops the position from the rate, the item's status and
 * any stall. Items and players take no lock, so they belong on the main thread.
 */
#include "platform/devices/media/Player.h"

#include "platform/devices/media/MoviePlayerController.h"
#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/ThreadCheck.h"
#include "platform/foundation/loop/Timer.h"
#include "platform/foundation/process/Clock.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>

namespace devices {

namespace {

// Positions are kept to the microsecond, so a test on the virtual clock reads whole steps.
constexpr std::int32_t kPositionTimescale = 1'000'000;
// Slack for comparing positions, so that rounding in double arithmetic doesn't put a time just
// short of a boundary it has reached.
constexpr double kEpsilon = 1e-9;

// Rounds to the nearest microsecond: 1.2345678 becomes 1234567.8, then 1234568, then 1.234568.
double roundedPosition(double seconds) { return std::round(seconds * kPositionTimescale) / kPositionTimescale; }

// Callbacks kept by token. A callback removed while others run is not called afterwards.
template <typename... Args> class ObserverList {
public:
    ObserverToken add(std::function<void(Args...)> callback)
    {
        // Tokens start at 1 and are not reused within a list, but each list counts for itself: the
        // first rate observer and the first status observer both get 1. A token therefore means
        // something only to the list that gave it out.
        const auto token = nextToken_++;
        entries_.push_back({token, std::make_shared<std::function<void(Args...)>>(std::move(callback))});
        return token;
    }
    void remove(ObserverToken token)
    {
        std::erase_if(entries_, [token](const Entry& entry) { return entry.token == token; });
    }
    void notify(Args... args)
    {
        // Callbacks may add or remove entries, which would upset a loop over the live vector. The
        // copy also shares ownership of each function, so one that removes itself is not destroyed
        // while it runs. An observer added during the loop first hears the next notification.
        const auto snapshot = entries_;
        for (const auto& entry : snapshot) {
            const bool present = std::any_of(
                entries_.begin(), entries_.end(), [&](const Entry& e) { return e.token == entry.token; });
            if (present && *entry.callback)
                (*entry.callback)(args...);
        }
    }

private:
    struct Entry {
        ObserverToken token;
        std::shared_ptr<std::function<void(Args...)>> callback;
    };
    std::vector<Entry> entries_;
    ObserverToken nextToken_ = 1;
};

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

} // namespace

// --- URLAsset ---------------------------------------------------------------------------------

struct URLAsset::State {
    // Moves forward only, and each change is made under the mutex. Whoever takes it out of
    // NotStarted must run open(), so the media is opened once and a failure stays for the life of
    // the state.
    enum class Phase { NotStarted, Opening, Done };

    std::string address;
    mutable std::mutex mutex;
    std::condition_variable done;
    Phase phase = Phase::NotStarted;
    std::shared_ptr<MediaFile> file;
    Error error;
    std::vector<OpenCallback> waiting;
    // One decode at a time on the shared file.
    std::mutex decodeMutex;

    // Opens on the calling thread and calls back whoever waited.
    static void open(const std::shared_ptr<State>& state)
    {
        Error error;
        std::shared_ptr<MediaFile> file;
        // A scripted failure takes the place of the real opening, so the address is not touched in
        // that case.
        if (const auto scripted = MediaScript::shared().openingFailure(state->address))
            error = *scripted;
        else
            file = MediaFile::open(state->address, &error);
        // Guarantees that a missing file always comes with an error, which callbacks and
        // openError() can then report.
        if (!file && !error)
            error = {MediaErrorReason::kCannotOpen, "The media could not be opened."};
        std::vector<OpenCallback> callbacks;
        {
            // The lock covers only the handover of the results. Opening can take long, and the
            // callbacks below may call the asset again, which would deadlock on this mutex if it
            // were still held.
            std::lock_guard lock(state->mutex);
            state->file = file;
            state->error = error;
            state->phase = Phase::Done;
            // Taking the whole list while the phase turns to Done means each waiting callback runs
            // once: a later whenOpened() sees Done and does not join the list.
            callbacks.swap(state->waiting);
        }
        // Threads blocked in openNow() are woken first, so they don't have to wait for the
        // callbacks.
        state->done.notify_all();
        for (auto& callback : callbacks)
            callback(file, error);
    }

    // Starts opening on a background queue unless it has started.
    static void startOpening(const std::shared_ptr<State>& state)
    {
        {
            std::lock_guard lock(state->mutex);
            if (state->phase != Phase::NotStarted)
                return;
            state->phase = Phase::Opening;
        }
        // The block shares ownership of the state, so the opening can finish even if the asset is
        // released meanwhile.
        foundation::DispatchQueue::global().async([state] { open(state); });
    }

    // Opens on this thread, or waits for the opening under way.
    static void openNow(const std::shared_ptr<State>& state)
    {
        std::unique_lock lock(state->mutex);
        if (state->phase == Phase::NotStarted) {
            state->phase = Phase::Opening;
            // open() locks the same mutex to store its results, so it has to be released first.
            // The phase already reads Opening, which keeps other threads from starting a second
            // opening.
            lock.unlock();
            open(state);
            return;
        }
        // The condition is tested before sleeping and after each wake-up, so an opening that is
        // already done returns at once and a spurious wake-up does no harm.
        state->done.wait(lock, [&] { return state->phase == Phase::Done; });
    }
};

URLAsset::URLAsset(std::string address, bool preciseDuration)
    : address_(std::move(address)), preciseDuration_(preciseDuration), state_(std::make_shared<State>())
{
    state_->address = address_;
}

std::shared_ptr<URLAsset> URLAsset::create(std::string address, bool preciseDuration)
{
    return std::shared_ptr<URLAsset>(new URLAsset(std::move(address), preciseDuration));
}

bool URLAsset::isNetworkAddress() const { return startsWith(address_, "http://") || startsWith(address_, "https://"); }

void URLAsset::whenOpened(OpenCallback callback)
{
    {
        std::lock_guard lock(state_->mutex);
        if (state_->phase == State::Phase::Done) {
            // Even with the outcome known, the callback goes through the queue and does not run
            // inside this call. Callers can rely on whenOpened() returning without waiting for
            // their callback.
            foundation::DispatchQueue::global().async(
                [callback = std::move(callback), file = state_->file, error = state_->error] { callback(file, error); });
            return;
        }
        // Joining the list under the lock that open() takes to empty it leaves no gap in which a
        // callback could be missed. These callbacks run on whichever thread does the opening, so
        // code bound to the main thread must post itself there.
        state_->waiting.push_back(std::move(callback));
    }
    State::startOpening(state_);
}

void URLAsset::loadValuesAsynchronously(std::vector<std::string>, std::function<void()> completion)
{
    // The requested keys make no difference, since one opening settles them all. The completion
    // runs after a failure too, so the caller has to ask statusOfValue() how it went.
    whenOpened([completion = std::move(completion)](std::shared_ptr<MediaFile>, Error) {
        if (completion)
            completion();
    });
}

KeyValueStatus URLAsset::statusOfValue(const std::string&, Error* error) const
{
    // Only reads the phase: unlike file() and duration(), this neither starts an opening nor waits
    // for one.
    std::lock_guard lock(state_->mutex);
    switch (state_->phase) {
    case State::Phase::NotStarted:
        return KeyValueStatus::Unknown;
    case State::Phase::Opening:
        return KeyValueStatus::Loading;
    case State::Phase::Done:
        break;
    }
    if (!state_->file) {
        if (error)
            *error = state_->error;
        return KeyValueStatus::Failed;
    }
    return KeyValueStatus::Loaded;
}

std::shared_ptr<MediaFile> URLAsset::file()
{
    // Blocks until the opening is over, and does the work on the calling thread if nobody has
    // started it. isPlayable(), duration() and frameAt() come through here and can block in the
    // same way.
    State::openNow(state_);
    std::lock_guard lock(state_->mutex);
    return state_->file;
}

Error URLAsset::openError()
{
    State::openNow(state_);
    std::lock_guard lock(state_->mutex);
    return state_->error;
}

bool URLAsset::isPlayable()
{
    const auto media = file();
    return media && media->isPlayable();
}

MediaTime URLAsset::duration()
{
    const auto media = file();
    return media ? media->durationTime() : MediaTime{};
}

graphics::Image URLAsset::frameAt(double seconds, Error* error)
{
    const auto media = file();
    if (!media) {
        if (error)
            *error = openError();
        return {};
    }
    // A lock of its own for decoding, so a slow frame doesn't hold up threads that only want the
    // status or the file.
    std::lock_guard lock(state_->decodeMutex);
    return media->frameAt(seconds, error);
}

// --- PlayerItem -------------------------------------------------------------------------------

struct PlayerItem::Internals {
    bool preparing = false;
    std::shared_ptr<MediaFile> file;
    MediaTime duration;
    // The position: `anchor` seconds at clock reading `anchorClock`, moving on while advancing.
    double anchor = 0;
    double anchorClock = 0;
    bool advancing = false;
    ObserverList<Status> statusObservers;
    // The player's own reaction to the outcome, run before the observers.
    std::function<void()> playerHook;

    // Worked out on demand, with no timer ticking. With anchor 10 taken at clock reading 100, a
    // reading of 103.5 gives 13.5 while advancing, or 12 if the media lasts 12 seconds. Until a
    // duration is known there is no upper limit.
    double position() const
    {
        double seconds = anchor;
        if (advancing)
            seconds += foundation::Clock::monotonic() - anchorClock;
        if (duration.isValid() && duration.seconds() > 0)
            seconds = std::min(seconds, duration.seconds());
        return roundedPosition(std::max(0.0, seconds));
    }
    // Fixes the position at `seconds` now, moving on from there when `moving`.
    void setPosition(double seconds, bool moving)
    {
        // The three values belong together. Paused at 10 since clock reading 100 and resumed at
        // 160, the position would jump to 70 if only `advancing` were switched on; taking a new
        // clock reading keeps it at 10.
        anchor = seconds;
        anchorClock = foundation::Clock::monotonic();
        advancing = moving;
    }
};

PlayerItem::PlayerItem(std::shared_ptr<URLAsset> asset) : asset_(std::move(asset)), internals_(std::make_shared<Internals>())
{
}

PlayerItem::~PlayerItem() = default;

std::shared_ptr<PlayerItem> PlayerItem::create(std::shared_ptr<URLAsset> asset)
{
    return std::shared_ptr<PlayerItem>(new PlayerItem(std::move(asset)));
}

// The time stays invalid until the item is ready, so a caller can tell an unknown length from a
// real one.
MediaTime PlayerItem::duration() const { return status_ == Status::ReadyToPlay ? internals_->duration : MediaTime{}; }

MediaTime PlayerItem::currentTime() const
{
    return MediaTime::fromSeconds(internals_->position(), kPositionTimescale);
}

ObserverToken PlayerItem::observeStatus(std::function<void(Status)> callback, bool initial)
{
    LUMO_ASSERT_MAIN_THREAD();
    // The list takes the original by move, so the first call needs a copy. That call happens
    // before the token is returned, so the callback can't yet use the token to remove itself.
    auto copy = callback;
    const auto token = internals_->statusObservers.add(std::move(callback));
    if (initial && copy)
        copy(status_);
    return token;
}

void PlayerItem::removeStatusObserver(ObserverToken token) { internals_->statusObservers.remove(token); }

void PlayerItem::prepare()
{
    // Repeated calls are harmless: an item prepares once, and after success or failure its status
    // is no longer Unknown. Trying failed media again takes a new asset and a new item.
    if (status_ != Status::Unknown || internals_->preparing || !asset_)
        return;
    internals_->preparing = true;
    std::weak_ptr<PlayerItem> weak = weak_from_this();
    asset_->whenOpened([weak](std::shared_ptr<MediaFile> file, Error error) {
        // The asset answers on the thread that opened it, while the item's status and observers
        // are unlocked main-thread state, hence the post. The weak reference lets an item that is
        // dropped meanwhile go away without an outcome.
        foundation::RunLoop::main().post([weak, file = std::move(file), error = std::move(error)]() mutable {
            if (const auto item = weak.lock())
                item->finishPreparing(std::move(file), std::move(error));
        });
    });
}

void PlayerItem::finishPreparing(std::shared_ptr<MediaFile> file, Error error)
{
    internals_->preparing = false;
    // A file that opens but can't be played is given an error here, and that error sends it down
    // the failure branch below.
    if (file && !file->isPlayable())
        error = {MediaErrorReason::kCannotDecode, "The media has no sound or picture that can be played."};
    if (!file || error) {
        status_ = Status::Failed;
        error_ = error ? error : Error{MediaErrorReason::kCannotOpen, "The media could not be opened."};
    } else {
        status_ = Status::ReadyToPlay;
        internals_->file = std::move(file);
        internals_->duration = internals_->file->durationTime();
        // A seek made before the length was known could not be limited then. With the duration now
        // set, position() does it: a seek to 90 in media of 60 seconds becomes 60.
        internals_->anchor = internals_->position();
    }
    // The hook may drop the last reference to the player, not to this item: keep it for the call.
    if (const auto hook = internals_->playerHook)
        hook();
    // Told last, so that an observer asking the player finds its stalls loaded and its time
    // control status already up to date.
    internals_->statusObservers.notify(status_);
}

// --- Player -----------------------------------------------------------------------------------

struct Player::Internals {
    struct TimeObserver {
        ObserverToken token;
        double interval;
        std::shared_ptr<std::function<void(MediaTime)>> callback;
        double nextBoundary = 0;
    };

    std::shared_ptr<foundation::Timer> eventTimer;
    std::shared_ptr<foundation::Timer> stallTimer;
    double eventTarget = 0;
    std::vector<TimeObserver> timeObservers;
    ObserverToken nextTimeToken = 1;
    ObserverList<double> rateObservers;
    ObserverList<TimeControlStatus> statusObservers;
    TimeControlStatus reported = TimeControlStatus::Paused;
    // Stalls still ahead for the current item, by position.
    std::vector<MediaScript::Stall> stalls;
    bool stalled = false;
    // Changes with every play, pause, seek and item: an event that sees it change stops.
    std::uint64_t generation = 0;
    std::uint64_t seekId = 0;
    std::function<void(bool)> seekCompletion;

    ~Internals()
    {
        if (eventTimer)
            eventTimer->invalidate();
        if (stallTimer)
            stallTimer->invalidate();
    }

    // Ends a pending seek with `false`. The completion is moved out first, so it can't be called a
    // second time, and it is posted so that it doesn't run in the middle of a seek or an item
    // change.
    void cutSeekShort()
    {
        if (auto completion = std::exchange(seekCompletion, {}))
            foundation::RunLoop::main().post([completion = std::move(completion)] { completion(false); });
    }
};

Player::Player(std::shared_ptr<PlayerItem> item) : internals_(std::make_shared<Internals>())
{
    item_ = std::move(item);
}

std::shared_ptr<Player> Player::create(std::shared_ptr<PlayerItem> item)
{
    // Built empty and given its item afterwards, because attach() needs weak_from_this(), which
    // works only once a shared_ptr owns the player.
    auto player = std::shared_ptr<Player>(new Player(nullptr));
    player->replaceCurrentItem(std::move(item));
    return player;
}

Player::~Player()
{
    detach();
    if (internals_->eventTimer)
        internals_->eventTimer->invalidate();
    if (internals_->stallTimer)
        internals_->stallTimer->invalidate();
}

void Player::replaceCurrentItem(std::shared_ptr<PlayerItem> item)
{
    LUMO_ASSERT_MAIN_THREAD();
    if (item == item_)
        return;
    detach();
    item_ = std::move(item);
    attach();
    updateTimeControl();
}

// Leaves the old item stopped where it was and cuts its ties to this player. The event timer is
// left to the caller: replaceCurrentItem() goes on to updateTimeControl(), which replaces it, and
// the destructor cancels it.
void Player::detach()
{
    ++internals_->generation;
    internals_->cutSeekShort();
    internals_->stalls.clear();
    internals_->stalled = false;
    if (internals_->stallTimer) {
        internals_->stallTimer->invalidate();
        internals_->stallTimer.reset();
    }
    if (!item_)
        return;
    auto& state = *item_->internals_;
    // position() is read before the anchor is overwritten, so the item keeps the time it had
    // reached and can go on from there in a player later.
    state.setPosition(state.position(), false);
    state.playerHook = nullptr;
}

void Player::attach()
{
    if (!item_)
        return;
    std::weak_ptr<Player> weak = weak_from_this();
    // The hook holds the player weakly, as the player owns the item and a strong reference would
    // keep both alive for good. An item has a single hook, so it serves one player at a time.
    item_->internals_->playerHook = [weak] {
        if (const auto player = weak.lock(); player && player->item_) {
            player->itemDidPrepare();
            player->updateTimeControl();
        }
    };
    // An item that is ready already won't prepare again and so won't call the hook; its stalls
    // have to be loaded here.
    if (item_->status() == PlayerItem::Status::ReadyToPlay)
        itemDidPrepare();
    item_->prepare();
}

void Player::itemDidPrepare()
{
    if (item_->status() != PlayerItem::Status::ReadyToPlay)
        return;
    auto stalls = MediaScript::shared().stalls(item_->asset()->address());
    // reschedule() and onEvent() look only at the front of the list, so it must be in order of
    // position.
    std::sort(stalls.begin(), stalls.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
    internals_->stalls = std::move(stalls);
}

void Player::play()
{
    LUMO_ASSERT_MAIN_THREAD();
    setRate(1);
}

void Player::pause()
{
    LUMO_ASSERT_MAIN_THREAD();
    setRate(0);
}

void Player::setRate(double rate)
{
    if (rate == rate_)
        return;
    rate_ = rate;
    ++internals_->generation;
    // An observer may drop the last outside reference to the player; this one keeps it alive until
    // both rounds of notifications are over.
    const auto keep = shared_from_this();
    updateTimeControl();
    internals_->rateObservers.notify(rate_);
}

ObserverToken Player::observeRate(std::function<void(double)> callback)
{
    return internals_->rateObservers.add(std::move(callback));
}

void Player::removeRateObserver(ObserverToken token) { internals_->rateObservers.remove(token); }

Player::TimeControlStatus Player::timeControlStatus() const { return internals_->reported; }

Player::WaitingReason Player::reasonForWaitingToPlay() const
{
    if (internals_->reported != TimeControlStatus::WaitingToPlay)
        return WaitingReason::None;
    return internals_->stalled ? WaitingReason::Stalled : WaitingReason::Preparing;
}

ObserverToken Player::observeTimeControlStatus(std::function<void(TimeControlStatus)> callback)
{
    return internals_->statusObservers.add(std::move(callback));
}

void Player::removeTimeControlStatusObserver(ObserverToken token) { internals_->statusObservers.remove(token); }

MediaTime Player::currentTime() const { return item_ ? item_->currentTime() : MediaTime::fromSeconds(0, kPositionTimescale); }

// Brings the clock, the timer and the reported status into line with the rate, the item and the
// stall, and so has to run after a change to any of them. With a rate of 1, a ready item gives
// Playing, while a stalled or unready one gives WaitingToPlay. With a rate of 0 the result is
// Paused, even during a stall.
void Player::updateTimeControl()
{
    const bool ready = item_ && item_->status() == PlayerItem::Status::ReadyToPlay;
    const bool moving = ready && rate_ > 0 && !internals_->stalled;
    if (item_) {
        auto& state = *item_->internals_;
        // The position is anchored anew only when it starts or stops; otherwise the running anchor
        // is still right.
        if (state.advancing != moving)
            state.setPosition(state.position(), moving);
    }
    reschedule();
    const auto status = rate_ <= 0 ? TimeControlStatus::Paused
        : moving                   ? TimeControlStatus::Playing
                                   : TimeControlStatus::WaitingToPlay;
    if (status == internals_->reported)
        return;
    // Stored before the observers run, so a play or pause from inside one of them is compared with
    // the new status and reported in its turn.
    internals_->reported = status;
    internals_->statusObservers.notify(status);
}

void Player::reschedule()
{
    auto& in = *internals_;
    if (in.eventTimer) {
        in.eventTimer->invalidate();
        in.eventTimer.reset();
    }
    if (!item_ || !item_->internals_->advancing)
        return;
    const double position = item_->internals_->position();
    double target = std::numeric_limits<double>::infinity();
    const double end = item_->internals_->duration.seconds();
    if (end > 0)
        target = end;
    for (auto& observer : in.timeObservers) {
        // The next multiple of the interval strictly after the position: at 1.2 with interval 0.5,
        // floor(2.4) + 1 is 3, giving 1.5. The slack matters on a boundary: 0.3 / 0.1 comes out
        // just under 3 in doubles, which without it would give 0.3 again, not 0.4.
        observer.nextBoundary = (std::floor(position / observer.interval + kEpsilon) + 1) * observer.interval;
        target = std::min(target, observer.nextBoundary);
    }
    // Stalls the position has passed, by a seek for example, are dropped and don't come back on a
    // seek backwards. One exactly at the position stays and is due at once.
    std::erase_if(in.stalls, [&](const MediaScript::Stall& stall) { return stall.position < position - kEpsilon; });
    if (!in.stalls.empty())
        target = std::min(target, in.stalls.front().position);
    if (!std::isfinite(target))
        return;
    in.eventTarget = target;
    std::weak_ptr<Player> weak = weak_from_this();
    in.eventTimer = foundation::Timer::scheduled(std::max(0.0, target - position), false, [weak](foundation::Timer&) {
        if (const auto player = weak.lock())
            player->onEvent();
    });
}

void Player::onEvent()
{
    auto& in = *internals_;
    in.eventTimer.reset();
    if (!item_ || !item_->internals_->advancing)
        return;
    // Copied because a callback below may add or remove an observer, and the reschedule() that
    // follows overwrites the shared target.
    const double target = in.eventTarget;
    // Timers fire a little late, so the position is put exactly on the target. Callbacks then read
    // the boundary itself, such as 1.5 and not 1.503.
    item_->internals_->setPosition(target, true);
    const auto generation = in.generation;
    const auto time = MediaTime::fromSeconds(target, kPositionTimescale);

    // Observers whose boundary this is, in order of registration.
    std::vector<std::pair<ObserverToken, std::shared_ptr<std::function<void(MediaTime)>>>> due;
    // Collected before any call, since a callback can change the observer list or have the
    // boundaries recomputed.
    for (const auto& observer : in.timeObservers)
        if (observer.nextBoundary <= target + kEpsilon)
            due.emplace_back(observer.token, observer.callback);
    for (const auto& [token, callback] : due) {
        const bool present = std::any_of(in.timeObservers.begin(), in.timeObservers.end(),
            [token = token](const auto& observer) { return observer.token == token; });
        if (present && *callback)
            (*callback)(time);
        // The callback has played, paused, sought or changed the item, and that call has already
        // set up what comes next. Going on would apply the end or stall of a position that no
        // longer holds.
        if (in.generation != generation)
            return;
    }

    const double end = item_->internals_->duration.seconds();
    if (end > 0 && target >= end - kEpsilon) {
        const auto item = item_;
        // The rate drops before the notification goes out, so listeners find the player paused at
        // the end and may seek and play again from there. The item is held separately because a
        // rate observer could replace it.
        setRate(0);
        foundation::NotificationCenter::defaultCenter().post(
            PlayerItem::DidPlayToEndTimeNotification, foundation::NotificationObject(item));
        return;
    }
    if (!in.stalls.empty() && in.stalls.front().position <= target + kEpsilon) {
        const double seconds = in.stalls.front().seconds;
        // Removed before waiting: the position stays on the stall, and an entry left in place
        // would set it off again on resuming.
        in.stalls.erase(in.stalls.begin());
        in.stalled = true;
        std::weak_ptr<Player> weak = weak_from_this();
        // Only this timer or a change of item ends the stall. A pause leaves it running, and
        // playing again before it fires still reports waiting.
        in.stallTimer = foundation::Timer::scheduled(seconds, false, [weak](foundation::Timer&) {
            const auto player = weak.lock();
            if (!player)
                return;
            player->internals_->stallTimer.reset();
            player->internals_->stalled = false;
            player->updateTimeControl();
        });
        updateTimeControl();
        return;
    }
    reschedule();
}

void Player::seekToTime(MediaTime time, std::function<void(bool finished)> completion)
{
    LUMO_ASSERT_MAIN_THREAD();
    auto& in = *internals_;
    in.cutSeekShort();
    if (!item_) {
        if (completion)
            foundation::RunLoop::main().post([completion = std::move(completion)] { completion(false); });
        return;
    }
    ++in.generation;
    auto& state = *item_->internals_;
    double seconds = std::max(0.0, time.seconds());
    if (state.duration.isValid() && state.duration.seconds() > 0 && item_->status() == PlayerItem::Status::ReadyToPlay)
        seconds = std::min(seconds, state.duration.seconds());
    // The position changes at once, so currentTime() is right as soon as this returns; only the
    // callbacks wait for a later turn of the loop.
    state.setPosition(seconds, state.advancing);
    reschedule();

    in.seekCompletion = std::move(completion);
    const auto id = ++in.seekId;
    std::weak_ptr<Player> weak = weak_from_this();
    foundation::RunLoop::main().post([weak, id] {
        const auto player = weak.lock();
        // A newer seek has taken over. With seeks to 10 and then 20 before the loop turns, the
        // first completion gets `false` and the time observers are called once, with 20 if paused.
        if (!player || player->internals_->seekId != id)
            return;
        auto& internals = *player->internals_;
        auto done = std::exchange(internals.seekCompletion, {});
        const auto now = player->currentTime();
        std::vector<std::shared_ptr<std::function<void(MediaTime)>>> callbacks;
        for (const auto& observer : internals.timeObservers)
            callbacks.push_back(observer.callback);
        for (const auto& callback : callbacks)
            if (*callback)
                (*callback)(now);
        if (done)
            done(true);
    });
}

ObserverToken Player::addPeriodicTimeObserver(MediaTime interval, std::function<void(MediaTime)> callback)
{
    LUMO_ASSERT_MAIN_THREAD();
    auto& in = *internals_;
    const auto token = in.nextTimeToken++;
    // reschedule() divides by the interval, so zero or less becomes one second. Calls fall on
    // multiples of the interval, not on times counted from registration: added at 2.3 with one
    // second, the first comes at 3.
    const double seconds = interval.seconds() > 0 ? interval.seconds() : 1.0;
    in.timeObservers.push_back({token, seconds, std::make_shared<std::function<void(MediaTime)>>(std::move(callback))});
    reschedule();
    return token;
}

void Player::removeTimeObserver(ObserverToken token)
{
    std::erase_if(internals_->timeObservers, [token](const auto& observer) { return observer.token == token; });
    // The timer may have been set for the removed observer's boundary, so the next event is worked
    // out again.
    reschedule();
}

} // namespace devices
