#pragma once

// Named extra values kept on an object that derives from this class: a later store under the
// same name replaces the earlier one, values are held strongly and go with the object, and
// access is atomic. The search-bar support keeps its state this way.
#include <any>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

class NSObjectProperty {
public:
    NSObjectProperty() = default;
    NSObjectProperty(const NSObjectProperty& other);
    NSObjectProperty& operator=(const NSObjectProperty& other);
    virtual ~NSObjectProperty() = default;

    // Empty when nothing was stored under the name.
    std::any valueForProperty(std::string_view name) const;
    // An empty value removes the name.
    void setValue(std::any value, std::string_view name);

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::any, std::less<>> values_;
};
