#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/object.h"
#include "platform/nrbf/value.h"

namespace nrbf_test {

/// The shared BinaryFormatter fixtures.
std::filesystem::path SharedFixtures();
/// Fixtures kept beside these tests.
std::filesystem::path LocalFixtures();

/// A value as the nrbf-check tool prints it: true/false, decimal integers, round-trip floats,
/// quoted strings, null, ["a","b"] for a List<string>, "2024-03-15T18:30:00.0000000 Local
/// ticks=N" for a DateTime.
std::string CheckerText(const nrbf::Value& value);

/// Follows a checker path such as "datosNiveles[3].puntuacionMaxima" or "datosNiveles.Count"
/// from `root` with the member lookup, and gives the value's text (or a "<...>" note).
std::string TextAt(const nrbf::Object& root, std::string_view path);

/// "name=value" lines of an expected/*.txt file, split at the first '='.
std::vector<std::pair<std::string, std::string>> ReadExpectedLines(const std::filesystem::path& file);

}  // namespace nrbf_test
