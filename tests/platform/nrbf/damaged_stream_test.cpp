// Damaged and hostile streams give a clean error: no crash, no hang, no huge allocation
// (the debug build runs this under AddressSanitizer).
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "platform/nrbf/reader.h"
#include "tests/platform/nrbf/checker_text.h"
#include "tests/platform/nrbf/stream_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

using nrbf_test::StreamBytes;

// Feeds damaged byte streams to nrbf::read_graph and checks that the reader answers with an error
// instead of crashing. The input is damaged fixture files, short streams put together with
// StreamBytes, and real fixtures that are cut short or have bytes overwritten. The named cases
// look for a particular reason in the message. The byte sweeps cannot know the outcome beforehand,
// so Mutations takes either an error with a message or a graph that Walk can visit in full, and
// counts both kinds so that a one-sided sweep fails.
std::string Fixture(const std::string& name) {
    return testing_support::ReadFile(nrbf_test::SharedFixtures() / name);
}

TEST(NrbfDamagedFixtures, AreRejectedWithTheReason) {
    struct Case {
        const char* file;
        const char* reason;
    };
    for (const Case& c : {Case{"damaged-empty.bin", "empty"}, Case{"damaged-truncated.bin", "string of 23 bytes runs past the end"},
                          Case{"damaged-rectype.bin", "unknown record type 250"}}) {
        auto result = nrbf::read_graph(Fixture(c.file));
        // ASSERT rather than EXPECT, because the next line reads error(), which needs a failed
        // result.
        ASSERT_FALSE(result) << c.file;
        EXPECT_NE(result.error().message.find(c.reason), std::string::npos) << c.file << ": " << result.error().message;
    }
    // The message also gives the position in hexadecimal; 0x5d is byte 93 of the file.
    EXPECT_NE(nrbf::read_graph(Fixture("damaged-rectype.bin")).error().message.find("offset 0x5d"), std::string::npos);
}

// A class "C" (library 2) with one member of the given type, ready for its value.
StreamBytes OneMemberClass(std::uint8_t binary_type, int primitive = -1) {
    // Writes one class record for object 1: the name "C", a member count of 1, the member name
    // "m", then its type byte. The library record has to come first, since the class names library
    // 2 at its end.
    StreamBytes s;
    s.library(2, "Juego").u8(5).i32(1).lps("C").i32(1).lps("m").u8(binary_type);
    // The extra type byte is written just when the caller gives one: OneMemberClass(0, 8) puts 8
    // after the type byte 0, while OneMemberClass(2) goes straight on to the library id. The
    // default is negative so that 0 can still be passed as a code.
    if (primitive >= 0) s.u8(static_cast<std::uint8_t>(primitive));
    s.i32(2);
    return s;
}

// Each array has length 1 and its element is the next array, with ids running from 1 to depth. For
// depth 2 the stream is array 1, array 2, one null record and the MessageEnd, so the reader must
// go down `depth` levels before it meets a value that closes them all.
std::string NestedArrays(int depth) {
    StreamBytes s;
    for (int i = 0; i < depth; ++i) s.u8(16).i32(i + 1).i32(1);
    s.u8(10).end();
    return s.str();
}

// `name` becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. `bytes` is a std::string because streams contain zero bytes, and `reason` is a
// fragment of the expected message, not the whole of it.
struct DamageCase {
    const char* name;
    std::string bytes;
    const char* reason;
};

// Holds no state; it exists to hand one DamageCase to each run of the TEST_P below.
class NrbfDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(NrbfDamage, GivesACleanError) {
    auto result = nrbf::read_graph(GetParam().bytes);
    ASSERT_FALSE(result) << GetParam().name << " decoded";
    // rfind with start position 0 can match nowhere but at the start, so this is a prefix test:
    // the message must open with the offset of the damage.
    EXPECT_EQ(result.error().message.rfind("offset 0x", 0), 0u) << result.error().message;
    EXPECT_NE(result.error().message.find(GetParam().reason), std::string::npos) << result.error().message;
}

// The empty check is needed because pop_back on an empty string is undefined.
std::string WithoutLastByte(std::string s) {
    if (!s.empty()) s.pop_back();
    return s;
}

// Raw literals carry an explicit length, since a plain C string would stop at its first zero byte.
// Other cases write one bad field into an otherwise plausible record. The length bytes 0xC8 0x01
// mean 72 + 128 = 200, far more than the bytes left. HugeRectangularArray asks for 0x10000 x
// 0x10000 elements, a product of 2^32 that wraps to 0 in 32 bits, so it also catches a size check
// done in too narrow a type. NullRunOverrunsTheArray puts a run of 3 nulls into an array of 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, NrbfDamage,
    ::testing::Values(
        DamageCase{"NotAStream", std::string("\x05\x01\x00\x00\x00", 5), "not an MS-NRBF stream"},
        DamageCase{"WrongVersion", std::string("\x00\x01\x00\x00\x00\xff\xff\xff\xff\x02\x00\x00\x00\x00\x00\x00\x00\x0b", 18),
                   "unsupported format version 2.0"},
        DamageCase{"NoMessageEnd", WithoutLastByte(Fixture("settings-default.bin")), "without a MessageEnd"},
        DamageCase{"ValueRecordAtTopLevel", StreamBytes().reference(1).end().str(), "cannot stand at the top level"},
        DamageCase{"PrimitiveArrayLongerThanTheBytesLeft", StreamBytes().u8(15).i32(1).i32(1000).u8(8).i32(5).end().str(),
                   "longer than the"},
        DamageCase{"HugeByteArray", StreamBytes().u8(15).i32(1).i32(0x7FFFFFFF).u8(2).end().str(), "can hold"},
        DamageCase{"HugeRunOfNulls", StreamBytes().u8(16).i32(1).i32(0x7FFFFFFF).u8(14).i32(0x7FFFFFFF).end().str(),
                   "can hold"},
        DamageCase{"HugeRectangularArray",
                   StreamBytes().u8(7).i32(1).u8(2).i32(2).i32(0x10000).i32(0x10000).u8(2).end().str(), "can hold"},
        DamageCase{"NegativeArrayLength", StreamBytes().u8(17).i32(1).i32(-1).end().str(), "negative array length -1"},
        DamageCase{"BadArrayRank", StreamBytes().u8(7).i32(1).u8(0).i32(0).end().str(), "array rank 0"},
        DamageCase{"NegativeMemberCount", StreamBytes().u8(4).i32(1).lps("C").i32(-3).end().str(), "member count -3"},
        DamageCase{"MemberCountBeyondTheBytes", StreamBytes().u8(4).i32(1).lps("C").i32(1000000).end().str(),
                   "member count 1000000"},
        DamageCase{"CutInsideAValue", OneMemberClass(0, 8).u8(1).u8(2).str(), "ends early"},
        DamageCase{"StringLengthPastTheEnd", StreamBytes().u8(6).i32(1).u8(0xC8).u8(0x01).u8('a').end().str(),
                   "string of 200 bytes runs past the end"},
        DamageCase{"StringLengthPrefixTooLong",
                   StreamBytes().u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x01).end().str(),
                   "longer than 5 bytes"},
        DamageCase{"ReferenceToAnUndefinedId", OneMemberClass(2).reference(99).end().str(), "reference to object 99"},
        DamageCase{"DuplicateObjectIds", StreamBytes().string(1, "a").string(1, "b").end().str(),
                   "object id 1 is defined twice"},
        DamageCase{"DuplicateLibraryIds", StreamBytes().library(2, "a").library(2, "b").end().str(),
                   "library id 2 is defined twice"},
        DamageCase{"UnknownLibrary", StreamBytes().u8(5).i32(1).lps("C").i32(0).i32(7).end().str(), "library id 7"},
        DamageCase{"UnknownClassMetadata", StreamBytes().u8(1).i32(1).i32(42).end().str(), "class metadata 42"},
        DamageCase{"MissingRoot", StreamBytes(3).string(1, "a").end().str(), "root object 3"},
        DamageCase{"DeepNesting", NestedArrays(200), "nested deeper than"},
        DamageCase{"NullRunOverrunsTheArray", StreamBytes().u8(16).i32(1).i32(2).u8(13).u8(3).end().str(),
                   "overruns the array"},
        DamageCase{"EmptyNullRun", StreamBytes().u8(16).i32(1).i32(2).u8(13).u8(0).end().str(), "a run of 0 nulls"},
        DamageCase{"NullRunAsAMember", OneMemberClass(2).u8(13).u8(2).end().str(), "outside an array"},
        DamageCase{"MessageEndAsAValue", OneMemberClass(2).end().str(), "where a value was expected"},
        DamageCase{"InvalidPrimitiveType", OneMemberClass(2).u8(8).u8(4).end().str(), "invalid primitive type 4"},
        DamageCase{"InvalidMemberType", OneMemberClass(9).end().str(), "invalid member type 9"},
        DamageCase{"StringAsABarePrimitive", OneMemberClass(0, 18).end().str(), "invalid primitive type 18"},
        DamageCase{"InvalidUtf8Char", OneMemberClass(0, 3).u8(0xFF).end().str(), "invalid UTF-8"},
        DamageCase{"RemotingRecord", StreamBytes().u8(21).end().str(), "remoting call record"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Counterpart of the DeepNesting case: 200 levels must fail and 40 must decode, so the reader's
// depth limit has to stay between the two.
TEST(NrbfDamage, ModestNestingStillDecodes) { EXPECT_TRUE(nrbf::read_graph(NestedArrays(40))); }

// Touches every value reachable from the root, so that a dangling pointer would show.
void Walk(const nrbf::Value& value, std::set<const void*>& seen) {
    if (const nrbf::Object* object = value.as_object()) {
        // insert reports false for an address already met. This ends the recursion on cycles and
        // keeps shared objects from being walked again.
        if (!seen.insert(object).second) return;
        for (std::size_t i = 0; i < object->member_count(); ++i) {
            // Each name the object reports must also be found by lookup. The walk itself goes on
            // by index, so it reaches every member even if two of them answer to one name.
            EXPECT_NE(object->member(object->member_name(i)), nullptr);
            Walk(object->member_value(i), seen);
        }
    } else if (const nrbf::Array* array = value.as_array()) {
        if (!seen.insert(array).second) return;
        for (const auto& element : array->elements()) Walk(element, seen);
    } else {
        // The text is thrown away; building it is what reads the value.
        nrbf_test::CheckerText(value);
    }
}

std::vector<std::string> Fixtures(std::initializer_list<const char*> shared, bool with_mixed) {
    std::vector<std::string> out;
    for (const char* name : shared) out.push_back(Fixture(name));
    if (with_mixed) out.push_back(testing_support::ReadFile(nrbf_test::LocalFixtures() / "mixed.bin"));
    // An empty fixture would let the loops over its bytes run zero times and pass without testing
    // anything. EXPECT is used because ASSERT cannot return from a function that gives back a
    // value.
    for (const auto& bytes : out) EXPECT_FALSE(bytes.empty());
    return out;
}

// Between them these hold every record type and layout the game's files use, and mixed.bin the
// rest; the other progress files differ only in values.
std::vector<std::string> SweptFixtures() {
    return Fixtures({"settings-default.bin", "settings-fields.bin", "progress-v1-3levels.bin"}, true);
}

// Random damage costs a fixed number of rounds per file, not several runs per byte, so it can
// afford the larger files and two that are damaged to begin with.
std::vector<std::string> AllFixtures() {
    return Fixtures({"settings-default.bin", "settings-changed.bin", "settings-fields.bin", "progress-v1-3levels.bin",
                     "progress-v6.bin", "progress-nulls.bin", "damaged-rectype.bin", "damaged-truncated.bin"},
                    true);
}

TEST(NrbfRobustness, EveryTruncationOfAFixtureIsRejected) {
    for (const std::string& bytes : SweptFixtures()) {
        // Starts with the empty stream and stops one byte short of the whole, so the full fixture,
        // which would decode, is not tried. The string_view makes each prefix without copying it.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            auto result = nrbf::read_graph(std::string_view(bytes).substr(0, length));
            EXPECT_FALSE(result) << "a stream of " << bytes.size() << " bytes cut to " << length << " decoded";
        }
    }
}

class Mutations {
public:
    // Decoding is no failure here, since a changed byte may just give another valid value. The
    // graph belongs to `result`, which has to stay alive until Walk has returned.
    void Attempt(const std::string& bytes) {
        ++runs_;
        auto result = nrbf::read_graph(bytes);
        if (!result) {
            EXPECT_FALSE(result.error().message.empty());
            return;
        }
        ++decoded_;
        std::set<const void*> seen;
        Walk(result.value().root(), seen);
    }
    std::size_t runs() const { return runs_; }
    std::size_t decoded() const { return decoded_; }

private:
    std::size_t runs_ = 0;
    std::size_t decoded_ = 0;
};

// Half of a progress file is the text of long type names; changing a letter there only changes
// a name, so the sweep passes over the inside of printable runs.
bool InsideText(const std::string& bytes, std::size_t at) {
    // Bytes from 0x80 up fail this test whether char is signed (they are negative) or unsigned
    // (they are above 0x7F).
    auto printable = [&](std::size_t i) { return bytes[i] >= 0x20 && bytes[i] < 0x7F; };
    // The two bounds checks must come first, as they make at - 1 and at + 1 valid indexes. The
    // ends of a run are still mutated: in "abcd" between control bytes, b and c are skipped while
    // a and d are not.
    return at > 0 && at + 1 < bytes.size() && printable(at - 1) && printable(at) && printable(at + 1);
}

TEST(NrbfRobustness, EveryByteSetToAHostileValueNeverCrashes) {
    Mutations mutations;
    for (const std::string& original : SweptFixtures()) {
        for (std::size_t at = 0; at < original.size(); ++at) {
            if (InsideText(original, at)) continue;
            const auto old = static_cast<std::uint8_t>(original[at]);
            // Zero and 0xFF turn lengths, counts and ids empty or huge; a flipped low bit makes
            // them off by one and record types into their neighbours.
            for (std::uint8_t replacement : {std::uint8_t{0x00}, std::uint8_t{0xFF}, static_cast<std::uint8_t>(old ^ 1)}) {
                // A byte that already has the replacement value would just test the undamaged
                // stream. For example, 0x05 gives three runs (0x00, 0xFF, 0x04), while 0xFF gives
                // two (0x00, 0xFE).
                if (replacement == old) continue;
                std::string bytes = original;
                bytes[at] = static_cast<char>(replacement);
                mutations.Attempt(bytes);
            }
        }
    }
    EXPECT_GT(mutations.decoded(), 0u);  // changes inside values still decode
    // At least one mutation must be refused, otherwise the sweep would not have reached the error
    // paths.
    EXPECT_GT(mutations.runs(), mutations.decoded());
}

TEST(NrbfRobustness, RandomMultiByteDamageNeverCrashes) {
    // The seed is fixed and the standard defines the sequence of mt19937, so a failing round comes
    // back on every run.
    std::mt19937 random(20240315);
    Mutations mutations;
    for (const std::string& original : AllFixtures()) {
        for (int round = 0; round < 300; ++round) {
            std::string bytes = original;
            const int changes = 1 + static_cast<int>(random() % 4);
            // `changes` is 1 to 4, but a position can be drawn twice and a byte can be replaced by
            // its own value, so a round alters at most four bytes and sometimes none.
            for (int i = 0; i < changes; ++i) bytes[random() % bytes.size()] = static_cast<char>(random());
            mutations.Attempt(bytes);
        }
    }
    EXPECT_GT(mutations.runs(), mutations.decoded());
}

}  // namespace
