// Record and primitive types beyond the game's own files: a stream from Mono's BinaryFormatter
// (fixtures/mixed.bin, made by fixtures/make_mixed.cs) and hand-assembled streams.
#include <gtest/gtest.h>

#include "platform/nrbf/reader.h"
#include "tests/platform/nrbf/checker_text.h"
#include "tests/platform/nrbf/stream_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

using nrbf::PrimitiveType;
using nrbf_test::CheckerText;
using nrbf_test::StreamBytes;

// Checks record and primitive types through one rich fixture, mixed.bin, and through streams
// written byte by byte with StreamBytes. The fixture class decodes mixed.bin anew for each of its
// tests and keeps the graph alive while they read from its root. Values are compared as checker
// text, and also by type where two types print alike. Member reports a missing name as a test
// failure and then hands back a static null value, so the calling test can go on without a null
// pointer.
const nrbf::Value& Member(const nrbf::Object& object, std::string_view name) {
    static const nrbf::Value kMissing;
    const nrbf::Value* v = object.member(name);
    EXPECT_NE(v, nullptr) << "no member " << name;
    return v ? *v : kMissing;
}

std::vector<std::string> Texts(const nrbf::Array* array) {
    std::vector<std::string> out;
    // The note stands in for a null pointer, so the comparison fails with a readable text, and a
    // missing array cannot pass for an empty one.
    if (!array) return {"<not an array>"};
    for (const auto& element : array->elements()) out.push_back(CheckerText(element));
    return out;
}

using Strings = std::vector<std::string>;

class NrbfMixedStream : public ::testing::Test {
protected:
    void SetUp() override {
        auto result = nrbf::read_graph(testing_support::ReadFile(nrbf_test::LocalFixtures() / "mixed.bin"));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use root_
        // without checking it.
        ASSERT_TRUE(result) << result.error().message;
        graph_.emplace(std::move(result).value());
        // Taken after the graph has moved into the fixture, so that the pointer comes from the
        // graph that stays alive for the test.
        root_ = graph_->root_object();
        ASSERT_NE(root_, nullptr);
    }
    // Owns everything root_ points to; optional because it stays empty until SetUp has decoded the
    // file.
    std::optional<nrbf::Graph> graph_;
    const nrbf::Object* root_ = nullptr;
};

TEST_F(NrbfMixedStream, ReadsEveryBarePrimitiveWithItsType) {
    struct Expect {
        const char* member;
        PrimitiveType type;
        const char* text;
    };
    const Expect cases[] = {
        {"b", PrimitiveType::Byte, "200"},
        {"sb", PrimitiveType::SByte, "-5"},
        {"c", PrimitiveType::Char, "\"ñ\""},
        {"d", PrimitiveType::Decimal, "\"12.345\""},
        {"dbl", PrimitiveType::Double, "-2.5"},
        {"s", PrimitiveType::Int16, "-1234"},
        {"l", PrimitiveType::Int64, "-9000000000"},
        {"us", PrimitiveType::UInt16, "65000"},
        {"ui", PrimitiveType::UInt32, "4000000000"},
        {"ul", PrimitiveType::UInt64, "18000000000000000000"},
        {"f", PrimitiveType::Single, "0.1"},
        {"ts", PrimitiveType::TimeSpan, "timespan ticks=54000000000"},
        {"dt", PrimitiveType::DateTime, "2020-01-02T03:04:05.0000000 Utc ticks=637135310450000000"},
    };
    for (const auto& c : cases) {
        const nrbf::Value& v = Member(*root_, c.member);
        // The text alone would not show the width: "-1234" prints the same for any signed type
        // that can hold it.
        EXPECT_EQ(v.type(), c.type) << c.member;
        EXPECT_EQ(CheckerText(v), c.text) << c.member;
    }
    // The accessors refuse a value that does not fit instead of wrapping it: 4000000000 is above
    // the int32 maximum of 2147483647, and 18000000000000000000 is above the int64 maximum of
    // about 9.22e18.
    EXPECT_EQ(Member(*root_, "ui").as_int32(), std::nullopt);
    EXPECT_EQ(Member(*root_, "ul").as_int(), std::nullopt);
    EXPECT_EQ(Member(*root_, "ul").as_uint64(), 18000000000000000000ull);
}

TEST_F(NrbfMixedStream, ReadsArraysOfEveryKind) {
    EXPECT_EQ(Texts(Member(*root_, "enteros").as_array()), (Strings{"1", "-2", "3"}));
    // Boxed primitives are MemberPrimitiveTyped records; two nulls are one ObjectNullMultiple256.
    EXPECT_EQ(Texts(Member(*root_, "cosas").as_array()), (Strings{"7", "\"siete\"", "null", "null", "7.5", "\"x\""}));
    // A char prints in quotes just like a string, so the type has to be checked as well.
    EXPECT_EQ(Member(*root_, "cosas").as_array()->elements()[5].type(), PrimitiveType::Char);
    EXPECT_EQ(Texts(Member(*root_, "letras").as_array()), (Strings{"\"a\"", "\"é\"", "\"€\""}));

    const nrbf::Array* table = Member(*root_, "tabla").as_array();
    ASSERT_NE(table, nullptr);
    // The shape is kept apart from the values: lengths 2 and 3, with the 2 x 3 = 6 elements in one
    // flat list.
    EXPECT_EQ(std::vector<std::int32_t>(table->lengths().begin(), table->lengths().end()), (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(Texts(table), (Strings{"1", "2", "3", "4", "5", "6"}));

    // 299 nulls in one ObjectNullMultiple record, then a string.
    const nrbf::Array* nulls = Member(*root_, "nulos").as_array();
    ASSERT_NE(nulls, nullptr);
    // 299 nulls and one string make 300 elements, so index 298 is the last null and 299 the
    // string. A run counted one short or one over would show here.
    ASSERT_EQ(nulls->elements().size(), 300u);
    EXPECT_TRUE(nulls->elements()[298].is_null());
    EXPECT_EQ(nulls->elements()[299].as_string(), "fin");
}

TEST_F(NrbfMixedStream, ReadsInlineStructsAndObjectMembers) {
    const nrbf::Object* point = Member(*root_, "punto").as_object();
    ASSERT_NE(point, nullptr);
    // A struct stored inline carries a negative id in the stream, and the reader keeps it as it
    // is.
    EXPECT_LT(point->id(), 0);
    EXPECT_EQ(point->class_name(), "Punto");
    EXPECT_EQ(CheckerText(Member(*point, "x")), "3");
    EXPECT_EQ(CheckerText(Member(*point, "y")), "-4");
    EXPECT_TRUE(Member(*root_, "vacio").is_null());
    EXPECT_EQ(Member(*root_, "caja").as_int(), 42);
    // as_int widens or passes through whatever integer fits, so the stored type is checked
    // separately: a small value such as 42 is still an Int64.
    EXPECT_EQ(Member(*root_, "caja").type(), PrimitiveType::Int64);
}

// Without member types, bare primitive members cannot be told from records: a clean error.
TEST(NrbfRecordTypes, UntypedMembersWithBarePrimitivesAreRefused) {
    // This fixture must fail with a reason instead of decoding to wrong values.
    auto result = nrbf::read_graph(testing_support::ReadFile(nrbf_test::LocalFixtures() / "mixed-untyped.bin"));
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().message.find("where a value was expected"), std::string::npos) << result.error().message;
}

// ClassWithMembers and SystemClassWithMembers carry no types; their values are records.
TEST(NrbfRecordTypes, ReadsClassesWithoutMemberTypes) {
    StreamBytes s;
    s.library(2, "Juego");
    s.u8(3).i32(1).lps("Ficha").i32(3).lps("numero").lps("nombre").lps("pareja").i32(2);
    // One value per member, in the order of the names above. Object 4 has not been read at this
    // point, so the last one is a forward reference.
    s.typed_int32(17).string(3, "gato").reference(4);
    s.u8(2).i32(4).lps("System.Object").i32(1).lps("otra").reference(3);  // SystemClassWithMembers
    s.end();

    auto result = nrbf::read_graph(s.str());
    ASSERT_TRUE(result) << result.error().message;
    const nrbf::Object& root = *result.value().root_object();
    EXPECT_EQ(root.library_name(), "Juego");
    // The list stays empty when the record carries no types, so code that uses member_types cannot
    // assume one entry per member.
    EXPECT_TRUE(root.class_info().member_types.empty());
    EXPECT_EQ(Member(root, "numero").as_int32(), 17);
    EXPECT_EQ(Member(root, "nombre").as_string(), "gato");
    const nrbf::Object* other = Member(root, "pareja").as_object();
    ASSERT_NE(other, nullptr);
    // A system class record has no library id, which shows up as an empty library name.
    EXPECT_EQ(other->library_name(), "");
    // A reference to a string resolves to the string itself.
    EXPECT_EQ(Member(*other, "otra").as_string(), "gato");
}

TEST(NrbfRecordTypes, ResolvesForwardReferencesCyclesAndLibrariesBeforeNestedRecords) {
    StreamBytes s(5);  // the root is written last
    s.u8(16).i32(2).i32(3);  // ArraySingleObject of 3
    // Both targets come later in the stream, so the reader has to fill in these elements after it
    // has read objects 5 and 6.
    s.reference(5).reference(6);
    s.library(7, "Juego");  // a library may come just before the record that needs it
    // This object is the array's third and last element. The library record before it does not
    // count as an element, otherwise the array would be full too early.
    s.u8(5).i32(8).lps("Nodo").i32(1).lps("siguiente").u8(2).i32(7).reference(8);  // refers to itself
    // The root refers to array 2, whose first element refers back to the root, which closes a
    // second cycle.
    s.u8(5).i32(5).lps("Nodo").i32(1).lps("siguiente").u8(2).i32(7).reference(2);
    s.string(6, "tarde");
    s.end();

    auto result = nrbf::read_graph(s.str());
    ASSERT_TRUE(result) << result.error().message;
    const nrbf::Object* root = result.value().root_object();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->id(), 5);
    const nrbf::Array* array = Member(*root, "siguiente").as_array();
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->elements().size(), 3u);
    // Compares addresses, not contents: the reference must lead to the very same object, not to a
    // copy of it.
    EXPECT_EQ(array->elements()[0].as_object(), root);
    EXPECT_EQ(array->elements()[1].as_string(), "tarde");
    const nrbf::Object* self = array->elements()[2].as_object();
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(Member(*self, "siguiente").as_object(), self);
}

TEST(NrbfRecordTypes, ReadsJaggedAndOffsetArrays) {
    StreamBytes s;
    // int[][] : BinaryArray Jagged of PrimitiveArray Int32, two inner arrays inline.
    s.u8(7).i32(1).u8(1).i32(1).i32(2).u8(7).u8(8);
    // The inner arrays stand in place as elements of array 1, each with an id of its own, a
    // length, a primitive type and then bare values. The second one has length 0, so nothing
    // follows its header.
    s.u8(15).i32(2).i32(2).u8(8).i32(10).i32(20);
    s.u8(15).i32(3).i32(0).u8(8);
    // An unreferenced SingleOffset array (lower bound 5): reaching MessageEnd after it shows
    // its lower bounds were read.
    s.u8(7).i32(4).u8(3).i32(1).i32(2).i32(5).u8(0).u8(7).i16(-1).i16(2);
    s.end();

    auto result = nrbf::read_graph(s.str());
    ASSERT_TRUE(result) << result.error().message;
    // The root is an array here, so it is taken from root() as a value and not through
    // root_object().
    const nrbf::Array* outer = result.value().root().as_array();
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->elements().size(), 2u);
    EXPECT_EQ(Texts(outer->elements()[0].as_array()), (Strings{"10", "20"}));
    // An empty inner array must still be an array; a null one would give the note from Texts and
    // fail.
    EXPECT_EQ(Texts(outer->elements()[1].as_array()), Strings{});
}

}  // namespace
