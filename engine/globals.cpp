// Globals: slots, checked reads and the reads that accept a global nothing has written.
#include "engine/globals.h"

namespace kv {

namespace {

const Value& zero() {
    // One shared constant, so that a read of an unwritten name can return a reference without
    // adding a slot; has() stays false for that name.
    static const Value value;
    return value;
}

} // namespace

UnsetGlobal::UnsetGlobal(std::string_view name)
    : std::logic_error("global `" + std::string(name) + "` read before anything wrote it") {}

Value& Globals::slotOf(std::string_view name) {
    auto it = values_.find(name);
    if (it != values_.end()) return it->second;
    // Map nodes do not move, so references handed out earlier survive this insertion.
    return values_.emplace(std::string(name), Value()).first->second;
}

const Value& Globals::read(std::string_view name) const {
    auto it = values_.find(name);
    if (it != values_.end()) return it->second;
    if (strict_) throw UnsetGlobal(name);
    return zero();
}

Value& Globals::ref(GlobalName name) {
    // Outside strict mode an unwritten global gets its slot here, and has() is true for it from
    // then on.
    if (strict_ && !has(name)) throw UnsetGlobal(name.text());
    return slotOf(name.text());
}

const Value& Globals::getOrZero(GlobalName name) const {
    auto it = values_.find(name.text());
    return it == values_.end() ? zero() : it->second;
}

} // namespace kv
