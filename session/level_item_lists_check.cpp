#include "session/level_item_lists_check.h"

#include "engine/store/resources.h"
#include "session/level_item_list.h"

#include <ostream>

namespace session {

int RunLevelsCheck(const engine::Resources& resources, std::ostream& out, std::ostream& err) {
    int violations = 0;
    for (const char* name : {kLevelListPath, kJuegoRapidoListPath}) {
        LoadedLevelList loaded;
        if (auto text = resources.ReadText(std::string(name) + ".json")) {
            loaded = ParseLevelList(*text, name);
        } else {
            loaded.problems.push_back({name, 0, "", "not found among the packed resources"});
        }
        for (const auto& p : loaded.problems) err << p.ToString() << '\n';
        violations += static_cast<int>(loaded.problems.size());
        out << name << ": " << loaded.list.levelList.size() << " entries, "
            << (loaded.ok() ? std::string("ok") : std::to_string(loaded.problems.size()) + " violations") << '\n';
    }
    return violations == 0 ? 0 : 1;
}

int RunLevelsCheck(const std::filesystem::path& executable, std::ostream& out, std::ostream& err) {
    return RunLevelsCheck(engine::Resources::Default(executable), out, err);
}

}  // namespace session
