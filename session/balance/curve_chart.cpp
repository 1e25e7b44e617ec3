/*
 * Renders a difficulty chart as an image by drawing it as a screen of a temporary headless engine.
 * DrawCurveChart first turns the level figures into five series, then builds a canvas with a
 * CurvePlot for the shapes and labels for the text, runs one frame and takes a screenshot. The
 * plot and the labels share the same pixel constants and CurvePlot::At, so a change of layout
 * moves both together.
 */
#include "session/balance/curve_chart.h"

#include "engine/core/engine.h"
#include "engine/render/drawable.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_walk.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"

#include <unistd.h>

#include <array>
#include <cmath>

namespace session::balance {
namespace {

constexpr int kWidth = 1600, kHeight = 900;
// Edges of the plot area in canvas pixels; a share of 0 lies on kBottom and a share of 1 on kTop.
constexpr float kLeft = 110, kRight = 1560, kBottom = 110, kTop = 800;
// Five legend entries fit the width: the last starts at 70 + 4 * 305 = 1290 and its text box is
// laid out to end at 1590 of 1600.
constexpr float kLegendLeft = 70, kLegendStep = 305;

struct Series {
    std::string label;
    engine::Color color;
    std::vector<engine::Vec2> points;  // (level number, share)
};

// The plot area: grid, decade bands and one polyline per series, in canvas pixels.
class CurvePlot : public engine::Component, public engine::Drawable {
public:
    std::vector<Series> series;
    int levels = 1;

    // Maps level 1 to the left edge and the last level to the right edge. With 100 levels, level
    // 50 at share 0.5 gives x = 110 + 49 / 99 * 1450, about 828, and y = 110 + 0.5 * 690 = 455.
    // The inner max avoids dividing by zero with a single level.
    engine::Vec2 At(engine::Vec2 p) const {
        const float x = kLeft + (p.x - 1) / static_cast<float>(std::max(1, levels - 1)) * (kRight - kLeft);
        return {x, kBottom + p.y * (kTop - kBottom)};
    }

    void Draw(engine::Renderer& renderer, const engine::WalkState& state) const override {
        const engine::Color grid{0.82f, 0.84f, 0.88f, 1}, axis{0.25f, 0.27f, 0.32f, 1};
        // Drawing order is stacking order: the background must come first and the curves last, or
        // they would be covered.
        Quad(renderer, state, {0, 0}, {kWidth, kHeight}, {1, 1, 1, 1});
        for (std::size_t i = 0; i < series.size(); ++i) {
            const float x = kLegendLeft + static_cast<float>(i) * kLegendStep;
            Quad(renderer, state, {x, 12}, {x + 20, 32}, series[i].color);
        }
        // Shades every other group of ten levels, with edges half a level out so that the points
        // lie inside. With 25 levels the bands run from 0.5 to 10.5 and from 20.5 to 25.5, cut off
        // at the plot's edges.
        for (int d = 0; d * 10 < levels; d += 2) {
            const float x0 = At({static_cast<float>(d * 10) + 0.5f, 0}).x;
            const float x1 = At({static_cast<float>(std::min(levels, d * 10 + 10)) + 0.5f, 0}).x;
            Quad(renderer, state, {std::max(kLeft, x0), kBottom}, {std::min(kRight, x1), kTop},
                 {0.94f, 0.95f, 0.97f, 1});
        }
        for (int i = 0; i <= 10; ++i) {
            const float y = kBottom + static_cast<float>(i) / 10 * (kTop - kBottom);
            // The lines at 0, 50 and 100% are thicker.
            Line(renderer, state, {kLeft, y}, {kRight, y}, i % 5 == 0 ? 2.0f : 1.0f, grid);
        }
        Line(renderer, state, {kLeft, kBottom}, {kRight, kBottom}, 3, axis);
        Line(renderer, state, {kLeft, kBottom}, {kLeft, kTop}, 3, axis);
        for (const auto& s : series) {
            // Starts at 1 because each segment needs the point before it; a series with one point
            // shows just its square marker.
            for (std::size_t i = 1; i < s.points.size(); ++i)
                Line(renderer, state, At(s.points[i - 1]), At(s.points[i]), 4, s.color);
            for (const auto& p : s.points) {
                const engine::Vec2 c = At(p);
                Quad(renderer, state, {c.x - 4, c.y - 4}, {c.x + 4, c.y + 4}, s.color);
            }
        }
    }

private:
    static void Quad(engine::Renderer& r, const engine::WalkState& state, engine::Vec2 a, engine::Vec2 b,
                     engine::Color color) {
        r.DrawQuad(static_cast<const engine::Texture*>(nullptr), state.toScreen, {a.x, a.y, b.x - a.x, b.y - a.y},
                   {0, 0, 1, 1}, color);
    }
    static void Line(engine::Renderer& r, const engine::WalkState& state, engine::Vec2 a, engine::Vec2 b, float width,
                     engine::Color color) {
        const engine::Vec2 d = b - a;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // Equal end points have no direction, and the division below would be by zero.
        if (length <= 0) return;
        // Half the width, at right angles to the line. From (0, 0) to (10, 0) with width 4, n is
        // (0, 2) and the corners lie at y = 2 and y = -2.
        const engine::Vec2 n{-d.y / length * width / 2, d.x / length * width / 2};
        const std::array<engine::Vec2, 4> corners = {a + n, b + n, b - n, a - n};
        const std::array<engine::Vec2, 4> uv = {engine::Vec2{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const std::array<int, 6> indices = {0, 1, 2, 0, 2, 3};
        r.DrawMesh(nullptr, state.toScreen, corners, uv, indices, color);
    }
};

void Text(engine::Node& parent, const std::string& text, engine::Vec2 at, float size, engine::Color color,
          engine::TextAlign align = engine::TextAlign::Center, engine::Vec2 box = {0, 0}) {
    auto& node = parent.CreateChild("Texto");
    node.SetLocalPosition({at.x, at.y, 0});
    auto& label = node.AddComponent<engine::Label>(text, size);
    label.SetColor(color);
    label.SetAlign(align);
    if (box.x > 0) label.SetBoxSize(box);
}

}  // namespace

bool DrawCurveChart(const std::vector<LevelStats>& levels, const std::string& list, const std::filesystem::path& file,
                    const std::filesystem::path& executable, std::string* error) {
    const auto dataDir = std::filesystem::temp_directory_path() / ("gemelas-chart-" + std::to_string(::getpid()));
    engine::EngineOptions options;
    options.executable = executable;
    options.dataDir = dataDir;
    options.writeLogFile = false;
    // The screen has the size of the canvas, so one canvas unit is one pixel of the image.
    auto eng = engine::Engine::Create(options, std::make_unique<engine::HeadlessBackend>(1.0f / 30, kWidth, kHeight),
                                      error);
    if (!eng) return false;

    // The order is tied to the indices used in the loop below.
    std::vector<Series> series = {
        {"perfect: 3 stars", {0.55f, 0.35f, 0.85f, 1}, {}},
        {"good: 3 stars", {0.13f, 0.45f, 0.85f, 1}, {}},
        {"good: 2 stars or more", {0.45f, 0.72f, 0.95f, 1}, {}},
        {"forgetful: 3 stars", {0.90f, 0.42f, 0.20f, 1}, {}},
        {"forgetful: 1 star or more", {0.98f, 0.72f, 0.35f, 1}, {}},
    };
    int count = 0;
    for (const auto& l : levels) {
        // The bots are read by position, in the order of BotProfiles(): perfect, good, forgetful.
        // A level with fewer than three would be read out of range.
        if (l.list != list || l.bots.size() < 3) continue;
        const auto x = static_cast<float>(l.number);
        series[0].points.push_back({x, static_cast<float>(l.bots[0].atLeast[3])});
        series[1].points.push_back({x, static_cast<float>(l.bots[1].atLeast[3])});
        series[2].points.push_back({x, static_cast<float>(l.bots[1].atLeast[2])});
        series[3].points.push_back({x, static_cast<float>(l.bots[2].atLeast[3])});
        series[4].points.push_back({x, static_cast<float>(l.bots[2].atLeast[1])});
        // The highest level number, not the number of points, so gaps in the list keep their place
        // on the axis.
        count = std::max(count, l.number);
    }
    // Used in the title only, and taken from the first bot of the first level, whatever its list.
    const int games = levels.empty() || levels.front().bots.empty()
                          ? 0
                          : static_cast<int>(levels.front().bots.front().games.size());

    // Captures locals by reference, so the screen has to be built while this function is still
    // running.
    eng->screens().Register("Curva", [&](engine::Node& root) {
        auto& canvas = root.CreateChild("MainCanvas");
        canvas.AddComponent<engine::Canvas>(engine::Vec2{kWidth, kHeight}, 0.0f);
        auto& plot = canvas.CreateChild("Grafica").AddComponent<CurvePlot>();
        plot.series = series;
        plot.levels = std::max(2, count);
        const engine::Color ink{0.15f, 0.16f, 0.2f, 1};
        Text(canvas, "Difficulty curve of " + list + ": share of games per level (" + std::to_string(games) +
                         " games per bot)",
             {kWidth / 2.0f, 860}, 30, ink);
        for (int i = 0; i <= 10; i += 2)
            Text(canvas, std::to_string(i * 10) + "%", {kLeft - 45, kBottom + static_cast<float>(i) / 10 * (kTop - kBottom)},
                 22, ink);
        // Labels 1, 10, 20, 30 and so on: the first step is 9, the later ones 10.
        for (int n = 1; n <= count; n += (n == 1 ? 9 : 10))
            Text(canvas, std::to_string(n), {plot.At({static_cast<float>(n), 0}).x, kBottom - 28}, 22, ink);
        Text(canvas, "level", {(kLeft + kRight) / 2, kBottom - 56}, 24, ink);
        for (std::size_t i = 0; i < series.size(); ++i) {
            const float x = kLegendLeft + static_cast<float>(i) * kLegendStep;
            // Half of the 270 wide box is 135, so a box centred here begins at x + 30, clear of
            // the colour square, and ends 5 pixels before the next entry.
            Text(canvas, series[i].label, {x + 30 + 135, 22}, 21, ink, engine::TextAlign::Left, {270, 30});
        }
    });
    eng->screens().Load("Curva");
    eng->Frame();
    const bool ok = eng->backend().Screenshot(*eng, file);
    if (!ok && error) *error = "the chart cannot be written to " + file.string();
    // The engine is shut down before its data directory is removed, whether or not the image was
    // written.
    eng.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    return ok;
}

}  // namespace session::balance
