/*
 * Lists the addresses of the network interfaces, either from a replacement list shared by the
 * whole process or from a fresh walk of getifaddrs. The replacement is a function-local static
 * guarded by one mutex. While it is set, current() returns a copy of it; otherwise current() falls
 * through to system(), which keeps nothing between calls.
 */
#include "platform/net/InterfaceAddresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <mutex>

namespace net {

namespace {

std::mutex& listMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Callers hold listMutex() while they touch the list. An empty optional means no replacement,
// whereas a set but empty vector is a replacement and reports no addresses.
std::optional<std::vector<InterfaceAddress>>& setList()
{
    static std::optional<std::vector<InterfaceAddress>> list;
    return list;
}

} // namespace

std::vector<InterfaceAddress> InterfaceAddresses::current()
{
    {
        // The inner block releases the lock before system() runs, so the system walk does not hold
        // up use() or useSystem().
        std::lock_guard lock(listMutex());
        if (setList())
            return *setList();
    }
    return system();
}

std::vector<InterfaceAddress> InterfaceAddresses::system()
{
    std::vector<InterfaceAddress> list;
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0)
        return list;
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        // getifaddrs may list an interface without an address, so the pointer is tested before its
        // family is read.
        if (!entry->ifa_addr || !entry->ifa_name)
            continue;
        InterfaceAddress item;
        item.name = entry->ifa_name;
        item.up = (entry->ifa_flags & IFF_UP) != 0;
        char text[INET6_ADDRSTRLEN] = {};
        if (entry->ifa_addr->sa_family == AF_INET) {
            item.family = InterfaceAddress::Family::IPv4;
            const auto* in = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
            if (!inet_ntop(AF_INET, &in->sin_addr, text, INET_ADDRSTRLEN))
                continue;
        } else if (entry->ifa_addr->sa_family == AF_INET6) {
            item.family = InterfaceAddress::Family::IPv6;
            const auto* in6 = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
            if (!inet_ntop(AF_INET6, &in6->sin6_addr, text, INET6_ADDRSTRLEN))
                continue;
        } else {
            continue;
        }
        item.address = text;
        list.push_back(std::move(item));
    }
    freeifaddrs(first);
    return list;
}

void InterfaceAddresses::use(std::vector<InterfaceAddress> list)
{
    std::lock_guard lock(listMutex());
    setList() = std::move(list);
}

void InterfaceAddresses::useSystem()
{
    std::lock_guard lock(listMutex());
    setList().reset();
}

} // namespace net
