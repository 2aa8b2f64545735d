#pragma once

// A monkey on the driver: from a seeded random source it plays user events on whatever shows
// (taps on what hit testing finds, swipes and flicks of lists and pagers, short texts typed into
// inputs, back items, answers to alerts and sheets, the device turned, a pause) and checks the
// screen after each. A check fails on an alert or sheet without a button, on an overlay (a
// spinner, a progress overlay or a toast) still showing `stuckSeconds` of the clock after the
// service has gone quiet, and, when a play ends, on a screen the user cannot leave: one from
// which back items, cancel and close buttons, alert answers and the tab bar do not lead back to
// the screen the play began on (or to a root screen).
//
// Every event played is kept in the trail as one line of text in window coordinates ("tap
// 187.5 300 # kit::Button “确定”"); a trail read back with parseTrail() replays the same
// touches. Main thread only.
#include "platform/kit/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kit {
class ProgressHUD;
class ViewController;
class Window;
} // namespace kit

namespace kit::testing {

class Monkey {
public:
    enum class Kind { Tap, Swipe, Flick, Type, Back, Answer, Turn, Wait };

    struct Event {
        Kind kind = Kind::Tap;
        // Where the finger goes down, in the key window's coordinates.
        Point at;
        // How far a swipe or flick moves.
        Point by;
        // Typed (after a tap at `at`).
        std::string text;
        // The alert's button, the orientation, or the pause in milliseconds.
        long index = 0;
        // What the event aimed at, for people; not replayed.
        std::string what;

        // "tap 10 20", "swipe 10 20 0 -200", "type 10 20 <escaped text>", "back 10 20",
        // "answer 1", "turn 3", "wait 500", each followed by " # what" when it says.
        std::string line() const;
        static std::optional<Event> parse(std::string_view line);
    };

    struct Options {
        std::uint64_t seed = 1;
        // Seconds an overlay may show while the service is quiet.
        double stuckSeconds = 30;
        // A number that grows while the service works (the requests it has taken); the
        // service is quiet while it stays. Without it the service is always quiet.
        std::function<std::size_t()> activity;
        // Lets time pass with the main loop turning (the default runs the loop for that long).
        std::function<void(double seconds)> wait;
        // Told each event just before it is played (a trail kept on disk survives a crash).
        std::function<void(const Event&)> played;
    };

    explicit Monkey(Options options);

    // Plays `count` events on what shows now, checking after each; then, when `leave`, takes the
    // user back as described above. False once a check failed (see failure()); nothing more is
    // played after that.
    bool play(int count, bool leave = true);
    // Plays the events in order, checking after each, and ends as play() does; false once a
    // check failed.
    bool replay(const std::vector<Event>& events, bool leave = true);
    // Lets `seconds` of the clock pass and checks the overlays once more, as a play does at its
    // end; false once a check failed.
    bool settleAndCheck(double seconds);

    const std::vector<Event>& trail() const { return trail_; }
    // Why the first failed check failed; empty while none has.
    const std::string& failure() const { return failure_; }
    // The seed, the failure and the trail (one event a line), for a person and for replay.
    std::string report() const;
    std::uint64_t seed() const { return options_.seed; }

    // The class of a screen, as the report names it ("kit::ViewController").
    static std::string screenName(const ViewController& screen);

    // The events of a trail's lines; lines that are no event (comments, the report's heading)
    // are skipped.
    static std::vector<Event> parseTrail(std::string_view text);

private:
    struct Shown {
        std::weak_ptr<ProgressHUD> overlay;
        double since = 0;
        std::size_t activity = 0;
    };

    Event next();
    void perform(const Event& event);
    bool check();
    bool leaveTo(const std::weak_ptr<ViewController>& home);
    bool finish(const std::weak_ptr<ViewController>& home);
    static std::weak_ptr<ViewController> currentScreen();
    bool fail(std::string why);
    std::size_t activity() const;
    void pass(double seconds);
    std::size_t pick(std::size_t count);

    Options options_;
    std::mt19937_64 random_;
    std::vector<Event> trail_;
    std::vector<Shown> shown_;
    std::string failure_;
};

} // namespace kit::testing
