#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Resources packed with the game: files under one or more `assets/` folders (the source one,
/// the generated one, next to the executable, under the install prefix), addressed by a
/// relative name such as "Niveles/LevelList.json". Later roots do not override earlier ones.
class Resources {
public:
    void AddRoot(const std::filesystem::path& root);
    const std::vector<std::filesystem::path>& roots() const { return roots_; }

    /// The file for `name`, or nullopt (logged as an error naming it) when no root has it.
    /// Names that climb out of a root ("..", absolute) are refused.
    std::optional<std::filesystem::path> Find(const std::string& name, bool logMissing = true) const;
    std::optional<std::string> ReadText(const std::string& name) const;
    /// Every file directly inside folder `name` across roots, sorted by file name.
    std::vector<std::filesystem::path> List(const std::string& folder) const;

    /// The usual roots for an executable at `exe`: next to it, the generated folder beside it,
    /// then the install prefix (`exe`/../../share/gemelas/assets) if there is one, else the
    /// source tree and generated folder it was built from.
    static Resources Default(const std::filesystem::path& exe);

private:
    std::vector<std::filesystem::path> roots_;
};

}  // namespace engine
