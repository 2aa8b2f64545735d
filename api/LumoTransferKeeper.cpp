/*
 * Holds a caller's transfers so that they can be cancelled together, dropping ended ones whenever
 * a new one is kept.
 */
#include "api/LumoTransferKeeper.h"

#include "api/LumoTransfer.h"

#include <algorithm>

namespace {

bool lumoTransferDone(const LumoNetworkRequest::Transfer& transfer)
{
    // A null transfer counts as done, which also protects the two calls after it.
    return !transfer || transfer->isFinished() || transfer->isCancelled();
}

} // namespace

void LumoTransferKeeper::keep(LumoNetworkRequest::Transfer transfer)
{
    const std::lock_guard lock(mutex_);
    std::erase_if(transfers_, lumoTransferDone);
    if (transfer)
        transfers_.push_back(std::move(transfer));
}

void LumoTransferKeeper::cancelAll()
{
    std::vector<LumoNetworkRequest::Transfer> running;
    {
        const std::lock_guard lock(mutex_);
        // Swapping empties the list under the lock, so cancelling runs without it and each
        // transfer is taken once.
        running.swap(transfers_);
    }
    for (const auto& transfer : running)
        if (transfer)
            transfer->cancel();
}

std::size_t LumoTransferKeeper::running() const
{
    const std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(
        transfers_.begin(), transfers_.end(), [](const auto& transfer) { return !lumoTransferDone(transfer); }));
}
