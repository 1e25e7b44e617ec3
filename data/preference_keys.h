#pragma once
#include <array>

namespace data::pref {

// Every key the game keeps in the preference store. Defaults are given where each is read.
inline constexpr const char* FIRST_OPEN = "firstOpen";              ///< int, 0 until the first menu
inline constexpr const char* HINTS = "hints";                       ///< int, hints owned
inline constexpr const char* TICKETS = "tickets";                   ///< int, online tickets
inline constexpr const char* TICKET_DATE = "ticketDate";            ///< string, day of the last refill
inline constexpr const char* AGE = "age";                           ///< int, 1 declined, 0 unanswered
inline constexpr const char* CANT_SESSION = "CantSession";          ///< int, app starts up to 50
inline constexpr const char* CANT_INICIOS_RATE = "cantIniciosRate"; ///< int, rating prompts shown
inline constexpr const char* MAS_JUEGOS_POPUP = "MasJuegosPopup";   ///< int, popup shown on its own
inline constexpr const char* LAST_SCROLL_POS = "LastScrollPos";     ///< float, deck list position
inline constexpr const char* LAST_UPADATE_DATE = "LastUpadateDate"; ///< string, binary date as text
inline constexpr const char* LAST_VERSION_CODE = "LastVersionCode"; ///< int, cancelled update

enum class Type { Int, Float, String };

struct Key {
    const char* name;
    Type type;
};

/// All keys in the order of the key table; each reads as 0, 0.0 or "" when missing.
inline constexpr std::array<Key, 11> ALL_KEYS{{
    {FIRST_OPEN, Type::Int},
    {HINTS, Type::Int},
    {TICKETS, Type::Int},
    {TICKET_DATE, Type::String},
    {AGE, Type::Int},
    {CANT_SESSION, Type::Int},
    {CANT_INICIOS_RATE, Type::Int},
    {MAS_JUEGOS_POPUP, Type::Int},
    {LAST_SCROLL_POS, Type::Float},
    {LAST_UPADATE_DATE, Type::String},
    {LAST_VERSION_CODE, Type::Int},
}};

}  // namespace data::pref
