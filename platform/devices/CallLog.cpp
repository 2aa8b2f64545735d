/*
 * Appends each call to one list and answers queries by scanning it.
 */
#include "platform/devices/CallLog.h"

#include <algorithm>

namespace devices {

void CallLog::record(std::string name, foundation::Json arguments)
{
    calls_.push_back({std::move(name), std::move(arguments)});
}

std::vector<std::string> CallLog::names() const
{
    std::vector<std::string> names;
    names.reserve(calls_.size());
    for (const auto& call : calls_)
        names.push_back(call.name);
    return names;
}

std::size_t CallLog::count(const std::string& name) const
{
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [&](const Call& call) { return call.name == name; }));
}

// Searches from the back, so the newest match wins. The pointer leads into the vector, so it must
// not be used after a later record() or clear().
const Call* CallLog::last(const std::string& name) const
{
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->name == name)
            return &*it;
    return nullptr;
}

} // namespace devices
