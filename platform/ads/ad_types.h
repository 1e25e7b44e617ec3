#pragma once
#include <optional>
#include <string>
#include <vector>

namespace ads {

/// Why a load or a show did not work. Codes follow the usual ad network meanings.
struct AdError {
    enum Code { Internal = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3, AdReuse = 4, NotReady = 5 };
    int code = Internal;
    std::string message;
};

/// What a rewarded ad grants when it has been watched to the end.
struct Reward {
    std::string type;
    double amount = 0;
};

enum class AdapterState { NotReady, Ready };

/// One mediation adapter as the initialization completion reports it.
struct AdapterStatus {
    std::string name;
    AdapterState state = AdapterState::NotReady;
    std::string description;
};

struct InitializationStatus {
    std::vector<AdapterStatus> adapters;
};

/// Content rating levels for `RequestConfiguration::maxAdContentRating`.
struct MaxAdContentRating {
    static constexpr const char* G = "G";
    static constexpr const char* PG = "PG";
    static constexpr const char* T = "T";
    static constexpr const char* MA = "MA";
};

/// Applies to every request made after it is set.
struct RequestConfiguration {
    std::optional<std::string> maxAdContentRating;     ///< unset: no limit
    std::optional<bool> tagForChildDirectedTreatment;  ///< unset: not specified
    friend bool operator==(const RequestConfiguration&, const RequestConfiguration&) = default;
};

}  // namespace ads
