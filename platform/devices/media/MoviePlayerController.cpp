/*
 * Plays one content address through an asset, item and player, and turns their callbacks into
 * playback states, load states, notifications and redraws. Preparing or playing builds the three
 * objects once; they stay until the address changes or the controller goes. Callbacks reach the
 * controller through weak references, while entry points that post hold a strong one, since an
 * observer may drop the controller. Drawing pulls the picture for the current position, decoding
 * local content in place and network content on a serial queue. The image generator and the
 * mutex-guarded playback script at the end work independently of the controller.
 */
#include "platform/devices/media/MoviePlayerController.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/ThreadCheck.h"
#include "platform/graphics/Context.h"
#include "platform/kit/ImageView.h"

#include <cmath>

namespace devices {

namespace {

// Seeks are rounded to a millionth of a second: 1.5 s becomes 1500000 over 1000000.
constexpr std::int32_t kSeekTimescale = 1'000'000;
// Frames are cached per millisecond of position: a redraw at the same position decodes nothing.
constexpr double kFrameStepsPerSecond = 1000;

} // namespace

namespace {

// Aspect-fit leaves the switch to share the final return, which also serves any value outside the
// enumerators.
kit::ContentMode pictureMode(MovieScalingMode mode)
{
    switch (mode) {
    case MovieScalingMode::None:
        return kit::ContentMode::Center;
    case MovieScalingMode::AspectFill:
        return kit::ContentMode::ScaleAspectFill;
    case MovieScalingMode::Fill:
        return kit::ContentMode::ScaleToFill;
    case MovieScalingMode::AspectFit:
        break;
    }
    return kit::ContentMode::ScaleAspectFit;
}

} // namespace

// The picture of the controller's current position under its scaling mode, on black.
class MoviePlayerController::MovieView : public kit::View {
public:
    MovieView() { setBackgroundColor(kit::Color::black()); }

    // Weak because the controller owns this view; a strong pointer would keep both alive forever.
    // It is empty until the content is first opened, and until then only the background is drawn.
    std::weak_ptr<MoviePlayerController> controller;

    void drawRect(graphics::Context& context, const kit::Rect& rect) override
    {
        kit::View::drawRect(context, rect);
        const auto owner = controller.lock();
        if (!owner)
            return;
        const auto frame = owner->currentFrame();
        if (frame.isNull())
            return;
        context.drawImage(frame, kit::ImageView::placeContent(pictureMode(owner->scalingMode()), frame.size(), bounds()));
    }
};

// Held by shared pointer so that a background decode can refer to it weakly and find out whether
// the controller is gone. The asset, item and player are set together and cleared together.
struct MoviePlayerController::Internals {
    std::shared_ptr<URLAsset> asset;
    std::shared_ptr<PlayerItem> item;
    std::shared_ptr<Player> player;
    ObserverToken statusToken = 0;
    ObserverToken timeControlToken = 0;
    foundation::NotificationCenter::Token endToken = 0;

    MoviePlaybackState playbackState = MoviePlaybackState::Stopped;
    int loadState = MovieLoadState::kUnknown;
    bool readyForDisplay = false;
    // A position set before there is a player; opening the content consumes it, while stopping or
    // changing the address discards it.
    std::optional<double> pendingPosition;

    // The last frame decoded and its position step; a decode of network content under way.
    long long frameStep = -1;
    graphics::Image frame;
    // Allows one network decode at a time, so quick redraws do not pile up work on the queue.
    bool decoding = false;
    std::shared_ptr<foundation::DispatchQueue> decodeQueue;

    void release()
    {
        // Observers go first, so the pause below cannot call back into the controller through
        // them. A token of 0 means nothing was registered, which makes a second release harmless.
        if (item && statusToken)
            item->removeStatusObserver(statusToken);
        if (player && timeControlToken)
            player->removeTimeControlStatusObserver(timeControlToken);
        if (endToken)
            foundation::NotificationCenter::defaultCenter().removeObserver(endToken);
        statusToken = timeControlToken = 0;
        endToken = 0;
        if (player)
            player->pause();
        player.reset();
        item.reset();
        asset.reset();
        // -1 marks an empty frame cache, so a picture of the old content is not taken for the new
        // one.
        frameStep = -1;
        frame = {};
    }
    ~Internals() { release(); }

    bool isReady() const { return item && item->status() == PlayerItem::Status::ReadyToPlay; }
};

MoviePlayerController::MoviePlayerController() { setUp(); }

MoviePlayerController::MoviePlayerController(std::string contentURL) : contentURL_(std::move(contentURL)) { setUp(); }

MoviePlayerController::~MoviePlayerController() = default;

// Runs inside the constructors, where weak_from_this() is still empty; that is why the view
// receives its controller later, in openContent().
void MoviePlayerController::setUp()
{
    internals_ = std::make_shared<Internals>();
    view_ = std::make_shared<MovieView>();
}

namespace {

void postFrom(const void* sender, const char* name, foundation::Json userInfo = {})
{
    foundation::NotificationCenter::defaultCenter().post(
        name, foundation::NotificationObject::fromSender(sender), std::move(userInfo));
}

} // namespace

void MoviePlayerController::setContentURL(std::string contentURL)
{
    LUMO_ASSERT_MAIN_THREAD();
    // An observer of the posts below may drop the last outside reference; this one keeps the
    // object alive until the method returns. Locking the weak pointer gives null, where
    // shared_from_this() would throw, if no shared pointer owns the controller.
    const auto keep = weak_from_this().lock();
    internals_->pendingPosition.reset();
    // Remembered before the flag is cleared, so that the change is posted only if a picture had
    // been ready.
    const bool wasReady = internals_->readyForDisplay;
    internals_->release();
    internals_->readyForDisplay = false;
    // The old content is released and the new address is in place before the first post, so
    // observers never read the old address.
    contentURL_ = std::move(contentURL);
    view_->setNeedsDisplay();
    setPlaybackState(MoviePlaybackState::Stopped);
    setLoadState(MovieLoadState::kUnknown);
    if (wasReady)
        postFrom(this, ReadyForDisplayDidChangeNotification);
}

void MoviePlayerController::setScalingMode(MovieScalingMode mode)
{
    // Scaling is applied when drawing, so the cached frame can be reused without another decode.
    scalingMode_ = mode;
    view_->setNeedsDisplay();
}

void MoviePlayerController::exitByUser()
{
    LUMO_ASSERT_MAIN_THREAD();
    const auto keep = weak_from_this().lock();
    if (internals_->player)
        internals_->player->pause();
    setPlaybackState(MoviePlaybackState::Paused);
    // Posted on each call, even when the state was already paused and no state change was sent.
    postFrom(this, PlaybackDidFinishNotification, {{PlaybackDidFinishReasonKey, MovieFinishReason::kUserExited}});
}

void MoviePlayerController::prepareToPlay()
{
    LUMO_ASSERT_MAIN_THREAD();
    openContent();
}

void MoviePlayerController::openContent()
{
    auto& in = *internals_;
    // The player marks content as open or opening. It also stays after a failed opening, so
    // another prepare or play does not retry; setting the address again does.
    if (in.player || contentURL_.empty())
        return;
    std::weak_ptr<MoviePlayerController> weak = weak_from_this();
    static_cast<MovieView&>(*view_).controller = weak;
    in.asset = URLAsset::create(contentURL_);
    in.item = PlayerItem::create(in.asset);
    in.statusToken = in.item->observeStatus([weak](PlayerItem::Status) {
        if (const auto self = weak.lock())
            self->contentDidOpen();
    });
    // Filtered by this item, so the end of another player's content is not taken for ours.
    in.endToken = foundation::NotificationCenter::defaultCenter().addObserver(
        PlayerItem::DidPlayToEndTimeNotification,
        [weak](const foundation::Notification&) {
            if (const auto self = weak.lock())
                self->didPlayToEnd();
        },
        foundation::NotificationObject(in.item));
    in.player = Player::create(in.item);
    in.timeControlToken = in.player->observeTimeControlStatus([weak](Player::TimeControlStatus) {
        if (const auto self = weak.lock())
            self->timeControlDidChange();
    });
    // The exchange clears the stored position as it reads it, so it is applied to one opening
    // only.
    if (const auto position = std::exchange(in.pendingPosition, std::nullopt))
        in.player->seekToTime(MediaTime::fromSeconds(*position, kSeekTimescale));
}

// Handles each status change of the item: a failure ends in a finish notification with the error,
// readiness announces duration, load state and picture in that order, and other statuses are
// ignored.
void MoviePlayerController::contentDidOpen()
{
    const auto keep = shared_from_this();
    auto& in = *internals_;
    if (!in.item)
        return;
    if (in.item->status() == PlayerItem::Status::Failed) {
        const auto error = in.item->error();
        if (in.player)
            in.player->pause();
        setPlaybackState(MoviePlaybackState::Stopped);
        postFrom(this, PlaybackDidFinishNotification,
            {{PlaybackDidFinishReasonKey, MovieFinishReason::kPlaybackError},
                {"error", {{"code", error.code}, {"message", error.message}}}});
        return;
    }
    if (in.item->status() != PlayerItem::Status::ReadyToPlay)
        return;
    postFrom(this, DurationAvailableNotification);
    // An observer of the duration post may have changed the address, which releases the item;
    // going on would then report the old content as loaded.
    if (!internals_->item)
        return;
    setLoadState(MovieLoadState::kPlayable | MovieLoadState::kPlaythroughOK);
    const auto file = internals_->asset ? internals_->asset->file() : nullptr;
    // The asset is looked up again after the load state post for the same reason. The flag makes
    // the post happen once per content, and content without video never sets it, so no frame is
    // decoded for it.
    if (file && file->hasVideo() && !internals_->readyForDisplay) {
        internals_->readyForDisplay = true;
        view_->setNeedsDisplay();
        postFrom(this, ReadyForDisplayDidChangeNotification);
    }
}

// Translates the player's waiting and resuming into states. A stall counts as an interruption only
// while playing, so one met after pause or stop does not change the state.
void MoviePlayerController::timeControlDidChange()
{
    const auto keep = shared_from_this();
    auto& in = *internals_;
    if (!in.player)
        return;
    view_->setNeedsDisplay();
    const auto status = in.player->timeControlStatus();
    if (status == Player::TimeControlStatus::WaitingToPlay
        && in.player->reasonForWaitingToPlay() == Player::WaitingReason::Stalled
        && in.playbackState == MoviePlaybackState::Playing) {
        setPlaybackState(MoviePlaybackState::Interrupted);
        // Playable and stalled give 1 | 4 = 5; when playback resumes, 5 & 4 is non-zero and the
        // state returns to 1 | 2 = 3.
        setLoadState(MovieLoadState::kPlayable | MovieLoadState::kStalled);
        return;
    }
    if (status == Player::TimeControlStatus::Playing) {
        // Only an interruption is lifted here; the move to playing from paused or stopped is made
        // by play().
        if (in.playbackState == MoviePlaybackState::Interrupted)
            setPlaybackState(MoviePlaybackState::Playing);
        if (internals_->loadState & MovieLoadState::kStalled)
            setLoadState(MovieLoadState::kPlayable | MovieLoadState::kPlaythroughOK);
    }
}

void MoviePlayerController::didPlayToEnd()
{
    const auto keep = shared_from_this();
    auto& in = *internals_;
    view_->setNeedsDisplay();
    // Repeating returns before any state change, so observers see uninterrupted playing and no
    // finish notification.
    if (repeatMode_ == MovieRepeatMode::One && in.player) {
        in.player->seekToTime(MediaTime::fromSeconds(0, kSeekTimescale));
        in.player->play();
        return;
    }
    setPlaybackState(MoviePlaybackState::Paused);
    postFrom(this, PlaybackDidFinishNotification, {{PlaybackDidFinishReasonKey, MovieFinishReason::kPlaybackEnded}});
}

void MoviePlayerController::play()
{
    LUMO_ASSERT_MAIN_THREAD();
    const auto keep = weak_from_this().lock();
    openContent();
    auto& in = *internals_;
    // Reading the item is fine once a player exists, because both are created and released
    // together.
    if (!in.player || in.item->status() == PlayerItem::Status::Failed)
        return;
    in.player->play();
    view_->setNeedsDisplay();
    // Playing is reported at once, even while the content is still opening. An interrupted state
    // is left alone, since timeControlDidChange() ends it when the player really runs again.
    if (in.playbackState != MoviePlaybackState::Interrupted)
        setPlaybackState(MoviePlaybackState::Playing);
}

void MoviePlayerController::pause()
{
    LUMO_ASSERT_MAIN_THREAD();
    const auto keep = weak_from_this().lock();
    if (internals_->player)
        internals_->player->pause();
    view_->setNeedsDisplay();
    // Reached without content too, so pausing a stopped controller reports paused.
    setPlaybackState(MoviePlaybackState::Paused);
}

void MoviePlayerController::stop()
{
    LUMO_ASSERT_MAIN_THREAD();
    const auto keep = weak_from_this().lock();
    auto& in = *internals_;
    // Without this, a position set before opening would still be applied by the next play.
    in.pendingPosition.reset();
    if (in.player) {
        in.player->pause();
        in.player->seekToTime(MediaTime::fromSeconds(0, kSeekTimescale));
    }
    view_->setNeedsDisplay();
    setPlaybackState(MoviePlaybackState::Stopped);
}

double MoviePlayerController::currentPlaybackTime() const
{
    const auto& in = *internals_;
    if (in.player)
        return in.player->currentTime().seconds();
    return in.pendingPosition.value_or(0);
}

void MoviePlayerController::setCurrentPlaybackTime(double seconds)
{
    LUMO_ASSERT_MAIN_THREAD();
    auto& in = *internals_;
    view_->setNeedsDisplay();
    if (!in.player) {
        // Only the lower bound can be applied before the duration is known: -3 is stored as 0.
        in.pendingPosition = std::max(0.0, seconds);
        return;
    }
    in.player->seekToTime(MediaTime::fromSeconds(seconds, kSeekTimescale));
}

MoviePlaybackState MoviePlayerController::playbackState() const { return internals_->playbackState; }

int MoviePlayerController::loadState() const { return internals_->loadState; }

bool MoviePlayerController::readyForDisplay() const { return internals_->readyForDisplay; }

// Gives 0 until the item is ready, and again after a failure or a change of address.
double MoviePlayerController::duration() const
{
    const auto& in = *internals_;
    return in.isReady() ? in.item->duration().seconds() : 0;
}

graphics::Size MoviePlayerController::naturalSize() const
{
    const auto& in = *internals_;
    if (!in.isReady())
        return {};
    const auto file = in.asset->file();
    return file ? file->videoSize() : graphics::Size{};
}

// Answers from a one-frame cache keyed by the position in milliseconds. The method is const but
// updates that cache, which is possible because the fields sit behind a pointer.
graphics::Image MoviePlayerController::currentFrame() const
{
    auto& in = *internals_;
    if (!in.readyForDisplay || !in.isReady() || !in.player)
        return {};
    const auto step = std::llround(in.player->currentTime().seconds() * kFrameStepsPerSecond);
    if (step == in.frameStep)
        return in.frame;
    // Decodes at the step's own time, so the picture matches its key: 1.2344 s gives step 1234 and
    // a decode at 1.234 s.
    const double seconds = static_cast<double>(step) / kFrameStepsPerSecond;
    if (!in.asset->isNetworkAddress()) {
        in.frame = in.asset->frameAt(seconds);
        // The step is stored even when the image is null, so a failed decode is not repeated for
        // the same position.
        in.frameStep = step;
        return in.frame;
    }
    // Network content may read more bytes to decode: off the main thread, redrawn when done.
    if (!in.decoding) {
        // Positions reached during this decode are not queued; the redraw at its end asks again
        // with the position of that moment.
        in.decoding = true;
        if (!in.decodeQueue)
            in.decodeQueue = foundation::DispatchQueue::serial("movie frames");
        std::weak_ptr<Internals> weakInternals = internals_;
        std::weak_ptr<kit::View> weakView = view_;
        // The asset is held strongly because the decode uses it; the internals and view are weak,
        // so pending work does not prolong the controller's life.
        in.decodeQueue->async([asset = in.asset, step, seconds, weakInternals, weakView] {
            auto frame = asset->frameAt(seconds);
            // The cache fields are used on the main thread without a lock, so the result is handed
            // back there.
            foundation::RunLoop::main().post([asset, step, frame = std::move(frame), weakInternals, weakView] {
                const auto internals = weakInternals.lock();
                if (!internals)
                    return;
                // Cleared before the asset check; otherwise a change of address during a decode
                // would block network decoding for good.
                internals->decoding = false;
                // The address changed meanwhile, so this picture belongs to the old content and is
                // dropped.
                if (internals->asset != asset)
                    return;
                internals->frame = frame;
                internals->frameStep = step;
                if (const auto view = weakView.lock())
                    view->setNeedsDisplay();
            });
        });
    }
    return in.frame;
}

// Setting the same state again is silent. The new value is stored before posting, so an observer
// that reads it back sees the state it was told about.
void MoviePlayerController::setPlaybackState(MoviePlaybackState state)
{
    if (internals_->playbackState == state)
        return;
    internals_->playbackState = state;
    postFrom(this, PlaybackStateDidChangeNotification);
}

void MoviePlayerController::setLoadState(int state)
{
    if (internals_->loadState == state)
        return;
    internals_->loadState = state;
    postFrom(this, LoadStateDidChangeNotification);
}

// --- AssetImageGenerator ----------------------------------------------------------------------

AssetImageGenerator::AssetImageGenerator(std::shared_ptr<URLAsset> asset) : asset_(std::move(asset)) { }

graphics::Image AssetImageGenerator::copyImageAtTime(MediaTime time, Error* error)
{
    // A generator may hold no asset; that is reported as an error, while decoding failures are
    // filled in by the asset.
    if (!asset_) {
        if (error)
            *error = {MediaErrorReason::kCannotOpen, "There is no media to take a picture from."};
        return {};
    }
    return asset_->frameAt(time.seconds(), error);
}

// --- MediaScript ------------------------------------------------------------------------------

MediaScript& MediaScript::shared()
{
    // Allocated once and never destroyed, so it stays usable while other static objects are torn
    // down at exit.
    static auto* script = new MediaScript();
    return *script;
}

void MediaScript::failOpening(const std::string& address, Error error)
{
    std::lock_guard lock(mutex_);
    // A later failure for the same address replaces the earlier one, whereas stalls add up in the
    // order they were given.
    failures_[address] = std::move(error);
}

void MediaScript::stallAt(const std::string& address, double position, double seconds)
{
    std::lock_guard lock(mutex_);
    stalls_[address].push_back({position, seconds});
}

void MediaScript::reset()
{
    std::lock_guard lock(mutex_);
    failures_.clear();
    stalls_.clear();
}

std::optional<Error> MediaScript::openingFailure(const std::string& address) const
{
    // The result is copied under the lock, so a later reset() cannot pull it from under the
    // caller. The same holds for stalls().
    std::lock_guard lock(mutex_);
    const auto found = failures_.find(address);
    if (found == failures_.end())
        return std::nullopt;
    return found->second;
}

std::vector<MediaScript::Stall> MediaScript::stalls(const std::string& address) const
{
    std::lock_guard lock(mutex_);
    const auto found = stalls_.find(address);
    return found == stalls_.end() ? std::vector<Stall>{} : found->second;
}

} // namespace devices
