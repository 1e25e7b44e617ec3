/*
 * Gathers the fixed strings under which the game's events and user properties are sent, so that
 * callers share one spelling. Nothing here runs or holds state. The strings are what the analytics
 * service receives, so changing one starts a new series there, while renaming a constant changes
 * nothing in the data.
 */
#pragma once

namespace services {

/// Names of the game's own analytics events. The service's standard names ("level_end",
/// "screen_view", "level", ...) are in platform/analytics/standard_names.h.
struct EventIds {
    static constexpr const char* event_levelEndVs = "level_end_vs_local";
    // The number is part of the name, so each step is an event of its own; another step needs
    // another constant.
    static constexpr const char* event_level_5 = "level_5";
    static constexpr const char* event_level_10 = "level_10";
    static constexpr const char* event_level_20 = "level_20";
    static constexpr const char* event_level_50 = "level_50";
    static constexpr const char* event_level_80 = "level_80";
    static constexpr const char* event_jugadas_1 = "jugadas_1";
    static constexpr const char* event_jugadas_10 = "jugadas_10";
    static constexpr const char* event_jugadas_20 = "jugadas_20";
    static constexpr const char* event_jugadas_50 = "jugadas_50";
    static constexpr const char* event_jugadas_100 = "jugadas_100";
    static constexpr const char* event_jugadas_200 = "jugadas_200";
    // From here many values differ in style from their constants. Capitals are part of the value:
    // "Session_5" has one, "level_5" has none.
    static constexpr const char* event_restart_level = "RestartLevel";
    static constexpr const char* event_quit_level = "QuitLevel";
    static constexpr const char* event_open_pause = "OpenPause";
    static constexpr const char* event_juego_rapido = "CargaJuegoRapido";
    static constexpr const char* event_juego_multiplayer = "CargaJuegoMultiplayer";
    static constexpr const char* event_recompensa = "GetReward";
    static constexpr const char* event_session_5 = "Session_5";
    static constexpr const char* event_session_10 = "Session_10";
    static constexpr const char* event_rate_open = "OpenRateApp";
    static constexpr const char* event_rate_now = "RateAppNow";
    static constexpr const char* event_rate_later = "RateAppLater";
    static constexpr const char* event_rate_dont = "DontRateApp";
    static constexpr const char* event_share = "ShareMainClick";
    static constexpr const char* event_open_mas_juegos = "OpenMasJuegosPop";
    static constexpr const char* event_mas_juegos = "MasJuegos";
    static constexpr const char* event_idioma_cambio = "CambioIdioma";
    static constexpr const char* event_setAge = "set_age";
};

/// User properties the game sets.
struct UserProps {
    static constexpr const char* app_language = "app_language";
    static constexpr const char* AdsRate = "AdsRate";
    // `ConsentManager::SetConsent` writes this same name as a literal, with the text "true" or
    // "false"; the two spellings have to stay equal.
    static constexpr const char* allow_personalized_ads = "allow_personalized_ads";
};

}  // namespace services
