#pragma once

// The requests a circle screen or cell has in flight, cancelled together when their owner goes.
// A list's first page may be asked for from the list base's serial queue, so keeping and
// cancelling are safe from any thread.
#include "api/LumoNetworkRequest.h"

#include <mutex>
#include <vector>

class LumoCirclesTransferKeeper {
public:
    LumoCirclesTransferKeeper() = default;
    LumoCirclesTransferKeeper(const LumoCirclesTransferKeeper&) = delete;
    LumoCirclesTransferKeeper& operator=(const LumoCirclesTransferKeeper&) = delete;
    ~LumoCirclesTransferKeeper() { cancelAll(); }

    // Keeps the transfer, dropping those already finished or cancelled.
    void keep(LumoNetworkRequest::Transfer transfer);
    void cancelAll();
    // The transfers still running.
    std::size_t running() const;

private:
    mutable std::mutex mutex_;
    std::vector<LumoNetworkRequest::Transfer> transfers_;
};
