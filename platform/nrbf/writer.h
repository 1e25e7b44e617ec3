#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/nrbf/types.h"

namespace nrbf {

/// A class as its record declares it.
struct ClassLayout {
    std::string name;
    std::int32_t library_id = 0;  ///< 0 for a system (mscorlib) class, which names no library
    std::vector<std::string> member_names;
    std::vector<MemberType> member_types;
};

/// Writes an MS-NRBF stream record by record. The caller writes objects in the order a
/// BinaryFormatter does: the root first, then each referenced object in the order its
/// reference was written; after begin_object come the member values in layout order.
class Writer {
public:
    /// The root object's id, named in the header.
    static constexpr std::int32_t kRootId = 1;

    Writer();

    /// A fresh object id: 2, 3, ... (ids of structs written inline are negated).
    std::int32_t next_id() { return ++last_id_; }
    /// Writes a BinaryLibrary record and returns its id.
    std::int32_t library(std::string_view name);

    /// Starts an object: the class record with its metadata the first time the layout is
    /// used, a ClassWithId record after that.
    void begin_object(std::int32_t id, const ClassLayout& layout);

    // Values of Primitive members, written bare.
    void boolean(bool value);
    void int32(std::int32_t value);
    void int64(std::int64_t value);
    void single(float value);
    void float64(double value);
    void date_time(DateTime value);

    /// A String member or element: the text as a new BinaryObjectString, or a reference to
    /// the same text written before.
    void string(std::string_view text);
    void reference(std::int32_t id);
    void null();
    /// `count` nulls in an array, as one record.
    void nulls(std::int32_t count);

    /// ArraySingleString header; `length` elements follow.
    void string_array(std::int32_t id, std::int32_t length);
    /// Single-dimension BinaryArray header; `length` elements follow.
    void array(std::int32_t id, std::int32_t length, const MemberType& element);

    /// Writes MessageEnd and hands over the stream's bytes.
    std::string finish();

private:
    void u8(std::uint8_t value);
    void u32(std::uint32_t value);
    void u64(std::uint64_t value);
    void text(std::string_view value);
    void additional_info(const MemberType& type);

    std::string out_;
    std::int32_t last_id_ = kRootId;
    std::map<std::string, std::int32_t> metadata_ids_;  // layout key -> object that carried it
    std::unordered_map<std::string, std::int32_t> string_ids_;
};

}  // namespace nrbf
