#pragma once

// The demo's learning service: the scripted service answering from a data folder, so the demo
// runs against a real HTTP service without a test framework.
//
// The data folder holds "routes.json":
//   {"routes": [{"method": "GET", "path": "/demo/courses", "query": {"page": "1"},
//                "file": "courses/page-1.json", "type": "application/json; charset=utf-8"}, ...],
//    "folders": [{"path": "/demo/pictures/", "folder": "pictures"}]}
// A route answers the named file of the data folder ("file"), inline JSON ("json") or inline
// text ("text"), with an optional "status" (200) and content type ("type"; by default from the
// file's extension, JSON for inline JSON). Routes of one method and path are tried in file
// order: the first whose "query" parameters all have the given values answers; a route without
// "query" takes any. A folder entry answers every file of a data subfolder under a path prefix.
// Files are read when the service is made; a faulty data folder makes start() fail and say why.
// In a text or file answer every "{{service}}" becomes the service's address as the request
// reached it ("http://HOST:PORT", from its Host field), so demo data can name pictures by full
// address wherever the client wants one.
//
// Routes added in code with on() replace those of the data for the same method and path.
// waitForRequest keeps the main run loop turning while it waits, so the client's completions
// and timers run in the meantime (under a virtual clock it moves that clock as real time
// passes). Made, started, waited on and stopped on the main thread.
//
// What the walk posts is kept for the rest of the walk and shows in the data's later answers
// (DemoServiceMemory.h), and the data's dates are filled from the walk's clock as each answer
// leaves (DemoServiceDates.h).
#include "tools/demo/DemoServiceMemory.h"

#include "platform/net/testing/ScriptedService.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {
class RunLoop;
}

class DemoService {
public:
    static constexpr const char* kServiceMark = "{{service}}";
    using Handler = net::testing::ScriptedService::Handler;

    struct Address {
        std::string host;
        int port = 0;
    };
    // The host and port of a plain HTTP address with an explicit port
    // ("http://127.0.0.1:18080/" gives 127.0.0.1 and 18080); nothing for any other address.
    static std::optional<Address> parseAddress(std::string_view url);
    // The demo data in the resource folder: <resources>/demo.
    static std::filesystem::path defaultDataFolder();
    // The pictures drawn for the demo data at build time.
    static std::filesystem::path drawnPicturesFolder();
    // The names in a "Cookie" field, sorted and joined by ", " (empty when none); the values,
    // which hold secrets, never.
    static std::string cookieNames(std::string_view field);

    explicit DemoService(std::filesystem::path dataFolder = defaultDataFolder(),
        std::filesystem::path picturesFolder = drawnPicturesFolder());
    ~DemoService();
    DemoService(const DemoService&) = delete;
    DemoService& operator=(const DemoService&) = delete;

    // Listens on the host and port (0: a free port); false with the reason in `error` when the
    // data folder is faulty or the port cannot be had (another program holds it).
    bool start(std::string host, int port, std::string* error = nullptr);
    // "http://HOST:PORT/"; empty when not running.
    std::string baseUrl() const;
    void stop();

    // Adds or replaces the answer for a method and path.
    void on(std::string method, std::string path, net::testing::Reply reply);
    void on(std::string method, std::string path, Handler handler);

    // An answer the service holds back until the walk lets it go, so the screen before it stays
    // on show for its step however slowly the machine runs. Stopping the service lets every hold
    // go; so does a minute gone by, lest a walk that failed before letting go hang.
    class Hold {
    public:
        void letGo();

    private:
        friend class DemoService;
        void waitForLetGo();
        std::mutex mutex_;
        std::condition_variable letGo_;
        bool held_ = true;
    };
    // Adds or replaces the answer for a method and path, held until the hold is let go.
    std::shared_ptr<Hold> holdAnswer(std::string method, std::string path, net::testing::Reply reply);

    // Every request so far, in order.
    std::vector<net::testing::RecordedRequest> requests() const;
    std::size_t count(std::string_view path) const;
    // How many requests the service has taken so far (cheap: no copy of the log).
    std::size_t requestCount() const { return logged_.load(); }
    // Runs the main loop until `count` requests to the path have been logged; false after the
    // time-out (seconds).
    bool waitForRequest(std::string_view path, std::size_t count = 1, double timeout = 10);
    // "GET /path?query" of the last request to the path; empty when there was none.
    std::string lastRequestTo(std::string_view path) const;
    // Runs the main loop until the condition holds; false after the time-out (seconds). Under a
    // virtual clock each slice waits in real time and then moves that clock by as much.
    static bool runUntil(const std::function<bool()>& condition, double timeout);
    // As runUntil, for a condition that only the client's own timers and clock make true (a
    // countdown, a banner's turn, a recording's seconds): in lapse mode the clock skips to each
    // timer while nothing else is on its way.
    static bool runUntilOnTheClock(const std::function<bool()>& condition, double timeout);
    // "GET /path?query" of a request, as the demo's steps name what they waited for.
    static std::string describe(const net::ServerRequest& request);

    // The requests no demo answer took, as describe() names them, taken out of the service's
    // list (each was answered 404).
    std::vector<std::string> takeUnanswered();

    const std::filesystem::path& dataFolder() const { return dataFolder_; }

private:
    void load();
    net::testing::Reply unanswered(const net::ServerRequest& request);

    std::filesystem::path dataFolder_;
    std::filesystem::path picturesFolder_;
    std::string loadError_;
    foundation::RunLoop& loop_;
    std::atomic<std::size_t> logged_{0};
    std::mutex unansweredMutex_;
    std::vector<std::string> unanswered_;
    std::mutex holdsMutex_;
    std::vector<std::weak_ptr<Hold>> holds_;
    DemoServiceMemory memory_;
    net::testing::ScriptedService service_;
};
