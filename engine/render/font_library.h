#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <utility>

struct _TTF_Font;

namespace engine {

class Engine;

/// The game's fonts, opened once per pixel size. The regular and bold faces come from the
/// settings "ui.font" and "ui.font_bold" (a packed resource name such as "Fonts/Game.ttf", or
/// an absolute path); when that file is missing, DejaVu Sans from the system is used.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// Null (logged once) when no font file can be opened.
    _TTF_Font* Get(bool bold, int pixelSize);
    const std::filesystem::path& file(bool bold);

private:
    void Resolve();

    bool resolved_ = false;
    std::filesystem::path regular_, bold_;
    std::map<std::pair<bool, int>, _TTF_Font*> open_;
    bool reported_ = false;
};

}  // namespace engine
