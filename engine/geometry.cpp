// Geometry of collisions: directions and distances, box gaps, convex polygons made from turned
// rectangles and ellipses, and the separating-axis overlap test.
#include "engine/geometry.h"
#include <algorithm>

namespace kv {

namespace {

// Places a point given relative to the origin: scaled, then turned counter-clockwise on screen
// (y grows downwards, so a positive angle turns east towards up), then moved to (x, y).
struct Placer {
    double x, y, xscale, yscale, c, s;
    Placer(double x_, double y_, double xs, double ys, double angle)
        : x(x_), y(y_), xscale(xs), yscale(ys), c(std::cos(degToRad(angle))), s(std::sin(degToRad(angle))) {}
    void add(Polygon& p, double lx, double ly) const {
        const double px = lx * xscale, py = ly * yscale;
        p.px[p.n] = x + px * c + py * s;
        p.py[p.n] = y - px * s + py * c;
        ++p.n;
    }
};

// Projects a polygon on an axis.
void project(const Polygon& p, double ax, double ay, double& lo, double& hi) {
    lo = hi = p.px[0] * ax + p.py[0] * ay;
    for (int i = 1; i < p.n; ++i) {
        const double d = p.px[i] * ax + p.py[i] * ay;
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

// Whether an edge normal of `a` separates the two.
bool separatedByEdgesOf(const Polygon& a, const Polygon& b) {
    for (int i = 0; i < a.n; ++i) {
        const int j = (i + 1) % a.n;
        const double ax = a.py[j] - a.py[i], ay = a.px[i] - a.px[j];
        if (ax == 0 && ay == 0) continue;
        double loA, hiA, loB, hiB;
        project(a, ax, ay, loA, hiA);
        project(b, ax, ay, loB, hiB);
        if (hiA < loB || hiB < loA) return true;
    }
    return false;
}

} // namespace

double pointDirection(double x1, double y1, double x2, double y2) {
    if (x1 == x2 && y1 == y2) return 0;
    double d = std::atan2(y1 - y2, x2 - x1) * 180.0 / kPi;
    if (d < 0) d += 360;
    return d >= 360 ? 0 : d;
}

double pointDistance(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

double boxGap(const Box& a, const Box& b) {
    const double dx = std::max(0.0, std::max(a.x1 - b.x2, b.x1 - a.x2));
    const double dy = std::max(0.0, std::max(a.y1 - b.y2, b.y1 - a.y2));
    return std::sqrt(dx * dx + dy * dy);
}

Box Polygon::bounds() const {
    if (n <= 0) return Box{};
    Box b{px[0], py[0], px[0], py[0]};
    for (int i = 1; i < n; ++i) {
        b.x1 = std::min(b.x1, px[i]);
        b.x2 = std::max(b.x2, px[i]);
        b.y1 = std::min(b.y1, py[i]);
        b.y2 = std::max(b.y2, py[i]);
    }
    return b;
}

// Inside or on the border: the point is on the same side of every edge (either winding).
bool Polygon::contains(double x, double y) const {
    if (n <= 0 || !bounds().contains(x, y)) return false;
    bool anyLeft = false, anyRight = false;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const double cross = (px[j] - px[i]) * (y - py[i]) - (py[j] - py[i]) * (x - px[i]);
        anyLeft = anyLeft || cross > 0;
        anyRight = anyRight || cross < 0;
    }
    return !(anyLeft && anyRight);
}

// Touching counts as overlapping, as for boxes.
bool overlaps(const Polygon& a, const Polygon& b) {
    if (a.n <= 0 || b.n <= 0) return false;
    if (!a.bounds().overlaps(b.bounds())) return false;
    return !separatedByEdgesOf(a, b) && !separatedByEdgesOf(b, a);
}

Polygon turnedRect(double x, double y, double x1, double y1, double x2, double y2, double xscale,
                   double yscale, double angle) {
    const Placer place(x, y, xscale, yscale, angle);
    Polygon p;
    place.add(p, x1, y1);
    place.add(p, x2, y1);
    place.add(p, x2, y2);
    place.add(p, x1, y2);
    return p;
}

Polygon turnedEllipse(double x, double y, double x1, double y1, double x2, double y2, double xscale,
                      double yscale, double angle) {
    const Placer place(x, y, xscale, yscale, angle);
    const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, rx = (x2 - x1) / 2, ry = (y2 - y1) / 2;
    Polygon p;
    for (int i = 0; i < Polygon::kMax; ++i) {
        const double t = 2 * kPi * i / Polygon::kMax;
        place.add(p, cx + rx * std::cos(t), cy + ry * std::sin(t));
    }
    return p;
}

Polygon boxPolygon(const Box& b) {
    Polygon p;
    p.n = 4;
    p.px[0] = b.x1, p.py[0] = b.y1;
    p.px[1] = b.x2, p.py[1] = b.y1;
    p.px[2] = b.x2, p.py[2] = b.y2;
    p.px[3] = b.x1, p.py[3] = b.y2;
    return p;
}

} // namespace kv
