#pragma once

// The record of the calls made to a stand-in, in order, each with its arguments, so a test can
// check what the code under test asked of the device. Main thread only.
#include "platform/foundation/values/Json.h"

#include <cstddef>
#include <string>
#include <vector>

namespace devices {

struct Call {
    std::string name;
    // An object of the named arguments; null for a call without arguments.
    foundation::Json arguments;
};

class CallLog {
public:
    void record(std::string name, foundation::Json arguments = {});

    const std::vector<Call>& calls() const { return calls_; }
    // The names of the calls, in order.
    std::vector<std::string> names() const;
    std::size_t count(const std::string& name) const;
    // The last call of that name; nullptr when there was none.
    const Call* last(const std::string& name) const;
    void clear() { calls_.clear(); }

private:
    std::vector<Call> calls_;
};

} // namespace devices
