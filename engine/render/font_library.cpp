/*
 * Finds the regular and bold font files, loads their bytes and opens SDL_ttf fonts from memory on
 * demand. Get drives it: a cached font is returned at once, otherwise the path is resolved, the
 * bytes are read and a new font joins the cache. Paths and bytes are settled on first use, so a
 * later change to the settings has no effect on the same library.
 */
#include "engine/render/font_library.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

constexpr const char* kFallbackRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFallbackBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A setting replaces the default name outright: if the file it names is missing, the search goes
// on to the system font, not back to the default. An empty path means nothing was found.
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
    // Fonts have to be closed while SDL_ttf is still running.
    CloseAll();
    TTF_Quit();
}

void FontLibrary::CloseAll() {
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    open_.clear();
}

const std::vector<unsigned char>& FontLibrary::Bytes(bool bold) {
    auto& bytes = bold ? boldBytes_ : regularBytes_;
    bool& read = bold ? boldRead_ : regularRead_;
    if (!read) {
        // Set before the read, so a missing or unreadable file leaves an empty buffer and is not
        // tried again.
        read = true;
        const auto& path = file(bold);
        if (!path.empty()) {
            std::ifstream in(path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return bytes;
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

_TTF_Font* FontLibrary::Get(bool bold, int pixelSize, int outline) {
    // Clamped before the key is built, so requests for 2 and 4 pixels share one entry.
    pixelSize = std::clamp(pixelSize, 4, 512);
    outline = std::clamp(outline, 0, 64);
    const auto key = std::make_tuple(bold, pixelSize, outline);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    // An animated size walks through many: start over rather than grow, but keep this size's
    // fonts, which a caller may hold for the outline and the fill of one label.
    if (open_.size() >= 64) {
        // Closing a font invalidates pointers handed out earlier, so a caller must not keep one
        // across a request for another pixel size. The map can still pass 64 entries when many
        // outlines of one size are open.
        for (auto it = open_.begin(); it != open_.end();) {
            if (std::get<1>(it->first) == pixelSize) {
                ++it;
                continue;
            }
            TTF_CloseFont(it->second);
            it = open_.erase(it);
        }
    }
    const auto& path = file(bold);
    const auto& bytes = Bytes(bold);
    TTF_Font* font = nullptr;
    // The font reads from these bytes for as long as it is open, so the buffer must not change or
    // go away before CloseAll. The argument 1 hands the stream to SDL_ttf to close.
    if (!bytes.empty())
        font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixelSize);
    else
        SDL_SetError("the file is empty or cannot be read");
    if (!font) {
        // A failure is not cached: each later call tries again, but only the first one logs.
        if (!reported_) {
            reported_ = true;
            Log::Error("no font for text: '" + path.string() + "' cannot be opened (" + TTF_GetError() +
                       "); install fonts-dejavu-core or build the game's assets");
        }
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    open_.emplace(key, font);
    return font;
}

}  // namespace engine
