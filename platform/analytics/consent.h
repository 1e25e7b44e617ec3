/*
 * Defines the consent types and statuses, and a map holding at most one status per type.
 */
#pragma once
#include <map>
#include <string>

namespace analytics {

enum class ConsentType { AnalyticsStorage, AdStorage, AdPersonalization, AdUserData };
enum class ConsentStatus { Granted, Denied };

using ConsentMap = std::map<ConsentType, ConsentStatus>;

/// "analytics_storage", "ad_storage", "ad_personalization", "ad_user_data".
const char* ToString(ConsentType type);

}  // namespace analytics
