// Every BinaryFormatter fixture decodes to what the real BinaryFormatter reads from it.
#include <gtest/gtest.h>

#include <set>

#include "platform/nrbf/reader.h"
#include "platform/nrbf/type_names.h"
#include "tests/platform/nrbf/checker_text.h"
#include "tests/support/temp_dir.h"

namespace {

using nrbf_test::ReadExpectedLines;
using nrbf_test::SharedFixtures;
using nrbf_test::TextAt;

// Decodes the intact fixtures and compares them with text files listing what each should contain.
// A case's name is the stem of three files: NAME.bin, expected/NAME.raw.txt with the stream's own
// member names, and expected/NAME.txt with plain property names. Both parameterised tests send
// each expected path through TextAt, so member lookup is tested along with decoding. The separate
// lookup tests cover plain member names and the matching of generic class names.
struct FixtureCase {
    const char* name;
    const char* root_class;
};

class NrbfFixtureTest : public ::testing::TestWithParam<FixtureCase> {
protected:
    // Failures are recorded without ASSERT, which cannot be used in a function returning a value.
    // `bytes` is destroyed on return, so the graph has to own whatever it keeps from the stream.
    nrbf::Graph Decode() const {
        const std::string bytes = testing_support::ReadFile(SharedFixtures() / (std::string(GetParam().name) + ".bin"));
        EXPECT_FALSE(bytes.empty()) << "missing fixture " << GetParam().name;
        auto graph = nrbf::read_graph(bytes);
        if (!graph) ADD_FAILURE() << GetParam().name << ": " << graph.error().message;
        return std::move(graph).value();
    }
};

// The stream's own member names: each line of NAME.raw.txt, looked up by its exact path.
TEST_P(NrbfFixtureTest, MatchesTheStreamView) {
    const nrbf::Graph graph = Decode();
    const nrbf::Object* root = graph.root_object();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->class_name(), GetParam().root_class);
    EXPECT_EQ(root->library_name(), "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");

    const auto lines = ReadExpectedLines(SharedFixtures() / "expected" / (std::string(GetParam().name) + ".raw.txt"));
    // An empty list would make the loop below pass without comparing anything.
    ASSERT_FALSE(lines.empty());
    std::set<std::string> top_level;
    for (const auto& [path, expected] : lines) {
        EXPECT_EQ(TextAt(*root, path), expected) << path;
        // Cuts the path at its first '.' or '[', so "datosNiveles[3].puntuacionMaxima" and
        // "datosNiveles.Count" both count as "datosNiveles". A path with neither character is kept
        // whole.
        top_level.insert(path.substr(0, path.find_first_of(".[")));
    }
    // The loop shows that each listed member is right; this count shows that none was left off the
    // list.
    EXPECT_EQ(root->member_count(), top_level.size()) << "the stream has members the checker does not list";
}

// The game's names (plain property names) through the same lookup: NAME.txt.
TEST_P(NrbfFixtureTest, MatchesTheGameViewByPlainNames) {
    const nrbf::Graph graph = Decode();
    const nrbf::Object* root = graph.root_object();
    ASSERT_NE(root, nullptr);
    for (const auto& [path, expected] : ReadExpectedLines(SharedFixtures() / "expected" / (std::string(GetParam().name) + ".txt"))) {
        EXPECT_EQ(TextAt(*root, path), expected) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, NrbfFixtureTest,
                         ::testing::Values(FixtureCase{"settings-default", "DatosConfig"},
                                           FixtureCase{"settings-changed", "DatosConfig"},
                                           FixtureCase{"progress-v1-3levels", "DatosAGuardar"},
                                           FixtureCase{"progress-v6", "DatosAGuardar"},
                                           FixtureCase{"progress-nulls", "DatosAGuardar"}),
                         [](const auto& param_info) {
                             // gtest does not allow '-' in test names, so "progress-v6" runs as
                             // "progressv6".
                             std::string name = param_info.param.name;
                             std::erase(name, '-');
                             return name;
                         });

// settings-fields.bin names its members plainly ("sonido"). BinaryFormatter would not match
// them to the auto-properties (it reads all false/null); the lookup treats both forms as one
// member, so the file's own values come through under either name.
TEST(NrbfFixtureLookup, PlainMemberNamesMatchBackingFieldLookups) {
    auto graph = nrbf::read_graph(testing_support::ReadFile(SharedFixtures() / "settings-fields.bin"));
    ASSERT_TRUE(graph) << graph.error().message;
    const nrbf::Object* root = graph.value().root_object();
    ASSERT_NE(root, nullptr);
    // member_name gives the name as the stream spells it, which proves that this fixture really
    // uses the plain form.
    EXPECT_EQ(root->member_name(0), "sonido");
    // The three lists use both spellings of the names, yet all are looked up in the same root and
    // must give the same values.
    for (const char* file : {"settings-changed.txt", "settings-changed.raw.txt", "settings-fields.raw.txt"}) {
        for (const auto& [path, expected] : ReadExpectedLines(SharedFixtures() / "expected" / file)) {
            EXPECT_EQ(TextAt(*root, path), expected) << file << ": " << path;
        }
    }
    // A name that no member has gives a null pointer, not an empty value.
    EXPECT_EQ(root->member("volumen"), nullptr);
}

TEST(NrbfFixtureLookup, ProgressClassNamesMatchWithoutVersions) {
    auto graph = nrbf::read_graph(testing_support::ReadFile(SharedFixtures() / "progress-v6.bin"));
    ASSERT_TRUE(graph) << graph.error().message;
    const nrbf::Object& root = *graph.value().root_object();
    const nrbf::Object* levels = root.member("datosNiveles")->as_object();
    ASSERT_NE(levels, nullptr);
    // base_type_name drops the generic arguments altogether, while strip_assembly_names keeps them
    // and removes just the assembly part of each.
    EXPECT_EQ(nrbf::base_type_name(levels->class_name()), "System.Collections.Generic.Dictionary`2");
    EXPECT_EQ(nrbf::strip_assembly_names(levels->class_name()),
              "System.Collections.Generic.Dictionary`2[[System.Int32],[DatosNiveles]]");
    const nrbf::Object* events = root.member("EventosEnviados")->as_object();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(nrbf::base_type_name(events->class_name()), "System.Collections.Generic.List`1");
    // The second list was written as a ClassWithId and shares the first one's class.
    EXPECT_EQ(&events->class_info(), &root.member("LogrosDesbloqueados")->as_object()->class_info());
}

}  // namespace
