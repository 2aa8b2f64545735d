#pragma once

// What the library keeps of one album; groups handed out are views of it.
#include "platform/devices/photos/Asset.h"

#include <memory>
#include <string>
#include <vector>

namespace devices::internal {

struct Album {
    std::string name;
    unsigned type = 0;
    std::string persistentId;
    std::string address;
    bool editable = false;
    std::vector<std::shared_ptr<const Asset>> assets; // oldest first
};

} // namespace devices::internal
