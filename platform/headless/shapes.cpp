// Soft shapes: each is a coverage function on the square [-1, 1] x [-1, 1], sampled 4 x 4 times
// per pixel so the edges come out smooth.
#include "platform/headless/shapes.h"
#include <algorithm>
#include <cmath>

namespace kv::headless {

namespace {

// Builds an alpha mask for a shape, one byte per pixel, row by row. shapeAlpha() averages 16
// samples of coverage() for each pixel, and coverage() picks a formula by shape, mostly from the
// distance to the centre or to an axis. The helpers supply soft edges, ragged outlines, star
// points and round puffs. Nothing is kept between calls and the wobble seeds are fixed, so a shape
// gives the same mask each time.
constexpr double kPi = 3.14159265358979323846;

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// 1 inside `inner`, 0 beyond `outer`, smooth in between.
double softInside(double v, double inner, double outer) {
    // inner must be below outer, or the division fails. For 0.86 and 0.98, a v of 0.92 gives t 0.5
    // and a result of 0.5.
    const double t = clamp01((outer - v) / (outer - inner));
    return t * t * (3 - 2 * t);
}

// A repeatable wobble around a circle (the ragged edge of explosions and smoke).
double wobble(double angle, int seed) {
    // The weights add up to 1, which bounds the result to -1..1, and whole multiples of the angle
    // let the outline close after a full turn.
    return 0.5 * std::sin(3 * angle + seed) + 0.3 * std::sin(7 * angle + 2.0 * seed) +
           0.2 * std::sin(13 * angle + 3.0 * seed);
}

double star(double x, double y, int points, double outer, double inner) {
    const double r = std::hypot(x, y);
    // Rows grow downward, so y is negated; taking off a quarter turn puts one point at the top.
    double a = std::atan2(-y, x) - kPi / 2;
    const double sector = 2 * kPi / points;
    // The second fmod brings negative angles into range. For Star, the edge is 0.98 at a = 0, 0.7
    // at 0.25 and 0.42 in the notch at 0.5.
    a = std::fmod(std::fmod(a, sector) + sector, sector) / sector; // 0..1 across one point
    const double edge = inner + (outer - inner) * std::abs(1 - 2 * a);
    return r <= edge ? 1.0 : 0.0;
}

double blob(double x, double y, double cx, double cy, double radius) {
    const double d = std::hypot(x - cx, y - cy) / radius;
    // Reaches 0 with no slope at the radius, so summed blobs merge without a visible rim.
    return d >= 1 ? 0 : (1 - d * d) * (1 - d * d);
}

double coverage(Shape shape, double x, double y) {
    const double r = std::hypot(x, y);
    const double a = std::atan2(y, x);
    switch (shape) {
    case Shape::Pixel:
        return 1;
    case Shape::Disk:
        return softInside(r, 0.86, 0.98);
    case Shape::Square:
        return softInside(std::max(std::abs(x), std::abs(y)), 0.88, 0.98);
    case Shape::Line:
        return softInside(std::abs(y), 0.08, 0.16) * softInside(std::abs(x), 0.9, 0.99);
    case Shape::Star:
        return star(x, y, 5, 0.98, 0.42);
    case Shape::Circle:
        // Distance from a circle of radius 0.88 makes a band, full within 0.05 of it and gone at
        // 0.1.
        return softInside(std::abs(r - 0.88), 0.05, 0.1);
    case Shape::Ring:
        return softInside(std::abs(r - 0.74), 0.14, 0.22);
    case Shape::Sphere:
        return std::sqrt(clamp01(1 - r * r));
    case Shape::Flare: {
        // In the corners r exceeds 1; without the clamp a negative base with a fractional power
        // would give NaN.
        const double glow = std::pow(clamp01(1 - r), 2.5);
        const double rays = (std::exp(-std::abs(y) * 30) + std::exp(-std::abs(x) * 30)) * clamp01(1 - r);
        return clamp01(glow + 0.8 * rays);
    }
    case Shape::Spark: {
        const double rays = std::exp(-std::abs(y) * 14) + std::exp(-std::abs(x) * 14);
        return clamp01(rays * std::pow(clamp01(1 - r), 1.5));
    }
    case Shape::Explosion: {
        // The edge stays between 0.62 and 0.94, inside the square.
        const double edge = 0.78 + 0.16 * wobble(a, 1);
        return softInside(r, edge - 0.12, edge) * (0.55 + 0.45 * clamp01(1 - r / edge));
    }
    case Shape::Cloud: {
        const double sum = blob(x, y, -0.35, 0.15, 0.6) + blob(x, y, 0.3, 0.2, 0.62) +
                           blob(x, y, 0.0, -0.2, 0.7) + blob(x, y, 0.45, -0.25, 0.45) +
                           blob(x, y, -0.5, -0.2, 0.42);
        return clamp01(sum) * 0.85;
    }
    case Shape::Smoke: {
        const double edge = 0.85 + 0.12 * wobble(a, 4);
        return std::pow(clamp01(1 - r / edge), 1.6) * 0.75;
    }
    case Shape::Snow: {
        double arms = 0;
        for (int i = 0; i < 3; ++i) {
            // Three lines through the centre, 60 degrees apart, make six arms.
            const double t = i * kPi / 3;
            const double across = std::abs(-x * std::sin(t) + y * std::cos(t));
            arms = std::max(arms, softInside(across, 0.05, 0.11));
        }
        return std::max(softInside(r, 0.2, 0.3), arms * softInside(r, 0.82, 0.95));
    }
    }
    return 0;
}

} // namespace

int shapeSize(Shape shape) {
    return shape == Shape::Pixel ? 2 : 64;
}

std::vector<std::uint8_t> shapeAlpha(Shape shape) {
    const int n = shapeSize(shape);
    constexpr int kSamples = 4;
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(n * n));
    for (int py = 0; py < n; ++py)
        for (int px = 0; px < n; ++px) {
            double sum = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of their cells: for n = 64 the first x is about
                    // -0.996.
                    const double x = ((px + (sx + 0.5) / kSamples) / n) * 2 - 1;
                    const double y = ((py + (sy + 0.5) / kSamples) / n) * 2 - 1;
                    sum += clamp01(coverage(shape, x, y));
                }
            // Sixteen full samples give 255; eight give 127.5, rounded to 128.
            alpha[static_cast<std::size_t>(py * n + px)] =
                static_cast<std::uint8_t>(std::lround(255 * sum / (kSamples * kSamples)));
        }
    return alpha;
}

} // namespace kv::headless
