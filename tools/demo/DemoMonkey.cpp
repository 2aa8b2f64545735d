/*
 * Plays random events on the screens that the start-up and gallery walks reach, and stops at the
 * first failed check with a report that can be replayed. Both walks call afterStep through their
 * hooks; it captures the scene, plays, and puts the scene back so that the next step finds what it
 * expects. A run spreads its events over the steps and repeats the gallery until its time is up. A
 * replay uses the same walks but plays only a recorded trail at the step named in it. The two
 * modes share their state in the members, which run and replay reset at the start.
 */
#include "tools/demo/DemoMonkey.h"

#include "tools/demo/DemoGallery.h"
#include "tools/demo/DemoService.h"
#include "tools/demo/DemoStartup.h"
#include "tools/demo/DemoSteps.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/process/Clock.h"
#include "platform/kit/Application.h"
#include "platform/kit/Device.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/TabBarController.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/overlays/AlertController.h"
#include "platform/kit/testing/Driver.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <optional>

namespace {

// What a step left on screen, to put back after the monkey has played there.
class DemoMonkeyScene {
public:
    // Records the windows and, from each root, the whole tree of controllers. It must run before
    // the first event, since restore can only compare with what is noted here.
    static DemoMonkeyScene capture()
    {
        DemoMonkeyScene scene;
        auto& application = kit::Application::shared();
        scene.key_ = application.keyWindow();
        scene.orientation_ = kit::Device::current().orientation();
        for (const auto& window : application.windows()) {
            scene.windows_.push_back({window, window->isHidden()});
            scene.roots_.emplace_back(window, window->rootViewController());
            if (auto root = window->rootViewController())
                scene.visit(root);
        }
        return scene;
    }

    // Works from the outside in: alerts, orientation, roots, presented screens, stacks, tabs, then
    // windows and focus. Each part is changed only where it differs, so a scene the monkey left
    // alone is hardly touched.
    void restore() const
    {
        kit::AlertController::dismissAll();
        kit::Device::current().setOrientation(orientation_);
        // A root the monkey replaced (a sign-out shows the login) comes back.
        for (const auto& [window, root] : roots_)
            if (window->rootViewController() != root)
                window->setRootViewController(root);
        // What the monkey presented goes, what the step presented comes back to the top.
        for (const auto& [controller, presented] : presented_) {
            // An expired weak pointer locks to null, so a screen presented now over a controller
            // whose former one is gone counts as foreign and is dismissed.
            auto now = controller->presentedViewController();
            if (now && now != presented.lock())
                controller->dismissViewController(false);
        }
        // Lets the dismissals finish before the stacks beneath them are changed.
        kit::testing::settle();
        for (const auto& [navigation, stack] : stacks_)
            if (navigation->viewControllers() != stack)
                navigation->setViewControllers(stack, false);
        // A tab bar that had no selection is left as it is, and an index beyond the tabs it has
        // now is skipped.
        for (const auto& [tabs, index] : tabs_)
            if (index && tabs->selectedIndex() != index && *index < tabs->viewControllers().size())
                tabs->setSelectedIndex(*index);
        auto& application = kit::Application::shared();
        for (const auto& window : application.windows()) {
            // A window that wasn't there at the capture is hidden, not destroyed. Known ones get
            // their former hidden state back.
            const auto known = std::find_if(windows_.begin(), windows_.end(), [&](const auto& w) { return w.first == window; });
            if (known == windows_.end())
                window->setHidden(true);
            else if (window->isHidden() != known->second)
                window->setHidden(known->second);
        }
        if (key_ && !key_->isHidden())
            key_->makeKeyWindow();
        // Ends any editing the monkey began, so no field keeps the focus when the next step
        // starts.
        if (auto key = application.keyWindow())
            key->endEditing(true);
        kit::testing::settle();
    }

private:
    // The presented_ map doubles as the list of controllers already seen. A controller is entered
    // before its children are visited, so one that is reachable by two ways, such as stack and
    // child list, is handled once and a cycle ends.
    void visit(const std::shared_ptr<kit::ViewController>& controller)
    {
        if (!controller || presented_.count(controller))
            return;
        presented_[controller] = controller->presentedViewController();
        if (auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(controller)) {
            stacks_[navigation] = navigation->viewControllers();
            for (const auto& child : navigation->viewControllers())
                visit(child);
        }
        if (auto tabs = std::dynamic_pointer_cast<kit::TabBarController>(controller)) {
            tabs_[tabs] = tabs->selectedIndex();
            for (const auto& child : tabs->viewControllers())
                visit(child);
        }
        for (const auto& child : controller->childViewControllers())
            visit(child);
        visit(controller->presentedViewController());
    }

    std::shared_ptr<kit::Window> key_;
    kit::DeviceOrientation orientation_ = kit::DeviceOrientation::Portrait;
    std::vector<std::pair<std::shared_ptr<kit::Window>, bool>> windows_;
    std::vector<std::pair<std::shared_ptr<kit::Window>, std::shared_ptr<kit::ViewController>>> roots_;
    // The keys are strong, so controllers survive being popped or replaced during the play. The
    // presented screen is held weakly here, though its own visit also enters it as a key.
    std::map<std::shared_ptr<kit::ViewController>, std::weak_ptr<kit::ViewController>> presented_;
    std::map<std::shared_ptr<kit::NavigationController>, kit::NavigationController::Stack> stacks_;
    std::map<std::shared_ptr<kit::TabBarController>, std::optional<std::size_t>> tabs_;
};

// The start-up walk's tab bar steps ("tab-1", "tab-2-page-1", ...).
bool isDemoMonkeyTabStep(const std::string& step) { return step.starts_with("tab-"); }

// The tab steps the start-up walk writes, for spreading the events before it has run.
constexpr long kDemoMonkeyTabSteps = 8;

} // namespace

DemoMonkey::DemoMonkey(Options options) : options_(std::move(options)) {}

// The same seed and play give the same stream each time. The added 1 keeps seed 0 with play 0 from
// entering the mixing as 0, which would come out as 0 again.
std::uint64_t DemoMonkey::playSeed(std::uint64_t seed, long play)
{
    // splitmix64 of the two, so neighbouring seeds and plays give unrelated streams.
    std::uint64_t z = seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(play) + 1;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The hook both walks call after a step. It answers true for steps passed over and for plays that
// held, and false once a check has failed or the replay is done.
bool DemoMonkey::afterStep(const std::string& step, bool startup)
{
    // A replay ends once its step has been replayed.
    if (!result_.passed || (perPlay_ == 0 && !replaying_))
        return false;
    // The start-up walk is played only on its tab steps, and a replay only on the step its trail
    // names. Steps skipped here use up no play number.
    if ((startup && !isDemoMonkeyTabStep(step)) || (replaying_ && step != replayStep_))
        return true;
    const auto scene = DemoMonkeyScene::capture();
    const long play = plays_++;
    std::ofstream trail;
    if (!options_.trailFile.empty()) {
        // Truncated for each play and flushed after each line, so if the process dies the file
        // holds just the current play, up to its last reported event.
        trail.open(options_.trailFile, std::ios::trunc);
        trail << "monkey seed " << options_.seed << " play " << play << " step " << step << "\n" << std::flush;
    }
    kit::testing::Monkey::Options options;
    options.seed = playSeed(options_.seed, play);
    options.activity = [this] { return service_->requestCount(); };
    options.wait = [](double seconds) {
        // Under a virtual clock answers still take real time: a moment of it (longer for the
        // slices of a wait for a stuck overlay), then the rest of the time at once.
        if (!foundation::Clock::isVirtual())
            return void(DemoService::runUntil([] { return false; }, seconds));
        auto& loop = foundation::RunLoop::main();
        // A wait of 2 seconds gets at most 0.05 for the answers and one of 0.3 gets 0.005. After
        // that the full time is run through on the virtual clock.
        loop.runUntil([] { return false; }, seconds >= 1 ? 0.05 : 0.005);
        loop.runFor(seconds);
    };
    options.played = [&](const kit::testing::Monkey::Event& event) {
        if (trail.is_open())
            trail << event.line() << "\n" << std::flush;
        if (auto* top = kit::testing::topViewController())
            result_.screens.insert(kit::testing::Monkey::screenName(*top));
    };
    kit::testing::Monkey monkey(options);
    bool passed = true;
    if (replaying_) {
        passed = monkey.replay(replayEvents_);
        // Cleared as soon as the step was reached, whether the replay passed or not: replay()
        // reads this flag to tell whether the step ever came.
        replaying_ = false;
    } else {
        passed = monkey.play(static_cast<int>(perPlay_));
    }
    result_.events += static_cast<long>(monkey.trail().size());
    // The report and the dump of the screen are made before the scene is restored, as they would
    // otherwise show the step's screen and not the one that failed.
    if (!passed) {
        result_.passed = false;
        result_.report = "monkey seed " + std::to_string(options_.seed) + " play " + std::to_string(play) + " step "
            + step + ": " + monkey.failure() + "\n" + monkey.report();
        // What showed when the check failed, beside the steps' files.
        std::ofstream(out_ / "failure-screen.txt") << result_.report << "\n" << kit::testing::dumpScreen();
        if (options_.log)
            options_.log(result_.report);
    }
    scene.restore();
    return result_.passed;
}

// Both the steps and the start-up object live only for this walk, so the hook may hold this. The
// kit is reset at the end so that the gallery begins without the windows of the start-up.
void DemoMonkey::walkStartup(DemoService& service)
{
    DemoSteps steps(out_);
    DemoStartup startup;
    startup.afterStep = [this](const std::string& step) { return afterStep(step, true); };
    startup.run(steps, service);
    kit::testing::resetKit();
}

void DemoMonkey::walkGallery(DemoService& service)
{
    DemoSteps steps(out_);
    DemoGallery gallery;
    gallery.afterStep = [this](const std::string& step) { return afterStep(step, false); };
    gallery.run(steps, service);
    kit::testing::resetKit();
}

DemoMonkey::Result DemoMonkey::run(DemoService& service, const std::filesystem::path& out)
{
    service_ = &service;
    out_ = out;
    result_ = {};
    plays_ = 0;
    const auto started = std::chrono::steady_clock::now();
    // Measured on std::chrono's steady clock and not on foundation::Clock, which may be virtual
    // and run ahead.
    const auto elapsedMinutes = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() / 60;
    };
    const long playsPerWalk = static_cast<long>(DemoGallery::steps().size()) + (options_.startup ? kDemoMonkeyTabSteps : 0);
    // Rounded up so that one full walk reaches the number asked for: with 50 plays, 1000 events
    // give 20 each and 1001 give 21. At least 1 is needed, because 0 is how afterStep knows a
    // replay.
    perPlay_ = std::max(1L, (options_.events + playsPerWalk - 1) / playsPerWalk);
    if (options_.startup)
        walkStartup(service);
    // The gallery is walked at least once, even with a limit of 0 minutes. The time is looked at
    // only between walks, so a walk that has begun is finished unless a check fails.
    do {
        ++result_.walks;
        if (options_.log)
            options_.log("walk " + std::to_string(result_.walks) + ": " + std::to_string(result_.events) + " events so far, "
                + std::to_string(result_.screens.size()) + " screens");
        walkGallery(service);
    } while (result_.passed && elapsedMinutes() < options_.minutes);
    result_.minutes = elapsedMinutes();
    return result_;
}

DemoMonkey::Result DemoMonkey::replay(DemoService& service, const std::filesystem::path& out, const std::string& trail)
{
    service_ = &service;
    out_ = out;
    result_ = {};
    plays_ = 0;
    // Zero marks the replay: afterStep then answers false as soon as replaying_ is cleared.
    perPlay_ = 0;
    replayEvents_ = kit::testing::Monkey::parseTrail(trail);
    const auto at = trail.find(" step ");
    // The marker is six characters long. From "play 3 step tab-1: ..." the name runs up to the
    // colon, giving "tab-1", and in a trail file's heading it runs to the line end. With neither,
    // substr stops at the end of the text.
    replayStep_ = at == std::string::npos ? std::string() : trail.substr(at + 6, trail.find_first_of(":\n", at) - at - 6);
    replaying_ = true;
    if (options_.startup)
        walkStartup(service);
    // Skipped when the start-up walk has already reached the step, since there is nothing left to
    // replay.
    if (replaying_)
        walkGallery(service);
    // Still set means neither walk came to the step, and that counts as a failure instead of a
    // silent pass.
    if (replaying_) {
        result_.passed = false;
        result_.report = "the trail's step “" + replayStep_ + "” was not reached";
    }
    result_.walks = 1;
    return result_;
}
