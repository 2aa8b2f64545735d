/*
 * Checks the list of network interface addresses in two ways: as the system reports it, and as a
 * fixed list put in its place. The replacement is held in static state that outlives a test, so
 * the second test ends by going back to the system's list.
 */
#include "platform/net/InterfaceAddresses.h"

#include <gtest/gtest.h>

#include <algorithm>

using net::InterfaceAddress;
using net::InterfaceAddresses;

namespace {

TEST(InterfaceAddressesTest, SystemListHasTheLoopbackInTextForm)
{
    const auto list = InterfaceAddresses::system();
    const bool loopback = std::any_of(list.begin(), list.end(), [](const InterfaceAddress& item) {
        return item.up && item.family == InterfaceAddress::Family::IPv4 && item.address == "127.0.0.1";
    });
    EXPECT_TRUE(loopback) << "no up IPv4 loopback among " << list.size() << " addresses";
    for (const auto& item : list) {
        EXPECT_FALSE(item.name.empty());
        EXPECT_FALSE(item.address.empty());
    }
}

TEST(InterfaceAddressesTest, SetListStandsForTheSystemsUntilUseSystem)
{
    const std::vector<InterfaceAddress> set = {
        {"en0", InterfaceAddress::Family::IPv4, true, "192.168.1.20"},
        {"en0", InterfaceAddress::Family::IPv6, false, "fe80::1"},
    };
    InterfaceAddresses::use(set);
    EXPECT_EQ(InterfaceAddresses::current(), set);
    // An empty list counts as a set one: it gives no addresses and does not fall back to the
    // system's.
    InterfaceAddresses::use({});
    EXPECT_TRUE(InterfaceAddresses::current().empty());
    InterfaceAddresses::useSystem();
    EXPECT_EQ(InterfaceAddresses::current().size(), InterfaceAddresses::system().size());
}

} // namespace
