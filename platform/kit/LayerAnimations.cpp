/*
 * Keeps a layer's animations in a map by key and ends each finite one through a delayed task on
 * the main run loop. Every addition gets its own serial, which the task carries, so finish() can
 * tell whether the key still holds the animation it was posted for. Both remove() and finish()
 * report through didStop.
 */
#include "platform/kit/LayerAnimations.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/process/Clock.h"

#include <cmath>

namespace kit {

void LayerAnimations::add(LayerAnimation animation, std::string key)
{
    if (key.empty())
        key = "animation-" + std::to_string(nextSerial_);
    remove(key);
    const std::uint64_t serial = nextSerial_++;
    const double total = animation.totalDuration();
    animations_[key] = Running{std::move(animation), serial, foundation::Clock::monotonic()};
    // An endless animation gets no task and stays until it is removed or replaced.
    if (!std::isfinite(total))
        return;
    foundation::RunLoop::main().postAfter(
        total, foundation::bindWeak(lifetime_.weak(), [this, key, serial] { finish(key, serial); }));
}

void LayerAnimations::finish(const std::string& key, std::uint64_t serial)
{
    auto it = animations_.find(key);
    // The key may have been reused: if serial 1 was replaced by serial 2, the task for 1 stops
    // here.
    if (it == animations_.end() || it->second.serial != serial)
        return;
    auto didStop = it->second.animation.didStop;
    if (it->second.animation.removedOnCompletion)
        animations_.erase(it);
    if (didStop)
        didStop(true);
}

const LayerAnimation* LayerAnimations::forKey(const std::string& key) const
{
    auto it = animations_.find(key);
    return it == animations_.end() ? nullptr : &it->second.animation;
}

std::vector<std::string> LayerAnimations::keys() const
{
    std::vector<std::string> keys;
    for (const auto& [key, running] : animations_)
        keys.push_back(key);
    return keys;
}

void LayerAnimations::remove(const std::string& key)
{
    auto it = animations_.find(key);
    if (it == animations_.end())
        return;
    // Copied out because erasing destroys the animation; called last so the callback sees the
    // table without it.
    auto didStop = it->second.animation.didStop;
    animations_.erase(it);
    if (didStop)
        didStop(false);
}

void LayerAnimations::removeAll()
{
    while (!animations_.empty())
        remove(animations_.begin()->first);
}

} // namespace kit
