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
//
// The end of the period (backToEnterpriseView) is the one routine of every way out: the user's
// logout, the expired-session alert, and so the choice of another organisation that follows
// them. Nothing of the user stays for the next one: the logout keys and both tokens, the
// person's fields of the session record (name, mobile, nickname, picture, e-mail, company; the
// user id stays to tell a returning user), the offline copies of list pages, the response and
// image caches, and every cookie of the web pages. Then the end-of-session steps of the parts.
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
    // What the routine forgets, without changing screens.
    static void forgetSignedInUser();
};
