// Rounded routes and the road network of a battle room.
#include "battle/map_geometry.h"
#include "engine/geometry.h"
#include <algorithm>
#include <cmath>
#include <map>

namespace kv::maps {

namespace {

struct Vec {
    double x, y;
};

// Two points in the same place give the zero vector instead of a division by zero; roundCorners
// then sees a zero cross product and treats the point as no corner.
Vec unit(const PathPoint& a, const PathPoint& b) {
    const double d = pointDistance(a.x, a.y, b.x, b.y);
    return d > 0 ? Vec{(b.x - a.x) / d, (b.y - a.y) / d} : Vec{0, 0};
}

// The arc that replaces corner b of a -> b -> c: from b - r * in to b + r * out around the centre
// b - r * in + r * out.
void appendArc(Polyline& out, const PathPoint& b, Vec in, Vec out_, double r, double arcStep) {
    // With b at 100,0, travel right then down and r = 60, the arc starts at 40,0, its centre is
    // 40,60 and it ends at 100,60. The arc meets both segments smoothly only if they are at right
    // angles, as checkPolyline ensures for paths from the file.
    const PathPoint start{b.x - in.x * r, b.y - in.y * r};
    const PathPoint centre{start.x + out_.x * r, start.y + out_.y * r};
    const double a0 = std::atan2(start.y - centre.y, start.x - centre.x);
    const double a1 = std::atan2(b.y + out_.y * r - centre.y, b.x + out_.x * r - centre.x);
    // The plain difference can go the long way round. Coming up and turning right, a0 is 180
    // degrees and a1 is -90, a sweep of -270; adding a full turn makes it the wanted 90.
    double sweep = a1 - a0;
    while (sweep > kPi) sweep -= 2 * kPi;
    while (sweep < -kPi) sweep += 2 * kPi;
    // At 7.5 degrees a right angle takes about 12 steps. The minimum of one keeps the division by
    // `steps` below valid when the sweep is zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / degToRad(arcStep))));
    for (int i = 0; i <= steps; ++i) {
        const double a = a0 + sweep * i / steps;
        out.push_back(PathPoint{centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
}

// Corner rounding with its own radius at every inner point (radii[i] for points[i]).
Polyline roundCorners(const Polyline& points, const std::vector<double>& radii, double arcStep) {
    // Without an inner point there is no corner. This also lets the code below call front() and
    // back() without meeting an empty list.
    if (points.size() < 3) return points;
    Polyline out{points.front()};
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const PathPoint& a = points[i - 1];
        const PathPoint& b = points[i];
        const PathPoint& c = points[i + 1];
        const Vec in = unit(a, b), out_ = unit(b, c);
        if (std::abs(in.x * out_.y - in.y * out_.x) < 1e-9) { // straight on: no corner
            out.push_back(b);
            continue;
        }
        // A segment between two corners gives each half of its length; an end segment all of it.
        const double before = pointDistance(a.x, a.y, b.x, b.y) / (i == 1 ? 1 : 2);
        const double after = pointDistance(b.x, b.y, c.x, c.y) / (i + 2 == points.size() ? 1 : 2);
        // Halving shared segments keeps neighbouring arcs from overlapping: two corners 80 px
        // apart get at most 40 px each, even with a radius of 60.
        const double r = std::min({radii[i], before, after});
        // A tiny radius leaves the corner sharp. So does a negative one, which offsetRounded can
        // produce when the offset is larger than the radius on the inner side of a bend.
        if (r <= 0.5)
            out.push_back(b);
        else
            appendArc(out, b, in, out_, r, arcStep);
    }
    out.push_back(points.back());
    return out;
}

// The left normal of a direction (screen y grows downwards).
Vec leftOf(Vec d) {
    // Travel to the right, 1,0, gives 0,-1, which points up on the screen.
    return Vec{d.y, -d.x};
}

} // namespace

// Every point gets the same radius; the entries of the two end points are not read.
Polyline roundedPolyline(const Polyline& points, double radius, double arcStep) {
    return roundCorners(points, std::vector<double>(points.size(), radius), arcStep);
}

Polyline offsetRounded(const Polyline& points, double offset, double radius, double arcStep) {
    if (points.size() < 2) return points;
    Polyline moved;
    std::vector<double> radii(points.size(), radius);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // An end point has only one segment, so that segment's direction serves as both the
        // incoming and the outgoing one, and the point simply moves sideways.
        const Vec in = i > 0 ? unit(points[i - 1], points[i]) : unit(points[0], points[1]);
        const Vec out = i + 1 < points.size() ? unit(points[i], points[i + 1]) : in;
        const Vec a = leftOf(in), b = leftOf(out);
        const bool turns = std::abs(in.x * out.y - in.y * out.x) > 1e-9;
        // At a right angle the sum of the two normals shifts the point by the full offset from
        // both segments. Going right then down through 100,0 with offset 24, the normals 0,-1 and
        // 1,0 move the corner to 124,-24.
        Vec n = turns ? Vec{a.x + b.x, a.y + b.y} : a;
        moved.push_back(PathPoint{points[i].x + n.x * offset, points[i].y + n.y * offset});
        if (turns) {
            const bool left = in.x * out.y - in.y * out.x < 0; // a left turn, y downwards
            // The inner side of a bend needs a smaller radius and the outer side a larger one. In
            // the example above, a right turn, 60 becomes 84 and the arc's centre is 124 - 84, -24
            // + 84 = 40,60, the same as for the centre line.
            radii[i] = left ? radius - offset : radius + offset;
        }
    }
    return roundCorners(moved, radii, arcStep);
}

double polylineLength(const Polyline& points) {
    double length = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += pointDistance(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    return length;
}

// The spacing is measured along the line and runs on round corners. It must be greater than zero,
// or the inner loop would not end.
Polyline samples(const Polyline& points, double spacing) {
    Polyline out;
    if (points.empty()) return out;
    out.push_back(points.front());
    double carried = 0; // distance walked since the last sample
    for (std::size_t i = 1; i < points.size(); ++i) {
        const PathPoint& a = points[i - 1];
        const PathPoint& b = points[i];
        const double len = pointDistance(a.x, a.y, b.x, b.y);
        // With spacing 50 and segments of 70 and 60, the first segment gives a sample at 50 and
        // carries 20 over, so the next sample lies 30 into the second. A segment of zero length
        // never enters the loop, so nothing is divided by a zero `len`.
        double along = spacing - carried;
        while (along <= len) {
            out.push_back(PathPoint{a.x + (b.x - a.x) * along / len, a.y + (b.y - a.y) * along / len});
            along += spacing;
        }
        carried = len - (along - spacing);
    }
    const PathPoint& last = points.back();
    // The last point is added unless a sample already landed on it, so the final gap may be
    // shorter than the spacing.
    if (out.back().x != last.x || out.back().y != last.y) out.push_back(last);
    return out;
}

RoadNetwork layRoads(const std::vector<Polyline>& polylines) {
    // Straight runs grouped by line, then merged where they overlap or touch.
    std::map<std::pair<bool, double>, std::vector<std::pair<double, double>>> lines;
    RoadNetwork net;
    for (const Polyline& p : polylines) {
        for (std::size_t i = 0; i < p.size(); ++i) {
            const PathPoint& q = p[i];
            // A bend or join shared by several paths is kept once; the exact comparison works
            // because path coordinates are whole numbers.
            if (std::none_of(net.squares.begin(), net.squares.end(),
                             [&](const PathPoint& s) { return s.x == q.x && s.y == q.y; }))
                net.squares.push_back(q);
            if (i == 0) continue;
            const PathPoint& a = p[i - 1];
            const bool vertical = a.x == q.x;
            // Ordering the ends drops the direction of travel, so two paths using one road in
            // opposite directions give the same span.
            const double from = vertical ? std::min(a.y, q.y) : std::min(a.x, q.x);
            const double to = vertical ? std::max(a.y, q.y) : std::max(a.x, q.x);
            lines[{vertical, vertical ? a.x : a.y}].push_back({from, to});
        }
    }
    for (auto& [key, spans] : lines) {
        // Sorting by start lets a single pass do the merging: a span can only extend the current
        // run or begin a new one.
        std::sort(spans.begin(), spans.end());
        RoadRun run{key.first, key.second, spans.front().first, spans.front().second};
        for (std::size_t i = 1; i < spans.size(); ++i) {
            // Spans that only touch are joined as well. 0..300, 200..500 and 500..600 become one
            // run 0..600, while 700..900 starts another. Details laid per run, such as dashes and
            // grit, thus appear once on a shared road.
            if (spans[i].first <= run.to) {
                run.to = std::max(run.to, spans[i].second);
            } else {
                net.runs.push_back(run);
                run.from = spans[i].first;
                run.to = spans[i].second;
            }
        }
        net.runs.push_back(run);
    }
    return net;
}

double distanceToRun(const RoadRun& run, double x, double y) {
    const double along = run.vertical ? y : x;
    const double across = run.vertical ? x : y;
    // Zero beside the run, otherwise the distance past its nearer end. For a horizontal run at y =
    // 0 from 0 to 100, the point 130,40 is 30 past the end and 40 across, so 50 away.
    const double d = along < run.from ? run.from - along : (along > run.to ? along - run.to : 0);
    return std::hypot(d, across - run.at);
}

} // namespace kv::maps
