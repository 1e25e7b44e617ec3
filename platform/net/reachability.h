#pragma once

namespace engine {
class Settings;
}

namespace net {

/// True when a network interface other than loopback is up, running and has an address
/// (mobile data and a local network both count).
bool AnyNetworkInterfaceUp();

/// Whether the device can reach a network. The setting "network.reachable" decides:
/// "auto" asks the interfaces, "yes" and "no" force the answer (tests, offline play).
/// Another value is logged and read as "auto".
bool IsNetworkReachable(const engine::Settings& settings);

}  // namespace net
