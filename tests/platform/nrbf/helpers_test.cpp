// Type-name matching and the List/Dictionary helpers, on shapes the fixtures do not show.
#include <gtest/gtest.h>

#include "platform/nrbf/collections.h"
#include "platform/nrbf/reader.h"
#include "platform/nrbf/type_names.h"
#include "platform/nrbf/writer.h"

namespace {

using nrbf::MemberType;
using nrbf::PrimitiveType;

// Tests the type-name, member-name and collection helpers on inputs chosen to reach their edge
// cases. The name tests compare plain strings. The collection tests build a small stream with
// nrbf::Writer, read it back with read_graph and pass its root to list_items or
// int_dictionary_entries. The streams are well formed even where the list or dictionary inside
// makes no sense, so a refusal must come from the helper and not from the reader.
constexpr const char* kMscorlib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

TEST(NrbfTypeNames, MatchWithoutAssembliesOrVersions) {
    struct Case {
        std::string name;
        std::string base;
        std::string stripped;
    };
    const std::string dictionary = std::string("System.Collections.Generic.Dictionary`2[[System.Int32, ") + kMscorlib +
                                   "],[DatosNiveles, Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]";
    // The base name ends at the first '[' or ','. Stripping removes the assembly part inside each
    // bracket pair, at every depth, but keeps array suffixes: the comma in "[,]" marks a second
    // dimension and must survive, whereas in "[[A, b" everything from the comma on is dropped.
    const Case cases[] = {
        {dictionary, "System.Collections.Generic.Dictionary`2",
         "System.Collections.Generic.Dictionary`2[[System.Int32],[DatosNiveles]]"},
        {"System.Collections.Generic.KeyValuePair`2[[System.Int32, mscorlib, Version=2.0.5.0],[DatosNiveles, Otro]][]",
         "System.Collections.Generic.KeyValuePair`2", "System.Collections.Generic.KeyValuePair`2[[System.Int32],[DatosNiveles]][]"},
        {"List`1[[KeyValuePair`2[[System.Int32, mscorlib],[System.String, mscorlib]], mscorlib, Version=4.0.0.0]]", "List`1",
         "List`1[[KeyValuePair`2[[System.Int32],[System.String]]]]"},
        {"DatosNiveles, OtroEnsamblado, Version=1.2.3.4", "DatosNiveles", "DatosNiveles"},
        {"System.Int32[,]", "System.Int32", "System.Int32[,]"},
        {"List`1[System.String]", "List`1", "List`1[System.String]"},
        {"DatosConfig", "DatosConfig", "DatosConfig"},
        {"", "", ""},
        // Malformed names come back as far as they go, without reading past the end.
        {"List`1[[", "List`1", "List`1[["},
        {"List`1[[A, b", "List`1", "List`1[[A"},
        {"]]],,[", "]]]", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nrbf::base_type_name(c.name), c.base) << c.name;
        EXPECT_EQ(nrbf::strip_assembly_names(c.name), c.stripped) << c.name;
    }
}

TEST(NrbfMemberNames, BackingFieldsGoByTheirPropertyName) {
    EXPECT_EQ(nrbf::plain_member_name("<sonido>k__BackingField"), "sonido");
    EXPECT_EQ(nrbf::plain_member_name("sonido"), "sonido");
    // There is no property name between the angle brackets, so the name is left whole instead of
    // becoming empty.
    EXPECT_EQ(nrbf::plain_member_name("<>k__BackingField"), "<>k__BackingField");
    EXPECT_EQ(nrbf::plain_member_name("_items"), "_items");
}

// A List<string>-shaped root whose _size and _items are chosen by the test.
std::string ListStream(std::int32_t size, int items, bool null_items = false) {
    // Values must be written in the order the layout declares them: _items, _size, _version.
    nrbf::Writer out;
    const nrbf::ClassLayout layout{"System.Collections.Generic.List`1", 0, {"_items", "_size", "_version"},
                                   {MemberType::string_array(), MemberType::of(PrimitiveType::Int32),
                                    MemberType::of(PrimitiveType::Int32)}};
    out.begin_object(nrbf::Writer::kRootId, layout);
    // The id is taken before the array exists, because the object holds a reference and the array
    // record follows once the object's three values are complete.
    const std::int32_t items_id = out.next_id();
    if (null_items) out.null();
    else out.reference(items_id);
    // Written as given, even when it disagrees with the number of items; that mismatch is what the
    // test is after.
    out.int32(size);
    out.int32(0);
    if (!null_items) {
        out.string_array(items_id, items);
        // The array was declared with `items` elements, so exactly that many strings must follow.
        for (int i = 0; i < items; ++i) out.string("s" + std::to_string(i));
    }
    return out.finish();
}

TEST(NrbfCollections, ListItemsKeepOnlyTheLiveItems) {
    // An empty `items` means list_items must refuse the list, which differs from 0, a valid empty
    // list.
    struct Case {
        std::string bytes;
        std::optional<std::size_t> items;
    };
    // _items is the list's capacity and _size the part in use: size 2 over 4 strings gives 2
    // items. A null _items is accepted with size 0 and refused with size 1, where an item is
    // promised that does not exist.
    const Case cases[] = {
        {ListStream(2, 4), 2},
        {ListStream(0, 0), 0},
        {ListStream(0, 0, true), 0},
        {ListStream(5, 4), std::nullopt},  // _size beyond _items
        {ListStream(-1, 4), std::nullopt},
        {ListStream(1, 0, true), std::nullopt},
    };
    for (const auto& c : cases) {
        auto graph = nrbf::read_graph(c.bytes);
        ASSERT_TRUE(graph) << graph.error().message;
        auto items = nrbf::list_items(*graph.value().root_object());
        // Checked with ASSERT so that the comparison below never dereferences an empty optional.
        ASSERT_EQ(items.has_value(), c.items.has_value());
        if (items) {
            EXPECT_EQ(items->size(), *c.items);
        }
    }
}

// A Dictionary-shaped root with the given KeyValuePairs elements.
std::string DictionaryStream(MemberType key_type, bool pair_objects) {
    // Like ListStream, this writes a reference to the array first and the array itself after the
    // root's values. The array has one element, either a pair or a bare string.
    nrbf::Writer out;
    const nrbf::ClassLayout dictionary{"System.Collections.Generic.Dictionary`2", 0, {"Version", "HashSize", "KeyValuePairs"},
                                       {MemberType::of(PrimitiveType::Int32), MemberType::of(PrimitiveType::Int32),
                                        MemberType::system_class("KeyValuePair`2[]")}};
    out.begin_object(nrbf::Writer::kRootId, dictionary);
    out.int32(1);
    out.int32(3);
    const std::int32_t pairs = out.next_id();
    out.reference(pairs);
    out.array(pairs, 1, MemberType::system_class("KeyValuePair`2"));
    if (!pair_objects) {
        out.string("not a pair");
    } else {
        // The pair stands directly in the array with no reference to it, so it takes a negative
        // id, as inline structs do.
        out.begin_object(-out.next_id(), {"KeyValuePair`2", 0, {"key", "value"}, {key_type, MemberType::string()}});
        // The key must be written at the width its layout declares, or the reader would lose its
        // place. 1LL << 40 is 1099511627776, which does not fit in an int, so it cannot be
        // narrowed without loss.
        if (key_type.primitive == PrimitiveType::Int64) out.int64(1LL << 40);
        else out.int32(7);
        out.string("siete");
    }
    return out.finish();
}

TEST(NrbfCollections, IntDictionaryEntriesNeedIntegerKeys) {
    auto good = nrbf::read_graph(DictionaryStream(MemberType::of(PrimitiveType::Int32), true));
    ASSERT_TRUE(good) << good.error().message;
    auto entries = nrbf::int_dictionary_entries(*good.value().root_object());
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ((*entries)[0].key, 7);
    EXPECT_EQ((*entries)[0].value->as_string(), "siete");

    // Both streams decode, but the first has a 64-bit key and the second has a string where a pair
    // belongs. The helper must refuse the whole dictionary in either case.
    for (const auto& bytes : {DictionaryStream(MemberType::of(PrimitiveType::Int64), true),
                              DictionaryStream(MemberType::of(PrimitiveType::Int32), false)}) {
        auto bad = nrbf::read_graph(bytes);
        ASSERT_TRUE(bad) << bad.error().message;
        EXPECT_FALSE(nrbf::int_dictionary_entries(*bad.value().root_object()));
    }
    // A list is no dictionary.
    auto list = nrbf::read_graph(ListStream(1, 1));
    ASSERT_TRUE(list);
    EXPECT_FALSE(nrbf::int_dictionary_entries(*list.value().root_object()));
}

}  // namespace
