#pragma once

// Work bound to a weak owner: a callback that must not outlive what it touches (a screen, a
// view's layer) is wrapped with bindWeak and posted or handed to a request as usual. When it
// runs, it first takes the owner: an owner that is gone means the call does nothing; an owner
// that is alive is kept alive until the call returns.
//
//   RunLoop::main().postAfter(1, bindWeak(weak_from_this(), [this] { refresh(); }));
//   request(..., bindWeak(weak_from_this(), [this](const Json& answer) { show(answer); }), ...);
//
// An object that is not held by a shared pointer (a member of another object) carries a
// Lifetime and binds to lifetime.weak(): its callbacks end with the object.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace foundation {

template <typename Owner, typename F> auto bindWeak(std::weak_ptr<Owner> owner, F f)
{
    return [owner = std::move(owner), f = std::move(f)](auto&&... args) mutable {
        if (const auto alive = owner.lock())
            f(std::forward<decltype(args)>(args)...);
    };
}

template <typename Owner, typename F> auto bindWeak(const std::shared_ptr<Owner>& owner, F f)
{
    return bindWeak(std::weak_ptr<Owner>(owner), std::move(f));
}

// The life of an object that is not held by a shared pointer, as a weak pointer to bind to.
// It ends with the object; copies and moves of the object get a lifetime of their own.
//
// Work that must stop when the object goes (a subscription, an observer) registers an end
// action: the actions run when the lifetime ends, after weak() has expired, in the order they
// were registered. Registering and cancelling belong to the object's own thread.
class Lifetime {
public:
    using EndAction = std::uint64_t;

    Lifetime() = default;
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime()
    {
        token_.reset();
        // One at a time from the front: an action may cancel the ones after it.
        while (!actions_.empty()) {
            auto action = std::move(actions_.front().second);
            actions_.erase(actions_.begin());
            if (action)
                action();
        }
    }

    std::weak_ptr<const void> weak() const { return token_; }

    // Runs `action` when the lifetime ends; the id cancels it.
    EndAction onEnd(std::function<void()> action) const
    {
        actions_.emplace_back(++lastAction_, std::move(action));
        return lastAction_;
    }
    void cancelOnEnd(EndAction id) const
    {
        std::erase_if(actions_, [id](const auto& entry) { return entry.first == id; });
    }

private:
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
    mutable std::vector<std::pair<EndAction, std::function<void()>>> actions_;
    mutable EndAction lastAction_ = 0;
};

} // namespace foundation
