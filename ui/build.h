#pragma once
#include "engine/render/text_style.h"
#include "engine/render/texture.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

#include <string>

namespace engine {
class Image;
class Label;
class Node;
class PageView;
}  // namespace engine

namespace ui {

using engine::Insets;
using engine::Node;
using engine::Vec2;

/// Building blocks of every screen. A screen is a tree of rows, columns and grids: a child
/// gets a size (`Box`) and its parent's layout places it, so hiding a child re-flows the rest.
/// Only things pinned to an edge or a corner of a full-screen parent use `Pinned`.

/// A child of `size` (canvas units); a row, column or grid parent decides where it goes,
/// any other parent centres it.
Node& Box(Node& parent, std::string name, Vec2 size);
/// A child stretched over its parent, inset by `margins`.
Node& Fill(Node& parent, std::string name, const Insets& margins = {});
/// A child at `anchor` of its parent (a fraction of it, also the child's pivot), `offset` away.
Node& Pinned(Node& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 offset = {});
/// A canvas root for a screen's UI (1080 × 1920 reference), with a safe-area child "SafeArea"
/// that everything else goes under. Returns the canvas.
Node& ScreenCanvas(Node& root, std::string name = "MainCanvas");

/// How a row or column places its children: `gap` between them (-1: the style's gap),
/// `padding` inside, `align` along the axis; `fit` makes the node as long as its children
/// need (it grows about its pivot: centred for a `Box`); `stretch` widens each child across
/// the axis; `expand` shares the length evenly between the children. Chain the setters:
/// `Flow().Gap(28).Fit()`.
struct Flow {
    float gap = -1;
    Insets padding;
    engine::LayoutAlign align = engine::LayoutAlign::Center;
    bool fit = false;
    bool stretch = false;
    bool expand = false;
    bool keepHidden = false;  ///< hidden children keep their place

    Flow& Gap(float value) { gap = value; return *this; }
    Flow& Pad(const Insets& value) { padding = value; return *this; }
    Flow& Pad(float all) { padding = {all, all, all, all}; return *this; }
    Flow& Align(engine::LayoutAlign value) { align = value; return *this; }
    Flow& Fit() { fit = true; return *this; }
    Flow& Stretch() { stretch = true; return *this; }
    Flow& Expand() { expand = true; return *this; }
    Flow& KeepHidden() { keepHidden = true; return *this; }
};
/// A column (children from the top down) or a row (from the left) of `size`.
Node& Column(Node& parent, std::string name, Vec2 size, const Flow& flow = {});
Node& Row(Node& parent, std::string name, Vec2 size, const Flow& flow = {});
/// Lays an existing node's children out as a column or a row.
engine::LayoutGroup& MakeColumn(Node& node, const Flow& flow = {});
engine::LayoutGroup& MakeRow(Node& node, const Flow& flow = {});
/// A grid of `cell`-sized children filled row by row from the top, `columns` wide (0: as
/// many as fit), centred; with `fit` its height follows the rows.
Node& Grid(Node& parent, std::string name, Vec2 size, Vec2 cell, int columns = 0, float gap = -1, bool fit = false);
/// Pages the size of the view, one at a time, side by side (or stacked when `vertical`): add
/// each page as a child of `content` (any element: the view sizes and places it).
struct Pages {
    engine::PageView* view = nullptr;
    Node* content = nullptr;  ///< "<name>/Contenido": one child per page
};
Pages PageStrip(Node& parent, std::string name, Vec2 size, bool vertical = false);

/// A label on `node` itself (it fills the node's rectangle), shrinking to fit.
engine::Label& TextOn(Node& node, std::string text, float fontSize, engine::Color color,
                      engine::TextAlign align = engine::TextAlign::Center);
/// The same showing the text of a localisation key, following language changes.
engine::Label& LocalizedTextOn(Node& node, const std::string& key, float fontSize, engine::Color color,
                               engine::TextAlign align = engine::TextAlign::Center);
/// A label filling `parent`'s child `name` (inset by `margins`), shrinking to fit.
engine::Label& Text(Node& parent, std::string name, std::string text, float fontSize, engine::Color color,
                    engine::TextAlign align = engine::TextAlign::Center, const Insets& margins = {});
/// The same showing the text of a localisation key, following language changes.
engine::Label& LocalizedText(Node& parent, std::string name, const std::string& key, float fontSize,
                             engine::Color color, engine::TextAlign align = engine::TextAlign::Center,
                             const Insets& margins = {});

/// A packed picture by name (`style().art.star`); a plain rounded shape when the art is
/// missing (logged once by the loader), so a screen never draws nothing.
engine::TexturePtr Arte(const std::string& name);
/// A picture on `node`: it takes no touches unless `touchable`.
engine::Image& Picture(Node& node, const engine::TexturePtr& sprite, engine::Color tint = {1, 1, 1, 1},
                       bool touchable = false);
/// A rounded box of a plain colour on `node` (cards, pills, displays).
engine::Image& Rounded(Node& node, engine::Color color, float radius = 32, bool touchable = false);
/// A nine-sliced art picture on `node` (buttons, panels) whose borders are `border` texture
/// pixels drawn `scale` times as large.
engine::Image& Sliced(Node& node, const std::string& art, float border, float scale = 1);

}  // namespace ui
