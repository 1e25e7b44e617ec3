/*
 * Decides whether the device counts as online, from a setting or else from the state of its
 * network interfaces; no traffic is sent.
 */
#include "platform/net/reachability.h"

#include "engine/core/log.h"
#include "engine/core/settings.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <string>

namespace net {

bool AnyNetworkInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* it = list; it && !up; it = it->ifa_next) {
        // getifaddrs may list an interface without an address, so this check must come before the
        // family is read.
        if (!it->ifa_addr) continue;
        const int family = it->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = it->ifa_flags;
        // The loop stops at the first match and falls through to freeifaddrs, which releases the
        // whole list.
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

bool IsNetworkReachable(const engine::Settings& settings) {
    const std::string mode = settings.Has("network.reachable") ? settings.GetString("network.reachable") : "auto";
    if (mode == "yes") return true;
    if (mode == "no") return false;
    if (mode != "auto")
        engine::Log::Warning("setting network.reachable is '" + mode + "'; expected auto, yes or no; using auto");
    return AnyNetworkInterfaceUp();
}

}  // namespace net
