#pragma once

// The crash-reporting service's client, as a stand-in: the application starts it once at launch
// with its application id and a configuration (its version and, when known, its channel).
//
// Only the first start with a non-empty id takes effect; every later start, and a start without
// an id, is recorded and changes nothing. Nothing is reported anywhere.
//
// The application id is kept only in the records; the client never writes it to any output
// (log, console or file). Main thread only.
#include <optional>
#include <string>
#include <vector>

namespace outside {

struct CrashReporterConfig {
    std::optional<std::string> version;
    std::optional<std::string> channel;
};

// One call of start, and whether it was the one that took effect.
struct CrashReporterStart {
    std::string appId;
    CrashReporterConfig config;
    bool tookEffect = false;
};

class CrashReporter {
public:
    static CrashReporter& shared();

    void start(std::string appId, CrashReporterConfig config);

    bool isStarted() const { return started_.has_value(); }
    // The start in effect; absent before the first one.
    const std::optional<CrashReporterStart>& started() const { return started_; }

    // The side of tests: every call of start, in order.
    const std::vector<CrashReporterStart>& starts() const { return starts_; }
    void reset();

private:
    CrashReporter() = default;

    std::vector<CrashReporterStart> starts_;
    std::optional<CrashReporterStart> started_;
};

} // namespace outside
