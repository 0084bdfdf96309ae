// The timeline table.
#include "engine/timeline.h"
#include <algorithm>

namespace kv {

// Moments are kept ascending and each once. A second add under a name replaces its moments.
TimelineId TimelineTable::add(std::string name, std::vector<int> moments) {
    std::sort(moments.begin(), moments.end());
    moments.erase(std::unique(moments.begin(), moments.end()), moments.end());
    const TimelineId existing = find(name);
    if (existing >= 0) {
        timelines_[static_cast<std::size_t>(existing)].moments = std::move(moments);
        return existing;
    }
    timelines_.push_back(Timeline{std::move(name), std::move(moments)});
    return static_cast<TimelineId>(timelines_.size() - 1);
}

TimelineId TimelineTable::find(const std::string& name) const {
    for (std::size_t i = 0; i < timelines_.size(); ++i)
        if (timelines_[i].name == name) return static_cast<TimelineId>(i);
    return -1;
}

const Timeline* TimelineTable::get(TimelineId id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= timelines_.size()) return nullptr;
    return &timelines_[static_cast<std::size_t>(id)];
}

} // namespace kv
