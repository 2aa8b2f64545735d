/*
 * The state leaves Pending once, under mutex_, so when cancel() and finish() race only the first
 * takes effect.
 */
#include "api/LumoTransfer.h"

#include "platform/foundation/loop/ThreadCheck.h"
#include "platform/net/Transfer.h"

void LumoTransfer::cancel()
{
    std::shared_ptr<net::Transfer> wire;
    {
        std::lock_guard lock(mutex_);
        if (state_ != State::Pending)
            return;
        state_ = State::Cancelled;
        wire = wire_.lock();
    }
    // Called after the lock is released, because mutex_ isn't recursive and a callback into this
    // object would deadlock.
    if (wire)
        wire->cancel();
}

bool LumoTransfer::isCancelled() const
{
    std::lock_guard lock(mutex_);
    return state_ == State::Cancelled;
}

bool LumoTransfer::isFinished() const
{
    std::lock_guard lock(mutex_);
    return state_ == State::Finished;
}

void LumoTransfer::attach(const std::shared_ptr<net::Transfer>& wire)
{
    bool cancelled = false;
    {
        std::lock_guard lock(mutex_);
        wire_ = wire;
        // cancel() may come before the wire exists; the late wire is then stopped here.
        cancelled = state_ == State::Cancelled;
    }
    if (cancelled && wire)
        wire->cancel();
}

bool LumoTransfer::finish()
{
    LUMO_ASSERT_MAIN_THREAD();
    std::lock_guard lock(mutex_);
    if (state_ != State::Pending)
        return false;
    state_ = State::Finished;
    return true;
}
