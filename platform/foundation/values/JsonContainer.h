#pragma once

// Nullable JSON lists and dictionaries, the values of a model's "NSArray" and "NSDictionary"
// properties when their elements are plain JSON. Like Text, a container is absent, holds the
// server's JSON null, or holds a value; absent and null read as an empty container.
#include "platform/foundation/values/Json.h"

#include <cstdint>

namespace foundation {

template <Json::value_t K>
class JsonContainer {
public:
    JsonContainer() = default;
    // Takes the value when it has the container's kind; null stays null; else absent.
    JsonContainer(Json value)
    {
        if (value.type() == K) {
            state_ = State::Value;
            json_ = std::move(value);
        } else if (value.is_null()) {
            state_ = State::Null;
        }
    }
    static JsonContainer null() { return JsonContainer(Json()); }
    static JsonContainer emptyContainer() { return JsonContainer(Json(K)); }

    bool isAbsent() const { return state_ == State::Absent; }
    bool isNull() const { return state_ == State::Null; }
    bool isNothing() const { return state_ != State::Value; }
    bool hasValue() const { return state_ == State::Value; }

    // The container; an empty one when nothing.
    const Json& json() const { return hasValue() ? json_ : emptyJson(); }
    // The container for changing; nothing becomes an empty container first.
    Json& mutableJson()
    {
        if (!hasValue()) {
            state_ = State::Value;
            json_ = Json(K);
        }
        return json_;
    }
    std::size_t size() const { return hasValue() ? json_.size() : 0; }
    bool empty() const { return size() == 0; }

    void reset() { *this = JsonContainer(); }
    void setNull() { *this = null(); }

    friend bool operator==(const JsonContainer& a, const JsonContainer& b)
    {
        return a.state_ == b.state_ && a.json_ == b.json_;
    }

private:
    static const Json& emptyJson()
    {
        static const Json value(K);
        return value;
    }
    enum class State : std::uint8_t { Absent, Null, Value };
    State state_ = State::Absent;
    Json json_;
};

using JsonList = JsonContainer<Json::value_t::array>;
using JsonDictionary = JsonContainer<Json::value_t::object>;

} // namespace foundation
