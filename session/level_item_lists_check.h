#pragma once
#include <filesystem>
#include <iosfwd>

namespace engine {
class Resources;
}

namespace session {

/// `gemelas levels check`: reads both level lists from the packed resources and prints every
/// authoring violation with list, entry number and field. 0 when both lists are clean, 1
/// otherwise.
int RunLevelsCheck(const engine::Resources& resources, std::ostream& out, std::ostream& err);
int RunLevelsCheck(const std::filesystem::path& executable, std::ostream& out, std::ostream& err);

}  // namespace session
