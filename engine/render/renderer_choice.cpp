/*
 * Matches the renderer setting exactly, case included, and finds CPU rasterisers by searching a
 * GL_RENDERER string for known names, ignoring case.
 */
#include "engine/render/renderer_choice.h"

#include <algorithm>
#include <cctype>

namespace engine {

std::optional<RendererChoice> ParseRendererChoice(const std::string& value) {
    if (value == "auto") return RendererChoice::Auto;
    if (value == "software") return RendererChoice::Software;
    if (value == "hardware") return RendererChoice::Hardware;
    return std::nullopt;
}

bool IsSoftwareRasterizer(const std::string& glRenderer) {
    std::string lower = glRenderer;
    // The names below are lower case; taking unsigned char keeps std::tolower defined for bytes
    // above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

}  // namespace engine
