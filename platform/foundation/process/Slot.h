#pragma once

// A process-wide replaceable function: a handler, provider, hook or decoder that one part of the
// program installs and another calls. Any thread may set, reset, read or call it. A call takes a
// copy under the lock and runs it outside, so the function may set the slot again (or call it)
// from inside its own call, a slow function holds up no one, and a call under way finishes with
// the function it took even when the slot is set meanwhile.
//
// An empty slot calls its fallback, a plain function fixed at construction; without one, a call
// returns a value-initialised result.
//
// A slot is constant-initialised and never destroyed: declare it `constinit` at namespace scope
// and it is usable from static initialisers and during static destruction alike. Its state is
// made on first set and kept for the process, so a slot is not meant to live on the stack.
#include <atomic>
#include <functional>
#include <mutex>
#include <type_traits>
#include <utility>

namespace foundation {

template <typename Signature> class Slot;

template <typename R, typename... Args> class Slot<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;
    using Fallback = R (*)(Args...);

    constexpr Slot() noexcept = default;
    constexpr explicit Slot(Fallback fallback) noexcept : fallback_(fallback) {}
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    // Installs the function; an empty one restores the fallback.
    void set(Function function)
    {
        if (!function && !state_.load(std::memory_order_acquire))
            return;
        State& s = state();
        {
            std::lock_guard lock(s.mutex);
            s.function.swap(function);
        }
        // `function` now holds the replaced one. It ends here, outside the lock, as what it
        // captured may use the slot on its way out.
    }
    void reset() { set(nullptr); }

    // True while a function is installed.
    bool isSet() const
    {
        State* s = state_.load(std::memory_order_acquire);
        if (!s)
            return false;
        std::lock_guard lock(s->mutex);
        return static_cast<bool>(s->function);
    }

    // The installed function, else the fallback; empty when there is neither.
    Function get() const
    {
        if (Function function = installed())
            return function;
        if (fallback_)
            return Function(fallback_);
        return {};
    }

    // Calls the installed function, else the fallback; with neither, gives R().
    R operator()(Args... args) const
    {
        if (Function function = installed())
            return function(std::forward<Args>(args)...);
        if (fallback_)
            return fallback_(std::forward<Args>(args)...);
        return R();
    }

private:
    struct State {
        std::mutex mutex;
        Function function;
    };

    Function installed() const
    {
        State* s = state_.load(std::memory_order_acquire);
        if (!s)
            return {};
        std::lock_guard lock(s->mutex);
        return s->function;
    }

    State& state()
    {
        State* s = state_.load(std::memory_order_acquire);
        if (s)
            return *s;
        auto* made = new State();
        if (state_.compare_exchange_strong(s, made, std::memory_order_acq_rel, std::memory_order_acquire))
            return *made;
        delete made; // another thread made it first
        return *s;
    }

    Fallback fallback_ = nullptr;
    std::atomic<State*> state_{nullptr};
};

// Nothing runs when the program ends: the state stays for whoever still calls.
static_assert(std::is_trivially_destructible_v<Slot<void()>>);

} // namespace foundation
