#pragma once

// A nullable text, the value of a model's text property. It is absent, holds the server's JSON
// null, or holds UTF-8 text; absent and null read as "". Keeping the three apart lets the
// object store, the null replacement and the "NONE" defaults see what the server really sent.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace foundation {

class Text {
public:
    Text() = default;
    Text(std::string value) : state_(State::Value), value_(std::move(value)) {}
    Text(std::string_view value) : state_(State::Value), value_(value) {}
    Text(const char* value) : state_(State::Value), value_(value ? value : "") {}
    static Text null()
    {
        Text text;
        text.state_ = State::Null;
        return text;
    }

    bool isAbsent() const { return state_ == State::Absent; }
    bool isNull() const { return state_ == State::Null; }
    // Absent or null.
    bool isNothing() const { return state_ != State::Value; }
    bool hasValue() const { return state_ == State::Value; }
    // Nothing, or the empty text.
    bool empty() const { return value_.empty(); }

    // The text; "" when nothing.
    const std::string& str() const { return value_; }
    operator const std::string&() const { return value_; }
    const char* c_str() const { return value_.c_str(); }

    void reset() { *this = Text(); }
    void setNull() { *this = null(); }

    friend bool operator==(const Text& a, const Text& b) { return a.state_ == b.state_ && a.value_ == b.value_; }
    // Only a text with a value equals a plain text (nothing is not "").
    friend bool operator==(const Text& a, std::string_view b) { return a.hasValue() && a.value_ == b; }
    friend bool operator==(const Text& a, const char* b) { return a == std::string_view(b ? b : ""); }
    friend bool operator==(const Text& a, const std::string& b) { return a == std::string_view(b); }

private:
    enum class State : std::uint8_t { Absent, Null, Value };
    State state_ = State::Absent;
    std::string value_;
};

} // namespace foundation
