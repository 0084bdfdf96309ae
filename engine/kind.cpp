// KindTable: registration of object kinds, lookup by name, the default kind of a class, and the
// per-class tables of kinds that the world's queries use to find the instances of a class.
#include "engine/kind.h"
#include "engine/instance.h"
#include <stdexcept>
#if __has_include(<cxxabi.h>)
#include <cstdlib>
#include <cxxabi.h>
#endif

namespace kv {

namespace {

std::string readableClassName(std::type_index t) {
#if __has_include(<cxxabi.h>)
    int status = 0;
    char* name = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    if (status == 0 && name) {
        std::string s(name);
        std::free(name);
        return s;
    }
    std::free(name);
#endif
    return t.name();
}

} // namespace

Kind KindTable::addFactory(const std::string& name, std::type_index type, ClassRaiser raise, Factory f) {
    if (byName_.count(name)) throw std::logic_error("kind registered twice: " + name);
    if (entries_.size() >= 0xFFFF) throw std::logic_error("too many kinds, cannot add " + name);
    const Kind k{static_cast<std::uint16_t>(entries_.size())};
    const Kind first = defaults_.emplace(type, k).first->second; // keeps the first kind of the class
    entries_.push_back(Entry{name, type, raise, std::move(f), first.id});
    byName_.emplace(name, k);
    return k;
}

Kind KindTable::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? Kind{} : it->second;
}

Kind KindTable::byName(std::string_view name) const {
    const Kind k = find(name);
    if (!k.valid()) throw std::out_of_range("unknown kind: " + std::string(name));
    return k;
}

const std::string& KindTable::name(Kind k) const {
    if (k.id >= entries_.size()) throw std::out_of_range("invalid kind id " + std::to_string(k.id));
    return entries_[k.id].name;
}

std::unique_ptr<Instance> KindTable::make(Kind k) const {
    if (k.id >= entries_.size()) throw std::out_of_range("invalid kind id " + std::to_string(k.id));
    return entries_[k.id].factory();
}

Kind KindTable::defaultOf(std::type_index t) const {
    auto it = defaults_.find(t);
    if (it == defaults_.end()) throw std::logic_error("no kind registered for class " + readableClassName(t));
    return it->second;
}

// Built lazily, for the kinds added since the table of this class was last looked at. Kinds of
// one class share the answer of its first kind.
const KindTable::ClassKinds& KindTable::kindsOf(const ClassTest& c) const {
    ClassKinds& ck = classCache_[c.type];
    for (std::size_t i = ck.match.size(); i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        const bool is = e.firstOfClass < i ? ck.match[e.firstOfClass] != 0 : c.test(e.raise);
        ck.match.push_back(is ? 1 : 0);
        if (is) ck.kinds.push_back(static_cast<std::uint16_t>(i));
    }
    return ck;
}

} // namespace kv
