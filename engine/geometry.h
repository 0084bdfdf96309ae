// Collision shapes in room space: a turned rectangle or an ellipse becomes a convex polygon; the
// tests are separating-axis tests. Boxes are the axis-aligned bounds used for distance queries.
#pragma once
#include <cmath>

namespace kv {

constexpr double kPi = 3.14159265358979323846;
inline double degToRad(double d) {
    return d * kPi / 180.0;
}
// Direction from one point to another in degrees: 0 east, 90 up (screen y grows downwards).
double pointDirection(double x1, double y1, double x2, double y2);
double pointDistance(double x1, double y1, double x2, double y2);
inline double lengthdirX(double len, double dir) {
    return len * std::cos(degToRad(dir));
}
inline double lengthdirY(double len, double dir) {
    return -len * std::sin(degToRad(dir));
}

struct Box {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool contains(double x, double y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
    bool overlaps(const Box& o) const { return x1 <= o.x2 && o.x1 <= x2 && y1 <= o.y2 && o.y1 <= y2; }
};
// Gap between two boxes: 0 when they touch or overlap.
double boxGap(const Box& a, const Box& b);

struct Polygon {
    static constexpr int kMax = 16;
    double px[kMax] = {};
    double py[kMax] = {};
    int n = 0;
    Box bounds() const;
    bool contains(double x, double y) const;
};
bool overlaps(const Polygon& a, const Polygon& b);

// A rectangle (x1..x2, y1..y2 relative to the origin) turned by `angle` degrees and scaled, placed at (x, y).
Polygon turnedRect(double x, double y, double x1, double y1, double x2, double y2, double xscale,
                   double yscale, double angle);
// An ellipse inside the same kind of box.
Polygon turnedEllipse(double x, double y, double x1, double y1, double x2, double y2, double xscale,
                      double yscale, double angle);
Polygon boxPolygon(const Box& b);

} // namespace kv
