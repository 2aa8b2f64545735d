#include "platform/foundation/loop/Signal.h"

namespace foundation {

Disposable::Disposable()
    : state_(std::make_shared<State>())
{
}

Disposable::Disposable(std::function<void()> action)
    : state_(std::make_shared<State>(State{std::move(action), false}))
{
}

void Disposable::dispose()
{
    LUMO_ASSERT_MAIN_THREAD();
    if (state_->disposed)
        return;
    state_->disposed = true;
    // Moved out first: the action may dispose this handle again, or drop the last copy of it.
    auto action = std::move(state_->action);
    state_->action = nullptr;
    if (action)
        action();
}

bool Disposable::isDisposed() const { return state_->disposed; }

} // namespace foundation
