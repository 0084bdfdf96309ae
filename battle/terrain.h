// Terrain of the battle maps: roads, pools, rocky ground, forest figures, the base pictures and the
// clearable trees. Every one of these is forbidden ground for a placement; they have no behaviour of
// their own beyond their picture (roads draw nothing: the map picture shows them). The kind of
// instance `Obj_X` shows the sprite `Sr_X`.
#pragma once
#include "engine/instance.h"
#include "engine/kind.h"
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class Game;

enum class TerrainGroup { Road, Pool, Rock, Base, Forest, Tree };

// Drawing depths: terrain lies under everything that moves; trees stand above the ground pieces.
namespace terrain_depth {
constexpr double ground = 1000; // roads, pools, rocky ground
constexpr double base = 990;    // the base pictures
constexpr double forest = 980;  // forest figures
constexpr double tree = 970;
} // namespace terrain_depth

struct TerrainKindInfo {
    std::string_view name; // `Obj_g1_havuz`
    TerrainGroup group;
    std::string_view set; // "g1", "g2", "g3", or "" for a kind of every set (the forest figures)
};

// Every terrain kind, roads first (the order the forbidden-ground test names them in).
const std::vector<TerrainKindInfo>& terrainKinds();
// The entry of a kind name, or null when it is no terrain kind.
const TerrainKindInfo* terrainKind(std::string_view name);
// The kind of a set by its suffix: ("g1", "yol_yatay") gives `Obj_g1_yol_yatay`.
std::string setKindName(std::string_view set, std::string_view suffix);

// A piece of terrain: forbidden ground, drawn under everything that moves.
class TerrainPiece : public Instance {
  public:
    TerrainPiece(std::string spriteName, double pieceDepth, bool drawn)
        : spriteName_(std::move(spriteName)), depth_(pieceDepth), drawn_(drawn) {}
    void create() override;
    bool draws() const override { return drawn_; }

  private:
    std::string spriteName_;
    double depth_;
    bool drawn_;
};

// The clearable trees (`Tree`, a terrain piece with a menu) are in battle/obstacles.h.

// Whether instances of the kind are forbidden ground of the terrain (roads, pools, rocky ground,
// bases, forest figures, trees).
bool isTerrainPiece(const KindTable& kinds, Kind kind);

} // namespace kv
