/*
 * Keeps observers as shared records in a list under a mutex. post copies the matching records
 * under the lock and calls them after letting it go, so a callback may add or remove observers or
 * post again without deadlock. The removed flag carries a removal to a post already under way.
 */
#include "platform/foundation/loop/NotificationCenter.h"

#include <algorithm>
#include <atomic>

namespace foundation {

struct NotificationCenter::Observer {
    Token token;
    std::string name;
    NotificationObject filter;
    const void* owner;
    Callback callback;
    std::atomic<bool> removed{false};

    bool accepts(const Notification& n) const
    {
        return (name.empty() || name == n.name) && (filter.empty() || filter == n.object);
    }
};

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter* center = new NotificationCenter(); // lives for the process
    return *center;
}

NotificationCenter::Token NotificationCenter::addObserver(std::string name, Callback callback, NotificationObject filter, const void* owner)
{
    std::lock_guard lock(mutex_);
    auto observer = std::make_shared<Observer>();
    // Tokens rise from 1 and are not reused, so a stale one removes nothing.
    observer->token = nextToken_++;
    observer->name = std::move(name);
    observer->filter = std::move(filter);
    observer->owner = owner;
    observer->callback = std::move(callback);
    observers_.push_back(observer);
    return observer->token;
}

void NotificationCenter::removeObserver(Token token)
{
    std::lock_guard lock(mutex_);
    std::erase_if(observers_, [&](const auto& o) {
        if (o->token != token)
            return false;
        o->removed = true;
        return true;
    });
}

void NotificationCenter::removeObservers(const void* owner)
{
    // Null is the default owner; without this check it would remove every observer added without
    // one.
    if (!owner)
        return;
    std::lock_guard lock(mutex_);
    std::erase_if(observers_, [&](const auto& o) {
        if (o->owner != owner)
            return false;
        o->removed = true;
        return true;
    });
}

void NotificationCenter::post(std::string name, NotificationObject object, Json userInfo)
{
    post(Notification{std::move(name), std::move(object), std::move(userInfo)});
}

void NotificationCenter::post(const Notification& notification)
{
    std::vector<std::shared_ptr<Observer>> receivers;
    {
        std::lock_guard lock(mutex_);
        for (const auto& o : observers_)
            if (o->accepts(notification))
                receivers.push_back(o);
    }
    // The flag is read just before each call: if A, B and C were picked and A removes C, then B
    // still runs and C does not.
    for (const auto& o : receivers)
        if (!o->removed)
            o->callback(notification);
}

std::size_t NotificationCenter::observerCount() const
{
    std::lock_guard lock(mutex_);
    return observers_.size();
}

void NotificationCenter::reset()
{
    // Dropped records, with their callbacks' captures, are released after the lock is let go.
    std::vector<std::shared_ptr<Observer>> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(observers_);
    }
    for (const auto& o : dropped)
        o->removed = true;
}

} // namespace foundation
