#pragma once

// HTTP header fields in order, looked up without regard to case. set() replaces every field of
// that name; add() keeps earlier ones (for fields that may repeat).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

class Headers {
public:
    using Field = std::pair<std::string, std::string>;

    Headers() = default;
    Headers(std::initializer_list<Field> fields);

    // The first field of that name; nullopt when absent.
    std::optional<std::string> get(std::string_view name) const;
    // The first field of that name, or "" when absent.
    std::string value(std::string_view name) const { return get(name).value_or(std::string()); }
    bool has(std::string_view name) const { return get(name).has_value(); }

    void set(std::string name, std::string value);
    void add(std::string name, std::string value);
    void remove(std::string_view name);

    const std::vector<Field>& fields() const { return fields_; }
    bool empty() const { return fields_.empty(); }
    std::size_t size() const { return fields_.size(); }
    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }

    static bool sameName(std::string_view a, std::string_view b);
    // ASCII letters in lower case; other bytes as they are.
    static std::string lowercased(std::string_view text);

private:
    std::vector<Field> fields_;
};

} // namespace net
