#pragma once

// A small reactive signal: a source of values that ends with an error or a completion.
//
//   auto ticks = foundation::intervalSignal(180, 0.1);
//   auto subscription = ticks.subscribe([](const Date& now) { range(now); });
//   ...
//   subscription.dispose();
//
// A Signal is made from a subscribe function that starts the work for one subscriber; every
// subscription runs it anew. A subscriber gets values, then at most one error or completion, and
// nothing after that. Subscribing returns a Disposable; disposing stops delivery at once (also
// from inside a value callback) and releases the subscriber's callbacks and what the subscribe
// function set up. Dropping the Disposable does not dispose: a subscription lives until it ends
// or is disposed.
//
// Operators make a new signal of an existing one: deliverOnMain (later, from the main run loop),
// take (the first values) and boundTo (ending with an owner's lifetime).
//
// A Subject is a signal that the code sends to by hand: it forwards what it is sent to the
// subscribers it has at that moment.
//
// Thread: everything here belongs to the main thread (subscribe, send, dispose); a source that
// works elsewhere posts its sends to the main run loop. Debug builds check it.
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/ThreadCheck.h"
#include "platform/foundation/loop/WeakBind.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace foundation {

// The handle of a subscription (or of any work that can be cancelled). Copies share one state:
// the first dispose() runs the action and releases it; later ones do nothing.
class Disposable {
public:
    // A handle with nothing to do; it reads as disposed only after dispose().
    Disposable();
    explicit Disposable(std::function<void()> action);

    void dispose();
    bool isDisposed() const;

private:
    struct State {
        std::function<void()> action;
        bool disposed = false;
    };
    std::shared_ptr<State> state_;
};

// One subscription, as the subscribe function sees it: the sends reach the subscriber's callbacks
// until the first error or completion, or until it is disposed.
template <typename T, typename E = std::error_code> class Subscriber {
public:
    using Next = std::function<void(const T&)>;
    using Error = std::function<void(const E&)>;
    using Completed = std::function<void()>;

    Subscriber(Next next, Error error, Completed completed)
        : callbacks_(std::make_shared<Callbacks>(Callbacks{std::move(next), std::move(error), std::move(completed)}))
    {
    }
    Subscriber(const Subscriber&) = delete;
    Subscriber& operator=(const Subscriber&) = delete;

    void sendNext(const T& value)
    {
        LUMO_ASSERT_MAIN_THREAD();
        if (ended_)
            return;
        // The callback may dispose this subscription: keep the callbacks alive until it returns.
        const auto callbacks = callbacks_;
        if (callbacks->next)
            callbacks->next(value);
    }

    void sendError(const E& error)
    {
        end([&](const Callbacks& callbacks) {
            if (callbacks.error)
                callbacks.error(error);
        });
    }

    void sendCompleted()
    {
        end([](const Callbacks& callbacks) {
            if (callbacks.completed)
                callbacks.completed();
        });
    }

    // Stops delivery and releases the callbacks and the cleanup (running it).
    void dispose()
    {
        end([](const Callbacks&) {});
    }

    // True once an error, a completion or a dispose went through: nothing more is delivered.
    bool isDisposed() const { return ended_; }

    // What to run when the subscription ends; run at once when it already has.
    void setCleanup(Disposable cleanup)
    {
        if (ended_) {
            cleanup.dispose();
            return;
        }
        cleanup_ = std::move(cleanup);
    }

private:
    struct Callbacks {
        Next next;
        Error error;
        Completed completed;
    };

    template <typename Deliver> void end(Deliver deliver)
    {
        LUMO_ASSERT_MAIN_THREAD();
        if (ended_)
            return;
        ended_ = true;
        const auto callbacks = std::move(callbacks_);
        Disposable cleanup = std::move(cleanup_);
        cleanup_ = Disposable();
        deliver(*callbacks);
        cleanup.dispose();
    }

    std::shared_ptr<Callbacks> callbacks_;
    Disposable cleanup_;
    bool ended_ = false;
};

template <typename T, typename E> class Subject;

template <typename T, typename E = std::error_code> class Signal {
public:
    using SubscriberPtr = std::shared_ptr<Subscriber<T, E>>;

    // A signal whose subscriptions each run `subscribe(subscriber)`. The function may keep the
    // subscriber to send later, and may return a Disposable that undoes its work (a timer, a
    // request) when the subscription ends; a function that sets nothing up returns void.
    template <typename F> static Signal create(F subscribe)
    {
        using Result = std::invoke_result_t<F&, const SubscriberPtr&>;
        static_assert(std::is_void_v<Result> || std::is_same_v<Result, Disposable>,
            "a subscribe function returns void or a Disposable");
        if constexpr (std::is_void_v<Result>) {
            return Signal([subscribe = std::move(subscribe)](const SubscriberPtr& subscriber) {
                subscribe(subscriber);
                return Disposable();
            });
        } else {
            return Signal(std::move(subscribe));
        }
    }

    // Sends `value` to each subscriber, then completes.
    static Signal just(T value)
    {
        return create([value = std::move(value)](const SubscriberPtr& subscriber) {
            subscriber->sendNext(value);
            subscriber->sendCompleted();
        });
    }

    Disposable subscribe(typename Subscriber<T, E>::Next next, typename Subscriber<T, E>::Error error = {},
        typename Subscriber<T, E>::Completed completed = {}) const
    {
        LUMO_ASSERT_MAIN_THREAD();
        auto subscriber = std::make_shared<Subscriber<T, E>>(std::move(next), std::move(error), std::move(completed));
        const auto function = subscribe_; // the signal itself may go while its function runs
        subscriber->setCleanup((*function)(subscriber));
        // The source holds the subscriber as long as it may send; the handle does not extend that.
        return Disposable([weak = std::weak_ptr<Subscriber<T, E>>(subscriber)] {
            if (const auto alive = weak.lock())
                alive->dispose();
        });
    }

    // The same signal, each of whose values, errors and completions reaches the subscriber later
    // from the main run loop, in the order sent (delivery on the main queue). Disposing drops
    // what is still queued.
    Signal deliverOnMain() const
    {
        return create([source = *this](const SubscriberPtr& subscriber) {
            // Queued deliveries keep the subscriber: a completion may wait after the source ended.
            auto post = [subscriber](std::function<void(Subscriber<T, E>&)> deliver) {
                RunLoop::main().post([subscriber, deliver = std::move(deliver)] { deliver(*subscriber); });
            };
            return source.subscribe(
                [post](const T& value) { post([value](Subscriber<T, E>& s) { s.sendNext(value); }); },
                [post](const E& error) { post([error](Subscriber<T, E>& s) { s.sendError(error); }); },
                [post] { post([](Subscriber<T, E>& s) { s.sendCompleted(); }); });
        });
    }

    // The first `count` values of this signal, then a completion (at once for 0); the
    // subscription to this signal ends there.
    Signal take(std::size_t count) const
    {
        return create([source = *this, count](const SubscriberPtr& subscriber) -> Disposable {
            if (count == 0) {
                subscriber->sendCompleted();
                return Disposable();
            }
            auto left = std::make_shared<std::size_t>(count);
            return source.subscribe(
                [subscriber, left](const T& value) {
                    if (*left == 0)
                        return;
                    --*left;
                    subscriber->sendNext(value);
                    if (*left == 0)
                        subscriber->sendCompleted();
                },
                [subscriber](const E& error) { subscriber->sendError(error); },
                [subscriber] { subscriber->sendCompleted(); });
        });
    }

    // The same signal, whose subscriptions end silently when the lifetime ends (its owner
    // goes): nothing more is delivered, not even a completion, as the owner is gone, and the
    // work of this signal is undone. A subscription made after the end ends at once.
    Signal boundTo(const Lifetime& lifetime) const
    {
        return create([source = *this, owner = &lifetime, alive = lifetime.weak()](
                          const SubscriberPtr& subscriber) -> Disposable {
            if (alive.expired()) {
                subscriber->dispose();
                return Disposable();
            }
            // `owner` is valid here: the lifetime has not ended, and both belong to this thread.
            const auto end = owner->onEnd([weak = std::weak_ptr<Subscriber<T, E>>(subscriber)] {
                if (const auto s = weak.lock())
                    s->dispose();
            });
            Disposable inner = source.forward(subscriber);
            return Disposable([inner, owner, alive, end]() mutable {
                inner.dispose();
                if (!alive.expired())
                    owner->cancelOnEnd(end);
            });
        });
    }

    // Forwards everything this signal sends to the subject, which it keeps until the end.
    Disposable subscribe(const std::shared_ptr<Subject<T, E>>& subject) const
    {
        return subscribe([subject](const T& value) { subject->sendNext(value); },
            [subject](const E& error) { subject->sendError(error); }, [subject] { subject->sendCompleted(); });
    }

private:
    using Function = std::function<Disposable(const SubscriberPtr&)>;

    // Subscribes with callbacks that pass everything on to another subscriber, which they keep.
    Disposable forward(const SubscriberPtr& subscriber) const
    {
        return subscribe([subscriber](const T& value) { subscriber->sendNext(value); },
            [subscriber](const E& error) { subscriber->sendError(error); }, [subscriber] { subscriber->sendCompleted(); });
    }

    explicit Signal(Function subscribe)
        : subscribe_(std::make_shared<const Function>(std::move(subscribe)))
    {
    }

    std::shared_ptr<const Function> subscribe_;
};

// A hand-fed signal: sendNext, sendError and sendCompleted reach the subscribers it has at that
// moment. After an error or a completion it ignores further sends, and a later subscriber is
// told the end at once. A subscriber that disposes gets nothing more. Subscribers are kept by the
// subject until they end; the subject is kept by its signals.
template <typename T, typename E = std::error_code>
class Subject : public std::enable_shared_from_this<Subject<T, E>> {
public:
    static std::shared_ptr<Subject> create() { return std::shared_ptr<Subject>(new Subject()); }

    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void sendNext(const T& value)
    {
        LUMO_ASSERT_MAIN_THREAD();
        if (end_)
            return;
        // A copy: subscribers may come and go from inside a callback. One that joins now waits
        // for the next value; one that disposes now is skipped by its own check.
        const auto subscribers = subscribers_;
        for (const auto& subscriber : subscribers)
            subscriber->sendNext(value);
    }

    void sendError(const E& error) { finish(Ending{error}); }
    void sendCompleted() { finish(Ending{Completion{}}); }

    Signal<T, E> signal()
    {
        return Signal<T, E>::create([self = this->shared_from_this()](const SubscriberPtr& subscriber) {
            return self->add(subscriber);
        });
    }

private:
    using SubscriberPtr = std::shared_ptr<Subscriber<T, E>>;
    struct Completion {};
    using Ending = std::variant<E, Completion>;

    Subject() = default;

    Disposable add(const SubscriberPtr& subscriber)
    {
        if (end_) {
            tell(*subscriber, *end_);
            return Disposable();
        }
        subscribers_.push_back(subscriber);
        return Disposable([weak = this->weak_from_this(), raw = subscriber.get()] {
            if (const auto self = weak.lock())
                std::erase_if(self->subscribers_, [raw](const SubscriberPtr& s) { return s.get() == raw; });
        });
    }

    void finish(Ending ending)
    {
        LUMO_ASSERT_MAIN_THREAD();
        if (end_)
            return;
        end_ = std::move(ending);
        const auto subscribers = std::move(subscribers_);
        subscribers_.clear();
        for (const auto& subscriber : subscribers)
            tell(*subscriber, *end_);
    }

    static void tell(Subscriber<T, E>& subscriber, const Ending& ending)
    {
        if (const E* error = std::get_if<E>(&ending))
            subscriber.sendError(*error);
        else
            subscriber.sendCompleted();
    }

    std::vector<SubscriberPtr> subscribers_;
    std::optional<Ending> end_;
};

} // namespace foundation
