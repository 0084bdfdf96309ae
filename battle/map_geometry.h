// Geometry of the battle maps: the enemies' route made from an axis-aligned polyline by rounding its
// corners, and the road network laid along the polylines of a room (merged straight runs and the
// squares at bends, ends and joins).
#pragma once
#include "battle/map_data.h"
#include <vector>

namespace kv::maps {

constexpr double kRoadWidth = 120;
constexpr double kCornerRadius = 60;

// The polyline with every corner replaced by a circular arc of the given radius (less where a
// segment is too short for it), as points `arcStep` degrees apart at most.
Polyline roundedPolyline(const Polyline& points, double radius = kCornerRadius, double arcStep = 7.5);
// The polyline moved sideways by `offset` (to the left of the direction of travel for a positive
// one) and rounded so that its arcs share their centres with the rounded centre line's.
Polyline offsetRounded(const Polyline& points, double offset, double radius = kCornerRadius,
                       double arcStep = 7.5);
// Points along a polyline every `spacing` pixels, the first and the last included.
Polyline samples(const Polyline& points, double spacing);
double polylineLength(const Polyline& points);

// A straight run of road: horizontal (y fixed, x1..x2) or vertical (x fixed, y1..y2), centre line.
struct RoadRun {
    bool vertical = false;
    double at = 0; // y of a horizontal run, x of a vertical one
    double from = 0, to = 0;
};

struct RoadNetwork {
    std::vector<RoadRun> runs;      // overlapping runs of several paths merged into one
    std::vector<PathPoint> squares; // every point of every polyline, once
};

RoadNetwork layRoads(const std::vector<Polyline>& polylines);

// Distance from a point to the centre line of a run.
double distanceToRun(const RoadRun& run, double x, double y);

} // namespace kv::maps
