// Globals: the process-wide named values shared by every subsystem of the game. They last for
// the whole run. The game names them through declared names (core/globals_names.h); tests and
// names built at run time use plain text.
//
// Reading a name that nothing has written gives the number 0. In strict mode (tests and debug
// builds) such a read throws UnsetGlobal with the name in its message instead, so a misspelt or
// forgotten global shows at once; the few places that mean to read a global before it is written
// say so with getOrZero / numOrZero.
#pragma once
#include "engine/value.h"
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kv {

// The one declared name of a shared global. Made only where the names are declared, so game code
// cannot spell a global's name on the spot.
class GlobalName {
  public:
    explicit constexpr GlobalName(std::string_view text) : text_(text) {}
    constexpr std::string_view text() const { return text_; }

  private:
    std::string_view text_;
};

// A strict read of a global that nothing has written.
class UnsetGlobal : public std::logic_error {
  public:
    explicit UnsetGlobal(std::string_view name);
};

class Globals {
  public:
    // Strict mode: a read of an unwritten global throws UnsetGlobal. Off unless switched on.
    void setStrict(bool on) { strict_ = on; }
    bool strict() const { return strict_; }

    // The slot of a global, for writing; creates it (0) on first use. References stay valid for
    // the whole run.
    Value& operator[](GlobalName name) { return slotOf(name.text()); }
    Value& operator[](const std::string& name) { return slotOf(name); }

    // Reads: checked in strict mode.
    const Value& get(GlobalName name) const { return read(name.text()); }
    const Value& get(const std::string& name) const { return read(name); }
    double num(GlobalName name) const { return get(name).num(); }
    double num(const std::string& name) const { return get(name).num(); }
    std::string str(GlobalName name) const { return get(name).str(); }
    std::string str(const std::string& name) const { return get(name).str(); }
    // A lasting reference for hot code that reads (and may write) the global later; the global
    // must have been written (checked like a read).
    Value& ref(GlobalName name);

    // Reads of a global that may not have been written yet, on purpose: 0 then, in every mode.
    const Value& getOrZero(GlobalName name) const;
    double numOrZero(GlobalName name) const { return getOrZero(name).num(); }

    bool has(GlobalName name) const { return values_.find(name.text()) != values_.end(); }
    bool has(const std::string& name) const { return values_.count(name) != 0; }
    const std::map<std::string, Value, std::less<>>& all() const { return values_; }
    void clear() { values_.clear(); }

  private:
    Value& slotOf(std::string_view name);
    const Value& read(std::string_view name) const;

    std::map<std::string, Value, std::less<>> values_;
    bool strict_ = false;
};

} // namespace kv
