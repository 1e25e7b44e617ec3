#include "engine/render/font_library.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace engine {
namespace {

constexpr const char* kFallbackRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFallbackBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

std::filesystem::path Locate(const std::string& setting, const char* defaultName, const char* fallback) {
    std::string wanted = defaultName;
    Engine* engine = Engine::CurrentOrNull();
    if (engine && engine->settings().Has(setting)) wanted = engine->settings().GetString(setting);
    std::error_code ec;
    if (!wanted.empty()) {
        const std::filesystem::path asPath(wanted);
        if (asPath.is_absolute()) {
            if (std::filesystem::exists(asPath, ec)) return asPath;
        } else if (engine) {
            if (auto found = engine->resources().Find(wanted, false)) return *found;
        }
    }
    if (std::filesystem::exists(fallback, ec)) return fallback;
    return {};
}

}  // namespace

FontLibrary::FontLibrary() {
    if (TTF_Init() != 0) Log::Error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    open_.clear();
    TTF_Quit();
}

void FontLibrary::Resolve() {
    if (resolved_) return;
    resolved_ = true;
    regular_ = Locate("ui.font", "Fonts/Game.ttf", kFallbackRegular);
    bold_ = Locate("ui.font_bold", "Fonts/GameBold.ttf", kFallbackBold);
    if (bold_.empty()) bold_ = regular_;
}

const std::filesystem::path& FontLibrary::file(bool bold) {
    Resolve();
    return bold ? bold_ : regular_;
}

_TTF_Font* FontLibrary::Get(bool bold, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 512);
    const auto key = std::make_pair(bold, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    if (open_.size() >= 64) {  // an animated size walks through many; start over rather than grow
        for (auto& [k, f] : open_) TTF_CloseFont(f);
        open_.clear();
    }
    const auto& path = file(bold);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        if (!reported_) {
            reported_ = true;
            Log::Error("no font for text: '" + path.string() + "' cannot be opened (" + TTF_GetError() +
                       "); install fonts-dejavu-core or build the game's assets");
        }
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    open_.emplace(key, font);
    return font;
}

}  // namespace engine
