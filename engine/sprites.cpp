// The sprite manifest (assets/sprites.txt) and the font table (assets/fonts.txt): parsers and
// lookups. Both files are one entry a line, `#` starts a comment, blanks separate tokens.
//
// Manifest line:
//   NAME frames=N size=WxH origin=X,Y mask=KIND svg=FILE [recipe=R] [number=K] [text=X1,Y1,X2,Y2]
//   KIND: rect:X1,Y1,X2,Y2 | ellipse:X1,Y1,X2,Y2 | none      R: spin | pulse | blink | unfold
//   text: the room, in sprite pixels, where the game writes a label on the picture
// Font line:
//   NAME FACE SIZE
#include "engine/sprites.h"
#include "engine/data_lines.h"
#include "engine/value.h"
#include <cstdlib>
#include <set>
#include <stdexcept>

namespace kv {

namespace {

int wholeNumber(std::string_view s, int minimum, std::string_view what) {
    bool ok = !s.empty() && s.size() <= 9;
    for (char c : s) ok = ok && c >= '0' && c <= '9';
    const int v = ok ? std::atoi(std::string(s).c_str()) : 0;
    if (!ok || v < minimum) throw LineError{"bad number in " + std::string(what) + ": " + std::string(s)};
    return v;
}

double realNumber(std::string_view s, std::string_view what) {
    double v = 0;
    if (!parseNumber(s, v)) throw LineError{"bad number in " + std::string(what) + ": " + std::string(s)};
    return v;
}

// "A<sep>B<sep>..." into exactly `count` parts.
std::vector<std::string_view> splitInto(std::string_view s, char sep, std::size_t count,
                                        std::string_view what) {
    std::vector<std::string_view> parts;
    std::size_t pos = 0;
    while (true) {
        std::size_t end = s.find(sep, pos);
        parts.push_back(s.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    if (parts.size() != count) throw LineError{"bad " + std::string(what) + ": " + std::string(s)};
    return parts;
}

SpriteMask parseMask(std::string_view s) {
    SpriteMask m;
    if (s == "none") return m;
    const std::size_t colon = s.find(':');
    const std::string_view kind = s.substr(0, colon);
    if (kind == "rect")
        m.kind = MaskKind::Rect;
    else if (kind == "ellipse")
        m.kind = MaskKind::Ellipse;
    else
        throw LineError{"bad mask: " + std::string(s)};
    if (colon == std::string_view::npos) throw LineError{"bad mask: " + std::string(s)};
    const auto p = splitInto(s.substr(colon + 1), ',', 4, "mask");
    m.x1 = realNumber(p[0], "mask");
    m.y1 = realNumber(p[1], "mask");
    m.x2 = realNumber(p[2], "mask");
    m.y2 = realNumber(p[3], "mask");
    if (m.x2 < m.x1 || m.y2 < m.y1) throw LineError{"mask corners out of order: " + std::string(s)};
    return m;
}

FrameRecipe parseRecipe(std::string_view s) {
    if (s == "spin") return FrameRecipe::Spin;
    if (s == "pulse") return FrameRecipe::Pulse;
    if (s == "blink") return FrameRecipe::Blink;
    if (s == "unfold") return FrameRecipe::Unfold;
    throw LineError{"unknown recipe: " + std::string(s)};
}

SpriteInfo parseSpriteLine(const std::vector<std::string_view>& tokens) {
    SpriteInfo info;
    info.name = std::string(tokens[0]);
    if (info.name.find('=') != std::string::npos) throw LineError{"line must start with the sprite name"};
    std::set<std::string_view> seen;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const std::string_view t = tokens[i];
        const std::size_t eq = t.find('=');
        const std::string_view key = t.substr(0, eq);
        const std::string_view value = eq == std::string_view::npos ? std::string_view() : t.substr(eq + 1);
        if (eq == std::string_view::npos) throw LineError{"unknown token: " + std::string(t)};
        if (!seen.insert(key).second) throw LineError{"token given twice: " + std::string(key)};
        if (key == "frames") {
            info.frames = wholeNumber(value, 1, "frames");
        } else if (key == "size") {
            const auto p = splitInto(value, 'x', 2, "size");
            info.width = wholeNumber(p[0], 1, "size");
            info.height = wholeNumber(p[1], 1, "size");
        } else if (key == "origin") {
            const auto p = splitInto(value, ',', 2, "origin");
            info.originX = realNumber(p[0], "origin");
            info.originY = realNumber(p[1], "origin");
        } else if (key == "mask") {
            info.mask = parseMask(value);
        } else if (key == "svg") {
            if (value.empty()) throw LineError{"empty svg"};
            info.svg = std::string(value);
        } else if (key == "recipe") {
            info.recipe = parseRecipe(value);
        } else if (key == "text") {
            const auto p = splitInto(value, ',', 4, "text");
            info.textX1 = realNumber(p[0], "text");
            info.textY1 = realNumber(p[1], "text");
            info.textX2 = realNumber(p[2], "text");
            info.textY2 = realNumber(p[3], "text");
            if (info.textX2 <= info.textX1 || info.textY2 <= info.textY1)
                throw LineError{"text room corners out of order: " + std::string(value)};
            info.hasTextRoom = true;
        } else if (key == "number") {
            info.number = wholeNumber(value, 0, "number");
        } else {
            throw LineError{"unknown token: " + std::string(t)};
        }
    }
    for (const char* required : {"frames", "size", "origin", "mask", "svg"})
        if (!seen.count(required)) throw LineError{std::string("missing ") + required + "="};
    return info;
}

bool isFontFace(std::string_view face) {
    return face == "DejaVuSans" || face == "DejaVuSans-Bold" || face == "DejaVuSansCondensed-Bold";
}

} // namespace

// ---- SpriteTable ----

// A bad line leaves the table as it was: every line is checked before any sprite is added.
void SpriteTable::parse(std::string_view text, std::string_view fileName) {
    std::vector<SpriteInfo> parsed;
    std::set<std::string, std::less<>> names;
    std::set<int> numbers;
    forEachDataLine(text, fileName, [&](const std::vector<std::string_view>& tokens, int) {
        SpriteInfo info = parseSpriteLine(tokens);
        if (byName_.count(info.name) || !names.insert(info.name).second)
            throw LineError{"duplicate sprite name: " + info.name};
        if (info.number >= 0 && (byNumber_.count(info.number) || !numbers.insert(info.number).second))
            throw LineError{"duplicate sprite number: " + std::to_string(info.number)};
        parsed.push_back(std::move(info));
    });
    for (SpriteInfo& info : parsed) put(std::move(info));
}

// Adding a generated sprite again under its name replaces its pictures and keeps its id (a map
// picture is made anew each time its room starts).
SpriteId SpriteTable::addGenerated(const std::string& name, int width, int height,
                                   std::vector<std::string> svgFrames, double originX, double originY) {
    if (svgFrames.empty()) throw std::invalid_argument("generated sprite without frames: " + name);
    SpriteInfo info;
    info.name = name;
    info.frames = static_cast<int>(svgFrames.size());
    info.width = width < 1 ? 1 : width;
    info.height = height < 1 ? 1 : height;
    info.originX = originX;
    info.originY = originY;
    info.generatedFrames = std::move(svgFrames);
    const SpriteId old = find(name);
    if (old == noSprite) return put(std::move(info));
    SpriteInfo& slot = sprites_[static_cast<std::size_t>(old)];
    if (slot.generatedFrames.empty())
        throw std::logic_error("sprite of the manifest cannot be replaced: " + name);
    slot = std::move(info);
    ++revision_;
    return old;
}

SpriteId SpriteTable::put(SpriteInfo info) {
    const SpriteId id = static_cast<SpriteId>(sprites_.size());
    byName_.emplace(info.name, id);
    if (info.number >= 0) byNumber_.emplace(info.number, id);
    sprites_.push_back(std::move(info));
    ++revision_;
    return id;
}

SpriteId SpriteTable::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? noSprite : it->second;
}

SpriteId SpriteTable::byName(std::string_view name) const {
    const SpriteId id = find(name);
    if (id == noSprite) throw std::out_of_range("unknown sprite: " + std::string(name));
    return id;
}

SpriteId SpriteTable::byNumber(int number) const {
    auto it = byNumber_.find(number);
    return it == byNumber_.end() ? noSprite : it->second;
}

// ---- FontTable ----

void FontTable::parse(std::string_view text, std::string_view fileName) {
    std::vector<FontInfo> parsed;
    std::set<std::string, std::less<>> names;
    forEachDataLine(text, fileName, [&](const std::vector<std::string_view>& tokens, int) {
        if (tokens.size() != 3) throw LineError{"expected NAME FACE SIZE"};
        FontInfo info{std::string(tokens[0]), std::string(tokens[1]), wholeNumber(tokens[2], 1, "size")};
        if (!isFontFace(info.face)) throw LineError{"unknown face: " + info.face};
        if (byName_.count(info.name) || !names.insert(info.name).second)
            throw LineError{"duplicate font name: " + info.name};
        parsed.push_back(std::move(info));
    });
    for (FontInfo& info : parsed) {
        byName_.emplace(info.name, static_cast<FontId>(fonts_.size()));
        fonts_.push_back(std::move(info));
    }
}

FontId FontTable::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? -1 : it->second;
}

FontId FontTable::byName(std::string_view name) const {
    const FontId id = find(name);
    if (id < 0) throw std::out_of_range("unknown font: " + std::string(name));
    return id;
}

const FontInfo& FontTable::info(FontId id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= fonts_.size()) return fallback_;
    return fonts_[static_cast<std::size_t>(id)];
}

} // namespace kv
