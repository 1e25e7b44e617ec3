#pragma once

namespace services {

/// Remote-configuration keys. Their registered defaults are in services_manager.cpp; each
/// reader passes its own value for when the service is not ready.
struct RemoteKeys {
    static constexpr const char* partidas_rate = "partidas_rate";      ///< integer, default 10
    static constexpr const char* hint_reward = "hint_reward";          ///< integer, default 3
    static constexpr const char* game_promotion = "game_promotion";    ///< integer, default 2
    static constexpr const char* show_consent = "show_consent";        ///< boolean, default true
    static constexpr const char* version_android = "version_android";  ///< text, default "0"
};

}  // namespace services
