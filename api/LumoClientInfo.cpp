/*
 * Keeps one process-wide set of client facts and the two request headers derived from it, behind a
 * single mutex. The facts are read from the system on first use unless setCurrent has supplied
 * them. Headers are built on demand from those facts and reused until the facts are replaced or
 * the main screen's scale differs.
 */
#include "api/LumoClientInfo.h"

#include "platform/kit/Screen.h"
#include "platform/net/ResponseReader.h"

#include <cstdlib>
#include <optional>
#include <sys/utsname.h>

namespace {

struct Store {
    std::mutex mutex;
    std::optional<LumoClientInfo> facts;
    std::optional<LumoClientInfo::Headers> headers;
    // Scale the cached headers were built for; it means nothing while `headers` is empty.
    double headersScale = 0;
};

Store& store()
{
    static Store* instance = new Store(); // read by requests until the process ends
    return *instance;
}

// The caller must hold the store's mutex, and keep holding it while using the returned reference,
// since setCurrent overwrites the same object.
const LumoClientInfo& factsLocked(Store& s)
{
    if (!s.facts)
        s.facts = LumoClientInfo::fromSystem();
    return *s.facts;
}

// "zh_CN.UTF-8" or "zh_CN@euro" as the tag "zh-CN"; nothing for "C", "POSIX" and "".
std::string languageTag(std::string locale)
{
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX")
        return {};
    for (char& c : locale)
        if (c == '_')
            c = '-';
    return locale;
}

std::vector<std::string> environmentLanguages()
{
    std::vector<std::string> languages;
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        std::string text = list;
        // "zh_CN:en" gives "zh-CN" from 0 to 5, then "en" from 6 to 8; start becomes 9 and the
        // loop ends. Empty entries yield no tag and are dropped.
        for (std::size_t start = 0; start <= text.size();) {
            const std::size_t end = std::min(text.find(':', start), text.size());
            if (auto tag = languageTag(text.substr(start, end - start)); !tag.empty())
                languages.push_back(std::move(tag));
            start = end + 1;
        }
    }
    if (languages.empty()) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            if (!value || !*value)
                continue;
            if (auto tag = languageTag(value); !tag.empty())
                languages.push_back(std::move(tag));
            // The first non-empty variable decides even when it yields no tag: LC_ALL=C with
            // LANG=zh_CN ends in the "en" fallback.
            break;
        }
    }
    if (languages.empty())
        languages.push_back("en");
    return languages;
}

} // namespace

LumoClientInfo LumoClientInfo::fromSystem()
{
    LumoClientInfo info;
    if (utsname names{}; ::uname(&names) == 0)
        info.systemVersion = names.release;
    info.preferredLanguages = environmentLanguages();
    return info;
}

LumoClientInfo LumoClientInfo::current()
{
    auto& s = store();
    std::lock_guard lock(s.mutex);
    return factsLocked(s);
}

void LumoClientInfo::setCurrent(LumoClientInfo info)
{
    auto& s = store();
    std::lock_guard lock(s.mutex);
    s.facts = std::move(info);
    // Without this, currentHeaders would keep returning headers built from the old facts while the
    // scale stays the same.
    s.headers.reset();
}

LumoClientInfo::Headers LumoClientInfo::currentHeaders()
{
    const double scale = kit::Screen::main().scale();
    auto& s = store();
    std::lock_guard lock(s.mutex);
    if (!s.headers || s.headersScale != scale) {
        const auto& facts = factsLocked(s);
        s.headers = Headers{facts.userAgent(), facts.acceptLanguage()};
        s.headersScale = scale;
    }
    return *s.headers;
}

std::string LumoClientInfo::userAgent() const
{
    // An empty executable name falls back to the bundle identifier, and an empty short version to
    // the build number.
    const std::string& name = executableName.empty() ? bundleIdentifier : executableName;
    const std::string& version = shortVersion.empty() ? buildNumber : shortVersion;
    return net::userAgentHeader(name, version, deviceModel, systemVersion, kit::Screen::main().scale());
}

std::string LumoClientInfo::acceptLanguage() const { return net::acceptLanguageHeader(preferredLanguages); }
