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
#include <memory>
#include <utility>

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
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }

    std::weak_ptr<const void> weak() const { return token_; }

private:
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

} // namespace foundation
