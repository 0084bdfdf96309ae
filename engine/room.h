// Rooms: the screens of the game. A room has a size, a speed, a view, two background layers,
// placed instances (created in placement order when the room starts) and creation code that runs
// after them. Rooms are addressed by number.
#pragma once
#include "engine/color.h"
#include "engine/kind.h"
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kv {

class World;

struct Background {
    std::string sprite; // sprite name; "" for none
    bool visible = false;
    bool stretch = true; // stretched over the room; otherwise drawn at (x, y)
    double x = 0, y = 0;
};

struct Placement {
    Kind kind;
    double x = 0, y = 0;
    double xscale = 1, yscale = 1, angle = 0;
};

struct RoomDef {
    int number = -1;
    std::string name;
    int width = 1920, height = 1080;
    int speed = 60;
    Color color = colors::black;
    Background backgrounds[2];
    double viewWidth = 1920, viewHeight = 1080;
    std::vector<Placement> placed;
    std::function<void(World&)> creationCode;
};

class RoomTable {
  public:
    // Adds a room; one whose number or (non-empty) name the table already has is refused with
    // std::logic_error naming it. edit() changes a room that is there.
    RoomDef& add(RoomDef room);
    const RoomDef* find(int number) const;
    const RoomDef* findByName(const std::string& name) const;
    RoomDef* edit(int number);
    std::vector<int> numbers() const;

  private:
    std::map<int, RoomDef> rooms_;
};

} // namespace kv
