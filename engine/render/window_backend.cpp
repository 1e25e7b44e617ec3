#include "engine/core/backend.h"

namespace engine {

std::unique_ptr<Backend> CreateWindowBackend(std::string* error) {
    if (error) *error = "this build has no window backend yet; use --headless";
    return nullptr;
}

}  // namespace engine
