#pragma once
#include "engine/render/span_image.h"
#include "engine/render/text_cache.h"
#include "engine/render/texture.h"
#include "engine/scene/math.h"

#include <SDL_render.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

namespace engine {

class Engine;
struct WalkState;

/// A size in whole pixels.
struct SizePx {
    int w = 0, h = 0;
    bool operator==(const SizePx&) const = default;
};

/// Draws the scene through an SDL renderer (a window's, or the software one of the headless
/// backend). Sprites, images and text are textured triangles sent with SDL_RenderGeometry
/// through each node's full affine transform. Positions given to the drawing calls are node
/// units mapped by `toScreen` to screen pixels with the origin at the lower-left corner;
/// texture coordinates run from (0, 0) at the lower-left corner of the image to (1, 1).
class Renderer {
public:
    /// Draws with `sdl`, which is not owned and must outlive this renderer. `target` is the
    /// surface a software renderer made with SDL_CreateSoftwareRenderer draws into (a window's
    /// software renderer draws into the window's surface, found by itself).
    explicit Renderer(SDL_Renderer* sdl, SDL_Surface* target = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Clears to the camera's background colour and draws the open screen, the long-lived
    /// objects and the overlays, back to front. Does not present.
    void DrawScene(Engine& engine);
    /// The same, but only where the picture differs from the last frame this renderer drew,
    /// for a target that keeps its pixels between frames (SDL's software renderer on the
    /// window): a clock's new second redraws the clock's rectangle. Returns the rectangle
    /// redrawn (SDL coordinates, origin top-left): empty when nothing visible differs, the
    /// whole output when most of it does or there is no earlier frame of the same size.
    SDL_Rect DrawChanges(Engine& engine);

    void DrawQuad(const Texture* texture, const Affine2D& toScreen, const Rect& local, const Rect& uv, Color color);
    void DrawQuad(SDL_Texture* texture, const Affine2D& toScreen, const Rect& local, const Rect& uv, Color color);
    /// Triangles (three indices each) over `local` points with matching `uv` points.
    void DrawMesh(const Texture* texture, const Affine2D& toScreen, std::span<const Vec2> local,
                  std::span<const Vec2> uv, std::span<const int> indices, Color color);

    /// On SDL's software renderer, upright pictures drawn at their own size are drawn straight
    /// into the target from their span form, the same pixels SDL's blit gives (on by default;
    /// off, SDL draws them, for comparing the two).
    void SetDirectDraw(bool on) { direct_ = on; }
    /// Each partial redraw is checked against the whole frame drawn over it (on a software
    /// target; costly, for finding faults in what a redraw must take): the pixels that
    /// differed are counted, with a warning naming the rectangle.
    struct ChangesCheck {
        std::uint64_t checked = 0;  // partial redraws checked
        std::uint64_t differed = 0;  // of those, how many differed
        long pixels = 0;            // pixels that differed, all told
    };
    void SetCheckChanges(bool on) { checkChanges_ = on; }
    const ChangesCheck& changesCheck() const { return check_; }

    TextCache& text() { return text_; }
    /// Forgets every uploaded texture (the device lost them); images read from files are read
    /// again as they are drawn.
    void InvalidateTextures();

    SDL_Renderer* sdl() const { return sdl_; }
    int outputWidth() const { return width_; }
    int outputHeight() const { return height_; }
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    /// Triangles sent in the last drawn frame (for benchmarks).
    std::size_t trianglesDrawn() const { return triangles_; }
    /// Pieces of the last drawn frame drawn from their span form (for tests).
    std::size_t directDrawn() const { return directDrawn_; }
    /// Copies of images made so far, one per image and size drawn (for tests and benchmarks).
    std::uint64_t copiesMade() const { return copiesMade_; }

    /// The images holding copies this renderer made (its own business).
    struct Uploads;

    /// Most copies of one image at different sizes kept at once.
    static constexpr std::size_t kCopiesPerImage = 3;
    /// Largest picture (in pixels) that holds its decoded pixels while it changes size; a
    /// larger one reads its file for every copy rather than keep so much.
    static constexpr int kHeldWhileResized = 512 * 512;

private:
    // One drawing call's triangles, as recorded for the frame.
    struct Piece {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        std::optional<Rect> clip;
        std::size_t vertex = 0, vertexCount = 0, index = 0, indexCount = 0;
        SDL_Rect bounds{};  // pixels it may touch, SDL coordinates
        // Cut by a rectangle it draws the same pixels inside it as whole: a fill, or upright
        // quads each at its picture's own size. SDL stretches and turns others from where the
        // cut begins.
        bool cuttable = false;
        // Else, for upright quads, those stretched (in DrawList::stretched): a cut redraws
        // each of them whole, or only across it where it draws the same cut, not the whole piece.
        bool split = false;
        std::uint32_t stretched = 0, stretchedCount = 0;
        // An upright whole picture at its own size with a span form: drawn by it at `at`.
        const SpanImage* spans = nullptr;
        SDL_Point at{};
        SDL_Color color{};
        // What it was made from (the points in DrawList::inputs), so that the next frame can
        // take it as it is when it is asked for the same again.
        Affine2D toScreen;
        Color tint;
        std::uint32_t input = 0, localCount = 0, uvCount = 0;
        bool repeated = false;  // taken from the frame before, at the same place in its list
    };
    struct Stretched {
        SDL_Rect bounds;  // as a piece's
        SDL_Rect pixels;  // those it draws
        SDL_Rect texels;  // the texture's area stretched over them
        // Its texels, with what SDL's filter reads past them, are one colour along each row,
        // each column, or all over. SDL stretches a cut from the texels under it, rounded: cut
        // at any column (row) it draws the same pixels while those texels stay its own.
        bool rows = false, columns = false, flat = false;
    };
    struct DrawList {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;  // into `vertices`
        std::vector<Piece> pieces;
        std::vector<Stretched> stretched;  // see Piece::split
        std::vector<Vec2> inputs;     // each piece's local points, then its texture coordinates
        int width = 0, height = 0;
        Color background;
        bool valid = false;
    };

    /// The copy of `texture` to draw at `pixels` screen pixels (0 × 0: at its own size).
    SDL_Texture* Upload(const Texture& texture, SizePx pixels = {});
    SDL_Texture* MakeCopy(const Texture& texture, SizePx pixels, std::unique_ptr<SpanImage>* spans);
    void Emit(SDL_Texture* texture, const Affine2D& toScreen, std::span<const Vec2> local, std::span<const Vec2> uv,
              std::span<const int> indices, Color color);
    /// Takes the last frame's piece at the place the next one goes when it was made from the
    /// very same input; false when it must be made anew.
    bool Repeat(SDL_Texture* texture, const Affine2D& toScreen, std::span<const Vec2> local, std::span<const Vec2> uv,
                std::span<const int> indices, Color color);
    void SetClip(const std::optional<Rect>& clip);
    void Record(Engine& engine);
    bool SamePiece(const Piece& a, const Piece& b) const;
    /// Sends the recorded frame to SDL, all of it or only the pieces that touch `region`.
    void Submit(const SDL_Rect* region);
    void EndDraw(Engine& engine);
    SDL_Rect SdlClip(const Rect& clip) const;
    /// The surface pieces with a span form are drawn into; null when SDL draws them.
    SDL_Surface* DirectTarget() const;
    /// The software target's surface, when SDL's software renderer draws into one.
    SDL_Surface* SoftwareTarget() const;
    /// Draws the recorded frame whole over the `region` just redrawn, counting what differs.
    void CheckAgainstWhole(const SDL_Rect& region);

    SDL_Renderer* sdl_;
    SDL_Surface* target_;
    bool software_ = false;
    bool direct_ = true;
    TextCache text_;
    std::shared_ptr<Uploads> uploads_;
    int width_ = 0, height_ = 0;
    std::uint64_t framesDrawn_ = 0;
    std::size_t triangles_ = 0;
    std::size_t directDrawn_ = 0;
    std::uint64_t copiesMade_ = 0;
    bool unsettled_ = false;  // a picture waits for a copy at the size it is drawn
    bool repeatable_ = false;  // the last frame was drawn at the same size: its pieces may be taken
    bool checkChanges_ = false;
    ChangesCheck check_;
    std::vector<std::uint32_t> partial_;  // the picture a partial redraw made, while checked
    std::optional<Rect> clip_;
    Rect clipBounds_;  // clip_ or the whole output, for culling

    DrawList list_;  // the frame being drawn
    DrawList last_;  // the frame drawn before it
    // Textures made since the last drawn frame: a new texture may reuse a freed one's address.
    std::unordered_set<SDL_Texture*> fresh_;
    std::vector<int> batch_;  // one batch's indices, from its first vertex
    struct Retired {
        SDL_Texture* texture;
        std::unique_ptr<SpanImage> spans;
    };
    std::vector<Retired> retired_;  // copies dropped while a frame was recorded
};

}  // namespace engine
