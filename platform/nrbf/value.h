#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "platform/nrbf/types.h"

namespace nrbf {

class Object;
class Array;

/// One decoded value: a member, an array element or the root. Strings, objects and arrays
/// point into the Graph that decoded them and live as long as it does.
class Value {
public:
    /// Signed integers of every width, and Byte, UInt16 and UInt32, are held as int64_t;
    /// String, Char (as UTF-8) and Decimal (as its text) as string_view.
    using Data = std::variant<std::monostate, bool, std::int64_t, std::uint64_t, float, double, std::string_view,
                              DateTime, TimeSpan, const Object*, const Array*>;

    Value() = default;
    Value(Data data, PrimitiveType type) : data_(data), type_(type) {}

    const Data& data() const { return data_; }
    /// The type the stream gave a primitive or string (Int16, Char, Decimal...); None for
    /// objects and arrays, Null for null.
    PrimitiveType type() const { return type_; }

    bool is_null() const { return std::holds_alternative<std::monostate>(data_); }
    std::optional<bool> as_bool() const;
    /// Any integer that fits.
    std::optional<std::int64_t> as_int() const;
    std::optional<std::int32_t> as_int32() const;
    std::optional<std::uint64_t> as_uint64() const;
    /// A Single only.
    std::optional<float> as_float() const;
    /// A Single or a Double.
    std::optional<double> as_double() const;
    /// A String, Char or Decimal.
    std::optional<std::string_view> as_string() const;
    std::optional<DateTime> as_date_time() const;
    std::optional<TimeSpan> as_time_span() const;
    const Object* as_object() const;
    const Array* as_array() const;

private:
    Data data_;
    PrimitiveType type_ = PrimitiveType::Null;
};

}  // namespace nrbf
