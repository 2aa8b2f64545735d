#pragma once

// The start and the end of a signed-in period, behind LumoCommonMethod's loginSuccessWithCallback
// and backToEnterpriseViewWithCallback.
//
// The after-login set-up asks for the module configuration; once it has one it shows the
// recommend pages (when asked), hands the launch advert its completion (the version check,
// then the tab bar as the window's root), uploads the offline read marks, reports the push
// service's ids and, for callers with a callback, starts the beacon work, makes the user's
// read-state table and calls back. A failed module configuration calls only the callback and
// then `failure`, leaving the screen that shows. Main thread.
#include <functional>

class LumoSessionFlow {
public:
    using Callback = std::function<void()>;

    // The class of the per-user read-state records, made by name.
    static constexpr const char* kReadStateClassName = "LumoCourseReadState";

    static void loginSuccess(Callback callback, bool showsIntroPage, Callback failure = {});
    // Installs the beacon manager's state handler that loads the organisation's beacon list
    // each time Bluetooth comes on.
    static void loadBeaconListWhenPoweredOn();
    static void backToEnterpriseView(Callback callback);
};
