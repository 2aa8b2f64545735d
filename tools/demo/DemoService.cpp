/*
 * Serves the demo's HTTP answers from a data folder and lets the walk wait on the requests that
 * arrive. The constructor reads all the data into handlers on the scripted service; a fault there
 * is only remembered, and start() reports it. A data request is first kept in the memory, then
 * matched against its route's variants, and the chosen reply is amended and has its marks filled
 * on the way out. Requests that nothing matches get a 404 and are listed for the walk to collect.
 * Lists shared between the handlers and the walk have their own mutexes, and the waiting methods
 * turn the main loop so that client work goes on.
 */
#include "tools/demo/DemoService.h"
#include "tools/demo/DemoServiceDates.h"

#include "platform/foundation/loop/Activity.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/foundation/process/Clock.h"
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonReader.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>

using net::testing::RecordedRequest;
using net::testing::Reply;

namespace {

// One answer of a route, and the query parameters it asks for.
struct Variant {
    // An empty list matches every request, which makes such a variant a catch-all.
    std::vector<std::pair<std::string, std::string>> query;
    Reply reply;

    // Parameters the variant does not name are ignored: one asking for page=1 takes a request with
    // page=1 and size=20, but not one with page=2.
    bool matches(const RecordedRequest& request) const
    {
        for (const auto& [name, value] : query)
            if (request.param(name) != value)
                return false;
        return true;
    }
};

// The extension is compared exactly as written, so ".PNG" is not found and gets the general binary
// type.
std::string contentTypeOf(const std::filesystem::path& file)
{
    static const std::map<std::string, std::string> types = {
        {".json", "application/json; charset=utf-8"},
        {".html", "text/html; charset=utf-8"},
        {".txt", "text/plain; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},
        {".mp4", "video/mp4"},
    };
    const auto found = types.find(file.extension().string());
    return found == types.end() ? "application/octet-stream" : found->second;
}

// Nothing means the file could not be opened; an empty file gives an empty string. Binary mode
// keeps picture and video bytes unchanged.
std::optional<std::string> readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Lets the data write "demo/courses" or "/demo/courses" for the same route.
std::string withSlash(std::string path) { return path.starts_with('/') ? path : "/" + path; }

// Whether an answer of the content type is text, whose marks are filled.
bool isText(std::string_view type)
{
    return type.starts_with("text/") || type.find("json") != std::string_view::npos
        || type.find("javascript") != std::string_view::npos;
}

// The answer with every service mark replaced by the address the request reached, and every
// date mark filled from the walk's clock (DemoServiceDates.h).
Reply withServiceAddress(Reply reply, const RecordedRequest& request)
{
    // Dates are filled as each answer leaves, not at loading, so they follow the clock as the walk
    // moves it. Other content types skip this step, which keeps picture bytes out of the date
    // parsing.
    if (isText(reply.headers.value("Content-Type")))
        reply.body = DemoServiceDates::fill(std::move(reply.body), foundation::Clock::now());
    const std::string_view mark = DemoService::kServiceMark;
    if (reply.body.find(mark) == std::string::npos)
        return reply;
    const std::string address = "http://" + request.headers.value("Host");
    // The search goes on behind the inserted address, so inserted text is never scanned again and
    // the loop ends.
    for (auto at = reply.body.find(mark); at != std::string::npos; at = reply.body.find(mark, at + address.size()))
        reply.body.replace(at, mark.size(), address);
    return reply;
}

} // namespace

std::optional<DemoService::Address> DemoService::parseAddress(std::string_view url)
{
    constexpr std::string_view scheme = "http://";
    if (!url.starts_with(scheme))
        return std::nullopt;
    url.remove_prefix(scheme.size());
    // Drops the path; without a slash, find gives npos and the whole rest is kept.
    url = url.substr(0, url.find('/'));
    // The last colon parts host and port. A colon at the very start would mean an empty host,
    // which is refused.
    const auto colon = url.rfind(':');
    if (colon == std::string_view::npos || colon == 0)
        return std::nullopt;
    const std::string_view digits = url.substr(colon + 1);
    int port = 0;
    // The number must use up all the characters: "80a" stops early and is refused, "70000" parses
    // but falls outside the range, and so does "0".
    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    if (failure != std::errc() || end != digits.data() + digits.size() || digits.empty() || port < 1 || port > 65535)
        return std::nullopt;
    return Address{std::string(url.substr(0, colon)), port};
}

std::filesystem::path DemoService::defaultDataFolder() { return foundation::AppFolders::resources() / "demo"; }

std::filesystem::path DemoService::drawnPicturesFolder() { return LUMO_DEMO_PICTURES_DIR; }

DemoService::DemoService(std::filesystem::path dataFolder, std::filesystem::path picturesFolder)
    : dataFolder_(std::move(dataFolder)), picturesFolder_(std::move(picturesFolder)), loop_(foundation::RunLoop::main())
{
    // A fault in the data does not throw here; it stays in loadError_ until start() is called.
    load();
    // Wakes the main loop, so a wait that runs it sees the request at once.
    service_.setLogObserver([loop = &loop_, logged = &logged_](const RecordedRequest&) {
        // Counted before the loop is woken, so a condition that reads requestCount() on waking
        // sees the new total.
        logged->fetch_add(1);
        loop->post([] {});
    });
}

// The handlers hold a pointer to this object, so the service is stopped before any member goes.
DemoService::~DemoService() { stop(); }

// Gathers all routes in a local list and registers them only at the end, so a fault on the way
// leaves none of the data's routes on the service. The first fault ends the loading and is the one
// reported.
void DemoService::load()
{
    const auto routesFile = dataFolder_ / "routes.json";
    const auto text = readFile(routesFile);
    if (!text) {
        loadError_ = "cannot read " + routesFile.string();
        return;
    }
    // Parsing without exceptions: broken JSON comes back as a discarded value, which the next
    // check turns into a load error.
    const auto data = foundation::Json::parse(*text, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        loadError_ = routesFile.string() + " is not a JSON object";
        return;
    }
    // Counts from one for the reader: the entry at index 2 is reported as "route 3".
    auto fail = [&](std::size_t index, const std::string& why) {
        loadError_ = routesFile.string() + ": route " + std::to_string(index + 1) + ": " + why;
    };

    // Variants by method and path, in file order.
    std::vector<std::pair<std::pair<std::string, std::string>, std::vector<Variant>>> routes;
    // Finds the variants of a method and path, or adds an empty list for them. The reference
    // points into the vector and may dangle after the next new route, so callers use it at once
    // and do not keep it.
    auto variantsOf = [&routes](std::string method, std::string path) -> std::vector<Variant>& {
        for (auto& [key, variants] : routes)
            if (key.first == method && key.second == path)
                return variants;
        routes.push_back({{std::move(method), std::move(path)}, {}});
        return routes.back().second;
    };

    // A missing list counts as empty, so a data file may have only routes or only folders.
    const auto entries = data.value("routes", foundation::Json::array());
    const auto folders = data.value("folders", foundation::Json::array());
    if (!entries.is_array() || !folders.is_array()) {
        loadError_ = routesFile.string() + ": \"routes\" and \"folders\" are lists";
        return;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        const foundation::JsonReader route(entry);
        const std::string path = route["path"].stringValue();
        if (!entry.is_object() || path.empty())
            return fail(i, "no path");
        Variant variant;
        std::string body;
        std::string type = route["type"].stringValue();
        // The body comes from the first of file, json and text that is present. A content type
        // given in the entry wins over the one derived from the body's kind.
        if (const std::string file = route["file"].stringValue(); !file.empty()) {
            const auto content = readFile(dataFolder_ / file);
            if (!content)
                return fail(i, "cannot read " + (dataFolder_ / file).string());
            body = *content;
            if (type.empty())
                type = contentTypeOf(file);
        } else if (entry.contains("json")) {
            body = entry["json"].dump();
            if (type.empty())
                type = "application/json; charset=utf-8";
        } else if (entry.contains("text")) {
            body = route["text"].stringValue();
            if (type.empty())
                type = "text/plain; charset=utf-8";
        } else {
            return fail(i, "no answer (file, json or text)");
        }
        // Checked while loading, so a bad date mark stops start() with the route's number instead
        // of turning up in the middle of a walk.
        if (const auto fault = DemoServiceDates::fault(body))
            return fail(i, "a faulty date " + *fault);
        variant.reply = Reply::text(std::move(body), std::move(type), entry.value("status", 200));
        // Request parameters are compared as text, so a number or boolean is written out: 1 in the
        // data becomes "1" and matches page=1.
        if (const auto query = entry.find("query"); query != entry.end() && query->is_object())
            for (const auto& [name, value] : query->items())
                variant.query.emplace_back(name, value.is_string() ? value.get<std::string>() : value.dump());
        // The method defaults to GET. Variants keep the file's order and the first match answers,
        // so an entry without a query must come after those with one, or it takes their requests.
        const std::string method = route["method"].stringValue();
        variantsOf(method.empty() ? "GET" : method, withSlash(path)).push_back(std::move(variant));
    }

    // The full request paths of all folder files so far. A path met twice stops the loading, since
    // the second file could never be the one to answer.
    std::set<std::string> folderFiles;
    for (const auto& folder : folders) {
        const foundation::JsonReader place(folder);
        const std::string prefix = place["path"].stringValue();
        const auto root = dataFolder_ / place["folder"].stringValue();
        const auto drawn = picturesFolder_.empty() ? std::filesystem::path() : picturesFolder_ / place["folder"].stringValue();
        // A folder whose files are all drawn at build time has no stored half.
        std::error_code error;
        // One of the two halves, stored or drawn, is enough; the entry is faulty only when neither
        // folder exists or the prefix is empty.
        if (prefix.empty()
            || (!std::filesystem::is_directory(root, error)
                && (drawn.empty() || !std::filesystem::is_directory(drawn, error)))) {
            loadError_ = routesFile.string() + ": no folder " + root.string();
            return;
        }
        std::string path = withSlash(prefix);
        if (!path.ends_with('/'))
            path += '/';
        for (const auto& folderRoot : {root, drawn}) {
            if (folderRoot.empty() || !std::filesystem::is_directory(folderRoot, error))
                continue;
            for (const auto& file : std::filesystem::recursive_directory_iterator(folderRoot, error)) {
                if (!file.is_regular_file())
                    continue;
                const auto content = readFile(file.path());
                if (!content) {
                    loadError_ = "cannot read " + file.path().string();
                    return;
                }
                // Subfolders stay in the path, with forward slashes on every platform: a/b.png
                // under "/demo/pictures/" is answered at "/demo/pictures/a/b.png".
                const std::string relative = file.path().lexically_relative(folderRoot).generic_string();
                if (!folderFiles.insert(path + relative).second) {
                    loadError_ = file.path().string() + " is both stored and drawn";
                    return;
                }
                // Added behind any route already read for this path, so a route with a query is
                // tried first and the file answers the rest.
                variantsOf("GET", path + relative).push_back({{}, Reply::bytes(*content, contentTypeOf(file.path()))});
            }
        }
    }

    for (auto& [key, variants] : routes) {
        // Each handler owns its variants, as the local list ends with this method. They are const
        // inside it, so a stored reply stays as loaded however many requests it answers.
        service_.on(key.first, key.second, [this, variants = std::move(variants)](const RecordedRequest& request) {
            // Kept before matching, so the memory is given even a request that then goes
            // unanswered, and the reply below is amended with this request already known.
            memory_.keep(request, foundation::Clock::now());
            // Amending comes before the marks are filled, so marks in amended content are filled
            // as well.
            for (const auto& variant : variants)
                if (variant.matches(request))
                    return withServiceAddress(memory_.amend(request, variant.reply), request);
            return unanswered(request);
        });
    }
    // Takes paths without any route; a known path whose query fits no variant reaches the same
    // method from the handler above.
    service_.otherwise([this](const RecordedRequest& request) { return unanswered(request); });
}

net::testing::Reply DemoService::unanswered(const net::ServerRequest& request)
{
    {
        // The lock covers only the list, which the walk may be emptying in takeUnanswered() at the
        // same time.
        std::lock_guard lock(unansweredMutex_);
        unanswered_.push_back(describe(request));
    }
    return net::testing::Reply::text("no answer for this query", "text/plain; charset=utf-8", 404);
}

std::vector<std::string> DemoService::takeUnanswered()
{
    std::lock_guard lock(unansweredMutex_);
    // Leaves an empty list behind, so each request is reported once and the next call returns only
    // newer ones.
    return std::exchange(unanswered_, {});
}

bool DemoService::start(std::string host, int port, std::string* error)
{
    // A data fault is reported before any attempt to listen, so the port is not taken for a
    // service without its routes.
    if (!loadError_.empty()) {
        if (error)
            *error = "the demo data cannot be read: " + loadError_;
        return false;
    }
    std::string reason;
    if (!service_.start(host, port, &reason)) {
        if (error)
            *error = "the demo service cannot start: " + reason;
        return false;
    }
    return true;
}

// Splits the field at semicolons and keeps what stands before the first equals sign: "b=2; a=1"
// gives "a, b". A name that occurs twice is listed twice.
std::string DemoService::cookieNames(std::string_view field)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < field.size()) {
        auto end = field.find(';', start);
        if (end == std::string_view::npos)
            end = field.size();
        std::string_view pair = field.substr(start, end - start);
        // For a piece of spaces alone the search gives npos, and min() then removes just the whole
        // piece; its name is empty and is skipped.
        pair.remove_prefix(std::min(pair.size(), pair.find_first_not_of(' ')));
        if (const auto name = pair.substr(0, pair.find('=')); !name.empty())
            names.emplace_back(name);
        start = end + 1;
    }
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const auto& name : names)
        joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

std::string DemoService::baseUrl() const { return service_.baseUrl(); }

void DemoService::stop()
{
    {
        std::lock_guard lock(holdsMutex_);
        // Holds are let go before the service is stopped, as a handler still waiting in one could
        // otherwise stay there for up to a minute. The list holds weak pointers, so a hold that is
        // already gone is passed over.
        for (const auto& held : std::exchange(holds_, {}))
            if (const auto hold = held.lock())
                hold->letGo();
    }
    service_.stop();
}

// The flag changes under the mutex, so a waiter cannot check it and then miss the wake-up. It is
// never set back: later requests to the same route are answered without waiting.
void DemoService::Hold::letGo()
{
    {
        std::lock_guard lock(mutex_);
        held_ = false;
    }
    letGo_.notify_all();
}

void DemoService::Hold::waitForLetGo()
{
    std::unique_lock lock(mutex_);
    // The condition covers a hold let go before the request came, and wake-ups without cause. A
    // time-out leaves the flag set, so the next request waits a minute of its own.
    letGo_.wait_for(lock, std::chrono::minutes(1), [this] { return !held_; });
}

std::shared_ptr<DemoService::Hold> DemoService::holdAnswer(std::string method, std::string path, Reply reply)
{
    auto hold = std::make_shared<Hold>();
    {
        std::lock_guard lock(holdsMutex_);
        // Listed before the route exists, so stop() can release the hold from its first request
        // on. The handler shares ownership, so the hold outlives a caller that drops its pointer.
        holds_.push_back(hold);
    }
    service_.on(std::move(method), std::move(path), [hold, reply = std::move(reply)](const RecordedRequest& request) {
        {
            // Held on purpose: the client's request waiting for it is not work on its way.
            const auto held = foundation::Activity::begin(
                foundation::Activity::Kind::Held, request.method + " " + request.path);
            hold->waitForLetGo();
        }
        // Filled after the wait, so the dates are those of the moment the answer leaves, not of
        // the request's arrival.
        return withServiceAddress(reply, request);
    });
    return hold;
}

// A reply added this way has its marks filled but does not pass through the memory, so earlier
// posts do not change it.
void DemoService::on(std::string method, std::string path, Reply reply)
{
    service_.on(std::move(method), std::move(path),
        [reply = std::move(reply)](const RecordedRequest& request) { return withServiceAddress(reply, request); });
}

// The handler's reply goes out as it is; marks are not filled here.
void DemoService::on(std::string method, std::string path, Handler handler)
{
    service_.on(std::move(method), std::move(path), std::move(handler));
}

std::vector<RecordedRequest> DemoService::requests() const { return service_.requests(); }

std::size_t DemoService::count(std::string_view path) const { return service_.count(path); }

// The count covers all requests to the path so far, not only those after the call. To wait for a
// new one when two are logged, ask for three.
bool DemoService::waitForRequest(std::string_view path, std::size_t count, double timeout)
{
    return runUntil([&] { return service_.count(path) >= count; }, timeout);
}

bool DemoService::runUntil(const std::function<bool()>& condition, double timeout)
{
    // Requests may wait on timers (a refresh that starts after its animation): under a virtual
    // clock each slice waits in real time and then moves that clock by as much.
    constexpr double kSlice = 0.05;
    auto& loop = foundation::RunLoop::main();
    bool met = condition();
    // The time-out is counted in slices, not measured: 10 seconds make about 200 turns. With a
    // time-out of zero the condition is checked once and the loop does not run.
    for (double waited = 0; !met && waited < timeout; waited += kSlice) {
        met = loop.runUntil(condition, kSlice);
        if (!met && foundation::Clock::isVirtual())
            loop.runFor(kSlice);
        // Moving the virtual clock may have run the very timer that meets the condition, so it is
        // checked again before the slice counts as failed.
        met = met || condition();
    }
    return met;
}

bool DemoService::runUntilOnTheClock(const std::function<bool()>& condition, double timeout)
{
    // Skipping needs the lapse clock; with any other clock this is a plain runUntil().
    if (!foundation::Clock::isLapse())
        return runUntil(condition, timeout);
    return foundation::RunLoop::main().runUntilSkipping(condition, timeout);
}

// The path is compared without its query, and its leading slash may be left out: "demo/courses"
// finds "GET /demo/courses?page=2". The search runs from the newest request back.
std::string DemoService::lastRequestTo(std::string_view path) const
{
    std::string wanted(path);
    if (!wanted.starts_with('/'))
        wanted.insert(0, "/");
    const auto all = requests();
    for (auto request = all.rbegin(); request != all.rend(); ++request)
        if (request->path == wanted)
            return describe(*request);
    return {};
}

std::string DemoService::describe(const net::ServerRequest& request)
{
    return request.method + " " + request.path + (request.query.empty() ? "" : "?" + request.query);
}
