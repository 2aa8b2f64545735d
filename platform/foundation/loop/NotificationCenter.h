#pragma once

// Named notifications. Delivery is synchronous, on the posting thread, to the observers
// registered when the post began, in the order they registered; an observer removed during a
// post is not called after its removal.
#include "platform/foundation/values/Json.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace foundation {

// What a notification carries as its object: nothing, a sender's identity, or a value
// (an id, a text, a dictionary such as {objType, objId}).
class NotificationObject {
public:
    NotificationObject() = default;
    NotificationObject(Json value) : value_(std::move(value)) {}
    NotificationObject(const char* text) : value_(text) {}
    template <typename T>
    NotificationObject(const std::shared_ptr<T>& sender) : sender_(sender.get()) {}

    static NotificationObject fromSender(const void* sender)
    {
        NotificationObject object;
        object.sender_ = sender;
        return object;
    }

    bool empty() const { return !sender_ && value_.is_null(); }
    const void* sender() const { return sender_; }
    const Json& value() const { return value_; }
    bool operator==(const NotificationObject& other) const
    {
        return sender_ == other.sender_ && value_ == other.value_;
    }

private:
    const void* sender_ = nullptr;
    Json value_;
};

struct Notification {
    std::string name;
    NotificationObject object;
    Json userInfo;
};

class NotificationCenter {
public:
    using Callback = std::function<void(const Notification&)>;
    using Token = std::uint64_t;

    static NotificationCenter& defaultCenter();

    // An empty name observes every notification; an empty filter accepts every object.
    // `owner` groups observers for removeObservers(owner).
    Token addObserver(std::string name, Callback callback, NotificationObject filter = {}, const void* owner = nullptr);
    void removeObserver(Token token);
    void removeObservers(const void* owner);
    void post(std::string name, NotificationObject object = {}, Json userInfo = {});
    void post(const Notification& notification);

    std::size_t observerCount() const;
    // Drops every observer (between tests).
    void reset();

private:
    struct Observer;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Observer>> observers_;
    Token nextToken_ = 1;
};

} // namespace foundation
