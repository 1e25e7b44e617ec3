#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/types.h"
#include "platform/nrbf/value.h"

namespace nrbf {

namespace detail {
class Decoder;
}

/// A class as its record describes it; objects written with ClassWithId share it.
struct ClassInfo {
    std::string name;
    std::string library;  ///< empty for system classes
    std::vector<std::string> member_names;
    std::vector<MemberType> member_types;  ///< empty when the record carried no types
};

/// The name a C# field or property goes by: "<sonido>k__BackingField" gives "sonido";
/// any other name is returned as it is.
std::string_view plain_member_name(std::string_view stream_name);

/// A decoded class instance with its members in stream order.
class Object {
public:
    Object(std::int32_t id, const ClassInfo& info) : id_(id), info_(&info) {}

    std::int32_t id() const { return id_; }
    const std::string& class_name() const { return info_->name; }
    const std::string& library_name() const { return info_->library; }
    const ClassInfo& class_info() const { return *info_; }

    std::size_t member_count() const { return values_.size(); }
    const std::string& member_name(std::size_t index) const { return info_->member_names[index]; }
    const Value& member_value(std::size_t index) const { return values_[index]; }

    /// The member called `name`, where a plain name and the backing field of an
    /// auto-property are the same member ("sonido" finds "<sonido>k__BackingField" and the
    /// other way round); an exact match wins. nullptr when the object has no such member.
    const Value* member(std::string_view name) const;

private:
    friend class detail::Decoder;
    std::int32_t id_;
    const ClassInfo* info_;
    std::vector<Value> values_;
};

/// A decoded array; a multi-dimensional one keeps its elements in row-major order.
class Array {
public:
    Array(std::int32_t id, MemberType element_type, std::vector<std::int32_t> lengths)
        : id_(id), element_type_(std::move(element_type)), lengths_(std::move(lengths)) {}

    std::int32_t id() const { return id_; }
    const MemberType& element_type() const { return element_type_; }
    /// One length per dimension.
    std::span<const std::int32_t> lengths() const { return lengths_; }
    std::span<const Value> elements() const { return elements_; }

private:
    friend class detail::Decoder;
    std::int32_t id_;
    MemberType element_type_;
    std::vector<std::int32_t> lengths_;
    std::vector<Value> elements_;
};

}  // namespace nrbf
