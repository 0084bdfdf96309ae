// The room table: room definitions by number.
#include "engine/room.h"

namespace kv {

RoomDef& RoomTable::add(RoomDef room) {
    RoomDef& slot = rooms_[room.number];
    slot = std::move(room);
    return slot;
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
