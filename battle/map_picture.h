// The map picture of a battle room, made as SVG text from its terrain set and its roads: layer 0
// (the ground with soft tone variation and a few decorations, the roads painted continuously along
// the paths) and layer 1, the pause backdrop (the same picture, darker and quieter). The looks of
// the three sets come from battle/maps/sets.txt.
#pragma once
#include "battle/map_data.h"
#include "engine/color.h"
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kv::maps {

class SetStyle {
  public:
    // A colour value ("#rrggbb"), or "" for "none".
    std::string colour(std::string_view key) const;
    Color rgb(std::string_view key) const; // black for "none"
    double number(std::string_view key) const;
    const std::string& word(std::string_view key) const;

  private:
    friend class SetStyles;
    std::string set_;
    std::map<std::string, std::string, std::less<>> values_;
};

class SetStyles {
  public:
    // Parses sets.txt; every set must give every key. Throws std::runtime_error("FILE:LINE: what").
    void parse(std::string_view text, std::string_view fileName);
    const SetStyle& of(const std::string& set) const; // throws std::out_of_range naming the set

  private:
    std::map<std::string, SetStyle> sets_;
};

// The SVG of a room's map picture drawn over the room's whole size, rasterized at pixelWidth x
// pixelHeight; `paths` are the room's polylines as written (axis-aligned, sharp corners).
std::string mapPictureSvg(const MapRoomData& room, const std::vector<Polyline>& paths, const SetStyle& style,
                          bool pauseBackdrop, int pixelWidth, int pixelHeight);

} // namespace kv::maps
