// A battle's defenders for benchmarks and screenshots: units of the four kinds at the three levels,
// deployed along a path on both sides of it with their ground marks, and kept firing (their energy
// topped up).
//
//     std::vector<Unit*> army = test::deployArmy(world, 32, 10); // 40 units along path 32
//     test::keepArmyFiring(world);                               // every frame
#pragma once
#include "battle/units.h"
#include "engine/geometry.h"
#include "engine/world.h"
#include <vector>

namespace kv::test {

// What the upgrades leave on a unit of that level (its look, damage and range).
inline void setUnitLevel(Unit& u, int level) {
    u.seviye = level;
    if (level == 2) u.guc = u.guc_2, u.menzil = u.menzil_2, u.sprite_index = u.Spr_2;
    if (level == 3) u.guc = u.guc_3, u.menzil = u.menzil_3, u.sprite_index = u.Spr_3;
}

// `perKind` units of each kind, deployed evenly along the path (from `from` to `to` of its length),
// `side` px off it on alternate sides, levels 1, 2, 3 in turn.
inline std::vector<Unit*> deployArmy(World& world, PathId pathId, int perKind, double side = 75,
                                     double from = 0.1, double to = 0.9) {
    static const char* const kKinds[] = {"Obj_Birim_Tank", "Obj_Birim_Buz", "Obj_Birim_Uzun",
                                         "Obj_Birim_Nukleer"};
    std::vector<Unit*> army;
    const Path* path = world.paths().find(pathId);
    if (!path) return army;
    const int count = 4 * perKind;
    for (int i = 0; i < count; ++i) {
        const double at = from + (to - from) * i / (count - 1 > 0 ? count - 1 : 1);
        const PathPoint p = path->at(at), ahead = path->at(at + 0.002 > 1 ? 1 : at + 0.002);
        const double across = pointDirection(p.x, p.y, ahead.x, ahead.y) + (i % 2 ? 90 : -90);
        auto* u = world.create<Unit>(world.kinds().byName(kKinds[i % 4]), p.x + lengthdirX(side, across),
                                     p.y + lengthdirY(side, across));
        setUnitLevel(*u, 1 + (i / 4) % 3);
        if (auto* mark = world.create<Obj_Deformite>(u->x, u->y)) mark->birim = u->ref(); // as deployed
        army.push_back(u);
    }
    return army;
}

// Keeps every unit above a wreck's energy.
inline void keepArmyFiring(World& world) {
    world.each<Unit>([](Unit& u) {
        if (u.enerji < 10) u.enerji = 100;
    });
}

} // namespace kv::test
