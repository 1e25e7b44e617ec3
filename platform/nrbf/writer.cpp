/*
 * Builds the stream in memory: the constructor writes the header, the record methods append to
 * out_ in the order they are called, and finish() closes it and gives the bytes away. Libraries
 * and new strings draw ids from the same counter that next_id() offers the caller for objects. Two
 * maps remember layouts and texts already written, so that a repeat shrinks to the id of the
 * first. Numbers go out low byte first.
 */
#include "platform/nrbf/writer.h"

#include <bit>

namespace nrbf {

namespace {

enum : std::uint8_t {
    kSerializationHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kBinaryArray = 7,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySingleString = 17,
};

// Member types are not part of the key, so layouts that agree in name, library and member names
// must agree in types too: the later one is written with the metadata of the first.
std::string layout_key(const ClassLayout& layout) {
    std::string key = layout.name + '\n' + std::to_string(layout.library_id);
    for (const auto& name : layout.member_names) key += '\n' + name;
    return key;
}

}  // namespace

Writer::Writer() {
    u8(kSerializationHeader);
    u32(kRootId);
    u32(0xFFFFFFFFu);  // header id -1
    u32(1);            // format version 1.0
    u32(0);
}

std::int32_t Writer::library(std::string_view name) {
    const std::int32_t id = next_id();
    u8(kBinaryLibrary);
    u32(static_cast<std::uint32_t>(id));
    text(name);
    return id;
}

void Writer::begin_object(std::int32_t id, const ClassLayout& layout) {
    // For a known key emplace keeps the stored id. If objects 2 and 5 share a layout, the second
    // is written as 1, 5, 2, and its values follow the declaration made for object 2.
    auto [known, added] = metadata_ids_.emplace(layout_key(layout), id);
    if (!added) {
        u8(kClassWithId);
        u32(static_cast<std::uint32_t>(id));
        u32(static_cast<std::uint32_t>(known->second));
        return;
    }
    u8(layout.library_id == 0 ? kSystemClassWithMembersAndTypes : kClassWithMembersAndTypes);
    u32(static_cast<std::uint32_t>(id));
    text(layout.name);
    u32(static_cast<std::uint32_t>(layout.member_names.size()));
    for (const auto& name : layout.member_names) text(name);
    // Readers expect the kinds of all members before the first additional info, hence two passes.
    // The count above comes from member_names, so both vectors must have the same length.
    for (const auto& type : layout.member_types) u8(static_cast<std::uint8_t>(type.binary));
    for (const auto& type : layout.member_types) additional_info(type);
    if (layout.library_id != 0) u32(static_cast<std::uint32_t>(layout.library_id));
}

void Writer::boolean(bool value) { u8(value ? 1 : 0); }
void Writer::int32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
void Writer::int64(std::int64_t value) { u64(static_cast<std::uint64_t>(value)); }
void Writer::single(float value) { u32(std::bit_cast<std::uint32_t>(value)); }
void Writer::float64(double value) { u64(std::bit_cast<std::uint64_t>(value)); }
void Writer::date_time(DateTime value) { u64(value.bits()); }

void Writer::string(std::string_view value) {
    auto known = string_ids_.find(std::string(value));
    if (known != string_ids_.end()) {
        reference(known->second);
        return;
    }
    const std::int32_t id = next_id();
    string_ids_.emplace(std::string(value), id);
    u8(kBinaryObjectString);
    u32(static_cast<std::uint32_t>(id));
    text(value);
}

void Writer::reference(std::int32_t id) {
    u8(kMemberReference);
    u32(static_cast<std::uint32_t>(id));
}

void Writer::null() { u8(kObjectNull); }

void Writer::nulls(std::int32_t count) {
    // Nothing is written for zero or less. A run of 255 still fits the one-byte count; 256 takes
    // the four-byte record.
    if (count <= 0) return;
    if (count == 1) {
        null();
    } else if (count < 256) {
        u8(kObjectNullMultiple256);
        u8(static_cast<std::uint8_t>(count));
    } else {
        u8(kObjectNullMultiple);
        u32(static_cast<std::uint32_t>(count));
    }
}

void Writer::string_array(std::int32_t id, std::int32_t length) {
    u8(kArraySingleString);
    u32(static_cast<std::uint32_t>(id));
    u32(static_cast<std::uint32_t>(length));
}

void Writer::array(std::int32_t id, std::int32_t length, const MemberType& element) {
    u8(kBinaryArray);
    u32(static_cast<std::uint32_t>(id));
    u8(0);  // single dimension, no lower bound
    u32(1);
    u32(static_cast<std::uint32_t>(length));
    u8(static_cast<std::uint8_t>(element.binary));
    additional_info(element);
}

// Call it last and once: out_ is moved from, and the header is written by the constructor alone.
std::string Writer::finish() {
    u8(kMessageEnd);
    return std::move(out_);
}

void Writer::u8(std::uint8_t value) { out_ += static_cast<char>(value); }

void Writer::u32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(value >> (8 * i)));
}

void Writer::u64(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) u8(static_cast<std::uint8_t>(value >> (8 * i)));
}

void Writer::text(std::string_view value) {
    std::size_t length = value.size();
    // Seven bits per byte, low group first, top bit set while more follow: a length of 300 becomes
    // AC 02. The loop runs at least once, so empty text still writes a 0 length.
    do {
        const auto low = static_cast<std::uint8_t>(length & 0x7F);
        length >>= 7;
        u8(length ? static_cast<std::uint8_t>(low | 0x80) : low);
    } while (length);
    out_ += value;
}

void Writer::additional_info(const MemberType& type) {
    switch (type.binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: u8(static_cast<std::uint8_t>(type.primitive)); break;
        case BinaryType::SystemClass: text(type.class_name); break;
        case BinaryType::Class:
            text(type.class_name);
            u32(static_cast<std::uint32_t>(type.library_id));
            break;
        // String, Object, ObjectArray and StringArray carry no additional info.
        default: break;
    }
}

}  // namespace nrbf
