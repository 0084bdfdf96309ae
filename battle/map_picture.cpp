// The map pictures of the battle rooms as SVG. The generator keeps to what the SVG rasterizer
// draws well: filled and stroked paths, circles, gradients in user space; no filters, patterns,
// masks or clip paths. Everything random comes from a generator seeded with the room number, so a
// room always gets the same picture.
//
// Index: styles (sets.txt) | SVG text helpers | ground | decorations | roads | ground under the
// pieces | the picture
//
// The rasterizer's time goes mostly into the big soft patches, so there are few of them.
#include "battle/map_picture.h"
#include "battle/map_geometry.h"
#include "battle/terrain.h"
#include "engine/data_lines.h"
#include "engine/geometry.h"
#include "engine/random.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace kv::maps {

// ---- styles (sets.txt) ------------------------------------------------------------------------------

namespace {

// SetStyles::parse accepts these keys as colours and demands each of them for g1, g2 and g3, so a
// key added here must also be added to all three sets in sets.txt.
const std::vector<std::string_view>& styleColourKeys() {
    static const std::vector<std::string_view> keys{
        "ground",    "light", "dark",        "blob",       "blob_edge", "tuft",   "tuft_light", "speck1",
        "speck2",    "stone", "stone_light", "stone_dark", "track",     "ripple", "base_pad",   "verge",
        "road_edge", "road",  "road_light",  "rut",        "marking",   "shade"};
    return keys;
}
// Demanded for every set like the colours. All but `shade_opacity` are densities, counted by
// Picture::countOf per million square pixels of room.
const std::vector<std::string_view>& styleNumberKeys() {
    static const std::vector<std::string_view> keys{"shade_opacity", "tufts", "specks",
                                                    "stones",        "blobs", "patches"};
    return keys;
}

// "none" is a valid value and means that the thing is not drawn.
bool isColour(const std::string& v) {
    if (v == "none") return true;
    if (v.size() != 7 || v[0] != '#') return false;
    return std::all_of(v.begin() + 1, v.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

bool isNumber(const std::string& v) {
    char* end = nullptr;
    const double d = std::strtod(v.c_str(), &end);
    // strtod reads an empty string as 0 without moving `end`, so emptiness is tested separately.
    // Negative numbers are refused because the values are densities and an opacity.
    return !v.empty() && end == v.c_str() + v.size() && std::isfinite(d) && d >= 0;
}

} // namespace

// "none" turns into an empty string, which Picture::fillPath and strokePath take as nothing to
// draw.
std::string SetStyle::colour(std::string_view key) const {
    const std::string& v = word(key);
    return v == "none" ? std::string() : v;
}

// The pairs of hex digits start at 1, 3 and 5, after the '#': "#ff8000" gives 255, 128, 0. A
// colour of "none" has no such digits and comes back as black.
Color SetStyle::rgb(std::string_view key) const {
    const std::string v = colour(key);
    if (v.empty()) return colors::black;
    const auto byte = [&](std::size_t at) {
        return static_cast<std::uint8_t>(std::strtol(v.substr(at, 2).c_str(), nullptr, 16));
    };
    return Color{byte(1), byte(3), byte(5)};
}

// The text is not checked again here, because parse has already refused malformed values for the
// number keys.
double SetStyle::number(std::string_view key) const {
    return std::strtod(word(key).c_str(), nullptr);
}

const std::string& SetStyle::word(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) throw std::out_of_range("set " + set_ + " has no '" + std::string(key) + "'");
    return it->second;
}

// Each line is checked on its own first and completeness at the end, so the lines of a set may
// stand in any order or be mixed with those of another.
void SetStyles::parse(std::string_view text, std::string_view fileName) {
    // Always throws. The code after each call depends on that: t[1] and t[2] are read only once
    // the count of three tokens is certain.
    const auto fail = [](const std::string& what) { throw LineError{what}; };
    // Colours start with '#', so comments take whole lines here.
    forEachDataLine(
        text, fileName,
        [&](const std::vector<std::string_view>& tokens, int) {
            const std::vector<std::string> t(tokens.begin(), tokens.end());
            if (t.size() != 3) fail("expected SET KEY VALUE");
            const std::string& key = t[1];
            const bool colourKey =
                std::find(styleColourKeys().begin(), styleColourKeys().end(), key) != styleColourKeys().end();
            const bool numberKey =
                std::find(styleNumberKeys().begin(), styleNumberKeys().end(), key) != styleNumberKeys().end();
            if (key == "road_style") {
                if (t[2] != "dirt" && t[2] != "asphalt" && t[2] != "gravel")
                    fail("unknown road style '" + t[2] + "'");
            } else if (colourKey) {
                if (!isColour(t[2])) fail("bad colour '" + t[2] + "' (#rrggbb or none)");
            } else if (numberKey) {
                if (!isNumber(t[2])) fail("bad number '" + t[2] + "'");
            } else {
                fail("unknown key '" + key + "'");
            }
            // The first line of a set creates its entry. The name is stored in the style as well,
            // because SetStyle::word puts it in its error message.
            SetStyle& style = sets_[t[0]];
            style.set_ = t[0];
            // A repeated key is an error, so an earlier value is never silently replaced.
            if (style.values_.count(key)) fail("duplicate key '" + key + "' of set " + t[0]);
            style.values_[key] = t[2];
        },
        Comments::WholeLinesOnly);
    for (const char* set : {"g1", "g2", "g3"}) {
        const auto it = sets_.find(set);
        const auto missing = [&](std::string_view key) {
            throw std::runtime_error(std::string(fileName) + ": set " + set + " has no '" + std::string(key) +
                                     "'");
        };
        // `missing` throws, so the loops below never dereference the end iterator.
        if (it == sets_.end()) missing("ground");
        for (std::string_view key : styleColourKeys())
            if (!it->second.values_.count(key)) missing(key);
        for (std::string_view key : styleNumberKeys())
            if (!it->second.values_.count(key)) missing(key);
        if (!it->second.values_.count("road_style")) missing("road_style");
    }
}

const SetStyle& SetStyles::of(const std::string& set) const {
    const auto it = sets_.find(set);
    if (it == sets_.end()) throw std::out_of_range("no style for terrain set " + set);
    return it->second;
}

// ---- SVG text helpers --------------------------------------------------------------------------------

namespace {

// One decimal keeps the SVG text short while staying within a tenth of a room pixel. 12.04 becomes
// "12", and -0.04, printed as "-0.0", ends up as "0".
std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    std::string s(buf);
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    if (s == "-0") s = "0";
    return s;
}

// Each result opens with its own M, so the paths of several polylines can be appended to one
// string: 0,0 and 100,0 give "M0 0 L100 0". An empty polyline gives an empty string.
std::string pointsPath(const Polyline& p) {
    std::string d;
    for (std::size_t i = 0; i < p.size(); ++i) d += (i ? " L" : "M") + num(p[i].x) + " " + num(p[i].y);
    return d;
}

// Opacities need the second decimal; `num` would round 0.55 to a single digit.
std::string opacityText(double opacity) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2f", opacity);
    return buf;
}

// A circle as a sub-path, so many of them can share one path element.
std::string circleSubpath(double x, double y, double r) {
    // Two half circles, out by 2r and back by 2r, because an SVG arc that ends where it starts
    // draws nothing.
    return "M" + num(x - r) + " " + num(y) + " a" + num(r) + " " + num(r) + " 0 1 0 " + num(2 * r) + " 0 a" +
           num(r) + " " + num(r) + " 0 1 0 " + num(-2 * r) + " 0";
}

// A smooth closed blob around a centre: radii varying by `wobble`, joined by quadratic curves through
// the midpoints of the corners.
std::string blobPath(Random& rng, double cx, double cy, double rx, double ry, double wobble,
                     int corners = 9) {
    std::vector<PathPoint> p;
    const double turn = rng.random(2 * kPi);
    for (int i = 0; i < corners; ++i) {
        const double a = turn + 2 * kPi * i / corners;
        // The factor varies around 1: a wobble of 0.22 spans 0.78 to 1.22 of the radius.
        const double f = 1 - wobble + rng.random(2 * wobble);
        p.push_back(PathPoint{cx + std::cos(a) * rx * f, cy + std::sin(a) * ry * f});
    }
    // The indices wrap round, so mid(corners) is the same point as mid(0).
    const auto mid = [&](int i) {
        const PathPoint& a = p[static_cast<std::size_t>(i % corners)];
        const PathPoint& b = p[static_cast<std::size_t>((i + 1) % corners)];
        return PathPoint{(a.x + b.x) / 2, (a.y + b.y) / 2};
    };
    std::string d = "M" + num(mid(0).x) + " " + num(mid(0).y);
    // The corners serve as control points and the midpoints as ends, so neighbouring curves share
    // a tangent where they meet. With 9 corners the last round uses corner 0 and ends at mid(9),
    // which is mid(0), closing the outline without a kink.
    for (int i = 1; i <= corners; ++i) {
        const PathPoint& c = p[static_cast<std::size_t>(i % corners)];
        const PathPoint m = mid(i);
        d += " Q" + num(c.x) + " " + num(c.y) + " " + num(m.x) + " " + num(m.y);
    }
    return d + "Z";
}

// The state shared by all painting steps. `body` collects shapes in painting order, later ones on
// top, and `defs` the gradients they refer to. The steps also share `rng`, so adding, removing or
// reordering a random draw changes everything drawn after it. Room, paths and style are references
// and must outlive the object. mapPictureSvg fills the members by position, so their order must
// match there.
struct Picture {
    const MapRoomData& room;
    const std::vector<Polyline>& paths;
    const SetStyle& style;
    bool quiet;
    RoadNetwork roads;
    Random rng;
    std::string defs, body;
    int gradients = 0;

    // Widening before the multiplication matters: a room may be 100000 px each way, and that
    // product does not fit an int.
    double area() const { return static_cast<double>(room.width) * room.height; }
    int countOf(std::string_view key, int least = 0) const {
        // The style's number is a density per million square pixels. A 1920 x 1080 room has 2.07
        // million, so a density of 40 gives 83 items. `least` still applies when the density is
        // zero.
        return std::max(least, static_cast<int>(std::lround(style.number(key) * area() / 1e6)));
    }
    std::string c(std::string_view key) const { return style.colour(key); }

    // Whether a point is within `margin` of a road's edge (or on it), or near the base.
    bool nearRoad(double x, double y, double margin) const {
        for (const RoadRun& run : roads.runs)
            if (distanceToRun(run, x, y) < kRoadWidth / 2 + margin) return true;
        for (const PathPoint& s : roads.squares)
            if (pointDistance(s.x, s.y, x, y) < kRoadWidth / 2 + margin) return true;
        return false;
    }
    bool nearBase(double x, double y, double margin) const {
        // A square test to suit the square base: 120 is half of its picture's 240 px.
        return std::abs(x - room.base.x) < 120 + margin && std::abs(y - room.base.y) < 120 + margin;
    }
    PathPoint somewhere(double inset = 0) {
        // The braces fix the order of the two draws, x before y; as plain function arguments their
        // order would be unspecified. A negative inset widens the range, so -100 reaches 100 px
        // beyond each side of the room.
        return PathPoint{inset + rng.random(room.width - 2 * inset),
                         inset + rng.random(room.height - 2 * inset)};
    }
    // A spot of open ground, away from the roads and the base; tries a few times.
    bool openSpot(PathPoint& p, double margin, double inset = 10) {
        // After eight misses the result is false and `p` keeps the last spot tried, so callers
        // must test the result before drawing. On a crowded map fewer items appear than were
        // counted.
        for (int attempt = 0; attempt < 8; ++attempt) {
            p = somewhere(inset);
            if (!nearRoad(p.x, p.y, margin) && !nearBase(p.x, p.y, margin)) return true;
        }
        return false;
    }
    std::string radial(const std::string& colour, double cx, double cy, double r, double opacity) {
        // The running number keeps every gradient's id unique within the picture.
        const std::string id = "g" + std::to_string(gradients++);
        // The colour fades from full opacity at the centre through 60 percent of it to nothing at
        // the rim, so 0.5 gives 0.50, 0.30 and 0. Positions are in room pixels, so the shape
        // filled with it must use the same centre and radius for its edge to vanish.
        defs += "<radialGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" cx=\"" + num(cx) +
                "\" cy=\"" + num(cy) + "\" r=\"" + num(r) + "\"><stop offset=\"0\" stop-color=\"" + colour +
                "\" stop-opacity=\"" + opacityText(opacity) + "\"/><stop offset=\"0.55\" stop-color=\"" +
                colour + "\" stop-opacity=\"" + opacityText(opacity * 0.6) +
                "\"/><stop offset=\"1\" stop-color=\"" + colour + "\" stop-opacity=\"0\"/></radialGradient>";
        return "url(#" + id + ")";
    }
    void fillPath(const std::string& d, const std::string& colour, double opacity = 1) {
        // An empty path or a colour of "none" adds no element, which lets callers pass on whatever
        // they collected without testing it.
        if (d.empty() || colour.empty()) return;
        body += "<path d=\"" + d + "\" fill=\"" + colour + "\"";
        if (opacity < 1) body += " fill-opacity=\"" + opacityText(opacity) + "\"";
        body += "/>";
    }
    void strokePath(const std::string& d, const std::string& colour, double width, double opacity = 1,
                    const char* cap = "butt") {
        if (d.empty() || colour.empty()) return;
        body += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"" + num(width) +
                "\" stroke-linejoin=\"round\" stroke-linecap=\"" + cap + "\"";
        if (opacity < 1) body += " stroke-opacity=\"" + opacityText(opacity) + "\"";
        body += "/>";
    }
};

// ---- ground ----------------------------------------------------------------------------------------------

void groundAndPatches(Picture& p) {
    // This comes first because everything else is painted over it.
    p.body += "<rect width=\"" + std::to_string(p.room.width) + "\" height=\"" +
              std::to_string(p.room.height) + "\" fill=\"" + p.c("ground") + "\"/>";
    // At least six patches, however small the room or the density.
    const int patches = p.countOf("patches", 6);
    for (int i = 0; i < patches; ++i) {
        // Centres may lie up to 100 px outside the room, so patches run over its edges instead of
        // keeping clear of them.
        const PathPoint at = p.somewhere(-100);
        const double r = 170 + p.rng.random(200);
        const bool light = p.rng.random(1) < 0.5;
        // The pause backdrop only weakens the patches, to 0.33 for light and 0.3 for dark ones.
        // The random draws are the same, so the patches lie in the same places in both pictures.
        const double opacity = (light ? 0.55 : 0.5) * (p.quiet ? 0.6 : 1);
        const std::string fill = p.radial(p.c(light ? "light" : "dark"), at.x, at.y, r, opacity);
        p.body += "<circle cx=\"" + num(at.x) + "\" cy=\"" + num(at.y) + "\" r=\"" + num(r) + "\" fill=\"" +
                  fill + "\"/>";
    }
}

// Bare patches: earth on green land, dry clay on arid land, rock through the snow on the highland.
void blobs(Picture& p) {
    const int count = p.countOf("blobs", 1);
    const bool rock = p.style.word("road_style") == "gravel";
    for (int i = 0; i < count; ++i) {
        PathPoint at;
        const double rx = 70 + p.rng.random(90), ry = rx * (0.55 + p.rng.random(0.3));
        // The result is only acted on after all the shapes are made. The margin uses 0.6 of the
        // larger radius, so an outline may still come close to a road; the road is painted later
        // and covers it.
        const bool open = p.openSpot(at, std::max(rx, ry) * 0.6);
        const std::string outer = blobPath(p.rng, at.x, at.y, rx, ry, 0.22);
        // The shadow lies down and to the right of the patch, the inner patch and the snow up and
        // to the left, as if the light came from the upper left.
        const std::string shadow = blobPath(p.rng, at.x + 7, at.y + 8, rx, ry, 0.18);
        const std::string inner =
            blobPath(p.rng, at.x - rx * 0.12, at.y - ry * 0.15, rx * 0.6, ry * 0.55, 0.25);
        const std::string snow =
            blobPath(p.rng, at.x - rx * 0.25, at.y - ry * 0.35, rx * 0.35, ry * 0.22, 0.3, 7);
        std::string cracks;
        for (int k = 0; k < 3; ++k) {
            // A crack starts 15 percent of the radius away from the centre, runs outwards along
            // `a`, then bends by 0.6 radians for a short second piece.
            const double a = p.rng.random(2 * kPi), l = 0.3 + p.rng.random(0.35);
            const double x0 = at.x + std::cos(a) * rx * 0.15, y0 = at.y + std::sin(a) * ry * 0.15;
            cracks += "M" + num(x0) + " " + num(y0) + " l" + num(std::cos(a) * rx * l) + " " +
                      num(std::sin(a) * ry * l) + " l" + num(std::cos(a + 0.6) * rx * 0.15) + " " +
                      num(std::sin(a + 0.6) * ry * 0.15);
        }
        if (!open) continue;
        if (rock && !p.quiet) p.fillPath(shadow, "#000000", 0.16);
        p.fillPath(outer, p.c("blob"), rock ? 0.92 : 0.6);
        // All random draws of a blob lie above, so leaving out the details here does not move the
        // blobs that follow: map and pause backdrop show the same ones.
        if (p.quiet) continue;
        p.strokePath(outer, p.c("blob_edge"), 3, rock ? 0.7 : 0.45);
        p.fillPath(inner, p.c(rock ? "stone_light" : "dark"), rock ? 0.55 : 0.3);
        if (!rock) continue;
        p.strokePath(cracks, p.c("stone_dark"), 2.5, 0.6, "round");
        p.fillPath(snow, p.c("light"), 0.95); // snow lying on the rock's top
    }
}

// ---- decorations
// ---------------------------------------------------------------------------------------------

void ripples(Picture& p) {
    const std::string colour = p.c("ripple");
    // A set without ripples leaves before any random draw.
    if (colour.empty()) return;
    std::string d;
    // About 70 per million square pixels and never fewer than 10; a 1920 x 1080 room gets 145.
    const int count = std::max(10, static_cast<int>(p.area() / 1e6 * 70));
    for (int i = 0; i < count; ++i) {
        const PathPoint at = p.somewhere();
        const double len = 50 + p.rng.random(110), lift = 6 + p.rng.random(10);
        // One small wave: `q` arches up by `lift` over the first half, and `t` mirrors its control
        // point, so the second half dips down.
        d += "M" + num(at.x) + " " + num(at.y) + " q" + num(len / 4) + " " + num(-lift) + " " + num(len / 2) +
             " 0 t" + num(len / 2) + " 0";
    }
    p.strokePath(d, colour, 3, 0.45, "round");
}

// Faint tracks of vehicles that drove across the open ground.
void tracks(Picture& p) {
    const int count = 2 + p.rng.irandom(2);
    std::string d;
    for (int i = 0; i < count; ++i) {
        const PathPoint a = p.somewhere(), b = p.somewhere();
        const PathPoint m{(a.x + b.x) / 2 + p.rng.randomRange(-300, 300),
                          (a.y + b.y) / 2 + p.rng.randomRange(-300, 300)};
        // The minimum of 1 avoids a division by zero when both ends fall on the same spot.
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::max(1.0, std::hypot(dx, dy));
        const double nx = -dy / len * 9, ny = dx / len * 9; // the two wheels, 18 px apart
        // Start, control point and end all move by the same amount, which keeps the two wheel
        // lines side by side through the curve.
        for (double side : {-1.0, 1.0})
            d += "M" + num(a.x + nx * side) + " " + num(a.y + ny * side) + " Q" + num(m.x + nx * side) + " " +
                 num(m.y + ny * side) + " " + num(b.x + nx * side) + " " + num(b.y + ny * side);
    }
    p.strokePath(d, p.c("track"), 6, 0.5);
}

void tufts(Picture& p) {
    std::string dark, light;
    const int count = p.countOf("tufts");
    // The road style doubles as the kind of land here: dirt roads go with grass, the other styles
    // with scrub.
    const bool grass = p.style.word("road_style") == "dirt";
    for (int i = 0; i < count; ++i) {
        PathPoint at;
        if (!p.openSpot(at, 14)) continue;
        // Blades are gathered in two strings, one per colour, so all the tufts of a room need just
        // two path elements.
        std::string& d = p.rng.random(1) < 0.6 ? dark : light;
        const int blades = grass ? 3 + p.rng.irandom(2) : 5 + p.rng.irandom(3);
        const double size = grass ? 7 + p.rng.random(6) : 6 + p.rng.random(5);
        for (int b = 0; b < blades; ++b) {
            const double spread = grass ? 0.9 : 2.6; // grass stands up, scrub spreads out
            // Straight up is -kPi / 2, and the blades fan out evenly around it. Three grass blades
            // get -0.3, 0 and 0.3 radians, each then shifted by up to 0.15.
            const double a =
                -kPi / 2 + (b - (blades - 1) / 2.0) / blades * spread + p.rng.randomRange(-0.15, 0.15);
            const double len = size * (0.7 + p.rng.random(0.5));
            const double sx = at.x + (b - blades / 2.0) * 2.2;
            d += "M" + num(sx) + " " + num(at.y) + " l" + num(std::cos(a) * len) + " " +
                 num(std::sin(a) * len);
        }
    }
    p.strokePath(dark, p.c("tuft"), 2.4, 0.9, "round");
    p.strokePath(light, p.c("tuft_light"), 2.2, 0.85, "round");
}

void specks(Picture& p) {
    std::string one, two;
    const int clusters = p.countOf("specks");
    for (int i = 0; i < clusters; ++i) {
        PathPoint at;
        if (!p.openSpot(at, 10)) continue;
        // One colour is chosen for the whole cluster, not for each speck.
        std::string& d = p.rng.random(1) < 0.5 ? one : two;
        const int n = 2 + p.rng.irandom(4);
        for (int k = 0; k < n; ++k)
            d += circleSubpath(at.x + p.rng.randomRange(-14, 14), at.y + p.rng.randomRange(-10, 10),
                               1.6 + p.rng.random(1.6));
    }
    p.fillPath(one, p.c("speck1"), 0.9);
    p.fillPath(two, p.c("speck2"), 0.9);
}

void stones(Picture& p) {
    const int count = p.countOf("stones");
    std::string shadow, fill, light;
    for (int i = 0; i < count; ++i) {
        PathPoint at;
        if (!p.openSpot(at, 20)) continue;
        const int n = 1 + p.rng.irandom(2); // a stone or a small group
        for (int k = 0; k < n; ++k) {
            // The first stone, with k = 0, stands exactly on the spot found; a further one is set
            // k times 10 to 18 px to the right.
            const double x = at.x + k * p.rng.randomRange(10, 18), y = at.y + k * p.rng.randomRange(-8, 8);
            const double r = 5 + p.rng.random(7);
            shadow += blobPath(p.rng, x + 3, y + 3, r, r * 0.75, 0.15, 6);
            fill += blobPath(p.rng, x, y, r, r * 0.75, 0.18, 6);
            light += blobPath(p.rng, x - r * 0.3, y - r * 0.3, r * 0.45, r * 0.3, 0.2, 5);
        }
    }
    // All shadows are painted before all stones, and the highlights last, so no shadow falls
    // across a neighbouring stone of the group.
    p.fillPath(shadow, "#000000", 0.25);
    // Written out here because fill and outline share one element, and fillPath sets no stroke.
    p.body += "<path d=\"" + fill + "\" fill=\"" + p.c("stone") +
              "\" stroke=\"#1b2421\" stroke-width=\"1.5\" "
              "stroke-opacity=\"0.6\"/>";
    p.fillPath(light, p.c("stone_light"), 0.8);
}

void basePad(Picture& p) {
    // Larger than the outline drawn by baseGround, so the pad shows around it and fades into the
    // ground.
    const double r = 190;
    const std::string fill = p.radial(p.c("base_pad"), p.room.base.x, p.room.base.y, r, 0.85);
    p.body += "<circle cx=\"" + num(p.room.base.x) + "\" cy=\"" + num(p.room.base.y) + "\" r=\"" + num(r) +
              "\" fill=\"" + fill + "\"/>";
}

// ---- roads
// -------------------------------------------------------------------------------------------------------

void roadStroke(Picture& p, const std::string& colour, double width, double opacity = 1) {
    // All paths go into one element, so its opacity applies once to the whole stroke. Separate
    // elements would darken the stretches that several paths share.
    std::string d;
    for (const Polyline& path : p.paths) d += pointsPath(path);
    p.strokePath(d, colour, width, opacity);
}

void roadOffsetStroke(Picture& p, const std::string& colour, double offset, double width, double opacity) {
    std::string d;
    for (const Polyline& path : p.paths) {
        if (offset == 0)
            d += pointsPath(roundedPolyline(path));
        else
            d += pointsPath(offsetRounded(path, offset));
    }
    // As in roadStroke, a single element keeps a half-transparent strip even where paths overlap.
    // These strips follow the rounded route, while roadStroke uses the sharp polyline and leaves
    // the outer bends to the round line joins.
    p.strokePath(d, colour, width, opacity, "butt");
}

// Whether a point of a run is clear of every bend, end and join (where markings stop).
bool clearOfSquares(const Picture& p, double x, double y, double margin) {
    for (const PathPoint& s : p.roads.squares)
        if (std::abs(s.x - x) < margin && std::abs(s.y - y) < margin) return false;
    return true;
}

// Dashes of the asphalt's centre line, anchored to the room so that shared runs agree.
void centreDashes(Picture& p) {
    constexpr double dash = 44, period = 84;
    std::string d;
    for (const RoadRun& run : p.roads.runs) {
        // Dashes start at multiples of 84, whatever the start of the run: a run from 100 has its
        // first at 168. A dash that would not fit whole before the end of the run is left out.
        for (double s = std::ceil(run.from / period) * period; s + dash <= run.to; s += period) {
            const double mx = run.vertical ? run.at : s + dash / 2, my = run.vertical ? s + dash / 2 : run.at;
            // The margin counts from the dash's middle: 60 for half the road, 22 for half the dash
            // and 8 of gap, 90 in all.
            if (!clearOfSquares(p, mx, my, 60 + dash / 2 + 8)) continue;
            // Paths may run far beyond the room, and dashes out there would only lengthen the SVG.
            if (mx < -50 || my < -50 || mx > p.room.width + 50 || my > p.room.height + 50) continue;
            d += run.vertical ? "M" + num(run.at) + " " + num(s) + " v" + num(dash)
                              : "M" + num(s) + " " + num(run.at) + " h" + num(dash);
        }
    }
    p.strokePath(d, p.c("marking"), 6, 0.95);
}

// Loose gravel and worn spots on a dirt or gravel road.
void roadGrit(Picture& p) {
    std::string grit, light;
    for (const RoadRun& run : p.roads.runs) {
        // One grain per 45 px, so a run of 450 px gets 10. Working on the merged runs keeps a road
        // shared by several paths from getting more than its share.
        const int n = static_cast<int>((run.to - run.from) / 45);
        for (int i = 0; i < n; ++i) {
            const double along = run.from + p.rng.random(run.to - run.from);
            // With at most 46 px to either side the grains stay on the road surface, which reaches
            // 53 px from the centre line.
            const double across = run.at + p.rng.randomRange(-46, 46);
            const double x = run.vertical ? across : along, y = run.vertical ? along : across;
            (p.rng.random(1) < 0.6 ? grit : light) += circleSubpath(x, y, 1.5 + p.rng.random(2));
        }
    }
    p.fillPath(grit, p.c("rut"), 0.8);
    p.fillPath(light, p.c("road_light"), 0.9);
}

// Darker patches of mended asphalt.
void asphaltRepairs(Picture& p) {
    std::string d;
    for (const RoadRun& run : p.roads.runs) {
        const int n = static_cast<int>((run.to - run.from) / 400);
        for (int i = 0; i < n; ++i) {
            // There is one patch per full 400 px, so a shorter run has none. The patch's middle
            // keeps 60 px from both ends of the run, away from bends and joins.
            const double along = run.from + 60 + p.rng.random(std::max(1.0, run.to - run.from - 120));
            const double across = run.at + p.rng.randomRange(-30, 30);
            const double l = 30 + p.rng.random(50), w = 14 + p.rng.random(18);
            // The top-left corner of the patch. `l` runs along the road and `w` across it, so the
            // two swap between x and y with the run's direction.
            const double x = run.vertical ? across - w / 2 : along - l / 2,
                         y = run.vertical ? along - l / 2 : across - w / 2;
            d += "M" + num(x) + " " + num(y) + " h" + num(run.vertical ? w : l) + " v" +
                 num(run.vertical ? l : w) + " h" + num(run.vertical ? -w : -l) + "Z";
        }
    }
    p.fillPath(d, p.c("rut"), 0.35);
}

void roads(Picture& p) {
    const std::string& styleName = p.style.word("road_style");
    // The verge is the widest stroke and goes down first; each narrower one leaves a rim of the
    // one below. It shows 18 px beside the 124 px stroke.
    roadStroke(p, p.c("verge"), 160, p.quiet ? 0.4 : 0.55);
    if (styleName == "asphalt") {
        // The widths 124, 110 and 98 leave 7 px of `rut` and 6 px of `road_edge` visible on each
        // side of the surface.
        roadStroke(p, p.c("rut"), 124);
        roadStroke(p, p.c("road_edge"), 110);
        roadStroke(p, p.c("road"), 98);
        // The pause backdrop keeps just the plain road, without wear, repairs or markings.
        if (p.quiet) return;
        // The light strips cover 14 to 34 px on either side of the centre, leaving the dashed line
        // free.
        roadOffsetStroke(p, p.c("road_light"), 24, 20, 0.35);
        roadOffsetStroke(p, p.c("road_light"), -24, 20, 0.35);
        asphaltRepairs(p);
        // After the repairs, so that the markings lie on top of them.
        centreDashes(p);
        return;
    }
    roadStroke(p, p.c("road_edge"), 124);
    roadStroke(p, p.c("road"), 106);
    if (p.quiet) return;
    if (styleName == "dirt") roadOffsetStroke(p, p.c("road_light"), 0, 30, 0.5);
    // Each rut is two strokes on one line: a wide one from 18 to 36 px off the centre and a narrow
    // one from 23 to 31 px, which makes its middle darker.
    roadOffsetStroke(p, p.c("rut"), 27, 18, 0.4);
    roadOffsetStroke(p, p.c("rut"), -27, 18, 0.4);
    roadOffsetStroke(p, p.c("rut"), 27, 8, 0.35);
    roadOffsetStroke(p, p.c("rut"), -27, 8, 0.35);
    if (styleName == "gravel") roadOffsetStroke(p, p.c("ground"), 0, 8, 0.35); // snow between the ruts
    roadGrit(p);
}

// ---- ground under the pieces
// ------------------------------------------------------------------------------------------

// The pause hides every piece and shows the pause backdrop: what stood under a piece must be ground
// of its own there, not the road's cut end under the base or plain grass under a rocky ground. Both
// are painted smaller than the pieces' pictures, so no edge shows beside them while they stand.

// The base picture's outline (240 x 240, corners cut by 22), drawn 4 px inside it, over the road's end.
void baseGround(Picture& p) {
    constexpr double half = 104, cut = 22;
    const double x = p.room.base.x, y = p.room.base.y;
    // Runs clockwise from the left end of the top edge: H and V draw the sides to absolute
    // positions, L cuts the corners. For a base at 500,400 the outline spans 396 to 604 across and
    // 296 to 504 down, and starts at 418,296.
    const std::string d = "M" + num(x - half + cut) + " " + num(y - half) + " H" + num(x + half - cut) +
                          " L" + num(x + half) + " " + num(y - half + cut) + " V" + num(y + half - cut) +
                          " L" + num(x + half - cut) + " " + num(y + half) + " H" + num(x - half + cut) +
                          " L" + num(x - half) + " " + num(y + half - cut) + " V" + num(y - half + cut) + "Z";
    p.fillPath(d, p.c("base_pad"));
    p.strokePath(d, p.c("blob_edge"), 4, 0.7);
}

// The rocky ground's bare patch, within the ellipse of its picture (taslik 260 x 200, taslik2
// 300 x 220) at the piece's scale. Its own random numbers, so the rest of the picture stays as it was.
void rockGround(Picture& p) {
    const bool rock = p.style.word("road_style") == "gravel";
    for (const PiecePlacement& piece : p.room.pieces) {
        const TerrainKindInfo* info = terrainKind(piece.kind);
        // Only rock pieces need ground of their own; a kind that terrainKind does not know is
        // passed over.
        if (!info || info->group != TerrainGroup::Rock) continue;
        const bool large = piece.kind.size() > 1 && piece.kind.back() == '2';
        // A mirrored piece has a negative scale, but a radius must be positive: -1.5 on the
        // smaller kind gives 108 * 1.5 = 162.
        const double rx = (large ? 128 : 108) * std::abs(piece.xscale);
        const double ry = (large ? 92 : 80) * std::abs(piece.yscale);
        // The seed depends on the rounded position alone, so a piece gets the same outline on the
        // map and on the pause backdrop. At 300,200 it is 300 * 4099 + 200 = 1229900. A negative
        // position simply wraps round in the unsigned conversion.
        Random rng(static_cast<std::uint64_t>(std::llround(piece.x) * 4099 + std::llround(piece.y)));
        const std::string d = blobPath(rng, piece.x, piece.y, rx, ry, 0.12);
        // SVG turns clockwise for a positive angle, so the sign is reversed to make a positive
        // piece angle turn the patch counterclockwise about the piece's centre.
        const std::string turn = piece.angle == 0 ? ""
                                                  : " transform=\"rotate(" + num(-piece.angle) + " " +
                                                        num(piece.x) + " " + num(piece.y) + ")\"";
        p.body += "<path d=\"" + d + "\" fill=\"" + p.c("blob") + "\" fill-opacity=\"" +
                  opacityText(rock ? 0.92 : 0.7) + "\"" + turn + "/>";
        if (!p.quiet)
            p.body += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + p.c("blob_edge") +
                      "\" stroke-width=\"3\" stroke-opacity=\"0.5\"" + turn + "/>";
    }
}

} // namespace

// ---- the picture
// --------------------------------------------------------------------------------------------------

std::string mapPictureSvg(const MapRoomData& room, const std::vector<Polyline>& paths, const SetStyle& style,
                          bool pauseBackdrop, int pixelWidth, int pixelHeight) {
    // These values follow the order of Picture's members. Room 17 is seeded with 17 * 7919 + 17 =
    // 134640, for the map and its pause backdrop alike, so `room.number` must be set before this
    // call.
    Picture p{room,
              paths,
              style,
              pauseBackdrop,
              layRoads(paths),
              Random(static_cast<std::uint64_t>(room.number) * 7919 + 17),
              "",
              "",
              0};
    // The first steps make the same random draws for both pictures. The decorations, which the
    // backdrop leaves out, have to come after them, or patches and blobs would jump when the game
    // is paused.
    groundAndPatches(p);
    blobs(p);
    rockGround(p);
    if (!pauseBackdrop) {
        ripples(p);
        tracks(p);
        tufts(p);
        specks(p);
        stones(p);
    }
    // The soft pad goes under the roads and the base's own ground over them, so the road seems to
    // lead up to the base and its cut end is covered.
    basePad(p);
    roads(p);
    baseGround(p);
    // The shade is painted last, over the whole room, and so dims everything drawn so far.
    if (pauseBackdrop)
        p.body += "<rect width=\"" + std::to_string(room.width) + "\" height=\"" +
                  std::to_string(room.height) + "\" fill=\"" + style.colour("shade") + "\" fill-opacity=\"" +
                  opacityText(style.number("shade_opacity")) + "\"/>";
    // Put together only now, because the steps add gradients to `defs` while they paint. The
    // viewBox keeps all coordinates in room pixels, so the requested pixel size scales the picture
    // without changing any shape.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(pixelWidth) +
           "\" height=\"" + std::to_string(pixelHeight) + "\" viewBox=\"0 0 " + std::to_string(room.width) +
           " " + std::to_string(room.height) + "\"><defs>" + p.defs + "</defs>" + p.body + "</svg>";
}

} // namespace kv::maps
