/*
 * Looks up a store page address by its setting name, and logs a warning and returns an empty
 * string when it is missing.
 */
#include "shell/store_pages.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace shell {

std::string StorePage(const std::string& setting) {
    engine::Engine& eng = engine::Engine::Current();
    if (!eng.settings().Has(setting)) {
        engine::Log::Warning("no store page: the setting '" + setting + "' is missing");
        return "";
    }
    return eng.settings().GetString(setting);
}

}  // namespace shell
