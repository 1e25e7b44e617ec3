#pragma once
#include "data/local_date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace data {

/// The signed 64-bit binary form of a date that the old game kept in the preference store
/// ("LastUpadateDate"): for a local time, the 100 ns ticks of the same instant in UTC with the
/// top bit set as the local-time mark (so the number is negative). Reading gives the local
/// wall-clock time of that instant in the device's zone of the moment of reading.
std::int64_t ToBinaryDate(LocalDateTime local);
/// Undoes `ToBinaryDate`; a value marked UTC, or unmarked, is read as the old game did.
LocalDateTime FromBinaryDate(std::int64_t binary);

/// The decimal text of the binary form, as stored.
std::string ToBinaryDateText(LocalDateTime local);
/// nullopt when the text is not a whole decimal 64-bit number.
std::optional<LocalDateTime> ParseBinaryDateText(std::string_view text);

}  // namespace data
