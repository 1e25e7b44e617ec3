/*
 * Turns the bytes of an MS-NRBF stream into a Graph in one forward pass, followed by a pass that
 * fills in references. Record readers call each other recursively for inline values, appending
 * objects, arrays and class descriptions to the graph's deques and string bytes to its text
 * buffer. Each id met on the way goes into a table that is sorted only at the end, so a reference
 * may point forward as well as back. Failures travel as exceptions and become an Error in the
 * public entry function.
 */
#include "platform/nrbf/reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <new>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/nrbf/byte_cursor.h"

namespace nrbf {
namespace detail {

namespace {

// The numbers are the type bytes of the stream. The range checks below and the name table also
// rely on them being contiguous from 0 to 17.
enum class RecordType : std::uint8_t {
    SerializationHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// Nesting happens only through objects written inline (structs, arrays inside arrays); real
// streams stay a few levels deep.
constexpr int kMaxDepth = 64;
// Array elements a stream may expand to: null runs code up to 2^31 elements in 5 bytes, so the
// declared lengths cannot bound memory; this budget does, in proportion to the stream's size.
constexpr std::uint64_t kBaseElementBudget = 1u << 18;
// A stream of 1000 bytes may expand to 262144 + 16 * 1000 = 278144 elements, summed over its
// arrays.
constexpr std::uint64_t kElementsPerByte = 16;
constexpr std::int32_t kMaxRank = 32;

// Used for error messages only, so it accepts every byte value. The table is indexed by the type
// byte and must keep the order of RecordType.
std::string record_name(std::uint8_t type) {
    static constexpr const char* kNames[] = {
        "SerializationHeader", "ClassWithId", "SystemClassWithMembers", "ClassWithMembers",
        "SystemClassWithMembersAndTypes", "ClassWithMembersAndTypes", "BinaryObjectString", "BinaryArray",
        "MemberPrimitiveTyped", "MemberReference", "ObjectNull", "MessageEnd", "BinaryLibrary",
        "ObjectNullMultiple256", "ObjectNullMultiple", "ArraySinglePrimitive", "ArraySingleObject",
        "ArraySingleString"};
    if (type < std::size(kNames)) return std::string(kNames[type]) + " (" + std::to_string(type) + ")";
    if (type == 21 || type == 22) return "remoting call record (" + std::to_string(type) + ")";
    return "unknown record type " + std::to_string(type);
}

bool is_known_record(std::uint8_t type) { return type <= static_cast<std::uint8_t>(RecordType::ArraySingleString); }

// Covers types 1 to 5, the records that start an object, whether they carry a class description or
// refer to an earlier one.
bool is_class_record(std::uint8_t type) {
    return type >= static_cast<std::uint8_t>(RecordType::ClassWithId) &&
           type <= static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes);
}

// BinaryArray (7) stands apart from the three single-dimension forms (15 to 17), hence a
// comparison plus a range.
bool is_array_record(std::uint8_t type) {
    return type == static_cast<std::uint8_t>(RecordType::BinaryArray) ||
           (type >= static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive) &&
            type <= static_cast<std::uint8_t>(RecordType::ArraySingleString));
}

// The fewest bytes one value of the type takes; 0 for types that cannot be written bare.
std::size_t min_primitive_size(PrimitiveType type) {
    // For the fixed-width types this is also the exact width, and read_primitive reads that many
    // bytes. Char takes 1 to 4 bytes, and Decimal is text whose length prefix alone takes one, so
    // 1 is just their lower bound.
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
        case PrimitiveType::Char:
        case PrimitiveType::Decimal: return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        case PrimitiveType::Double:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: return 8;
        default: return 0;
    }
}

// Moves the value's own sign bit up to bit 63, then shifts back arithmetically to copy it down:
// 0xFFFE with width 2 is shifted by 48 and comes back as -2. The width must be 1 to 8, since 0
// would shift by 64 bits, which is undefined.
std::int64_t sign_extend(std::uint64_t v, std::size_t width) {
    const unsigned shift = 64 - 8 * static_cast<unsigned>(width);
    return static_cast<std::int64_t>(v << shift) >> shift;
}

}  // namespace

// Good for one decode() call, which moves the finished graph out and leaves the id tables filled
// with the old stream's entries.
class Decoder {
public:
    explicit Decoder(std::span<const std::uint8_t> bytes)
        : in_(bytes), element_budget_(kBaseElementBudget + kElementsPerByte * bytes.size()) {
        // A record with an id takes at least 5 bytes; most take far more.
        entries_.reserve(bytes.size() / 32);
    }

    Graph decode() {
        // Allocated once at full size and never grown, because the string views handed out point
        // into it. It has to exist before the first record is read.
        graph_.text_ = std::make_unique_for_overwrite<char[]>(in_.size());
        read_header();
        while (read_top_level_record()) {
        }
        // Has to wait for MessageEnd, when every id is known, and has to precede the move, because
        // it writes into objects and arrays the graph owns.
        resolve_references();
        return std::move(graph_);
    }

private:
    using Entry = std::variant<const Object*, const Array*, std::string_view>;
    // One id and what it stands for. The offset orders entries with equal ids and locates the
    // error when an id is repeated.
    struct Definition {
        std::int32_t id;
        Entry entry;
        std::size_t offset;
    };
    // A slot to fill in later, kept as vector plus index because the vector may reallocate while
    // it grows. The vector itself belongs to an Object or Array in a deque, so its address holds.
    struct PendingReference {
        std::vector<Value>* values;
        std::size_t index;
        std::int32_t id;
        std::size_t offset;
    };

    void read_header() {
        // Tested first so that empty input gets its own message instead of a failed read of the
        // type byte.
        if (in_.size() == 0) in_.fail("the stream is empty");
        const std::uint8_t type = in_.u8();
        if (type != static_cast<std::uint8_t>(RecordType::SerializationHeader)) {
            ByteCursor::fail_at(0, "not an MS-NRBF stream: it starts with " + record_name(type));
        }
        // Only remembered here; the root object comes later in the stream and is looked up after
        // the references are filled in.
        root_id_ = in_.i32();
        in_.i32();  // header id
        const std::int32_t major = in_.i32();
        const std::int32_t minor = in_.i32();
        if (major != 1 || minor != 0) {
            in_.fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        }
    }

    // False once MessageEnd is read.
    bool read_top_level_record() {
        // Taken before the type byte is consumed, so the error below points at the record itself.
        const std::size_t start = in_.offset();
        if (in_.remaining() == 0) in_.fail("the stream ends without a MessageEnd record");
        const std::uint8_t type = in_.u8();
        if (type == static_cast<std::uint8_t>(RecordType::MessageEnd)) return false;
        if (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
            read_library();
        } else if (is_class_record(type)) {
            // The returned pointer can be dropped: the graph owns the object, and its id is
            // already in the table for references to find.
            read_class_record(type, 0);
        } else if (is_array_record(type)) {
            read_array_record(type, 0);
        } else if (type == static_cast<std::uint8_t>(RecordType::BinaryObjectString)) {
            read_string_record();
        } else {
            ByteCursor::fail_at(start, record_name(type) + (is_known_record(type) ? " cannot stand at the top level" : ""));
        }
        return true;
    }

    // Reached both from the top level and from a value position, since a library record may come
    // right before the inline class that needs it. emplace refuses an id already present, which
    // exposes duplicates.
    void read_library() {
        const std::size_t start = in_.offset();
        const std::int32_t id = in_.i32();
        if (!libraries_.emplace(id, std::string(in_.length_prefixed())).second) {
            ByteCursor::fail_at(start, "library id " + std::to_string(id) + " is defined twice");
        }
    }

    // Unlike object references, library ids are resolved at once, so the library record must come
    // before the class that names it.
    const std::string& library_name(std::int32_t id, std::size_t offset) const {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) {
            ByteCursor::fail_at(offset, "class names library id " + std::to_string(id) + ", which was not defined before");
        }
        return it->second;
    }

    // Ids are checked and looked up once the whole stream is read.
    void define(std::int32_t id, Entry entry, std::size_t offset) { entries_.push_back({id, entry, offset}); }

    // Sorting puts equal ids side by side, so one pass over neighbours finds duplicates. The
    // offset breaks ties so that the later definition is reported: id 7 at offsets 40 and 90 gives
    // an error at 90.
    void index_definitions() {
        std::sort(entries_.begin(), entries_.end(), [](const Definition& a, const Definition& b) {
            return a.id != b.id ? a.id < b.id : a.offset < b.offset;
        });
        for (std::size_t i = 1; i < entries_.size(); ++i) {
            if (entries_[i].id == entries_[i - 1].id) {
                ByteCursor::fail_at(entries_[i].offset, "object id " + std::to_string(entries_[i].id) + " is defined twice");
            }
        }
    }

    // A binary search, valid only after index_definitions() has sorted the table. Returns nullptr
    // for an id the stream did not define.
    const Entry* find(std::int32_t id) const {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                   [](const Definition& d, std::int32_t wanted) { return d.id < wanted; });
        return it != entries_.end() && it->id == id ? &it->entry : nullptr;
    }

    // Depth 64 is accepted and 65 fails. Objects and arrays recurse through read_value_record, so
    // this limit is what bounds the call stack.
    void check_depth(int depth, std::size_t offset) const {
        if (depth > kMaxDepth) {
            ByteCursor::fail_at(offset, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
        }
    }

    // All arrays draw on the same budget, so many moderate arrays are limited just like one huge
    // array. Comparing before subtracting keeps the unsigned counter from wrapping.
    void spend_elements(std::uint64_t count, std::size_t offset) {
        if (count > element_budget_) {
            ByteCursor::fail_at(offset, "more array elements than a stream of " + std::to_string(in_.size()) +
                                            " bytes can hold");
        }
        element_budget_ -= count;
    }

    // The returned view points into the graph's own buffer, so a Value holding it does not need
    // the input afterwards. Texts are packed end to end without terminators; only the view's size
    // marks where one stops.
    std::string_view store_text(std::string_view text) {
        // Every string is copied from distinct stream bytes, so the buffer (one byte per stream
        // byte) never overflows.
        char* out = graph_.text_.get() + text_used_;
        std::memcpy(out, text.data(), text.size());
        text_used_ += text.size();
        return {out, text.size()};
    }

    // Class, member and type names become owned strings and take no room in the text buffer, which
    // holds values only.
    std::string read_lps_string() { return std::string(in_.length_prefixed()); }

    // A type that can be written bare: every primitive but Null and String.
    PrimitiveType read_primitive_type() {
        const std::size_t start = in_.offset();
        const auto type = static_cast<PrimitiveType>(in_.u8());
        // Refusing size 0 here also protects read_primitive_elements, which divides by this size.
        if (min_primitive_size(type) == 0) {
            ByteCursor::fail_at(start, "invalid primitive type " + std::to_string(static_cast<int>(type)));
        }
        return type;
    }

    // The range check comes before the cast, so later switches see only values up to
    // PrimitiveArray.
    BinaryType read_binary_type() {
        const std::size_t start = in_.offset();
        const std::uint8_t type = in_.u8();
        if (type > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            ByteCursor::fail_at(start, "invalid member type " + std::to_string(type));
        }
        return static_cast<BinaryType>(type);
    }

    // Consumes exactly what follows each kind of type. The kinds under default have nothing extra
    // in the stream; reading too much or too little here would put every later field out of step.
    void read_additional_info(MemberType& type) {
        switch (type.binary) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: type.primitive = read_primitive_type(); break;
            case BinaryType::SystemClass: type.class_name = read_lps_string(); break;
            case BinaryType::Class:
                type.class_name = read_lps_string();
                type.library_id = in_.i32();
                break;
            default: break;
        }
    }

    // Reads a value that has no record header, so the type must already be known from the class,
    // the array or a preceding type byte. The type stays attached to the Value, because several
    // widths share one representation.
    Value read_primitive(PrimitiveType type) {
        switch (type) {
            case PrimitiveType::Boolean: return {in_.u8() != 0, type};
            case PrimitiveType::Byte:
            case PrimitiveType::UInt16:
            case PrimitiveType::UInt32:
                // Unsigned values of up to 32 bits all fit in a signed 64-bit integer. UInt64 does
                // not, and keeps its unsigned form below.
                return {static_cast<std::int64_t>(in_.unsigned_le(min_primitive_size(type))), type};
            case PrimitiveType::SByte:
            case PrimitiveType::Int16:
            case PrimitiveType::Int32:
            case PrimitiveType::Int64: {
                const std::size_t width = min_primitive_size(type);
                return {sign_extend(in_.unsigned_le(width), width), type};
            }
            case PrimitiveType::UInt64: return {in_.unsigned_le(8), type};
            case PrimitiveType::Single:
                // bit_cast needs source and target of equal size, hence the narrowing to 32 bits
                // first.
                return {std::bit_cast<float>(static_cast<std::uint32_t>(in_.unsigned_le(4))), type};
            case PrimitiveType::Double: return {std::bit_cast<double>(in_.unsigned_le(8)), type};
            case PrimitiveType::TimeSpan: return {TimeSpan{sign_extend(in_.unsigned_le(8), 8)}, type};
            case PrimitiveType::DateTime: return {DateTime::from_bits(in_.unsigned_le(8)), type};
            case PrimitiveType::Char: return {store_text(read_utf8_char()), type};
            // Kept as the text found in the stream, so no digits are lost to a binary
            // floating-point type.
            case PrimitiveType::Decimal: return {store_text(in_.length_prefixed()), type};
            default: in_.fail("invalid primitive type " + std::to_string(static_cast<int>(type)));
        }
    }

    // The high bits of the lead byte give the length: 0xE2 & 0xF0 is 0xE0, so three bytes are
    // taken. The lead is only peeked at, so that take() returns the whole sequence including it.
    std::string_view read_utf8_char() {
        const std::uint8_t lead = in_.peek();
        std::size_t length = 0;
        if (lead < 0x80) length = 1;
        else if ((lead & 0xE0) == 0xC0) length = 2;
        else if ((lead & 0xF0) == 0xE0) length = 3;
        else if ((lead & 0xF8) == 0xF0) length = 4;
        else in_.fail("invalid UTF-8 lead byte in a Char");
        auto bytes = in_.take(length);
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }

    // One record where a value belongs. `into` is where the caller will append the result, so
    // that a MemberReference can be filled in once the whole stream is known. `null_run` is
    // given only inside arrays, where runs of nulls are allowed.
    Value read_value_record(std::vector<Value>& into, int depth, std::int32_t* null_run) {
        std::size_t start = in_.offset();
        std::uint8_t type = in_.u8();
        while (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
            read_library();
            // Moves on with each library skipped, so that errors and pending references name the
            // value's record and not the library's.
            start = in_.offset();
            type = in_.u8();
        }
        if (is_class_record(type)) return {read_class_record(type, depth), PrimitiveType::None};
        if (is_array_record(type)) return {read_array_record(type, depth), PrimitiveType::None};
        switch (static_cast<RecordType>(type)) {
            case RecordType::BinaryObjectString: return {read_string_record(), PrimitiveType::String};
            case RecordType::MemberPrimitiveTyped: return read_primitive(read_primitive_type());
            case RecordType::MemberReference:
                // into.size() is the index the caller's push_back is about to use: with three
                // values present, the reference will fill slot 3. The empty Value returned holds
                // that place, so callers must append exactly one value before reading the next.
                pending_.push_back({&into, into.size(), in_.i32(), start});
                return {};
            case RecordType::ObjectNull: return {};
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                // Class members pass nullptr, because a run there would cover several members with
                // one record.
                if (!null_run) ByteCursor::fail_at(start, record_name(type) + " outside an array");
                *null_run = type == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple) ? in_.i32() : in_.u8();
                // Zero must be refused because the array reader takes a run of 0 to mean one
                // ordinary value; a negative count would turn huge when cast to unsigned.
                if (*null_run <= 0) ByteCursor::fail_at(start, "a run of " + std::to_string(*null_run) + " nulls");
                return {};
            }
            default: ByteCursor::fail_at(start, record_name(type) + " where a value was expected");
        }
    }

    // Strings carry an id like objects do, so a later MemberReference can share the same stored
    // text.
    std::string_view read_string_record() {
        const std::size_t start = in_.offset();
        const std::int32_t id = in_.i32();
        const std::string_view text = store_text(in_.length_prefixed());
        define(id, text, start);
        return text;
    }

    const Object* read_class_record(std::uint8_t type, int depth) {
        // The caller has already consumed the type byte, so one step back gives the start of the
        // record.
        const std::size_t start = in_.offset() - 1;
        check_depth(depth, start);
        const std::int32_t id = in_.i32();
        const ClassInfo* info = nullptr;
        if (type == static_cast<std::uint8_t>(RecordType::ClassWithId)) {
            // Names an earlier object whose record carried the class description, not the class
            // itself. That description must already have been read.
            const std::int32_t metadata_id = in_.i32();
            auto it = class_by_id_.find(metadata_id);
            if (it == class_by_id_.end()) {
                ByteCursor::fail_at(start, "ClassWithId names class metadata " + std::to_string(metadata_id) +
                                               ", which was not defined before");
            }
            info = it->second;
        } else {
            info = read_class_info(static_cast<RecordType>(type));
            // A repeated id leaves the first entry in place here; index_definitions() reports the
            // duplicate at the end.
            class_by_id_.emplace(id, info);
        }

        // Added to the graph before its members are read. Nested records append more objects
        // meanwhile, but growth at the end of a deque leaves this reference valid.
        Object& object = graph_.objects_.emplace_back(id, *info);
        define(id, &object, start);
        const std::size_t count = info->member_names.size();
        // Each member takes at least one byte, so the bytes left cap the reservation. Without the
        // cap, a short ClassWithId record could reserve room for a very large class again and
        // again.
        object.values_.reserve(std::min(count, in_.remaining()));
        for (std::size_t i = 0; i < count; ++i) {
            // Only members declared Primitive are written bare. The rest, and all members of a
            // class without types, come as full records with a type byte.
            if (!info->member_types.empty() && info->member_types[i].binary == BinaryType::Primitive) {
                object.values_.push_back(read_primitive(info->member_types[i].primitive));
            } else {
                object.values_.push_back(read_value_record(object.values_, depth + 1, nullptr));
            }
        }
        return &object;
    }

    // The description lives in the graph, so every object of the class can point to the same one.
    const ClassInfo* read_class_info(RecordType type) {
        ClassInfo& info = graph_.classes_.emplace_back();
        info.name = read_lps_string();
        const std::size_t count_at = in_.offset();
        const std::int32_t count = in_.i32();
        // Each name needs at least its length byte, so a count above the bytes left cannot be met.
        // The check also limits the reserve and resize below.
        if (count < 0 || static_cast<std::size_t>(count) > in_.remaining()) {
            ByteCursor::fail_at(count_at, "member count " + std::to_string(count) + " is out of range (" +
                                              std::to_string(in_.remaining()) + " bytes left)");
        }
        info.member_names.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) info.member_names.push_back(read_lps_string());

        const bool typed = type == RecordType::ClassWithMembersAndTypes || type == RecordType::SystemClassWithMembersAndTypes;
        if (typed) {
            info.member_types.resize(static_cast<std::size_t>(count));
            // Two loops, because the stream lists all the types first and only then the extra
            // details. For Primitive, String, Primitive that is three type bytes followed by two
            // primitive type bytes.
            for (auto& member : info.member_types) member.binary = read_binary_type();
            for (auto& member : info.member_types) read_additional_info(member);
        }
        // The library id comes after the member details and is present only for these two records;
        // system classes keep an empty library.
        if (type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers) {
            const std::size_t at = in_.offset();
            info.library = library_name(in_.i32(), at);
        }
        return &info;
    }

    // Rejects negative values, which would become enormous once the element total casts them to
    // unsigned.
    std::int32_t read_length(const char* what) {
        const std::size_t at = in_.offset();
        const std::int32_t length = in_.i32();
        if (length < 0) ByteCursor::fail_at(at, std::string("negative ") + what + " " + std::to_string(length));
        return length;
    }

    // Reads the shape and element type first, charges the budget, and only then creates the array
    // and reads its elements.
    const Array* read_array_record(std::uint8_t type, int depth) {
        const std::size_t start = in_.offset() - 1;
        check_depth(depth, start);
        const std::int32_t id = in_.i32();
        MemberType element;
        std::vector<std::int32_t> lengths;
        if (type == static_cast<std::uint8_t>(RecordType::BinaryArray)) {
            const std::uint8_t shape = in_.u8();
            if (shape > 5) ByteCursor::fail_at(start, "invalid array shape " + std::to_string(shape));
            const std::int32_t rank = read_length("array rank");
            if (rank < 1 || rank > kMaxRank) ByteCursor::fail_at(start, "array rank " + std::to_string(rank));
            for (std::int32_t i = 0; i < rank; ++i) lengths.push_back(read_length("array length"));
            // Shapes 3 to 5 add one lower bound per dimension. They are read to stay in step and
            // then dropped, so elements are known by position only.
            if (shape >= 3) {
                for (std::int32_t i = 0; i < rank; ++i) in_.i32();  // lower bounds
            }
            element.binary = read_binary_type();
            read_additional_info(element);
        } else {
            // The single-dimension records have one length and no shape or rank. Only the
            // primitive form is followed by a type byte; for object arrays the element type stays
            // at its default.
            lengths.push_back(read_length("array length"));
            if (type == static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive)) {
                element = MemberType::of(read_primitive_type());
            } else if (type == static_cast<std::uint8_t>(RecordType::ArraySingleString)) {
                element = MemberType::string();
            }
        }

        // Lengths 3 and 4 give 12 elements, and a single length of 0 gives an empty array.
        std::uint64_t total = 1;
        for (std::int32_t length : lengths) {
            total *= static_cast<std::uint64_t>(length);
            if (total > element_budget_) break;  // already too many; stop before the product overflows
        }
        spend_elements(total, start);

        // element and lengths are moved from here, so the code below reads the element type
        // through the array.
        Array& array = graph_.arrays_.emplace_back(id, std::move(element), std::move(lengths));
        define(id, &array, start);
        if (array.element_type_.binary == BinaryType::Primitive) {
            read_primitive_elements(array, total, start);
        } else {
            read_record_elements(array, total, depth);
        }
        return &array;
    }

    void read_primitive_elements(Array& array, std::uint64_t total, std::size_t start) {
        const PrimitiveType type = array.element_type_.primitive;
        // Dividing avoids a product that could overflow: with 10 bytes left, Int32 allows 10 / 4 =
        // 2 values and a total of 3 fails. Past this check, the reserve is bounded by the input.
        if (total > in_.remaining() / min_primitive_size(type)) {
            ByteCursor::fail_at(start, "array of " + std::to_string(total) + " values is longer than the " +
                                           std::to_string(in_.remaining()) + " bytes left");
        }
        array.elements_.reserve(static_cast<std::size_t>(total));
        for (std::uint64_t i = 0; i < total; ++i) array.elements_.push_back(read_primitive(type));
    }

    // The declared length may exceed the bytes left (runs of nulls), so nothing is reserved
    // from it: each element is checked as it is read.
    void read_record_elements(Array& array, std::uint64_t total, int depth) {
        auto& elements = array.elements_;
        while (elements.size() < total) {
            const std::size_t start = in_.offset();
            std::int32_t run = 0;
            // elements is passed so that a reference can note its slot; nothing may be appended
            // between this call and the push_back.
            Value value = read_value_record(elements, depth + 1, &run);
            if (run == 0) {
                // A single ObjectNull also leaves run at 0 and is appended here as one empty
                // value.
                elements.push_back(value);
            } else if (static_cast<std::uint64_t>(run) > total - elements.size()) {
                ByteCursor::fail_at(start, "a run of " + std::to_string(run) + " nulls overruns the array");
            } else {
                // The new slots are default Values, the same as a single null gives. With 4 of 10
                // elements read, a run of 6 just fills the array and a run of 7 fails above.
                elements.resize(elements.size() + static_cast<std::size_t>(run));
            }
        }
    }

    // The table must be sorted before the first find(). Each pending slot already exists as an
    // empty Value and is overwritten in place.
    void resolve_references() {
        index_definitions();
        for (const PendingReference& ref : pending_) {
            const Entry* target = find(ref.id);
            if (!target) {
                ByteCursor::fail_at(ref.offset, "reference to object " + std::to_string(ref.id) +
                                                    ", which the stream never defines");
            }
            (*ref.values)[ref.index] = to_value(*target);
        }
        const Entry* root = find(root_id_);
        // Offset 1 is where the header stores the root id, right after its type byte.
        if (!root) ByteCursor::fail_at(1, "the root object " + std::to_string(root_id_) + " is not in the stream");
        graph_.root_ = to_value(*root);
    }

    // Used for references and the root, giving the same kind of Value as an inline record would.
    // Only text is tagged String; objects and arrays carry None.
    static Value to_value(const Entry& entry) {
        if (auto* text = std::get_if<std::string_view>(&entry)) return {*text, PrimitiveType::String};
        if (auto* array = std::get_if<const Array*>(&entry)) return {*array, PrimitiveType::None};
        return {std::get<const Object*>(entry), PrimitiveType::None};
    }

    ByteCursor in_;
    Graph graph_;
    std::size_t text_used_ = 0;
    // Elements still allowed, counted down as arrays are read.
    std::uint64_t element_budget_;
    std::int32_t root_id_ = 0;
    std::vector<Definition> entries_;
    // Keyed by the id of the object whose record carried the description; the pointers lead into
    // the graph's classes_.
    std::unordered_map<std::int32_t, const ClassInfo*> class_by_id_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::vector<PendingReference> pending_;
};

}  // namespace detail

Result<Graph> read_graph(std::span<const std::uint8_t> bytes) {
    // The Graph is returned by value and owns its data, so it outlives the temporary decoder. Only
    // decoding errors and failed allocations become an Error; other exceptions pass through.
    try {
        return detail::Decoder(bytes).decode();
    } catch (const detail::DecodeError& e) {
        return Error{e.what()};
    } catch (const std::bad_alloc&) {
        return Error{"out of memory while decoding a stream of " + std::to_string(bytes.size()) + " bytes"};
    }
}

}  // namespace nrbf
