#pragma once
#include <string>

namespace shell {

/// Settings holding store page addresses: the game's own page (the one the in-app update
/// opens too) and those of the promoted games.
inline constexpr const char* kStoreApp = "appstore.store_url";
inline constexpr const char* kStoreQA = "store.promoted.QA";
inline constexpr const char* kStoreQB = "store.promoted.QB";
inline constexpr const char* kStoreQC = "store.promoted.QC";

/// The address in `setting`; empty (logged) when the setting is missing.
std::string StorePage(const std::string& setting);

}  // namespace shell
