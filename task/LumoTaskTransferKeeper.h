#pragma once

// The requests a task screen has in flight, cancelled together when the screen goes. A list's
// first page may be asked for from the list base's serial queue, so keeping and cancelling are
// safe from any thread.
#include "api/LumoNetworkRequest.h"

#include <algorithm>
#include <mutex>
#include <vector>

class LumoTaskTransferKeeper {
public:
    LumoTaskTransferKeeper() = default;
    LumoTaskTransferKeeper(const LumoTaskTransferKeeper&) = delete;
    LumoTaskTransferKeeper& operator=(const LumoTaskTransferKeeper&) = delete;
    ~LumoTaskTransferKeeper() { cancelAll(); }

    // Keeps the transfer, dropping those already finished or cancelled.
    void keep(LumoNetworkRequest::Transfer transfer)
    {
        const std::lock_guard lock(mutex_);
        std::erase_if(transfers_, [](const auto& kept) { return !kept || kept->isFinished() || kept->isCancelled(); });
        if (transfer)
            transfers_.push_back(std::move(transfer));
    }

    void cancelAll()
    {
        std::vector<LumoNetworkRequest::Transfer> running;
        {
            const std::lock_guard lock(mutex_);
            running.swap(transfers_);
        }
        for (const auto& transfer : running)
            if (transfer)
                transfer->cancel();
    }

private:
    std::mutex mutex_;
    std::vector<LumoNetworkRequest::Transfer> transfers_;
};
