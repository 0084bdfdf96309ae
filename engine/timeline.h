// Timelines: named lists of moments (frame numbers). An instance runs one at a speed; each moment
// that its position passes calls the instance's timeline handler with the timeline and moment.
#pragma once
#include <string>
#include <vector>

namespace kv {

using TimelineId = int; // -1: none

struct Timeline {
    std::string name;
    std::vector<int> moments; // ascending frame numbers
};

class TimelineTable {
  public:
    TimelineId add(std::string name, std::vector<int> moments);
    TimelineId find(const std::string& name) const;
    const Timeline* get(TimelineId id) const;

  private:
    std::vector<Timeline> timelines_;
};

} // namespace kv
