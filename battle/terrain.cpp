// Terrain kinds of the battle maps: one class for the pieces, one for the trees, each kind a
// parameter set (its sprite and depth).
#include "battle/terrain.h"
#include "battle/obstacles.h"
#include "battle/register.h"
#include "core/game.h"

namespace kv {

// Holds the table of terrain kinds and registers a kind for each entry. registerTerrain derives
// the sprite name from the kind's name and hands it on with the depth and the drawn flag, or for a
// tree with its clearing price; a piece takes these over in create. The table is built at the
// first call and lives until the program ends, so pointers into it stay valid.
const std::vector<TerrainKindInfo>& terrainKinds() {
    using G = TerrainGroup;
    static const std::vector<TerrainKindInfo> kinds{
        {"Obj_g1_yol_yatay", G::Road, "g1"},
        {"Obj_g1_yol_dikey", G::Road, "g1"},
        {"Obj_g1_yol3", G::Road, "g1"},
        {"Obj_g2_yol_yatay", G::Road, "g2"},
        {"Obj_g2_yol_dikey", G::Road, "g2"},
        {"Obj_g2_yol3", G::Road, "g2"},
        {"Obj_g3_yol_yatay", G::Road, "g3"},
        {"Obj_g3_yol_dikey", G::Road, "g3"},
        {"Obj_g3_yol3", G::Road, "g3"},
        {"Obj_g1_havuz", G::Pool, "g1"},
        {"Obj_g2_havuz", G::Pool, "g2"},
        {"Obj_g1_taslik", G::Rock, "g1"},
        {"Obj_g2_taslik", G::Rock, "g2"},
        {"Obj_g3_taslik", G::Rock, "g3"},
        {"Obj_g3_taslik2", G::Rock, "g3"},
        {"Obj_g1_us", G::Base, "g1"},
        {"Obj_g2_us", G::Base, "g2"},
        {"Obj_g3_us", G::Base, "g3"},
        {"Obj_Fig_orman_yatay", G::Forest, ""},
        {"Obj_Fig_orman_dikey", G::Forest, ""},
        {"Obj_Fig_orman_dikey_2", G::Forest, ""},
        {"Obj_Fig_orman_yatay_2", G::Forest, ""},
        {"Obj_g1_agac1", G::Tree, "g1"},
        {"Obj_g1_agac2", G::Tree, "g1"},
        {"Obj_g1_agac3", G::Tree, "g1"},
        {"Obj_g1_agac4", G::Tree, "g1"},
        {"Obj_g3_agac1", G::Tree, "g3"},
        {"Obj_g3_agac2", G::Tree, "g3"},
        {"Obj_g3_agac3", G::Tree, "g3"},
        {"Obj_g3_agac4", G::Tree, "g3"},
    };
    return kinds;
}

// Compares whole names, so a suffix or a different case finds nothing.
const TerrainKindInfo* terrainKind(std::string_view name) {
    for (const TerrainKindInfo& k : terrainKinds())
        if (k.name == name) return &k;
    return nullptr;
}

// Only joins the parts and does not check the result: ("g2", "agac1") gives a name that has no
// entry in the table.
std::string setKindName(std::string_view set, std::string_view suffix) {
    return "Obj_" + std::string(set) + "_" + std::string(suffix);
}

void TerrainPiece::create() {
    sprite_index = sprite(spriteName_);
    image_speed = 0;
    depth = depth_;
}

// Kinds derived from TerrainPiece count as well, which is how the trees are included.
bool isTerrainPiece(const KindTable& kinds, Kind kind) {
    return kinds.isA<TerrainPiece>(kind);
}

namespace {

double depthOf(TerrainGroup group) {
    switch (group) {
    case TerrainGroup::Base:
        return terrain_depth::base;
    case TerrainGroup::Forest:
        return terrain_depth::forest;
    case TerrainGroup::Tree:
        return terrain_depth::tree;
    // Roads, pools and rocky ground end up here, and so would a new group without a case of its
    // own.
    default:
        return terrain_depth::ground;
    }
}

} // namespace

void registerTerrain(Game& game) {
    for (const TerrainKindInfo& k : terrainKinds()) {
        const std::string name(k.name);
        // Cuts the four characters of "Obj_", so "Obj_g1_havuz" gives "Sr_g1_havuz"; each name in
        // the table must start with that prefix.
        const std::string spriteName = "Sr_" + name.substr(4);
        if (k.group == TerrainGroup::Tree)
            game.kinds().add<Tree>(name, spriteName, treeClearPrice(name));
        else
            game.kinds().add<TerrainPiece>(name, spriteName, depthOf(k.group), k.group != TerrainGroup::Road);
    }
}

} // namespace kv
