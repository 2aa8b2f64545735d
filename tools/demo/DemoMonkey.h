#pragma once

// The monkey over the demo walk: the start-up walk brings the client to its tab bar, where the
// monkey plays on each tab's step; then the gallery brings up each of its screens in turn, and
// the monkey plays its events there before the walk goes on. After each play the screen is put
// back as the step left it (windows, the presented screens, the navigation stacks, the chosen
// tab and the device's orientation), so the next step starts where it expects to.
//
// Each play has a monkey of its own, seeded from the run's seed and the play's number, so a run
// is one seed and a play's trail replays on its step alone (replay()). With `minutes` the gallery
// walks again, on new plays, until that time has passed. The run stops at the first failure and
// reports the seed, the step, the failure and the play's trail. Main thread only.
#include "platform/kit/testing/Monkey.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

class DemoService;

class DemoMonkey {
public:
    struct Options {
        std::uint64_t seed = 1;
        // Events over one walk, spread evenly over its plays.
        long events = 2000;
        // Walk the gallery again until this much real time has passed (0: one walk).
        double minutes = 0;
        // Where each play's trail is written as it goes (nothing when empty): a crash leaves it.
        std::filesystem::path trailFile;
        // Starts with the start-up walk (the client launched in this process, which needs the
        // shipped configuration); without it the gallery's own tab bar is the first screen.
        bool startup = true;
        // Told of each walk and failure as it happens (nothing when empty).
        std::function<void(const std::string&)> log;
    };

    struct Result {
        bool passed = true;
        long events = 0;
        int walks = 0;
        double minutes = 0;
        // The classes of the screens that were on top during the plays.
        std::set<std::string> screens;
        // "monkey seed N, step NAME: failure" and the trail; empty when it passed.
        std::string report;
    };

    explicit DemoMonkey(Options options);

    // Runs the walk with the monkey against the service; the step files go into `out`, and on a
    // failure failure-screen.txt with the report and the screen's tree.
    Result run(DemoService& service, const std::filesystem::path& out);
    // Walks to the step the trail names ("step NAME" in its heading line) without playing, then
    // replays the trail's events there and checks as a play does.
    Result replay(DemoService& service, const std::filesystem::path& out, const std::string& trail);

    // The seed of one play: the run's seed mixed with the play's number.
    static std::uint64_t playSeed(std::uint64_t seed, long play);

private:
    // Plays on the step's screen when it is one to play on; false once the run has failed.
    bool afterStep(const std::string& step, bool startup);
    // One walk of the start-up steps or of the gallery's, the monkey playing after each step;
    // the kit is reset after it.
    void walkStartup(DemoService& service);
    void walkGallery(DemoService& service);

    Options options_;
    Result result_;
    long plays_ = 0;
    long perPlay_ = 0;
    // For a replay: the step and its events.
    std::string replayStep_;
    std::vector<kit::testing::Monkey::Event> replayEvents_;
    bool replaying_ = false;
    DemoService* service_ = nullptr;
    std::filesystem::path out_;
};
