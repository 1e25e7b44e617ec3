#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace analytics {

/// One event parameter: a name with an integer (always 64-bit) or a text value.
struct Parameter {
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Parameter(std::string parameterName, T integer)
        : name(std::move(parameterName)), value(static_cast<std::int64_t>(integer)) {}
    Parameter(std::string parameterName, std::string text) : name(std::move(parameterName)), value(std::move(text)) {}
    Parameter(std::string parameterName, const char* text) : name(std::move(parameterName)), value(std::string(text)) {}

    std::string name;
    std::variant<std::int64_t, std::string> value;
};

}  // namespace analytics
