// The pictures of the fight, looked at through the desktop's canvas: the unit looks, bullets, ground
// marks, badges, bars and menu buttons of the unit manifest, and the item icons, drops, coins and
// metal of the pickup manifest. A gallery room of the test's own draws them on grass, sand, snow and
// a dark slate panel (units turned 0 and 30 degrees, the animated pictures frame by frame) into
// build/.../screenshots/art_fight_*.png; every name must be in the sprite table with its frames,
// and every drawing must leave its mark on each ground.
#include "engine/canvas.h"
#include "engine/instance.h"
#include "engine/world.h"
#include "tests/battle_level.h"
#include "tests/harness.h"
#include "tests/screenshot.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

struct Expected {
    const char* name;
    int frames;
    int number = -1;
};

const std::vector<Expected> kUnitPictures = {
    {"Sr_Birim_Tank_1", 1, 65},          {"Sr_Birim_Tank_2", 1, 66},      {"Sr_Birim_Tank_3", 1, 67},
    {"Sr_Birim_Tank_yikinti", 1, 69},    {"Sr_Birim_Buz_1", 1, 70},       {"Sr_Birim_Buz_2", 1, 71},
    {"Sr_Birim_Buz_3", 1, 72},           {"Sr_Birim_Buz_yikinti", 1, 74}, {"Sr_Birim_Uzun_1", 1, 75},
    {"Sr_Birim_Uzun_2", 1, 76},          {"Sr_Birim_Uzun_3", 1, 77},      {"Sr_Birim_Uzun_yikinti", 1, 79},
    {"Sr_Birim_Nukleer_1", 1, 80},       {"Sr_Birim_Nukleer_2", 1, 81},   {"Sr_Birim_Nukleer_3", 1, 82},
    {"Sr_Birim_Nukleer_yikinti", 1, 84},
};

const std::vector<Expected> kFightPictures = {
    {"Sr_Mermi_Tank", 1, -1},        {"Sr_Mermi_Uzun", 1, -1},        {"Sr_Mermi_Nukleer", 1, -1},
    {"Sr_Mermi_Buz", 1, -1},         {"Sr_Mermi_OzelBirim", 1, -1},   {"Sr_deformite", 2, -1},
    {"Sr_Hud_duranbirim", 1, -1},    {"Sr_Hud_enerjiuyari", 1, -1},   {"Sr_Hud_bitikenerji", 1, -1},
    {"Sr_hud_temizleniyor2", 1, -1}, {"Sr_bar_enerji", 1, -1},        {"Sr_bar_temizlik", 1, -1},
    {"Sr_hudbuton_sat", 2, -1},      {"Sr_hudbuton_gelistir", 2, -1}, {"Sr_hudbuton_hementemizle", 2, -1},
    {"Sr_hudbuton_takviye", 1, -1},  {"Sr_hudbuton_kontak", 2, -1},
};

const std::vector<Expected> kPickupPictures = {
    {"Sr_kontak_oyun", 8, -1},     {"Sr_Miknatis_oyun", 8, -1},    {"Sr_sanscekici_oyun", 8, -1},
    {"Sr_celikyelek_oyun", 1, -1}, {"Sr_yakitbidonu_oyun", 1, -1}, {"Sr_Altindusur", 8, -1},
    {"Sr_Metaldusur", 8, -1},      {"Sr_Altin_25", 8, -1},         {"Sr_Metal_2", 8, -1},
    {"Sr_Kaybedilenaltin", 8, -1},
};

// ---- the gallery -----------------------------------------------------------------------------------

struct Ground {
    const char* name;
    Color color;
};
const Ground kGrounds[] = {
    {"grass", {106, 154, 62}}, {"sand", {215, 181, 122}}, {"snow", {227, 235, 239}}, {"slate", {31, 45, 41}}};
constexpr double kBand = 270; // each ground is a band of the view this high

// One picture of a sheet: a frame drawn at a place, on the ground of the band it stands in, with
// the text the game writes on it.
struct Shown {
    std::string sprite;
    int frame = 0;
    double x = 0, y = 0, angle = 0;
    std::string text;
    double fill = -1; // a bar: the share of its trough the game fills, in percent
    const char* font = "Fnt_Oyun_hud";
    double scale = 1;
};

Shown pic(const std::string& sprite, int frame, double x, double y, double angle = 0) {
    Shown s;
    s.sprite = sprite;
    s.frame = frame;
    s.x = x;
    s.y = y;
    s.angle = angle;
    return s;
}

std::vector<Shown> unitSheet() {
    std::vector<Shown> out;
    for (int band = 0; band < 4; ++band)
        for (std::size_t i = 0; i < kUnitPictures.size(); ++i) {
            const double x = 75 + 118 * static_cast<double>(i);
            const double y = band * kBand;
            out.push_back(pic("Sr_deformite", static_cast<int>(i % 2), x, y + 200, 30));
            out.push_back(pic(kUnitPictures[i].name, 0, x, y + 75));
            out.push_back(pic(kUnitPictures[i].name, 0, x, y + 200, 30));
        }
    return out;
}

std::vector<Shown> hudSheet() {
    std::vector<Shown> out;
    for (int band = 0; band < 4; ++band) {
        const double top = band * kBand;
        auto at = [&](const std::string& sprite, int frame, double x, double y) {
            out.push_back(pic(sprite, frame, x, top + y));
            return &out.back();
        };
        at("Sr_deformite", 0, 70, 75);
        at("Sr_deformite", 1, 200, 75);
        double x = 290;
        for (const char* bullet :
             {"Sr_Mermi_Tank", "Sr_Mermi_Uzun", "Sr_Mermi_Nukleer", "Sr_Mermi_Buz", "Sr_Mermi_OzelBirim"}) {
            at(bullet, 0, x, 50);
            out.push_back(pic(bullet, 0, x, top + 100, 30));
            x += 50;
        }
        x = 560;
        for (const char* badge : {"Sr_Hud_duranbirim", "Sr_Hud_enerjiuyari", "Sr_Hud_bitikenerji"}) {
            at(badge, 0, x, 75);
            x += 58;
        }
        Shown* clearing = at("Sr_hud_temizleniyor2", 0, 800, 75);
        clearing->text = band % 2 ? "%57" : "%100"; // the widest it gets
        clearing->font = "Fnt_Hud";
        Shown* energy = at("Sr_bar_enerji", 0, 990, 75);
        energy->text = "%80";
        energy->fill = 80;
        Shown* cleaning = at("Sr_bar_temizlik", 0, 1160, 75);
        cleaning->text = "%35.20"; // unrounded, as the runtime writes a number
        cleaning->fill = 35.2;
        x = 1300;
        for (const char* item : {"Sr_kontak_oyun", "Sr_Miknatis_oyun", "Sr_sanscekici_oyun",
                                 "Sr_celikyelek_oyun", "Sr_yakitbidonu_oyun"}) {
            at(item, 0, x, 75);
            x += 90;
        }
        x = 75;
        for (auto [button, frame] : std::vector<std::pair<const char*, int>>{{"Sr_hudbuton_sat", 0},
                                                                             {"Sr_hudbuton_sat", 1},
                                                                             {"Sr_hudbuton_gelistir", 0},
                                                                             {"Sr_hudbuton_gelistir", 1},
                                                                             {"Sr_hudbuton_hementemizle", 0},
                                                                             {"Sr_hudbuton_hementemizle", 1},
                                                                             {"Sr_hudbuton_takviye", 0},
                                                                             {"Sr_hudbuton_kontak", 0},
                                                                             {"Sr_hudbuton_kontak", 1}}) {
            at(button, frame, x, 200);
            x += 130;
        }
        x = 1270;
        for (const char* pickup : {"Sr_Altindusur", "Sr_Metaldusur"}) {
            at(pickup, 4, x, 200); // the last frame before the drop turns into its pieces
            x += 90;
        }
        for (const char* pickup : {"Sr_Altin_25", "Sr_Metal_2", "Sr_Kaybedilenaltin"}) {
            at(pickup, 0, x, 200);
            x += 60;
        }
        at("Sr_yakitbidonu_oyun", 0, 1690, 200)->scale = 0.5; // beside a menu button's "%50"
        at("Sr_yakitbidonu_oyun", 0, 1740, 200)->scale = 0.6;
    }
    return out;
}

// Frame by frame: the animated item icons and pickups, on slate (the upper half) and on grass.
std::vector<Shown> frameSheet() {
    const char* animated[] = {"Sr_kontak_oyun", "Sr_Miknatis_oyun",  "Sr_sanscekici_oyun",
                              "Sr_Altindusur",  "Sr_Metaldusur",     "Sr_Altin_25",
                              "Sr_Metal_2",     "Sr_Kaybedilenaltin"};
    std::vector<Shown> out;
    for (int half = 0; half < 2; ++half)
        for (int i = 0; i < 8; ++i) {
            const double x0 = 90 + (i % 2) * 930;
            const double y = half * 2 * kBand + 70 + (i / 2) * 110;
            for (int frame = 0; frame < 8; ++frame)
                out.push_back(pic(animated[i], frame, x0 + frame * 105, y));
        }
    return out;
}

// Over a battle map, in view coordinates clear of the HUD: the units as they stand, the bullets,
// badges and bars over them, and the pickups on the ground.
std::vector<Shown> mapSheet() {
    std::vector<Shown> out;
    for (std::size_t i = 0; i < kUnitPictures.size(); ++i) {
        const double x = 170 + 100 * static_cast<double>(i);
        out.push_back(pic("Sr_deformite", static_cast<int>(i % 2), x, 470, 30));
        out.push_back(pic(kUnitPictures[i].name, 0, x, 340));
        out.push_back(pic(kUnitPictures[i].name, 0, x, 470, 30));
    }
    double x = 170;
    for (const char* bullet :
         {"Sr_Mermi_Tank", "Sr_Mermi_Uzun", "Sr_Mermi_Nukleer", "Sr_Mermi_Buz", "Sr_Mermi_OzelBirim"}) {
        out.push_back(pic(bullet, 0, x, 600));
        x += 50;
    }
    x = 450;
    for (const char* badge : {"Sr_Hud_duranbirim", "Sr_Hud_enerjiuyari", "Sr_Hud_bitikenerji"}) {
        out.push_back(pic(badge, 0, x, 600));
        x += 60;
    }
    out.push_back(pic("Sr_hud_temizleniyor2", 0, 700, 600));
    out.back().text = "%57";
    out.back().font = "Fnt_Hud";
    out.push_back(pic("Sr_bar_enerji", 0, 880, 600));
    out.back().text = "%80";
    out.back().fill = 80;
    out.push_back(pic("Sr_bar_temizlik", 0, 1050, 600));
    out.back().text = "%35.20";
    out.back().fill = 35.2;
    x = 1200;
    for (const char* drop : {"Sr_Altindusur", "Sr_Metaldusur"}) {
        out.push_back(pic(drop, 4, x, 600));
        x += 90;
    }
    for (const char* piece : {"Sr_Altin_25", "Sr_Metal_2", "Sr_Kaybedilenaltin"}) {
        out.push_back(pic(piece, 0, x, 600));
        x += 60;
    }
    return out;
}

std::vector<Shown> sheetPictures(int sheet) {
    return sheet == 0 ? unitSheet() : sheet == 1 ? hudSheet() : sheet == 2 ? frameSheet() : mapSheet();
}
constexpr int kMapSheet = 3;

// The ground of the band a point of a sheet stands in: the frame sheet has slate above and grass
// below.
const Ground& groundOfBand(int sheet, int band) {
    band = band < 0 ? 0 : (band > 3 ? 3 : band);
    return sheet == 2 ? kGrounds[band < 2 ? 3 : 0] : kGrounds[band];
}
const Ground& groundUnder(int sheet, double y) {
    return groundOfBand(sheet, static_cast<int>(y / kBand));
}

class Gallery : public Instance {
  public:
    explicit Gallery(int sheet) : sheet_(sheet) {}
    void draw() override {
        Canvas& c = canvas();
        const bool overMap = sheet_ == kMapSheet;
        if (!overMap)
            for (int band = 0; band < 4; ++band)
                c.fillRect(0, band * kBand, 1920, (band + 1) * kBand, groundOfBand(sheet_, band).color);
        const double dx = overMap ? world().view().x : 0, dy = overMap ? world().view().y : 0;
        const SpriteTable& sprites = world().sprites();
        for (Shown s : sheetPictures(sheet_)) {
            const SpriteId id = sprites.find(s.sprite);
            if (id == noSprite) continue;
            s.x += dx;
            s.y += dy;
            c.sprite(id, s.frame, s.x, s.y, s.scale, s.scale, s.angle);
            if (s.fill >= 0) fillTrough(c, sprites.info(id), s);
            if (!s.text.empty()) {
                TextStyle style;
                style.color = Color{64, 64, 64};
                c.textInBox(world().fonts().byName(s.font), spriteTextRoom(sprites.info(id), s.x, s.y),
                            s.text, style);
            }
        }
    }

  private:
    // As the unit's menu fills a bar: the trough (the bar's text face) from the left, at 0.6.
    static void fillTrough(Canvas& c, const SpriteInfo& bar, const Shown& s) {
        const TextBox t = spriteTextRoom(bar, s.x, s.y);
        c.fillRect(t.x1, t.y1, t.x1 + t.width() * s.fill / 100, t.y2, Color{105, 182, 144}, 0.6);
    }
    int sheet_;
};

constexpr int kFirstGalleryRoom = 990;
const char* const kSheetNames[] = {"art_fight_units", "art_fight_hud", "art_fight_frames", "art_fight_map"};

void registerGalleryKinds(Game& game) {
    for (int sheet = 0; sheet < 4; ++sheet)
        game.kinds().add<Gallery>(std::string("Obj_TestGaleri_") + kSheetNames[sheet], sheet);
}
void registerGalleryRooms(Game& game) {
    for (int sheet = 0; sheet < 3; ++sheet) {
        RoomDef room;
        room.number = kFirstGalleryRoom + sheet;
        room.name = std::string("Rm_TestGaleri_") + kSheetNames[sheet];
        room.placed.push_back({game.kinds().byName(std::string("Obj_TestGaleri_") + kSheetNames[sheet])});
        game.rooms().add(room);
    }
}

test::HarnessOptions galleryGame(test::HarnessOptions o = test::notStarted()) {
    o.folders.push_back({"gallery", registerGalleryKinds, registerGalleryRooms});
    return o;
}

void expectInTable(const SpriteTable& sprites, const std::vector<Expected>& pictures) {
    for (const Expected& e : pictures) {
        SCOPED_TRACE(e.name);
        const SpriteId id = sprites.find(e.name);
        ASSERT_NE(id, noSprite);
        const SpriteInfo& info = sprites.info(id);
        EXPECT_EQ(info.frames, e.frames);
        EXPECT_FALSE(info.svg.empty());
        if (e.number >= 0) {
            EXPECT_EQ(sprites.byNumber(e.number), id);
        }
    }
}

// Every picture of a sheet that is on the list changes a good part of its own box against the plain
// ground: a missing or empty drawing leaves it as it was, and a picture that melts into a ground fails
// on that ground. Ground marks only ever lie on the map, so the panel is not asked of them.
void expectEveryPictureShows(const std::string& sheetName, int sheet, const std::vector<Expected>& pictures,
                             const SpriteTable& sprites, const test::Picture& png) {
    for (const Shown& s : sheetPictures(sheet)) {
        bool listed = false;
        for (const Expected& e : pictures) listed = listed || s.sprite == e.name;
        if (!listed) continue;
        const Ground& g = groundUnder(sheet, s.y);
        if (s.sprite == "Sr_deformite" && std::string(g.name) == "slate") continue;
        const SpriteInfo& info = sprites.info(sprites.byName(s.sprite));
        const int x1 = static_cast<int>(s.x - info.originX * s.scale);
        const int y1 = static_cast<int>(s.y - info.originY * s.scale);
        const int x2 = x1 + static_cast<int>(info.width * s.scale),
                  y2 = y1 + static_cast<int>(info.height * s.scale);
        const test::Rgb ground{g.color.r, g.color.g, g.color.b};
        const int changed =
            png.count(x1, y1, x2, y2, [&](const test::Rgb& c) { return c.distance(ground) > 45; });
        const double share = static_cast<double>(changed) / ((x2 - x1) * (y2 - y1));
        EXPECT_GT(share, 0.08) << sheetName << ": " << s.sprite << " frame " << s.frame << " on " << g.name
                               << " at " << s.x << "," << s.y;
    }
}

// Renders a sheet of the gallery through the desktop canvas (each sheet is written by one test only)
// and checks the pictures on the list.
void checkSheet(test::Harness& h, int sheet, const std::vector<Expected>& pictures) {
    SCOPED_TRACE(kSheetNames[sheet]);
    h.enterRoomNow(kFirstGalleryRoom + sheet);
    const std::string path = test::saveScreenshot(h.world(), h.game.options().assetsDir, kSheetNames[sheet]);
    ASSERT_FALSE(path.empty());
    const test::Picture png(path);
    ASSERT_TRUE(png.loaded());
    expectEveryPictureShows(kSheetNames[sheet], sheet, pictures, h.world().sprites(), png);
}

TEST(ArtFight, UnitLooksAreInTheTableAndShowOnEveryGround) {
    test::Harness h(galleryGame());
    expectInTable(h.world().sprites(), kUnitPictures);
    checkSheet(h, 0, kUnitPictures);
}

TEST(ArtFight, FightAndPickupPicturesAreInTheTableAndShowFrameByFrame) {
    test::Harness h(galleryGame());
    std::vector<Expected> pictures = kFightPictures;
    pictures.insert(pictures.end(), kPickupPictures.begin(), kPickupPictures.end());
    expectInTable(h.world().sprites(), pictures);
    checkSheet(h, 1, pictures);
    checkSheet(h, 2, kPickupPictures);
}

// The same pictures over the maps of the three terrain sets, as a battle draws them: each one changes
// its box against the same frame without them.
TEST(ArtFight, FightPicturesReadOnTheMapsOfEachSet) {
    const struct {
        int room;
        int path;
        const char* set;
    } maps[] = {{21, 5, "green"}, {43, 35, "arid"}, {63, 61, "highland"}};
    for (const auto& m : maps) {
        SCOPED_TRACE(m.set);
        test::Harness h(galleryGame(test::normalStart()));
        h.frames(1);
        test::LevelGlobals level;
        level.paths = {m.path};
        test::setLevelGlobals(h.globals(), level);
        h.world().gotoRoom(m.room);
        h.frames(2);
        Instance* shown = h.world().create(h.world().kinds().byName("Obj_TestGaleri_art_fight_map"), 0, 0);
        shown->depth = -1000;
        shown->visible = false;
        const std::string name = std::string("art_fight_map_") + m.set;
        const std::string bare = test::saveScreenshot(h.world(), h.game.options().assetsDir, name + "_bare");
        shown->visible = true;
        const std::string with = test::saveScreenshot(h.world(), h.game.options().assetsDir, name);
        ASSERT_FALSE(bare.empty());
        ASSERT_FALSE(with.empty());
        const test::Picture before(bare), after(with);
        ASSERT_TRUE(before.loaded() && after.loaded());
        const SpriteTable& sprites = h.world().sprites();
        for (const Shown& s : mapSheet()) {
            if (s.sprite == "Sr_deformite") continue; // under a unit
            const SpriteInfo& info = sprites.info(sprites.byName(s.sprite));
            const int x1 = static_cast<int>(s.x - info.originX), y1 = static_cast<int>(s.y - info.originY);
            EXPECT_GT(after.differingShare(before, x1, y1, x1 + info.width, y1 + info.height), 0.08)
                << s.sprite << " at " << s.x << "," << s.y;
        }
    }
}

} // namespace
} // namespace kv
