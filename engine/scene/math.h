/*
 * Plain value types for 2D placement, with the arithmetic inline. Affine2D does the main work:
 * FromTRS turns a position, angle and scale into one map, operator* chains the maps of nested
 * frames, and Inverse leads from the outer frame back to the inner one. Where equality is defined
 * it compares floats exactly, so a difference by rounding counts as a change.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3, Vec3) = default;
    Vec2 xy() const { return {x, y}; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
};

/// Axis-aligned rectangle: (x, y) is the lower-left corner, y grows upwards.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + w, y + h}; }
    // Edges count as inside, so a point on a border shared by two rectangles lies in both.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    friend bool operator==(Rect, Rect) = default;
};

/// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty). Keeps shear, which a board
/// stretched per axis and then turned needs.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine2D Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Positive angles turn counter-clockwise with y up: 90 gives about {0, 1, -1, 0}, which takes
    // (1, 0) to (0, 1).
    static Affine2D RotateDegrees(float degrees) {
        const float r = degrees * 3.14159265358979323846f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    static Affine2D FromTRS(Vec2 position, float degrees, Vec2 scale) {
        // Translate * Rotate * Scale written out; most nodes are not turned, so skip the sine.
        if (degrees == 0) return {scale.x, 0, 0, scale.y, position.x, position.y};
        // Scale acts before the turn, so it multiplies whole columns: a and b by scale.x, c and d
        // by scale.y.
        const Affine2D r = RotateDegrees(degrees);
        return {r.a * scale.x, r.b * scale.x, r.c * scale.y, r.d * scale.y, position.x, position.y};
    }

    // The right operand acts first, so a parent's map goes on the left. Translate(10, 0) *
    // Scale(2, 2) takes (1, 1) to (12, 2); swapped, it would give (22, 2).
    friend Affine2D operator*(const Affine2D& m, const Affine2D& n) {
        return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b, m.a * n.c + m.c * n.d,
                m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty: a direction or distance turns and stretches but does not shift.
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    Affine2D Inverse() const {
        const float det = Determinant();
        // A map flattened to no area cannot be undone; the all-zero result sends each point to (0,
        // 0) instead of dividing by zero.
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    /// Bounding box of a local rectangle after the map.
    Rect TransformRect(const Rect& r) const {
        // After a turn any corner may be the outermost, so all four are mapped. A unit square at
        // the origin turned by 45 degrees gives x of about -0.707 and a width of about 1.414.
        const Vec2 p[4] = {Apply({r.x, r.y}), Apply({r.x + r.w, r.y}), Apply({r.x, r.y + r.h}),
                           Apply({r.x + r.w, r.y + r.h})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const auto& q : p) {
            x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace engine
