#pragma once

// The requests a points screen has started: kept until they end and cancelled when the screen
// goes, so no answer reaches a screen that is gone. Safe from any thread (the lists start their
// first request on the list base's queue).
#include "api/LumoNetworkRequest.h"
#include "api/LumoTransfer.h"

#include <algorithm>
#include <mutex>
#include <vector>

class LumoIntegralTransfers {
public:
    LumoIntegralTransfers() = default;
    LumoIntegralTransfers(const LumoIntegralTransfers&) = delete;
    LumoIntegralTransfers& operator=(const LumoIntegralTransfers&) = delete;
    ~LumoIntegralTransfers() { cancelAll(); }

    void keep(LumoNetworkRequest::Transfer transfer)
    {
        std::lock_guard lock(mutex_);
        std::erase_if(transfers_, [](const auto& kept) { return !kept || kept->isFinished() || kept->isCancelled(); });
        if (transfer)
            transfers_.push_back(std::move(transfer));
    }

    void cancelAll()
    {
        std::lock_guard lock(mutex_);
        for (const auto& transfer : transfers_)
            transfer->cancel();
        transfers_.clear();
    }

private:
    std::mutex mutex_;
    std::vector<LumoNetworkRequest::Transfer> transfers_;
};
