/*
 * Reads the variant behind a decoded value and hands out its content when the held alternative
 * suits the question; a mismatch gives nullopt or nullptr, not an exception. The integer readers
 * also cross between the signed and unsigned alternatives by range check, and as_int32 narrows
 * what as_int returns.
 */
#include "platform/nrbf/value.h"

#include <limits>

namespace nrbf {

namespace {

template <class T>
std::optional<T> get(const Value::Data& data) {
    if (const T* v = std::get_if<T>(&data)) return *v;
    return std::nullopt;
}

}  // namespace

std::optional<bool> Value::as_bool() const { return get<bool>(data_); }

std::optional<std::int64_t> Value::as_int() const {
    if (auto v = get<std::int64_t>(data_)) return v;
    // Up to 2^63 - 1 an unsigned value passes; 2^63 itself gives nullopt, where a bare cast would
    // turn negative.
    if (auto u = get<std::uint64_t>(data_); u && *u <= std::uint64_t{std::numeric_limits<std::int64_t>::max()}) {
        return static_cast<std::int64_t>(*u);
    }
    return std::nullopt;
}

std::optional<std::int32_t> Value::as_int32() const {
    auto v = as_int();
    if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*v);
}

std::optional<std::uint64_t> Value::as_uint64() const {
    if (auto u = get<std::uint64_t>(data_)) return u;
    if (auto v = get<std::int64_t>(data_); v && *v >= 0) return static_cast<std::uint64_t>(*v);
    return std::nullopt;
}

std::optional<float> Value::as_float() const { return get<float>(data_); }

std::optional<double> Value::as_double() const {
    // Widening is exact, so a Single holding 0.1 reads as about 0.100000001, not the Double 0.1.
    if (auto f = get<float>(data_)) return double{*f};
    return get<double>(data_);
}

std::optional<std::string_view> Value::as_string() const { return get<std::string_view>(data_); }
std::optional<DateTime> Value::as_date_time() const { return get<DateTime>(data_); }
std::optional<TimeSpan> Value::as_time_span() const { return get<TimeSpan>(data_); }

// Null and a value of another kind both give nullptr; is_null() tells them apart.
const Object* Value::as_object() const { return get<const Object*>(data_).value_or(nullptr); }
const Array* Value::as_array() const { return get<const Array*>(data_).value_or(nullptr); }

}  // namespace nrbf
