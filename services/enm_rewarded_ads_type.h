#pragma once

namespace services {

/// Kind of rewarded video; also the index of its slot in `AdsControl`.
enum class enmRewardedAdsType { Hint = 0, OnlineTicket = 1 };

inline constexpr int kRewardedAdsTypes = 2;

inline const char* ToString(enmRewardedAdsType type) { return type == enmRewardedAdsType::Hint ? "Hint" : "OnlineTicket"; }

}  // namespace services
