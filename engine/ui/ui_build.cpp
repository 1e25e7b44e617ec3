/*
 * Creates a named child, attaches its layout component and returns the child, so the result can
 * serve as the parent of the next call.
 */
#include "engine/ui/ui_build.h"

#include "engine/scene/node.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

Node& AddCanvas(Node& screen, std::string name, float matchWidthOrHeight) {
    Node& canvas = screen.CreateChild(std::move(name));
    canvas.SetScreenSpace(true);
    canvas.AddComponent<Canvas>(Vec2{1080, 1920}, matchWidthOrHeight);
    return canvas;
}

Node& Element(Node& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    Node& n = parent.CreateChild(std::move(name));
    // The anchor is also the pivot, so anchor 1, 1 with a zero position joins the matching
    // corners.
    n.AddComponent<RectTransform>().Place(anchor, position, size);
    return n;
}

Node& Stretch(Node& parent, std::string name, const Insets& margins) {
    Node& n = parent.CreateChild(std::move(name));
    n.AddComponent<RectTransform>().SetMargins(margins);
    return n;
}

}  // namespace engine::ui
