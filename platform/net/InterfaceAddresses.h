#pragma once

// The device's network interface addresses: for each address of an interface, the interface
// name, the family (IPv4 or IPv6), whether the interface is up and the address in its textual
// form. They come from the system (getifaddrs) unless a list was set in its place, which tests
// do to stand for a known network. An interface list that cannot be read gives an empty list.
//
// Any thread.
#include <optional>
#include <string>
#include <vector>

namespace net {

struct InterfaceAddress {
    enum class Family { IPv4, IPv6 };

    std::string name;
    Family family = Family::IPv4;
    bool up = false;
    std::string address;

    bool operator==(const InterfaceAddress&) const = default;
};

class InterfaceAddresses {
public:
    // The list set in place of the system's, else the system's; in the system's order.
    static std::vector<InterfaceAddress> current();
    // Read from the system now; only IPv4 and IPv6 addresses.
    static std::vector<InterfaceAddress> system();
    // Stands `list` for the system's list until useSystem().
    static void use(std::vector<InterfaceAddress> list);
    static void useSystem();
};

} // namespace net
