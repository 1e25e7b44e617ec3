/*
 * Finds translated texts that outgrow their labels by switching through the languages and
 * measuring each text with SDL_ttf. For each bound label it takes the box, tries font sizes from
 * the label's own downwards, and reports the text if none of them fits. The current language is
 * shared state of the localization, so it is saved first and restored at the end.
 */
#include "tests/support/text_fit.h"

#include "engine/render/font_library.h"
#include "engine/render/text_cache.h"
#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "platform/i18n/localization.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

namespace testing_support {
namespace {

struct Size {
    int w = 0, h = 0;
};

// The size SDL_ttf gives the text, wrapped at `wrapWidth` pixels (0: only at line breaks),
// as the renderer draws it.
std::optional<Size> Measure(engine::FontLibrary& fonts, const std::string& text, bool bold, int pixels, int wrapWidth) {
    TTF_Font* font = fonts.Get(bold, pixels);
    if (!font || text.empty()) return std::nullopt;
    // The wrapped call is used even for width 0, because the plain one would not break the text at
    // its line breaks.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(wrapWidth));
    if (!surface) return std::nullopt;
    const Size size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

std::optional<engine::Rect> BoxOf(const engine::Label& label) {
    const engine::Vec2 box = label.boxSize();
    // The label's own box wins when both sides are positive, centred on the origin: 200 x 50 gives
    // (-100, -25, 200, 50). Otherwise the node's rectangle is used, and without one the caller
    // skips the label.
    if (box.x > 0 && box.y > 0) return engine::Rect{-box.x / 2, -box.y / 2, box.x, box.y};
    if (const auto* rt = label.node().GetComponent<engine::RectTransform>()) return rt->rect();
    return std::nullopt;
}

}  // namespace

std::vector<std::string> TextsThatDoNotFit(const engine::Node& root) {
    std::vector<std::string> misses;
    engine::FontLibrary fonts;
    i18n::Localization& loc = i18n::Localization::Instance();
    const std::string before = loc.currentLanguage();
    const auto bindings = root.GetComponentsInChildren<i18n::LocalizedLabel>(true);
    for (const auto& language : loc.availableLanguages()) {
        loc.SetLanguage(language.code);
        for (const i18n::LocalizedLabel* binding : bindings) {
            const engine::Label* label = binding->node().GetComponent<engine::Label>();
            if (!label || binding->key().empty()) continue;
            // The fit is measured on the text from the localization, not on the label's, since a
            // hidden label may still hold the previous language.
            const std::string text = loc.Text(binding->key());
            if (binding->node().activeInHierarchy() && label->text() != text)
                misses.push_back(binding->node().Path() + " still shows '" + label->text() + "' in " + language.code);
            const std::optional<engine::Rect> box = BoxOf(*label);
            if (!box || box->w <= 0 || box->h <= 0) continue;
            float size = label->fontSize();
            // Without shrinking the floor is the full size, so the first step down already falls
            // below it and only one size is tried.
            const float smallest = label->shrinkToFit() ? size * 0.6f : size;
            std::optional<Size> measured;
            bool fits = false;
            while (true) {
                const int pixels = engine::TextCache::QuantizePixels(size);
                measured = Measure(fonts, text, label->bold(), pixels,
                                   label->wrap() ? static_cast<int>(std::floor(box->w)) : 0);
                if (!measured) break;
                // One pixel of slack on each side of the comparison absorbs rounding.
                fits = measured->w <= box->w + 1 && measured->h <= box->h + 1;
                // Wrapping breaks a word that is wider than the box in the middle.
                if (fits && label->wrap()) {
                    std::size_t start = 0;
                    while (fits && start < text.size()) {
                        // At the last word the search finds nothing and the end is clamped to the
                        // text's length. Two spaces in a row give an empty word, which has no
                        // measure and leaves the result alone.
                        const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
                        const std::string word = text.substr(start, end - start);
                        if (auto w = Measure(fonts, word, label->bold(), pixels, 0)) fits = w->w <= box->w + 1;
                        start = end + 1;
                    }
                }
                // From size 40 the floor is 24, and the sizes tried are 40, 35.2, about 31 and
                // about 27.3. The next would be 23.99, below the floor, so the loop stops there.
                if (fits || size * 0.88f < smallest) break;
                size *= 0.88f;
            }
            // The size reported is the last one tried. When only a broken word failed, the
            // measured block can still be within the box. A text that could not be measured is not
            // reported.
            if (measured && !fits) {
                std::ostringstream line;
                line << "'" << binding->key() << "' in " << language.code << " (\"" << text << "\") needs "
                     << measured->w << " x " << measured->h << " at size " << std::lround(size) << "; "
                     << binding->node().Path() << " has " << std::lround(box->w) << " x " << std::lround(box->h);
                misses.push_back(line.str());
            }
        }
    }
    loc.SetLanguage(before);
    return misses;
}

}  // namespace testing_support
