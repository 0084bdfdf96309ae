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

// A C++ class as a value: its type and a test of whether an instance is of it (or derived).
struct ClassTest {
    std::type_index type;
    bool (*test)(const Instance*);
};
template <class T> ClassTest classOf() {
    return ClassTest{std::type_index(typeid(T)),
                     [](const Instance* p) { return dynamic_cast<const T*>(p) != nullptr; }};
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
        Kind k = addFactory(name, typeid(T), [=] { return std::unique_ptr<Instance>(new T(args...)); });
        return k;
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
    // The match table of a class over every kind, indexed by kind id (1: instances are of it).
    const std::vector<std::uint8_t>& matchTable(const ClassTest& c) const;

  private:
    struct Entry {
        std::string name;
        std::type_index type;
        Factory factory;
    };
    Kind addFactory(const std::string& name, std::type_index type, Factory f);
    Kind defaultOf(std::type_index t) const;

    std::vector<Entry> entries_;
    std::unordered_map<std::string, Kind> byName_;
    std::unordered_map<std::type_index, Kind> defaults_;
    mutable std::unordered_map<std::type_index, std::vector<std::uint8_t>> matchCache_;
};

} // namespace kv
