/*
 * Keeps one process-wide table of counts, keyed by kind and name, behind a single mutex. begin and
 * beginWaitedRequest raise a count and return a token whose last release lowers it again. Running
 * marks the current thread's piece in a thread-local pointer, which lets beginWaitedRequest take
 * that task's count out of the table while the request lasts. busy and quiet read the same table
 * and set held answers off against requests, and describe turns the list from busy into text.
 */
#include "platform/foundation/loop/Activity.h"

#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace foundation {
namespace {

using ActivityKey = std::pair<Activity::Kind, std::string>;

struct Registry {
    std::mutex mutex;
    std::map<ActivityKey, std::size_t> counts;
};

Registry& registry()
{
    static Registry* shared = new Registry(); // tokens may end on threads that outlive main
    return *shared;
}

const char* kindName(Activity::Kind kind)
{
    switch (kind) {
    case Activity::Kind::Background:
        return "background queue";
    case Activity::Kind::Request:
        return "request";
    case Activity::Kind::Held:
        return "answer held";
    case Activity::Kind::Outside:
        return "outside work";
    }
    return "";
}

// Under the registry's lock.
void release(Registry& shared, const ActivityKey& key)
{
    auto found = shared.counts.find(key);
    // Erasing at zero keeps every count in the table at one or more, so quiet may answer false on
    // the mere presence of a background or outside key.
    if (found != shared.counts.end() && --found->second == 0)
        shared.counts.erase(found);
}

// One counted piece; a waited request also holds the count its waiting task lent it meanwhile.
struct Piece {
    ActivityKey key;
    std::optional<ActivityKey> lent;
    ~Piece()
    {
        auto& shared = registry();
        std::lock_guard lock(shared.mutex);
        // Both changes share one lock, so no reader sees the request gone while its task is still
        // uncounted.
        release(shared, key);
        if (lent)
            ++shared.counts[*lent];
    }
};

// The piece of work the current thread runs (a background task), if any.
thread_local const Piece* runningPiece = nullptr;

} // namespace

Activity::Token Activity::begin(Kind kind, std::string name)
{
    auto piece = std::make_shared<Piece>();
    piece->key = {kind, std::move(name)};
    auto& shared = registry();
    std::lock_guard lock(shared.mutex);
    ++shared.counts[piece->key];
    return piece;
}

Activity::Token Activity::beginWaitedRequest(std::string name)
{
    auto piece = std::make_shared<Piece>();
    piece->key = {Kind::Request, std::move(name)};
    auto& shared = registry();
    std::lock_guard lock(shared.mutex);
    ++shared.counts[piece->key];
    // Example: a task on queue L, counted once, waits for a request. L's entry falls to zero and
    // is erased, leaving one request; a single Held token then makes busy empty.
    if (runningPiece) {
        piece->lent = runningPiece->key;
        release(shared, *piece->lent);
    }
    return piece;
}

Activity::Running::Running(const Token& token) : previous_(runningPiece)
{
    // The pointer does not own the piece, so the token must outlive the scope.
    runningPiece = static_cast<const Piece*>(token.get());
}

Activity::Running::~Running() { runningPiece = static_cast<const Piece*>(previous_); }

std::vector<Activity::Busy> Activity::busy()
{
    std::vector<Busy> found;
    std::size_t requests = 0;
    std::size_t held = 0;
    {
        auto& shared = registry();
        std::lock_guard lock(shared.mutex);
        for (const auto& [key, count] : shared.counts) {
            // Held counts are summed over all names, so a held answer offsets a request whatever
            // either is called.
            if (key.first == Kind::Held) {
                held += count;
                continue;
            }
            if (key.first == Kind::Outside)
                continue;
            if (key.first == Kind::Request)
                requests += count;
            found.push_back({key.first, key.second, count});
        }
    }
    // Held answers stand for as many requests; the requests count only beyond them.
    if (requests <= held)
        std::erase_if(found, [](const Busy& each) { return each.kind == Kind::Request; });
    return found;
}

bool Activity::quiet()
{
    std::size_t requests = 0;
    std::size_t held = 0;
    auto& shared = registry();
    std::lock_guard lock(shared.mutex);
    for (const auto& [key, count] : shared.counts) {
        if (key.first == Kind::Held)
            held += count;
        else if (key.first == Kind::Request)
            requests += count;
        else
            return false;
    }
    return requests <= held;
}

std::string Activity::describe(const std::vector<Busy>& busy)
{
    std::string text;
    for (const auto& each : busy) {
        if (!text.empty())
            text += ", ";
        text += std::string(kindName(each.kind)) + " " + each.name + " (" + std::to_string(each.count) + ")";
    }
    return text;
}

} // namespace foundation
