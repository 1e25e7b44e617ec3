#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

struct _TTF_Font;

namespace engine {

class Engine;

/// The game's fonts, opened once per pixel size and outline width (switching one font's outline
/// empties its glyph cache). Each font file is read once and kept in memory, so no label ever
/// reads the disk again. The regular and bold faces come from the
/// settings "ui.font" and "ui.font_bold" (a packed resource name such as "Fonts/Game.ttf", or
/// an absolute path); when that file is missing, DejaVu Sans from the system is used.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// Null (logged once) when no font file can be opened.
    _TTF_Font* Get(bool bold, int pixelSize, int outline = 0);
    const std::filesystem::path& file(bool bold);

private:
    void Resolve();
    const std::vector<unsigned char>& Bytes(bool bold);
    void CloseAll();

    bool resolved_ = false;
    std::filesystem::path regular_, bold_;
    std::vector<unsigned char> regularBytes_, boldBytes_;
    bool regularRead_ = false, boldRead_ = false;
    std::map<std::tuple<bool, int, int>, _TTF_Font*> open_;
    bool reported_ = false;
};

}  // namespace engine
