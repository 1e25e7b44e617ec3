#pragma once
#include <cstdint>
#include <string>

namespace nrbf {

/// How a class record declares the type of a member or an array element.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

/// The stream's primitive types; 4 is unused by the format.
enum class PrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

/// A declared member or element type with its additional info.
struct MemberType {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  ///< for Primitive and PrimitiveArray
    std::string class_name;                         ///< for SystemClass and Class
    std::int32_t library_id = 0;                    ///< for Class

    static MemberType of(PrimitiveType type) { return {BinaryType::Primitive, type, {}, 0}; }
    static MemberType string() { return {BinaryType::String, PrimitiveType::None, {}, 0}; }
    static MemberType string_array() { return {BinaryType::StringArray, PrimitiveType::None, {}, 0}; }
    static MemberType system_class(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), 0};
    }
    static MemberType user_class(std::string name, std::int32_t library) {
        return {BinaryType::Class, PrimitiveType::None, std::move(name), library};
    }
};

/// DateTime.Kind, kept in the top two bits of a stored DateTime.
enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2, LocalAmbiguousDst = 3 };

/// A .NET DateTime: 100 ns ticks since 0001-01-01 00:00 on the kind's clock (a Local value
/// holds the local wall clock), and the kind.
struct DateTime {
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    static DateTime from_bits(std::uint64_t bits) {
        return {static_cast<std::int64_t>(bits & kTicksMask), static_cast<DateTimeKind>(bits >> 62)};
    }
    std::uint64_t bits() const {
        return (static_cast<std::uint64_t>(ticks) & kTicksMask) | (static_cast<std::uint64_t>(kind) << 62);
    }
    friend bool operator==(const DateTime&, const DateTime&) = default;

    static constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;
};

/// A .NET TimeSpan in 100 ns ticks.
struct TimeSpan {
    std::int64_t ticks = 0;
    friend bool operator==(const TimeSpan&, const TimeSpan&) = default;
};

}  // namespace nrbf
