// The sprite manifest and the font table: what every sprite and font is, as the game logic needs
// it (frames, size, origin, collision mask). Backends turn the sources into pictures; the runtime
// itself never decodes an image, so the headless world needs only this table.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

using SpriteId = int; // index into the SpriteTable; -1 is "no sprite"
using FontId = int;   // index into the FontTable; -1 is the backend's default font
constexpr SpriteId noSprite = -1;

enum class MaskKind { None, Rect, Ellipse };
enum class FrameRecipe { Files, Spin, Pulse, Blink, Unfold };

struct SpriteMask {
    MaskKind kind = MaskKind::None;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // in sprite pixels
};

struct SpriteInfo {
    std::string name;
    int number = -1; // where the game refers to the sprite by number
    int frames = 1;
    int width = 1, height = 1;
    double originX = 0, originY = 0;
    SpriteMask mask;
    // Where the game writes a label on the picture (sprite pixels); `hasTextRoom` false when the
    // picture carries no label.
    bool hasTextRoom = false;
    double textX1 = 0, textY1 = 0, textX2 = 0, textY2 = 0;
    std::string svg; // file stem under assets/sprites/, or "" for a generated sprite
    FrameRecipe recipe = FrameRecipe::Files;
    std::vector<std::string> generatedFrames; // SVG texts of a sprite made at run time
};

class SpriteTable {
  public:
    // Parses assets/sprites.txt; throws std::runtime_error("FILE:LINE: what") on a bad line.
    void parse(std::string_view text, std::string_view fileName);
    // A sprite drawn at run time from SVG text (a map picture made from the room's terrain).
    SpriteId addGenerated(const std::string& name, int width, int height, std::vector<std::string> svgFrames,
                          double originX = 0, double originY = 0);

    SpriteId find(std::string_view name) const;   // noSprite when unknown
    SpriteId byName(std::string_view name) const; // throws std::out_of_range naming the sprite
    SpriteId byNumber(int number) const;          // noSprite when unknown
    const SpriteInfo& info(SpriteId id) const { return sprites_.at(static_cast<std::size_t>(id)); }
    bool valid(SpriteId id) const { return id >= 0 && static_cast<std::size_t>(id) < sprites_.size(); }
    std::size_t size() const { return sprites_.size(); }
    // Bumped on every change, so a backend knows when to look again.
    int revision() const { return revision_; }

  private:
    SpriteId put(SpriteInfo info);
    std::vector<SpriteInfo> sprites_;
    std::map<std::string, SpriteId, std::less<>> byName_;
    std::map<int, SpriteId> byNumber_;
    int revision_ = 0;
};

struct FontInfo {
    std::string name;
    std::string face; // DejaVuSans, DejaVuSans-Bold, DejaVuSansCondensed-Bold
    int size = 24;    // pixels in the 1920 x 1080 view
};

class FontTable {
  public:
    // Parses assets/fonts.txt (`NAME FACE SIZE` a line); throws naming file and line.
    void parse(std::string_view text, std::string_view fileName);
    FontId find(std::string_view name) const;   // -1 when unknown
    FontId byName(std::string_view name) const; // throws std::out_of_range
    const FontInfo& info(FontId id) const;
    std::size_t size() const { return fonts_.size(); }

  private:
    std::vector<FontInfo> fonts_;
    std::map<std::string, FontId, std::less<>> byName_;
    FontInfo fallback_{"", "DejaVuSans", 24};
};

} // namespace kv
