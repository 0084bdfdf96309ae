// Globals: the process-wide named values shared by every subsystem of the game. They last for
// the whole run. A name that was never written reads as the number 0.
#pragma once
#include "engine/value.h"
#include <map>
#include <string>
#include <vector>

namespace kv {

class Globals {
  public:
    // The slot of a global; creates it (0) on first use. References stay valid for the whole run,
    // so hot code may keep one.
    Value& operator[](const std::string& name) { return values_[name]; }
    const Value& get(const std::string& name) const;
    double num(const std::string& name) const { return get(name).num(); }
    std::string str(const std::string& name) const { return get(name).str(); }
    bool has(const std::string& name) const { return values_.count(name) != 0; }
    const std::map<std::string, Value>& all() const { return values_; }
    void clear() { values_.clear(); }

  private:
    std::map<std::string, Value> values_;
};

} // namespace kv
