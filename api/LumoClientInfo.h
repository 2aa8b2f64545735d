#pragma once

// What the client tells the service about itself: the application's names, versions and
// identifier, the device's model and system version, and the user's preferred languages. They
// make the "User-Agent" and "Accept-Language" headers of every request and the fields of the
// version check. The start-up may set them; by default they describe this build on this machine.
#include <mutex>
#include <string>
#include <vector>

struct LumoClientInfo {
    // Its bundle identifier stands in when it is empty.
    std::string executableName = "Lumo";
    // The name the user sees under the application's icon and on its about page.
    std::string displayName = "Lumo";
    std::string bundleIdentifier = "com.lumo.client";
    // Its build number stands in when it is empty.
    std::string shortVersion = "1.0.0";
    std::string buildNumber = "1";
    std::string deviceModel = "Linux";
    // The kernel release by default.
    std::string systemVersion;
    // The languages of the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) as language tags,
    // "en" when none is set.
    std::vector<std::string> preferredLanguages;

    // A copy of the current facts; any thread.
    static LumoClientInfo current();
    static void setCurrent(LumoClientInfo info);

    // "name/version (model; iOS system; Scale/2.00)" at the main screen's scale.
    std::string userAgent() const;
    // "zh-CN;q=1, en;q=0.9".
    std::string acceptLanguage() const;

    // The two header values of the current facts, made once and again only when the facts or
    // the screen's scale change; any thread.
    struct Headers {
        std::string userAgent;
        std::string acceptLanguage;
    };
    static Headers currentHeaders();

    // The facts of this machine.
    static LumoClientInfo fromSystem();
};
