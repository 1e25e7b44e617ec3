/*
 * Tops the tickets up to 3 at most once per calendar day, with the stored date as its memory.
 */
#include "data/daily_tickets.h"

#include "data/preference_keys.h"
#include "engine/store/preferences.h"

namespace data {

bool RefillDailyTickets(engine::Preferences& preferences, LocalDateTime now) {
    // Leaves the stored date untouched, so a player who drops to 2 later the same day can still be
    // refilled then.
    if (preferences.GetInt(pref::TICKETS, 0) > 2) return false;
    const LocalDateTime today = now.Date();
    const std::string last = preferences.GetString(pref::TICKET_DATE, "");
    if (!last.empty()) {
        const auto date = LocalDateTime::ParseInvariant(last);
        if (date && date->Date() == today) return false;
    }
    preferences.SetString(pref::TICKET_DATE, today.ToInvariantString());
    preferences.SetInt(pref::TICKETS, 3);
    preferences.Save();
    return true;
}

}  // namespace data
