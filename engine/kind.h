// Kinds as values. Every object kind of the game is a Kind: a small id with a name and a factory.
// Kinds that behave exactly as another share one C++ class, built with a parameter set, and stay
// distinct Kind values (so a global can hold "the card of level As_7" and create it later).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace kv {

class Instance;

// A kind's class, recorded when the kind is added: a function that throws a null pointer of it.
using ClassRaiser = void (*)();
template <class T> ClassRaiser raiserOf() {
    return [] { throw static_cast<T*>(nullptr); };
}

// A C++ class as a value: its type and a test of whether a kind's class is it or derived from it.
// The test catches the kind's raised pointer as a pointer to this class, which a handler does
// exactly for the class itself and its public, unambiguous bases (where dynamic_cast succeeds), so
// no instance of the kind is ever built to answer it.
struct ClassTest {
    std::type_index type;
    bool (*test)(ClassRaiser raise);
};
template <class T> ClassTest classOf() {
    return ClassTest{std::type_index(typeid(T)), [](ClassRaiser raise) {
                         try {
                             raise();
                         } catch (const T*) {
                             return true;
                         } catch (...) {
                         }
                         return false;
                     }};
}

struct Kind {
    std::uint16_t id = 0xFFFF;
    bool valid() const { return id != 0xFFFF; }
    bool operator==(const Kind& o) const { return id == o.id; }
    bool operator!=(const Kind& o) const { return id != o.id; }
};

class KindTable {
  public:
    using Factory = std::function<std::unique_ptr<Instance>()>;

    // Registers a kind built by `T(args...)`. The first kind registered for a class is its
    // default kind (`of<T>()`).
    template <class T, class... Args> Kind add(const std::string& name, Args... args) {
        return addFactory(name, typeid(T), raiserOf<T>(),
                          [=] { return std::unique_ptr<Instance>(new T(args...)); });
    }

    Kind find(std::string_view name) const;   // invalid Kind when there is none
    Kind byName(std::string_view name) const; // throws std::out_of_range naming the kind
    const std::string& name(Kind k) const;
    std::unique_ptr<Instance> make(Kind k) const;
    std::size_t size() const { return entries_.size(); }
    Kind at(std::size_t i) const { return Kind{static_cast<std::uint16_t>(i)}; }

    template <class T> Kind of() const { return defaultOf(typeid(T)); }
    // Whether instances of kind k are a T (its class or a class derived from it).
    template <class T> bool isA(Kind k) const {
        const std::vector<std::uint8_t>& m = matchTable(classOf<T>());
        return k.id < m.size() && m[k.id];
    }
    // The kinds of a class: a match table over every kind, indexed by kind id (1: instances are
    // of it), and the ids of the matching kinds in registration order.
    struct ClassKinds {
        std::vector<std::uint8_t> match;
        std::vector<std::uint16_t> kinds;
    };
    const ClassKinds& kindsOf(const ClassTest& c) const;
    const std::vector<std::uint8_t>& matchTable(const ClassTest& c) const { return kindsOf(c).match; }

  private:
    struct Entry {
        std::string name;
        std::type_index type;
        ClassRaiser raise;
        Factory factory;
        std::uint16_t firstOfClass; // the first kind of the same class (answers its class tests)
    };
    Kind addFactory(const std::string& name, std::type_index type, ClassRaiser raise, Factory f);
    Kind defaultOf(std::type_index t) const;

    std::vector<Entry> entries_;
    std::unordered_map<std::string, Kind> byName_;
    std::unordered_map<std::type_index, Kind> defaults_;
    mutable std::unordered_map<std::type_index, ClassKinds> classCache_;
};

} // namespace kv
