#pragma once

// The requests an owner (a screen, a cell, a view) has in flight, cancelled together when the
// owner goes or asks for it. A list's first page may be asked for from the list base's serial
// queue, so keeping, counting and cancelling are safe from any thread.
#include "api/LumoNetworkRequest.h"

#include <cstddef>
#include <mutex>
#include <vector>

class LumoTransferKeeper {
public:
    LumoTransferKeeper() = default;
    LumoTransferKeeper(const LumoTransferKeeper&) = delete;
    LumoTransferKeeper& operator=(const LumoTransferKeeper&) = delete;
    ~LumoTransferKeeper() { cancelAll(); }

    // Keeps the transfer (a null one is ignored), dropping those already finished or cancelled.
    void keep(LumoNetworkRequest::Transfer transfer);
    // Cancels every kept transfer and forgets them; the callbacks run outside the lock.
    void cancelAll();
    // The transfers still running.
    std::size_t running() const;

private:
    mutable std::mutex mutex_;
    std::vector<LumoNetworkRequest::Transfer> transfers_;
};
