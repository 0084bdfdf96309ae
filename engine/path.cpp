// Paths and the numbered path table.
#include "engine/path.h"
#include "engine/geometry.h"
#include <algorithm>
#include <stdexcept>

namespace kv {

Path::Path(std::vector<PathPoint> points, bool closed) : points_(std::move(points)), closed_(closed) {
    cumulative_.reserve(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) length_ += pointDistance(points_[i - 1].x, points_[i - 1].y, points_[i].x, points_[i].y);
        cumulative_.push_back(length_);
    }
    if (closed_ && points_.size() > 1)
        length_ += pointDistance(points_.back().x, points_.back().y, points_.front().x, points_.front().y);
}

// Position 0 is the first point, 1 the last one (or, closed, the first one again); outside 0..1
// it is held at the ends.
PathPoint Path::at(double position) const {
    if (points_.empty()) return PathPoint{};
    if (points_.size() == 1 || !(length_ > 0)) return points_.front();
    const double along = std::clamp(position, 0.0, 1.0) * length_;
    // The segment that holds `along`: from point i to point i + 1 (or back to the first one).
    const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), along);
    const std::size_t i = static_cast<std::size_t>(it - cumulative_.begin()) - 1;
    const bool wraps = i + 1 >= points_.size();
    if (wraps && !closed_) return points_.back();
    const PathPoint& a = points_[i];
    const PathPoint& b = wraps ? points_.front() : points_[i + 1];
    const double segment = (wraps ? length_ : cumulative_[i + 1]) - cumulative_[i];
    const double t = segment > 0 ? (along - cumulative_[i]) / segment : 0;
    return PathPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

void PathTable::set(int number, Path path) {
    if (number < 0)
        throw std::invalid_argument("path number must not be negative: " + std::to_string(number));
    const std::size_t i = static_cast<std::size_t>(number);
    if (i >= paths_.size()) {
        paths_.resize(i + 1);
        used_.resize(i + 1, false);
    }
    paths_[i] = std::move(path);
    used_[i] = true;
}

const Path* PathTable::find(PathId id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= paths_.size() || !used_[static_cast<std::size_t>(id)])
        return nullptr;
    return &paths_[static_cast<std::size_t>(id)];
}

std::vector<int> PathTable::numbers() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < used_.size(); ++i)
        if (used_[i]) out.push_back(static_cast<int>(i));
    return out;
}

} // namespace kv
