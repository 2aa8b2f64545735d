#pragma once

// Ends the process with a status. The handler is replaceable so tests can record the exit
// instead of ending the test program.
#include <functional>

namespace foundation {

class Terminator {
public:
    using Handler = std::function<void(int status)>;

    static void exit(int status);
    static void install(Handler handler);
    static void restoreDefault();
};

} // namespace foundation
