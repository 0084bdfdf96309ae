// The room table: room definitions by number.
#include "engine/room.h"
#include <stdexcept>

namespace kv {

RoomDef& RoomTable::add(RoomDef room) {
    const RoomDef* same = find(room.number);
    if (!same && !room.name.empty()) same = findByName(room.name);
    if (same)
        throw std::logic_error("room registered twice: " + std::to_string(room.number) + " " + room.name +
                               " (the table has " + std::to_string(same->number) + " " + same->name + ")");
    const int number = room.number;
    return rooms_.emplace(number, std::move(room)).first->second;
}

const RoomDef* RoomTable::find(int number) const {
    auto it = rooms_.find(number);
    return it == rooms_.end() ? nullptr : &it->second;
}

const RoomDef* RoomTable::findByName(const std::string& name) const {
    for (const auto& entry : rooms_)
        if (entry.second.name == name) return &entry.second;
    return nullptr;
}

RoomDef* RoomTable::edit(int number) {
    auto it = rooms_.find(number);
    return it == rooms_.end() ? nullptr : &it->second;
}

std::vector<int> RoomTable::numbers() const {
    std::vector<int> out;
    out.reserve(rooms_.size());
    for (const auto& entry : rooms_) out.push_back(entry.first);
    return out;
}

} // namespace kv
