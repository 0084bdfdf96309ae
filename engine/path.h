// Paths: numbered routes of points in room coordinates. An instance follows one at a path speed
// in pixels per frame; at the end it stops (the only end action the game uses) or restarts.
#pragma once
#include <string>
#include <vector>

namespace kv {

struct PathPoint {
    double x = 0, y = 0;
};

class Path {
  public:
    Path() = default;
    explicit Path(std::vector<PathPoint> points, bool closed = false);
    const std::vector<PathPoint>& points() const { return points_; }
    double length() const { return length_; }
    bool closed() const { return closed_; }
    // The point at a fraction (0..1) of the length.
    PathPoint at(double position) const;

  private:
    std::vector<PathPoint> points_;
    std::vector<double> cumulative_; // length up to each point
    double length_ = 0;
    bool closed_ = false;
};

using PathId = int; // -1: none
enum class PathEnd { Stop, Restart, Continue };

class PathTable {
  public:
    // Registers or replaces the path of a number.
    void set(int number, Path path);
    const Path* find(PathId id) const;
    bool has(PathId id) const { return find(id) != nullptr; }
    std::vector<int> numbers() const;

  private:
    std::vector<Path> paths_;
    std::vector<bool> used_;
};

} // namespace kv
