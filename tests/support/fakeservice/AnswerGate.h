#pragma once

// Holds answers of the fake service until the test lets them go, in place of answers held for a
// time: a test that needs an answer to arrive after something else lets it go at that point and
// waits for rest, instead of waiting out a delay.
//
// A held answer is marked as held on purpose, so the screen is at rest while it waits. open() lets
// every answer go, now and later; release() lets go only the answers waiting now, and later ones
// wait again (a route whose every answer comes too late for the client). Both return only when
// the answers they let go have left the gate, so a wait for rest that follows covers the answers'
// way to the client and their completions. An answer not let go leaves after ten seconds (or when
// the gate is destroyed), so a failed check never keeps the service's threads.
#include "platform/foundation/loop/Activity.h"
#include "platform/net/testing/ScriptedService.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace testsupport {

class AnswerGate {
public:
    AnswerGate() = default;
    AnswerGate(const AnswerGate&) = delete;
    AnswerGate& operator=(const AnswerGate&) = delete;
    ~AnswerGate() { open(); }

    void open()
    {
        std::unique_lock lock(state_->mutex);
        state_->open = true;
        state_->changed.notify_all();
        state_->changed.wait(lock, [this] { return state_->waiting.empty(); });
    }

    void release()
    {
        std::unique_lock lock(state_->mutex);
        const int released = state_->round++;
        state_->changed.notify_all();
        state_->changed.wait(lock, [&] { return state_->waiting.empty() || state_->waiting.begin()->first > released; });
    }

    // How many answers wait at the gate now.
    int waiting() const
    {
        const std::lock_guard lock(state_->mutex);
        int count = 0;
        for (const auto& [round, answers] : state_->waiting)
            count += answers;
        return count;
    }

    // A handler that answers `reply` once the gate lets it go.
    net::testing::ScriptedService::Handler hold(net::testing::Reply reply)
    {
        return [state = state_, reply = std::move(reply)](const net::testing::RecordedRequest& request) {
            {
                std::unique_lock lock(state->mutex);
                const int round = state->round;
                ++state->waiting[round];
                // Counted as waiting before it counts as held, so a screen at rest sees it waiting.
                auto held = foundation::Activity::begin(foundation::Activity::Kind::Held, "gate " + request.path);
                state->changed.notify_all();
                state->changed.wait_for(
                    lock, std::chrono::seconds(10), [&] { return state->open || state->round != round; });
                held.reset();
                if (--state->waiting[round] == 0)
                    state->waiting.erase(round);
                state->changed.notify_all();
            }
            return reply;
        };
    }

private:
    struct State {
        mutable std::mutex mutex;
        std::condition_variable changed;
        bool open = false;
        // Answers let go by release() are those that came in an earlier round.
        int round = 0;
        std::map<int, int> waiting; // answers waiting, by the round they came in
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace testsupport
