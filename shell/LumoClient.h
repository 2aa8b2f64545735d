#pragma once

// The client's start-up as its program runs it, shared with whatever else runs the real client
// in-process (the demo): the folders from the command line, the network core's way back to the
// entrance page when a session expires, and the application delegate handed to the application.
#include "platform/foundation/values/Json.h"

#include <memory>
#include <string>
#include <vector>

class AppDelegate;

class LumoClient {
public:
    // Takes --home and --resources out of the arguments (the resource folder defaults to
    // `defaultResources` when neither the option nor LUMO_RESOURCES names one); the rest.
    static std::vector<std::string> configure(int argc, char** argv, const std::string& defaultResources = {});
    // Installs the start-up hooks, makes a new delegate the application's and launches it.
    static std::shared_ptr<AppDelegate> launch(const foundation::Json& launchOptions = {});
    // configure, launch, then the main run loop until something ends the process. With
    // LUMO_STALL_LIMIT (seconds) set, every longer pass of the loop is reported on the standard
    // error.
    static int main(int argc, char** argv, const std::string& defaultResources = {});
};
