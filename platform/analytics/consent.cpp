/*
 * Names the consent types with the strings that serve as keys in the saved consent file; renaming
 * one orphans stored choices.
 */
#include "platform/analytics/consent.h"

namespace analytics {

const char* ToString(ConsentType type) {
    switch (type) {
        case ConsentType::AnalyticsStorage: return "analytics_storage";
        case ConsentType::AdStorage: return "ad_storage";
        case ConsentType::AdPersonalization: return "ad_personalization";
        case ConsentType::AdUserData: return "ad_user_data";
    }
    return "unknown";
}

}  // namespace analytics
