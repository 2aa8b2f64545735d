// The client's entry point: reads its folders from the command line, then runs the main loop
// until something ends the process.
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Terminator.h"
#include "platform/foundation/Timer.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    auto& loop = foundation::RunLoop::main();
    // Has to come before the folders are printed below, since it sets them from the command line.
    const auto args = foundation::AppFolders::configure(argc, argv);

    std::printf("lumo-client: home %s\n", foundation::AppFolders::home().c_str());
    std::printf("lumo-client: resources %s\n", foundation::AppFolders::resources().c_str());

    int ticks = 0;
    // The block captures ticks by reference, which holds because main's frame outlives the loop.
    // The count rises before the test, so the third firing, about 1.5 seconds in, prints tick 3
    // and then ends the run.
    auto heartbeat = foundation::Timer::scheduled(0.5, true, [&](foundation::Timer& timer) {
        std::printf("lumo-client: run loop tick %d\n", ++ticks);
        if (ticks == 3) {
            timer.invalidate();
            std::printf("lumo-client: nothing more to run, exiting\n");
            foundation::Terminator::exit(0);
        }
    });
    // std::exit does not return, so the status passed here becomes the process's result, not the 0
    // at the end of main.
    foundation::Terminator::install([&](int status) {
        std::fflush(stdout);
        loop.stop();
        std::exit(status);
    });
    loop.run();
    return 0;
}
