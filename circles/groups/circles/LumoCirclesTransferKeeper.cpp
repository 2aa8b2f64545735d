/*
 * Keeps a mutex-guarded list of transfers, where a null, finished or cancelled one counts as done
 * and is dropped at the next keep.
 */
#include "circles/groups/circles/LumoCirclesTransferKeeper.h"

#include "api/LumoTransfer.h"

#include <algorithm>

namespace {

bool lumoCirclesTransferDone(const LumoNetworkRequest::Transfer& transfer)
{
    return !transfer || transfer->isFinished() || transfer->isCancelled();
}

} // namespace

void LumoCirclesTransferKeeper::keep(LumoNetworkRequest::Transfer transfer)
{
    const std::lock_guard lock(mutex_);
    std::erase_if(transfers_, lumoCirclesTransferDone);
    if (transfer)
        transfers_.push_back(std::move(transfer));
}

void LumoCirclesTransferKeeper::cancelAll()
{
    // The list is taken out under the lock but cancelled after its release, so a cancel that calls
    // back into this keeper cannot deadlock on the non-recursive mutex.
    std::vector<LumoNetworkRequest::Transfer> running;
    {
        const std::lock_guard lock(mutex_);
        running.swap(transfers_);
    }
    for (const auto& transfer : running)
        if (transfer)
            transfer->cancel();
}

std::size_t LumoCirclesTransferKeeper::running() const
{
    const std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(transfers_.begin(), transfers_.end(), [](const auto& t) { return !lumoCirclesTransferDone(t); }));
}
