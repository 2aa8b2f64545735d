#pragma once

// Work of the process that is on its way and will reach the main loop when it is done: tasks of
// the background queues, requests of the network client (pictures come by both). Each piece holds
// a token from when it starts until it has handed its outcome to the main loop (or was dropped);
// the count of its kind goes down when the token goes.
//
// A request whose answer the service on the other side holds back on purpose (a scripted delay)
// is not work on its way: the service marks it with a Held token, and requests as many as are
// held count as idle.
//
// Work another process does for this one without a request of the client (a web engine loading
// a page) is Outside work: the screen may rest while it goes on, but time must not be skipped
// over it (quiet()).
//
// The test driver asks busy() to tell when a screen is at rest. Tokens may be made and dropped on
// any thread.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace foundation {

class Activity {
public:
    enum class Kind { Background, Request, Held, Outside };
    using Token = std::shared_ptr<const void>;

    // Counts one piece of work of the kind under `name` (a queue's label, a request's method and
    // address) until the token goes.
    static Token begin(Kind kind, std::string name);

    // A request the calling thread blocks on: it counts as a request, and the background task the
    // thread runs (if any) does not count until the token goes, so an answer held on purpose
    // leaves the task idle too.
    static Token beginWaitedRequest(std::string name);

    // Marks the token's piece as the one the calling thread runs, until the scope ends (the
    // background queues use it around each task).
    class Running {
    public:
        explicit Running(const Token& token);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        const void* previous_;
    };

    struct Busy {
        Kind kind;
        std::string name;
        std::size_t count;
    };
    // What is on its way now: background tasks and the requests beyond the held answers,
    // each name once with its count. Empty at rest.
    static std::vector<Busy> busy();
    // Nothing on its way at all, Outside work included (held answers still count as idle): only
    // the main loop's own timers can bring more work.
    static bool quiet();
    // "background queue L (2), request GET http://h/x (1)": the busy list as text.
    static std::string describe(const std::vector<Busy>& busy);
};

} // namespace foundation
