#pragma once

// The start-up of the beacon sign-in: the working beacon manager installed as the shared one,
// its end-of-session step (timer, ranging and the chain's requests stopped, the beacon UUID
// forgotten), and the sign-in records registered by class name. A program that links the
// training library whole has it at start-up.
#include <memory>

class LumoRangingBeaconManager;

class LumoBeaconStartup {
public:
    // True once the start-up ran.
    static bool registered();
    // Installs a new working manager as the shared one and returns it (tests start each case with
    // a fresh one this way).
    static std::shared_ptr<LumoRangingBeaconManager> installManager();
    // The end-of-session step: ends the session of the installed working manager, if any.
    static void endSession();
};
