#include "platform/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace brazemire::platform {

namespace {

/// Whether any interface other than loopback is up, running and holds an internet address: a cable, a wireless
/// network or a tunnel. One that is up without a link (a cable pulled out) or without an address does not count.
bool hasNetworkInterface() {
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) {
        return false;
    }
    bool found = false;
    for (const ifaddrs* each = interfaces; each != nullptr && !found; each = each->ifa_next) {
        const unsigned flags = each->ifa_flags;
        const bool internet = each->ifa_addr != nullptr &&
                              (each->ifa_addr->sa_family == AF_INET || each->ifa_addr->sa_family == AF_INET6);
        found = internet && (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
    }
    ::freeifaddrs(interfaces);
    return found;
}

} // namespace

bool MachineReachability::canReach(Where server) const {
    return server == Where::ThisMachine || hasNetworkInterface();
}

} // namespace brazemire::platform
