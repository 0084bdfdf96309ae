// Globals: reads of names that were never written.
#include "engine/globals.h"

namespace kv {

const Value& Globals::get(const std::string& name) const {
    static const Value zero;
    auto it = values_.find(name);
    return it == values_.end() ? zero : it->second;
}

} // namespace kv
