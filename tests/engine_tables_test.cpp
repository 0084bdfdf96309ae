// The data tables of the runtime: kinds and their class tests, the sprite manifest, the font
// table and the room table.
#include "engine/canvas.h"
#include "engine/instance.h"
#include "engine/kind.h"
#include "engine/room.h"
#include "engine/sprites.h"
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>

namespace kv {
namespace {

// The power value shows which registered argument an instance was made with; the default of 1
// differs from those used in the factory test.
struct Unit : Instance {
    int power = 1;
    explicit Unit(int p = 1) : power(p) {}
};
// Derived from Unit, so class tests for Unit must accept it, while Tree shares no more than the
// Instance base.
struct IceUnit : Unit {
    IceUnit() : Unit(2) {}
};
struct Tree : Instance {};
// Left out of the kind table so that of<NeverRegistered>() has a class with no kind to fail on.
struct NeverRegistered : Instance {};

TEST(KindTableTest, KindsAreValuesWithFactoriesAndDefaults) {
    KindTable kinds;
    // The extra argument is kept with the kind and handed to the constructor by make(), so two
    // kinds of one class can differ in their starting values.
    const Kind gun = kinds.add<Unit>("Obj_Birim1", 3);
    const Kind rocket = kinds.add<Unit>("Obj_Birim2", 5);
    EXPECT_NE(gun, rocket);
    EXPECT_EQ(kinds.of<Unit>(), gun); // the first kind of the class
    EXPECT_EQ(kinds.find("Obj_Birim2"), rocket);
    EXPECT_FALSE(kinds.find("Obj_Yok").valid());
    EXPECT_EQ(kinds.name(rocket), "Obj_Birim2");
    // The made object is a temporary owned until the end of this statement, so its power is read
    // within it. A result of 1 would mean the registered 5 was dropped.
    EXPECT_EQ(static_cast<Unit*>(kinds.make(rocket).get())->power, 5);
    // Names are unique over the whole table, also between different classes.
    EXPECT_THROW(kinds.add<Tree>("Obj_Birim1"), std::logic_error);
    // A try block instead of EXPECT_THROW, because the message must name the kind that was asked
    // for.
    try {
        kinds.byName("Obj_Yok");
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("Obj_Yok"), std::string::npos);
    }
    try {
        kinds.of<NeverRegistered>();
        // Reached when of() returns normally; FAIL() then leaves the test.
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("NeverRegistered"), std::string::npos);
    }
}

TEST(KindTableTest, ClassTestsCoverDerivedClassesAndLaterKinds) {
    KindTable kinds;
    const Kind unit = kinds.add<Unit>("Obj_Birim1");
    const Kind tree = kinds.add<Tree>("Obj_Agac");
    EXPECT_TRUE(kinds.isA<Unit>(unit));
    EXPECT_FALSE(kinds.isA<Unit>(tree));
    EXPECT_TRUE(kinds.isA<Instance>(tree));
    const Kind ice = kinds.add<IceUnit>("Obj_Birim4"); // added after the Unit table was built
    EXPECT_TRUE(kinds.isA<Unit>(ice));
    EXPECT_TRUE(kinds.isA<IceUnit>(ice));
    EXPECT_FALSE(kinds.isA<IceUnit>(unit));
    // One byte for each kind in the order of registration: unit 1, tree 0, ice 1. The table made
    // for the earlier isA<Unit> calls must have grown by the third entry.
    EXPECT_EQ(kinds.matchTable(classOf<Unit>()), (std::vector<std::uint8_t>{1, 0, 1}));
    // A default Kind is valid for no class test; it gives false instead of reading outside the
    // table.
    EXPECT_FALSE(kinds.isA<Unit>(Kind{}));
}

// Covers a comment line, a trailing comment, a blank line and runs of spaces, and gives each of
// the optional text, number and recipe fields to one sprite while the others leave it out.
const char* kManifest = R"(# sprites of a test
Spr_Kutu   frames=4 size=64x32 origin=32,16 mask=rect:2,2,62,30 svg=kutu text=8,4,56,28
Spr_Top frames=1 size=10x10 origin=5,5 mask=ellipse:0,0,10,10 svg=top number=65   # a comment

Spr_Altin frames=34 size=40x40 origin=20,20 mask=none svg=altin recipe=spin
)";

TEST(SpriteTableTest, ParsesTheManifest) {
    SpriteTable t;
    t.parse(kManifest, "sprites.txt");
    // ASSERT ends the test here, since the checks below look up all three entries.
    ASSERT_EQ(t.size(), 3u);
    const SpriteInfo& box = t.info(t.byName("Spr_Kutu"));
    EXPECT_EQ(box.frames, 4);
    EXPECT_EQ(box.width, 64);
    EXPECT_EQ(box.height, 32);
    EXPECT_DOUBLE_EQ(box.originX, 32);
    EXPECT_EQ(box.mask.kind, MaskKind::Rect);
    EXPECT_DOUBLE_EQ(box.mask.x2, 62);
    EXPECT_EQ(box.svg, "kutu");
    // Files is what a line without a recipe gets, just as -1 below stands for a line without a
    // number.
    EXPECT_EQ(box.recipe, FrameRecipe::Files);
    EXPECT_EQ(box.number, -1);
    EXPECT_EQ(t.byNumber(65), t.find("Spr_Top"));
    EXPECT_EQ(t.info(t.byNumber(65)).mask.kind, MaskKind::Ellipse);
    EXPECT_EQ(t.info(t.find("Spr_Altin")).recipe, FrameRecipe::Spin);
    EXPECT_EQ(t.info(t.find("Spr_Altin")).mask.kind, MaskKind::None);
    EXPECT_EQ(t.find("Spr_Yok"), noSprite);
    EXPECT_EQ(t.byNumber(66), noSprite);
    // find() answers an unknown name with noSprite, byName() throws for it.
    EXPECT_THROW(t.byName("Spr_Yok"), std::out_of_range);

    // The text room lands where the picture is drawn, mirrored and scaled with it; a picture
    // without one offers its whole face.
    const auto room = [](const TextBox& b) { return std::vector<double>{b.x1, b.y1, b.x2, b.y2}; };
    EXPECT_TRUE(box.hasTextRoom);
    // The box is moved by the position less the origin: x from 100-32+8=76 to 100-32+56=124, y
    // from 50-16+4=38 to 50-16+28=62.
    EXPECT_EQ(room(spriteTextRoom(box, 100, 50)), (std::vector<double>{76, 38, 124, 62}));
    // Scaling works from the origin. With -2 the left edge gives (8-32)*-2=48, so 148, and the
    // right edge -48, so 52; the two are swapped to keep x1 below x2. In y, -12 and 12 are halved
    // to 44 and 56.
    EXPECT_EQ(room(spriteTextRoom(box, 100, 50, -2, 0.5)), (std::vector<double>{52, 44, 148, 56}));
    const SpriteInfo& top = t.info(t.find("Spr_Top"));
    EXPECT_FALSE(top.hasTextRoom);
    // Without a text field the whole 10x10 picture counts, shifted by its origin of 5,5.
    EXPECT_EQ(room(spriteTextRoom(top, 0, 0)), (std::vector<double>{-5, -5, 5, 5}));
}

TEST(SpriteTableTest, BadLinesNameFileAndLineAndAddNothing) {
    // A valid line set before each bad one. It also supplies the name A and the number 1 that the
    // two duplicate cases run into.
    const std::string good = "A frames=1 size=1x1 origin=0,0 mask=none svg=a number=1\n";
    const struct {
        const char* line;
        const char* what;
    } cases[] = {
        {"B frames=1 size=1x1 origin=0,0 mask=none svg=b colour=red", "unknown token"},
        {"B frames=1 size=1x1 origin=0,0 mask=none svg=b extra", "unknown token"},
        {"B frames=1 size=1x1 origin=0,0 svg=b", "missing mask"},
        {"B size=1x1 origin=0,0 mask=none svg=b", "missing frames"},
        {"B frames=x size=1x1 origin=0,0 mask=none svg=b", "bad number"},
        {"B frames=0 size=1x1 origin=0,0 mask=none svg=b", "bad number"},
        {"B frames=1 size=1x1 origin=0,z mask=none svg=b", "bad number"},
        {"B frames=1 size=1by1 origin=0,0 mask=none svg=b", "bad size"},
        {"B frames=1 size=1x1 origin=0,0 mask=rect:1,2,3 svg=b", "bad mask"},
        {"B frames=1 size=1x1 origin=0,0 mask=circle:1,2,3,4 svg=b", "bad mask"},
        {"B frames=1 size=1x1 origin=0,0 mask=none svg=b recipe=twirl", "unknown recipe"},
        {"B frames=1 size=9x9 origin=0,0 mask=none svg=b text=4,1,2,8", "text room corners out of order"},
        {"B frames=1 size=9x9 origin=0,0 mask=none svg=b text=1,2,3", "bad text"},
        {"B frames=1 frames=2 size=1x1 origin=0,0 mask=none svg=b", "twice"},
        {"A frames=1 size=1x1 origin=0,0 mask=none svg=b", "duplicate sprite name"},
        {"B frames=1 size=1x1 origin=0,0 mask=none svg=b number=1", "duplicate sprite number"},
    };
    for (const auto& c : cases) {
        SpriteTable t;
        try {
            t.parse(good + "# second line\n" + c.line + "\n", "assets/sprites.txt");
            ADD_FAILURE() << c.line;
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            // rfind with position 0 can match at the very start only, which makes this a test of
            // the prefix.
            EXPECT_EQ(what.rfind("assets/sprites.txt:3: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.what), std::string::npos) << what;
        }
        // Parsing is all or nothing: the valid sprite A from the first line is dropped as well.
        EXPECT_EQ(t.size(), 0u) << c.line;
    }
    SpriteTable t; // a duplicate across two files is refused as well
    t.parse(good, "one");
    EXPECT_THROW(t.parse(good, "two"), std::runtime_error);
}

TEST(SpriteTableTest, GeneratedSpritesAreReplacedUnderTheirNameAndBumpTheRevision) {
    SpriteTable t;
    t.parse(kManifest, "sprites.txt");
    // Tests compare the revision for growth and not for a value, so one change may raise it by
    // more than one.
    const int before = t.revision();
    const SpriteId map = t.addGenerated("Harita", 1920, 1080, {"<svg/>"});
    EXPECT_GT(t.revision(), before);
    EXPECT_EQ(t.info(map).frames, 1);
    // A generated sprite is made from the markup passed in and names no picture, so svg stays
    // empty.
    EXPECT_EQ(t.info(map).svg, "");
    const int afterAdd = t.revision();
    // The id stays the same under the same name, so ids held elsewhere now show the new picture.
    // The frame count follows the list of markups, here 2.
    EXPECT_EQ(t.addGenerated("Harita", 800, 600, {"<svg>1</svg>", "<svg>2</svg>"}, 4, 5), map);
    EXPECT_GT(t.revision(), afterAdd);
    EXPECT_EQ(t.info(map).frames, 2);
    EXPECT_EQ(t.info(map).width, 800);
    // Three sprites from the manifest and one generated; the replacement added no entry.
    EXPECT_EQ(t.size(), 4u);
    // A name that came from the manifest cannot be taken over by a generated sprite, and a sprite
    // without a single frame is refused.
    EXPECT_THROW(t.addGenerated("Spr_Kutu", 1, 1, {"<svg/>"}), std::logic_error);
    EXPECT_THROW(t.addGenerated("Bos", 1, 1, {}), std::invalid_argument);
}

// The text of a data file of the game, or "" when it is not there (yet).
std::string assetText(const std::string& name) {
    // A file that cannot be opened puts no characters into the stream, so the result is "" and the
    // caller can skip on it.
    std::ifstream in(std::string(KV_SOURCE_DIR) + "/assets/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SpriteTableTest, TheGamesManifestAndFontTableParse) {
    const std::string sprites = assetText("sprites.txt"), fonts = assetText("fonts.txt");
    // A file that is present but empty skips the test too, as the two look alike here.
    if (sprites.empty() || fonts.empty()) GTEST_SKIP() << "assets/sprites.txt or fonts.txt not there yet";
    SpriteTable t;
    EXPECT_NO_THROW(t.parse(sprites, "assets/sprites.txt"));
    EXPECT_GT(t.size(), 0u);
    FontTable f;
    EXPECT_NO_THROW(f.parse(fonts, "assets/fonts.txt"));
    EXPECT_GT(f.size(), 0u);
}

TEST(FontTableTest, ParsesNamesFacesAndSizesWithAFallback) {
    FontTable f;
    f.parse(
        "# fonts\nFnt_menu DejaVuSans-Bold 40\n\nFnt_Oyun_Konsol  DejaVuSansCondensed-Bold 28 # console\n",
        "fonts.txt");
    EXPECT_EQ(f.size(), 2u);
    const FontInfo& console = f.info(f.byName("Fnt_Oyun_Konsol"));
    EXPECT_EQ(console.face, "DejaVuSansCondensed-Bold");
    EXPECT_EQ(console.size, 28);
    EXPECT_EQ(f.find("Fnt_yok"), -1);
    EXPECT_THROW(f.byName("Fnt_yok"), std::out_of_range);
    // info() takes any index: outside the table it gives DejaVuSans at 24. As find() answers -1
    // for an unknown name, its result can be passed on unchecked.
    EXPECT_EQ(f.info(-1).face, "DejaVuSans");
    EXPECT_EQ(f.info(99).size, 24);
    // In order: a face that is not accepted, no size, a size of zero, letters after the number, a
    // name already in the table, and one token too many.
    for (const char* bad : {"Fnt_a Arial 20", "Fnt_a DejaVuSans", "Fnt_a DejaVuSans 0", "Fnt_a DejaVuSans 2x",
                            "Fnt_menu DejaVuSans 20", "Fnt_a DejaVuSans 20 30"}) {
        FontTable g;
        g.parse("Fnt_menu DejaVuSans 20\n", "fonts.txt");
        try {
            g.parse(std::string("\n") + bad, "fonts.txt");
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind("fonts.txt:2: ", 0), 0u) << e.what();
        }
        // The entry from the earlier parse survives the failed one.
        EXPECT_EQ(g.size(), 1u);
    }
}

TEST(RoomTableTest, RoomsByNumberAndName) {
    RoomTable rooms;
    RoomDef menu;
    // Room 3 is added before room 0, so the numbers() check at the end shows that they come sorted
    // and not in the order added.
    menu.number = 3;
    menu.name = "Rm_menu";
    rooms.add(menu);
    RoomDef loader;
    loader.number = 0;
    loader.name = "Rm_yukleme";
    RoomDef& added = rooms.add(loader);
    // add() returns the stored room and not the argument, so changes through this reference reach
    // the table.
    EXPECT_EQ(&added, rooms.find(0));
    // A room is added once, by number and by name; a change goes through edit().
    menu.width = 4000;
    EXPECT_THROW(rooms.add(menu), std::logic_error);
    RoomDef sameName = menu;
    sameName.number = 4;
    try {
        rooms.add(sameName);
        ADD_FAILURE() << "a second Rm_menu was added";
    } catch (const std::logic_error& e) {
        // The whole message is compared: it names both the refused room and the one in the way,
        // since the number 4 alone is free.
        EXPECT_EQ(std::string(e.what()), "room registered twice: 4 Rm_menu (the table has 3 Rm_menu)");
    }
    // The table holds its own copy with the default width; the 4000 set on the local menu has not
    // reached it.
    EXPECT_EQ(rooms.find(3)->width, 1920);
    EXPECT_EQ(rooms.find(4), nullptr);
    EXPECT_EQ(rooms.findByName("Rm_yukleme"), rooms.find(0));
    EXPECT_EQ(rooms.findByName("Rm_yok"), nullptr);
    EXPECT_EQ(rooms.find(7), nullptr);
    // edit() gives a pointer, so ASSERT guards the use on the next line.
    ASSERT_NE(rooms.edit(0), nullptr);
    rooms.edit(0)->speed = 30;
    EXPECT_EQ(rooms.find(0)->speed, 30);
    EXPECT_EQ(rooms.numbers(), (std::vector<int>{0, 3}));
}

} // namespace
} // namespace kv
