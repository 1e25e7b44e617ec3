#pragma once
#include "data/local_date_time.h"

namespace engine {
class Preferences;
}

namespace data {

/// Gives a player who holds 2 tickets or fewer exactly 3 at the first start of each calendar
/// day, recording the day in "ticketDate" and flushing the store. A "ticketDate" that cannot
/// be read counts as another day. True when it refilled.
bool RefillDailyTickets(engine::Preferences& preferences, LocalDateTime now);

}  // namespace data
