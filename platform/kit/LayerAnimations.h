#pragma once

// The animations a layer runs, by key: adding one under a key replaces the one there, each ends
// on the main run loop after its total duration (its completion told once), removing one tells
// its completion that it did not finish. Pending completions end with the table.
#include "platform/foundation/loop/WeakBind.h"
#include "platform/kit/Animation.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kit {

class LayerAnimations {
public:
    struct Running {
        LayerAnimation animation;
        // Later additions have larger serials.
        std::uint64_t serial = 0;
        // Clock::monotonic() when it was added.
        double startTime = 0;
    };

    // Under a generated key when the key is empty.
    void add(LayerAnimation animation, std::string key);
    const LayerAnimation* forKey(const std::string& key) const;
    std::vector<std::string> keys() const;
    void remove(const std::string& key);
    void removeAll();
    const std::map<std::string, Running>& running() const { return animations_; }

private:
    void finish(const std::string& key, std::uint64_t serial);

    std::map<std::string, Running> animations_;
    std::uint64_t nextSerial_ = 1;
    foundation::Lifetime lifetime_;
};

} // namespace kit
